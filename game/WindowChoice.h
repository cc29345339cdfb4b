#pragma once
// How the game shows itself, kept in a file of its own beside the settings
// ("window.ini"): covering the screen, or in an ordinary window of the size
// the player left it at. One line: "screen" or "window", then the window's
// client width and height.
#include <string>
#include <string_view>

namespace game {

inline constexpr char kWindowChoiceFile[] = "window.ini";
inline constexpr int kSmallestWindowWidth = 480;
inline constexpr int kSmallestWindowHeight = 360;
inline constexpr int kLargestWindowSide = 16384;

struct WindowChoice {
    bool windowed = false;
    // The window's client size, kept while the game covers the screen too.
    int width = 1024;
    int height = 768;
    friend bool operator==(const WindowChoice&, const WindowChoice&) = default;
};

// False, with `choice` unchanged, for text that is not one such line or
// whose size is outside the limits above.
bool ParseWindowChoice(std::string_view text, WindowChoice& choice);
std::string FormatWindowChoice(const WindowChoice& choice);

// The file in the working folder; Read is false (choice unchanged) when it
// is missing or damaged, Write when it cannot be written.
bool ReadWindowChoice(WindowChoice& choice);
bool WriteWindowChoice(const WindowChoice& choice);

} // namespace game
