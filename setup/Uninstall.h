#pragma once
// Removing an installation from what setup left: the uninstall log in the
// destination and the uninstall entry. The log is outside input here: only
// files inside the destination and the shortcuts setup makes for this
// product (their names follow from its project file) are removed, never
// through a symbolic link; every other line that names something is left
// alone and reported. The project file, the log and the uninstaller go
// last, so an uninstall that is stopped can be run again.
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
    bool onlyLeftovers = false; // an earlier uninstall had done all but remove itself
    bool destinationRemoved = false;
};

// The product whose uninstall entry names this destination's uninstaller.
std::string FindInstalledProduct(const std::string& destination);

UninstallReport Uninstall(const UninstallPlaces& places);

} // namespace setup
