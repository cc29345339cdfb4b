#include "ui/FileDialog.h"

#include "game/Globals.h"

#include "platform/FileChooser.h"
#include "platform/Files.h"
#include "platform/Window.h"
#include "platform/testing/InputScript.h"

#include <memory>

namespace ui {

namespace {

// The one chooser that may be open; user-interface thread only.
struct OpenDialog {
    std::unique_ptr<platform::FileChooser> chooser; // none without a display
    std::string defaultExtension;
    FileDialogDone done;
};
std::unique_ptr<OpenDialog> theOpenDialog;

// What the commands open: the chosen file where the player chose it, with the
// default extension when the player typed none. Empty for a name that ends
// in a folder.
std::string ChosenFile(const std::string& chosen, const std::string& defaultExtension) {
    const std::string title = platform::FileNameOf(chosen);
    if (title.empty()) {
        return {};
    }
    if (!defaultExtension.empty() && title.find('.') == std::string::npos) {
        return chosen + "." + defaultExtension;
    }
    return chosen;
}

// The path by value: the chooser's own copy goes with the chooser.
void Finish(bool chosen, std::string path) {
    std::unique_ptr<OpenDialog> dialog = std::move(theOpenDialog);
    dialog->chooser.reset(); // off the screen before the command goes on
    game::dialogOpen = 0;
    game::fileDialogActive = 0;
    const std::string file = chosen ? ChosenFile(path, dialog->defaultExtension) : std::string();
    if (dialog->done) {
        dialog->done(chosen && !file.empty(), file);
    }
}

} // namespace

bool AskFileName(bool open, std::vector<FileDialogFilter> filters,
                 const std::string& defaultExtension, FileDialogDone done,
                 const FileDialogStart& start) {
    if (theOpenDialog) {
        return false;
    }
    game::dialogOpen = 1;
    game::fileDialogActive = 1;
    auto dialog = std::make_unique<OpenDialog>();
    dialog->defaultExtension = defaultExtension;
    dialog->done = std::move(done);
    platform::FileChooserOptions options;
    options.open = open;
    options.title = open ? "Open" : "Save";
    for (FileDialogFilter& filter : filters) {
        options.filters.push_back({std::move(filter.description), std::move(filter.pattern)});
    }
    options.folder = start.folder.empty() ? game::startFolder.Get() : start.folder;
    options.name = open ? std::string() : start.name;
    options.ownerWindow = platform::NativeWindowId(platform::GetMainWindow());
    dialog->chooser = platform::FileChooser::Show(options);
    theOpenDialog = std::move(dialog);
    return true;
}

void PumpFileDialog() {
    if (!theOpenDialog) {
        return;
    }
    // The input script answers for the player, also over a chooser on screen.
    platform::ChooserAnswer answer;
    if (platform::TakeChooserAnswer(answer)) {
        std::string path = answer.name;
        if (answer.chosen) {
            path = platform::JoinPath(game::startFolder.Get(), path);
        }
        Finish(answer.chosen, path);
        return;
    }
    if (platform::FileChooser* chooser = theOpenDialog->chooser.get()) {
        switch (chooser->Poll()) {
        case platform::FileChooser::State::Open:
            return;
        case platform::FileChooser::State::Chosen:
            Finish(true, chooser->ChosenPath());
            return;
        case platform::FileChooser::State::Cancelled:
            Finish(false, {});
            return;
        }
    }
    // No display: nobody but a script can answer.
    if (!platform::InputScriptRunning()) {
        Finish(false, {});
    }
}

bool FileDialogOpen() {
    return theOpenDialog != nullptr;
}

void DiscardFileDialog() {
    if (theOpenDialog) {
        theOpenDialog.reset();
        game::dialogOpen = 0;
        game::fileDialogActive = 0;
    }
}

} // namespace ui
