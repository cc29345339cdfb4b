#pragma once
// Message boxes of the image and display code: an OK button only.
#include "platform/Messages.h"

#include <string>

namespace assets {

// owner: the window the box belongs to, nullptr for a box with no owner.
void ShowAlert(platform::WindowHandle owner, const std::string& text, const std::string& caption);

} // namespace assets
