// setup: installs the package in its own folder, as its project file and
// manifest describe it.
#include "platform/DialogPages.h"
#include "platform/Files.h"
#include "platform/Process.h"
#include "platform/Registry.h"
#include "platform/SpecialFolders.h"
#include "setup/Install.h"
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

    // Filled by the loaders and by InstalledMark when they fail, and shown in the message box.
    std::string message;
    // Checked before anything is read or written, so a registry problem ends setup with no
    // changes.
    if (std::string problem = platform::RegistryProblem(); !problem.empty()) {
        dialogs.Message(problem + "\nMove it out of the way and start setup again. Setup ends "
                                  "without changes.",
                        "Setup", platform::MessageButtons::Ok, nullptr);
        return 1;
    }
    // A setup stopped while it removed the installed package from this
    // folder: finish that, and nothing else.
    if (auto destination = setup::InstalledMark(state.packageFolder, &message)) {
        std::optional<setup::Manifest> manifest;
        // An empty destination leaves the manifest unset, so the message is shown and setup exits
        // with 1.
        if (!destination->empty()) {
            // When the manifest file is already gone, an empty file list is passed instead of
            // loading it.
            const bool onlyTheMark =
                platform::KindOf(state.packageFolder + "/" + setup::kManifestName,
                                 platform::LinkRule::Refuse) == platform::FileKind::Missing;
            manifest = onlyTheMark ? setup::Manifest{}
                                   : setup::LoadManifest(state.packageFolder, &message, true);
        }
        if (!manifest ||
            !setup::FinishInstalledPackage(state.packageFolder, *destination, manifest->files,
                                           platform::ExecutablePath(), &message)) {
            dialogs.Message(message, "Setup", platform::MessageButtons::Ok, nullptr);
            return 1;
        }
        dialogs.Message("This package was already installed in " + *destination +
                            ". Setup has removed the rest of it from this folder.",
                        "Setup", platform::MessageButtons::Ok, nullptr);
        return 0;
    }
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
    // Checked after loading, so a damaged package is reported even without a display.
    if (!dialogs.CanShowPages()) {
        dialogs.Message("Setup needs a graphical display to run.", "Setup",
                        platform::MessageButtons::Ok, nullptr);
        return 1;
    }
    state.project = std::move(*project);
    state.manifest = std::move(*manifest);
    state.baseFolder = platform::ProgramFilesFolder();
    // Only the per-user default, e.g. "/home/a/.local/opt", is made on first use; any other base
    // folder must already exist.
    state.createBase = state.baseFolder == platform::HomeFolder() + "/.local/opt";
    state.programsFolder = platform::ProgramsFolder();
    state.desktopFolder = platform::DesktopFolder();
    state.desktopNamed = platform::DesktopFolderIsNamed();
    setup::RunWizard(dialogs, state);
    // The exit status is 1 only when the install itself failed; a cancelled wizard exits with 0.
    return state.installFailed ? 1 : 0;
}
