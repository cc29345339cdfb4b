#pragma once
// The desktop's clipboard, for short texts such as a board code. Without a
// display (or before the window exists) there is none: setting fails and the
// text read is empty. Call from the user-interface thread.

#include <string>
#include <string_view>

namespace platform {

bool SetClipboardText(std::string_view text);
std::string ClipboardText();

} // namespace platform
