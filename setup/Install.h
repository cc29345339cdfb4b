#pragma once
// The installation itself: moving the package into the destination, the
// uninstall entry, the shortcuts, the uninstall log, starting the installed
// program, and setup's removal of itself. Also the cancel path, and the end
// of an installation that was stopped half-way.
#include "setup/Manifest.h"

#include <optional>
#include <string>
#include <vector>

namespace setup {

inline constexpr const char* kUninstallKey =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
inline constexpr const char* kUninstallProgram = "uninstall";
inline constexpr const char* kUninstallLog = "uninst.log";
inline constexpr const char* kShortcutExtension = ".desktop";
// A copy on its way into the destination: destination file + this suffix,
// renamed over the file once every copy is made.
inline constexpr const char* kCopySuffix = ".setup-new";
// Written into the package folder once the package is installed, before its
// files are removed from there; it names the destination. A setup stopped
// while removing them finds it and finishes the job.
inline constexpr const char* kInstalledMark = kInstalledMarkName;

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
    std::string desktopFolder;  // "" when the user has none
    bool desktopNamed = false;  // the user's settings name it: made when missing
    std::string madeBaseFolder; // the base folder when setup made it, else ""
    std::string setupProgram;   // the running setup, removed afterwards
};

// The shortcut files setup makes for a product, and the log's line for its
// menu group. Uninstall removes these, and nothing else, outside the
// destination.
struct ShortcutFiles {
    std::string group;         // the group folder in the applications folder
    std::string programLink;   // group/N.desktop
    std::string uninstallLink; // group/Uninstall.desktop
    std::string groupLine;     // group/N, the log's name for the group
    std::string desktopLink;   // desktop/N.desktop; "" without a desktop folder
};
ShortcutFiles ShortcutFilesOf(const std::string& programsFolder, const std::string& desktopFolder,
                              const std::string& groupName, const std::string& productName);

// What the progress page shows while files move, and what the user should
// know of that did not stop the installation (a shortcut that could not be
// made).
class InstallProgress {
public:
    virtual ~InstallProgress() = default;
    virtual void BeginFile(int steps) = 0;
    virtual void StepFile() = 0;
    virtual void StepOverall() = 0;
    virtual void Tell(const std::string& text) = 0;
};

// Installs the package, in steps that a kill at any moment leaves
// restartable: every file is copied beside its place in the destination
// and checked; then the shortcuts, the uninstall entry and the log are
// written; then the copies are renamed into place and put on the disk;
// only then does the package folder get its installed mark and lose its
// files. A failure before that puts back what was copied, leaves the package
// as it was and returns false with *failure naming the file and the reason.
bool InstallPackage(const InstallPlan& plan, InstallProgress& progress, std::string* failure);

// The destination an installed mark in the package folder names: set when a
// setup was stopped after installing; nullopt when there is no mark. A mark
// that is not a plain file naming a destination with an uninstall log gives
// "" and *message says why.
std::optional<std::string> InstalledMark(const std::string& packageFolder, std::string* message);

// Finishes what a stopped setup left: removes from the package folder the
// files whose copies are in the destination and the manifest, and
// schedules setup's removal, which takes the mark. When a file named by the manifest is
// in neither place, nothing is removed and *message says which.
bool FinishInstalledPackage(const std::string& packageFolder, const std::string& destination,
                            const std::vector<std::string>& files, const std::string& setupProgram,
                            std::string* message);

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
// options page) and any copies a stopped setup left in the destination,
// then schedules setup's removal.
void RemovePackageFiles(const InstallPlan& plan);

// Starts a detached low-priority shell script that waits for this process
// to end, deletes the setup program and the installed mark beside it and
// removes its folder when empty. False when it could not be started.
bool ScheduleSelfRemoval(const std::string& setupProgram);

// The removal script's text (exposed for tests of its quoting); with a
// scriptFile, the script also deletes that file at its end.
std::string SelfRemovalScript(long processId, const std::string& setupProgram,
                              const std::string& scriptFile);

// A path quoted for a POSIX shell: one single-quoted word.
std::string ShellQuote(const std::string& text);

} // namespace setup
