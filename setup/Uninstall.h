#pragma once
// Removing an installation from what setup left: the uninstall log in the
// destination and the uninstall entry. The log is outside input here: only
// files inside the destination and desktop entries in the applications and
// desktop folders are removed, never through a symbolic link; every other
// line is left alone and reported.
#include <string>
#include <vector>

namespace setup {

struct UninstallPlaces {
    std::string destination;    // the folder of the uninstall program
    std::string programsFolder; // the applications folder
    std::string desktopFolder;
    std::string uninstallProgram; // the running uninstall, removed last
};

struct UninstallReport {
    std::string productName;            // from the uninstall entry, or ""
    std::vector<std::string> leftAlone; // log lines not acted on
    bool logReadable = false;
    bool destinationRemoved = false;
};

// The product whose uninstall entry names this destination's uninstaller.
std::string FindInstalledProduct(const std::string& destination);

UninstallReport Uninstall(const UninstallPlaces& places);

} // namespace setup
