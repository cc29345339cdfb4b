#pragma once
// Shortcuts on the desktop and in the applications menu: freedesktop.org
// desktop entries written for setup and removed by uninstall.

#include <string>

namespace platform {

// What a shortcut says: a freedesktop.org desktop entry that starts a program.
struct DesktopEntry {
    std::string name;
    std::string comment;
    std::string target;        // absolute path of the program
    std::string workingFolder; // the program's current folder when started
    std::string icon;          // absolute path of an icon file, or empty
    std::string categories;    // menu categories, each ended by ";", or empty
    std::string keywords;      // words it is found by, each ended by ";", or empty
};

// Writes the entry (replacing an existing file, never through a symbolic
// link) and makes it executable so desktops trust it. False on failure.
bool WriteDesktopEntry(const std::string& file, const DesktopEntry& entry);

// One argument of an Exec line, quoted as the desktop entry rules ask.
std::string QuoteExecArgument(const std::string& argument);

} // namespace platform
