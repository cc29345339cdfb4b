#pragma once
// A message box as a GTK dialog, for the window layer's MessageBox when
// there is a display.
#include <cstdint>
#include <string>

namespace platform {

// Shows a modal dialog with the text, the caption and the buttons, kept
// above the window whose window-system id is `ownerWindow` (0 for none),
// and waits for the answer. `buttons` is 0 for OK, 1 for OK and Cancel, 2
// for Yes and No; the answer is the button's MessageBox answer. 0 when GTK
// cannot show it (no display); call it on the user-interface thread only.
int ShowGtkMessageBox(std::uint64_t ownerWindow, const std::string& text,
                      const std::string& caption, int buttons);

} // namespace platform
