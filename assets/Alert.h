#pragma once
// Message boxes of the image and display code: OK button only.
#include <string>

// owned: true when the box belongs to the game window, false for a box
// with no owner.
void ShowAlert(const std::string& text, const std::string& caption, bool owned = true);
