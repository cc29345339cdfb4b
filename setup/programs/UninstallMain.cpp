// uninstall: removes the installation it was installed with, as the
// uninstall log in its folder and its uninstall entry describe it.
#include "platform/DialogPages.h"
#include "platform/Files.h"
#include "platform/Process.h"
#include "platform/Registry.h"
#include "platform/SpecialFolders.h"
#include "setup/Install.h"
#include "setup/Uninstall.h"

namespace {
// The destination as setup wrote it into the uninstall entry (the log's
// lines use that spelling), else the folder of this program.
std::string FindDestination(const std::string& self) {
    // Each uninstall entry's UninstallString is resolved and compared with this program's own
    // path. The first match gives its parent as written, e.g. "/opt/Game/uninstall" gives
    // "/opt/Game". With no match, the folder of this program is used.
    for (const std::string& name : platform::RegistrySubkeys(setup::kUninstallKey)) {
        auto value = platform::RegistryRead(std::string(setup::kUninstallKey) + "\\" + name,
                                            "UninstallString");
        if (value && !value->empty() && platform::RealPath(*value) == self) {
            return platform::ParentFolder(*value);
        }
    }
    return platform::ParentFolder(self);
}
} // namespace

int main() {
    platform::DialogBackend& dialogs = platform::Dialogs();
    // Checked before asking the user, so a registry problem ends the uninstall before anything is
    // removed.
    if (std::string problem = platform::RegistryProblem(); !problem.empty()) {
        dialogs.Message(problem + "\nMove it out of the way and run the uninstaller again. "
                                  "Nothing was removed.",
                        "Uninstall", platform::MessageButtons::Ok, nullptr);
        return 1;
    }
    std::string self = platform::ExecutablePath();
    setup::UninstallPlaces places;
    places.destination = FindDestination(self);
    places.uninstallProgram = places.destination + "/" + setup::kUninstallProgram;
    places.programsFolder = platform::ProgramsFolder();
    places.desktopFolder = platform::DesktopFolder();

    // Without a matching entry, the destination path stands in the messages in place of a name.
    std::string product = setup::FindInstalledProduct(places.destination);
    std::string shownName = product.empty() ? places.destination : product;
    std::string caption = "Uninstall " + shownName;
    // Any answer but Yes ends with status 0 and nothing removed.
    if (dialogs.Message("Do you want to remove " + shownName + " and all of its components?",
                        caption, platform::MessageButtons::YesNo,
                        nullptr) != platform::MessageAnswer::Yes) {
        return 0;
    }
    setup::UninstallReport report = setup::Uninstall(places);
    // Without a readable log, Uninstall removes nothing, and the program exits with 1.
    if (!report.logReadable) {
        dialogs.Message("Nothing was removed: the list of installed files, " + places.destination +
                            "/" + setup::kUninstallLog +
                            ", is missing or damaged, so the uninstaller cannot tell which files "
                            "are " +
                            shownName + "'s.",
                        caption, platform::MessageButtons::Ok, nullptr);
        return 1;
    }
    // onlyLeftovers means an earlier run removed everything except the uninstaller itself.
    std::string text = report.onlyLeftovers
                           ? shownName + " had already been removed; the uninstaller has now "
                                         "removed itself."
                           : shownName + " was removed.";
    if (!report.destinationRemoved) {
        text += "\nThe folder " + places.destination +
                " was kept because it still holds files that were not installed with " + shownName +
                " (such as settings, scores or saved games).";
    }
    if (!report.leftAlone.empty()) {
        text += "\nThe list of installed files also names these, which were not made for " +
                shownName + ", so they were left as they are:";
        // At most ten lines are listed. With 13, the eleventh turn adds "(and 3 more)" and stops;
        // with exactly 10, all are shown and no note is added.
        std::size_t shown = 0;
        for (const std::string& line : report.leftAlone) {
            if (++shown > 10) {
                text += "\n(and " + std::to_string(report.leftAlone.size() - 10) + " more)";
                break;
            }
            text += "\n" + line;
        }
    }
    // The final report always ends with status 0, whatever was kept or left alone.
    dialogs.Message(text, caption, platform::MessageButtons::Ok, nullptr);
    return 0;
}
