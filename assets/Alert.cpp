/*
 * Shows text under a caption in a message box whose only button is OK.
 */
#include "assets/Alert.h"

#include "platform/MessageBox.h"

namespace assets {

void ShowAlert(platform::WindowHandle owner, const std::string& text, const std::string& caption) {
    platform::MessageBox(owner, text, caption, platform::MessageBoxButtons::Ok);
}

} // namespace assets
