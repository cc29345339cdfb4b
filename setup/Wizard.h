#pragma once
// The wizard: the welcome, destination, options and progress pages chained
// as nested modal pages, with the About box from the welcome page.
#include "setup/Manifest.h"
#include "setup/ProjectFile.h"

#include "platform/DialogPages.h"

#include <string>

namespace setup {

struct WizardState {
    ProjectFile project;
    Manifest manifest;
    std::string packageFolder;
    std::string baseFolder;
    bool createBase = false; // the per-user default, made when first used; not a chosen one
    std::string programFolderName;
    std::string destination;
    bool startMenu = true;
    bool desktop = true;
    std::string madeBaseFolder; // the base folder when setup made it
    std::string setupProgram;
    std::string programsFolder;
    std::string desktopFolder;
    bool desktopNamed = false;
    bool installFailed = false; // setup then ends with status 1
};

// Shows the welcome page and returns when it closes.
void RunWizard(platform::DialogBackend& dialogs, WizardState& state);

// A package file named by a project entry (36, 37, 38) as a path in the
// package folder, or "" when the entry names no plain file name.
std::string PackageFile(const WizardState& state, int entry);

} // namespace setup
