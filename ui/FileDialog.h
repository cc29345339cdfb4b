#pragma once
// The load and save file choosers.
//
// The chooser never runs a loop of its own: AskFileName shows it and returns
// at once, the message loop pumps it on every pass while dialogOpen is set
// (PumpFileDialog), and the player's answer arrives later through `done`, on
// the user-interface thread. While it is open, dialogOpen makes the message
// loop poll and fileDialogActive makes the frames only present the back
// buffer.
//
// Without a display the chooser cancels, unless the input script answers it
// ("choose NAME", "cancel"); a script's answer also closes a chooser on
// screen.
#include <functional>
#include <string>
#include <vector>

namespace ui {

struct FileDialogFilter {
    std::string description; // "Saved Games(*.sav)"
    std::string pattern;     // "*.sav"
};

// `chosen` is false when the player cancelled; otherwise `path` is the chosen
// file in the folder the player chose, with the default extension added when
// the player gave none.
using FileDialogDone = std::function<void(bool chosen, const std::string& path)>;

// Where a chooser starts: a folder (empty: the game's folder) and, for
// saving, the name it proposes (empty: none).
struct FileDialogStart {
    std::string folder;
    std::string name;
};

// Shows the "Open" (open) or "Save" chooser, owned by the game window. False,
// and nothing shown, while another chooser is open.
bool AskFileName(bool open, std::vector<FileDialogFilter> filters,
                 const std::string& defaultExtension, FileDialogDone done,
                 const FileDialogStart& start = {});

// Message loop, every pass: pumps an open chooser and, once the player
// answered, closes it, clears the two flags and runs `done`.
void PumpFileDialog();

// True while a chooser is open.
bool FileDialogOpen();

// The close sequence: an open chooser goes away unanswered.
void DiscardFileDialog();

} // namespace ui
