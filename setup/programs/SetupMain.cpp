// setup: installs the package in its own folder, as its project file and
// manifest describe it.
#include "platform/DialogPages.h"
#include "platform/Files.h"
#include "platform/Process.h"
#include "platform/SpecialFolders.h"
#include "setup/Manifest.h"
#include "setup/ProjectFile.h"
#include "setup/Wizard.h"

int main() {
    platform::DialogBackend& dialogs = platform::Dialogs();
    setup::WizardState state;
    // The package is the folder setup came in, wherever it is started from.
    state.setupProgram = platform::ExecutablePath();
    state.packageFolder = state.setupProgram.empty() ? platform::CurrentFolder()
                                                     : platform::ParentFolder(state.setupProgram);

    std::string message;
    auto project = setup::LoadProjectFile(state.packageFolder, &message);
    if (!project) {
        dialogs.Message(message, "Setup", platform::MessageButtons::Ok, nullptr);
        return 1;
    }
    auto manifest = setup::LoadManifest(state.packageFolder, &message);
    if (!manifest) {
        dialogs.Message(message, "Setup", platform::MessageButtons::Ok, nullptr);
        return 1;
    }
    if (!dialogs.CanShowPages()) {
        dialogs.Message("Setup needs a graphical display to run.", "Setup",
                        platform::MessageButtons::Ok, nullptr);
        return 1;
    }
    state.project = std::move(*project);
    state.manifest = std::move(*manifest);
    state.baseFolder = platform::ProgramFilesFolder();
    state.createBase = state.baseFolder == platform::HomeFolder() + "/.local/opt";
    state.programsFolder = platform::ProgramsFolder();
    state.desktopFolder = platform::DesktopFolder();
    setup::RunWizard(dialogs, state);
    return 0;
}
