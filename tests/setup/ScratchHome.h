#pragma once
// A scratch home for one test: HOME, the XDG folders and TMPDIR point into a
// fresh folder, and the registry file says programs go to <root>/opt, so
// nothing a test installs touches the real machine. Also the helpers that
// build a package folder and run setup and uninstall in it.
#include "tests/support/ScratchFolder.h"

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace setuptest {

namespace fs = std::filesystem;

class ScratchHome {
public:
    ScratchHome();
    ~ScratchHome();
    ScratchHome(const ScratchHome&) = delete;
    ScratchHome& operator=(const ScratchHome&) = delete;

    const fs::path& Root() const { return root_; }
    fs::path Home() const { return root_ / "home"; }
    fs::path Base() const { return root_ / "opt"; }
    fs::path Programs() const { return root_ / "home/.local/share/applications"; }
    fs::path Desktop() const { return root_ / "home/Desktop"; }
    fs::path Temp() const { return root_ / "tmp"; }
    fs::path Registry() const { return root_ / "home/.local/share/dravolin/registry.txt"; }

    // Every path under the root (folders end with "/") with the size and
    // the first bytes of each file: enough to see anything written or deleted.
    std::map<std::string, std::string> Snapshot() const;
    // The same of any folder, paths relative to it.
    static std::map<std::string, std::string> SnapshotOf(const fs::path& folder);

    // After an install or cancel: waits (up to 15 s) until the removal
    // script has removed the package folder (or just setup, when the folder
    // holds other files) and itself.
    bool WaitForSelfRemoval(const fs::path& packageFolder, bool folderGoes = true) const;

private:
    testsupport::ScratchFolder scratch_{testsupport::ScratchFolder::kStay};
    fs::path root_;
    std::map<std::string, std::string> saved_; // the environment it replaced
};

struct PackageFile {
    std::string path; // relative to the package folder
    std::string content;
    bool executable = false;
};

// The project file's entries 0 to 51 for a product named name, with entry
// 16 as the folder, entry 50 as the main program, 36 to 38 as pictures and
// 39 to 42 describing the menu entry (its icon is "graphics/tile.png").
std::vector<std::string> ProjectEntries(const std::string& name, const std::string& folder,
                                        const std::string& mainProgram);
std::string ProjectText(const std::vector<std::string>& entries);

// Writes the files, the manifest listing them (and extra lines), the project
// file "game.prj" and a copy of the real setup program.
void MakePackage(const fs::path& folder, const std::vector<PackageFile>& files,
                 const std::string& projectText, const std::vector<std::string>& extraLines = {});

struct RunResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs a program with the script in SETUP_SCRIPT, in a folder, and waits
// (a program still running after a minute is ended). With killAfter, the
// program is killed (SIGKILL) that long after it was started, unless it
// ended before; exitCode is then -1.
RunResult RunScripted(const fs::path& program, const fs::path& folder, const std::string& script,
                      const std::map<std::string, std::string>& environment = {},
                      std::optional<std::chrono::microseconds> killAfter = std::nullopt);

// Waits (up to 15 s) until the path is gone.
bool WaitUntilGone(const fs::path& path);

std::string ReadFile(const fs::path& path);
std::vector<std::string> ReadLines(const fs::path& path);
void WriteFile(const fs::path& path, const std::string& content, bool executable = false);

fs::path InstallerProgram(const std::string& name);

// A stand-in main program: writes its working folder to $SETUP_TEST_MARKER.
std::string MarkerProgram();

// What the stand-in started by setup wrote to the marker file (its folder
// and a line end), waiting up to 15 s for it. Setup run by root starts no
// program: then only a marker already there is read.
std::string StartedProgramMarker(const fs::path& marker);

} // namespace setuptest
