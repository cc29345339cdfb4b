#pragma once
// The desktop's file chooser for opening and saving files.
//
// It never runs a loop of its own: Show puts it on screen and returns, and
// the caller's loop calls Poll on every pass until the player has answered.
// GTK calls, so the user-interface thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct FileChooserFilter {
    std::string description; // "Saved Games(*.sav)"
    std::string pattern;     // "*.sav"; "*.*" stands for every file
};

struct FileChooserOptions {
    bool open = true;                       // an "Open" chooser (the file must exist), else "Save"
    std::string title;                      // the window's title
    std::vector<FileChooserFilter> filters; // the first is in effect at first
    std::string folder;                     // where it starts
    std::string name;                       // the name a save chooser proposes
    // The X11 window that owns the chooser (it stays above it); 0 for none.
    std::uint64_t ownerWindow = 0;
};

class FileChooser {
public:
    enum class State { Open, Chosen, Cancelled };

    // nullptr when there is no display to show it on.
    static std::unique_ptr<FileChooser> Show(const FileChooserOptions& options);
    ~FileChooser(); // takes it off the screen
    FileChooser(const FileChooser&) = delete;
    FileChooser& operator=(const FileChooser&) = delete;

    // Lets the chooser handle what the desktop sent it; says where it stands.
    State Poll();
    // The chosen file's full path once Poll said Chosen.
    const std::string& ChosenPath() const;

    struct Impl;

private:
    explicit FileChooser(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl;
};

} // namespace platform
