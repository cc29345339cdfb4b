#pragma once
// The installation itself: moving the package into the destination, the
// uninstall entry, the shortcuts, the uninstall log, starting the installed
// program, and setup's removal of itself. Also the cancel path.
#include <string>
#include <vector>

namespace setup {

inline constexpr const char* kUninstallKey =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
inline constexpr const char* kUninstallProgram = "uninstall";
inline constexpr const char* kUninstallLog = "uninst.log";
inline constexpr const char* kShortcutExtension = ".desktop";

struct InstallPlan {
    std::string packageFolder;
    std::string destination;
    std::string productName;        // entry 0
    std::string groupName;          // entry 16: the applications menu group
    std::string mainProgram;        // entry 50's file name, in the destination
    std::string iconFile;           // entry 38's file name, or ""
    std::string comment;            // entry 39: what the menu says of the program, or ""
    std::string categories;         // entry 40: its menu categories ("Game;"), or ""
    std::string keywords;           // entry 41: the words it is found by, or ""
    std::string programIcon;        // entry 42: its icon inside the destination, or ""
    std::vector<std::string> files; // the manifest
    bool startMenu = true;
    bool desktop = true;
    std::string programsFolder; // the applications folder
    std::string desktopFolder;
    std::string setupProgram; // the running setup, removed afterwards
};

// What the progress page shows while files move.
class InstallProgress {
public:
    virtual ~InstallProgress() = default;
    virtual void BeginFile(int steps) = 0;
    virtual void StepFile() = 0;
    virtual void StepOverall() = 0;
};

// Moves the package and registers it. Returns false only when the
// destination cannot be made; the steps after it go on past failures of
// single files or shortcuts, which are still logged.
bool InstallPackage(const InstallPlan& plan, InstallProgress& progress);

// What a menu entry shows besides its name, all optional.
struct ShortcutLook {
    std::string comment;
    std::string icon; // an absolute path
    std::string categories;
    std::string keywords;
};

// Writes a desktop entry for a program; false when it cannot be written.
bool CreateShortcut(const std::string& target, const std::string& workingFolder,
                    const std::string& linkFile, const std::string& name, const ShortcutLook& look);

// Deletes the package's files from the package folder (cancel on the
// options page), then schedules setup's removal.
void RemovePackageFiles(const InstallPlan& plan);

// Starts a detached low-priority script that waits for this process to
// end, deletes the setup program, removes its folder when empty and then
// itself. False when it could not be written or started.
bool ScheduleSelfRemoval(const std::string& setupProgram);

// The removal script's text (exposed for tests of its quoting).
std::string SelfRemovalScript(long processId, const std::string& setupProgram,
                              const std::string& scriptFile);

// A path quoted for a POSIX shell: one single-quoted word.
std::string ShellQuote(const std::string& text);

} // namespace setup
