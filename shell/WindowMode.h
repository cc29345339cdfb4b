#pragma once
// Covering the screen or in an ordinary window: the player's choice, kept in
// "window.ini", switched with Alt+Enter or F10; and the game laid out anew
// whenever the window's client area takes another size.
//
// A resize is taken in two steps. While the player drags the frame, the
// window shows the last frame stretched over it (the render thread). Once
// the size has stood still for a moment, the resize worker lays the game out
// for it (board, widgets, back buffer) and rebuilds the scaled images: one
// rebuild per pause in the dragging.
#include "platform/Geometry.h"
#include "platform/Window.h"

namespace shell {

// Start-up, before the window is made: the choice in "window.ini", or a
// framed window when the command line asks for one.
void ChooseStartWindow(bool framedAsked, platform::Size desktop);
// The size the game is laid out for at start: the desktop's, or the
// framed window's client size.
platform::Size StartScreenSize(platform::Size desktop);
// Gives the window, not shown yet, the look chosen.
void ApplyStartWindow(platform::WindowHandle window);

// Alt+Enter and F10 (user-interface thread).
void ToggleWindowFramed();
// The Size message of a window that is not minimised (user-interface
// thread): a framed window's size is remembered, and a size other than the
// one the game is laid out for asks for a new layout.
void OnClientSize(int width, int height);
// Writes "window.ini" (shutdown).
void WriteWindowChoice();

// A new client size waits to be laid out for.
bool ScreenSizePending();
// Resize worker: the waiting size once it has stood still long enough.
bool TakeDueScreenSize(platform::Size& size);
// Resize worker: lays the game out for the size and asks for the rebuild.
void ApplyScreenSize(platform::Size size);

} // namespace shell
