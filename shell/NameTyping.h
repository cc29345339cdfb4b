#pragma once

namespace shell {

// Typing a name for the hall of fame: at most 20 characters, shown with the
// cursor mark "_" after them.

constexpr int kMaxNameLength = 20;

enum class NameKey { Typed, Enter };

// Applies one character to `buffer` (room for kMaxNameLength + 2 bytes) whose
// typed length is `length`. Backspace removes the last character, Enter
// ends the text at the typed length (the caller then stores the entry),
// a character the bitmap fonts draw is appended unless the name is full,
// and any other is ignored.
NameKey TypeNameCharacter(char* buffer, int& length, unsigned char ch);

} // namespace shell
