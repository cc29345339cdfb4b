#pragma once
// Modal message boxes.
//
// With a display, the window system's message box is shown and blocks until
// answered. Without one (headless runs and tests), or when it cannot be
// shown, exactly one line "message box: <caption>: <text>" goes to standard
// error (line feeds in the text written as "\n") and the box is answered at
// once with its first button.
#include "platform/Window.h"

#include <string>

namespace platform {

enum class MessageBoxButtons { Ok, OkCancel, YesNo };

namespace MessageBoxAnswer {
constexpr int Ok = 1;
constexpr int Cancel = 2;
constexpr int Yes = 6;
constexpr int No = 7;
} // namespace MessageBoxAnswer

int MessageBox(WindowHandle owner, const std::string& text, const std::string& caption,
               MessageBoxButtons buttons = MessageBoxButtons::Ok);

} // namespace platform
