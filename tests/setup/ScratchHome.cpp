/*
 * Implements the scratch home and the helpers for the setup tests. The constructor saves six
 * environment variables, points them into a canonical scratch root, creates the folders and writes
 * ProgramFilesDir so installs go under root/opt; the destructor puts the saved variables back.
 * Snapshot and SnapshotOf record a tree's state for before/after comparisons. ProjectEntries,
 * ProjectText and MakePackage build a package folder around a copy of the built setup program.
 * RunScripted forks, runs a program with a script and captures its output in files, and the wait
 * helpers poll every 20 or 50 ms for up to 15 s.
 */
#include "ScratchHome.h"

#include "platform/Process.h"
#include "platform/Registry.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace setuptest {

// canonical resolves any symlinks in the scratch path, so paths built from the root are the
// resolved paths the programs under test work with.
ScratchHome::ScratchHome() : root_(fs::canonical(scratch_.Path())) {
    for (const char* name :
         {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "TMPDIR", "SETUP_SCRIPT"}) {
        const char* value = std::getenv(name);
        // Unset variables are stored as a marker beginning with a control byte, so they are kept
        // apart from variables set to the empty string.
        saved_[name] = value == nullptr ? std::string("\x01unset") : std::string(value);
    }
    fs::create_directories(Home() / ".config");
    fs::create_directories(Home() / ".local/share");
    fs::create_directories(Desktop());
    fs::create_directories(Base());
    fs::create_directories(Temp());
    setenv("HOME", Home().c_str(), 1);
    setenv("XDG_DATA_HOME", (Home() / ".local/share").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (Home() / ".config").c_str(), 1);
    setenv("XDG_CACHE_HOME", (Home() / ".cache").c_str(), 1);
    setenv("TMPDIR", Temp().c_str(), 1);
    // SETUP_SCRIPT is cleared for the test process; RunScripted sets it only in the child it
    // forks.
    unsetenv("SETUP_SCRIPT");
    // The write comes after the variables point into the scratch root, so it lands in the file at
    // Registry().
    platform::RegistryWrite("Software\\Microsoft\\Windows\\CurrentVersion",
                            {{"ProgramFilesDir", Base().string()}});
}

// Every saved variable is restored: those that were unset are unset again, and the rest get their
// old value back.
ScratchHome::~ScratchHome() {
    for (const auto& [name, value] : saved_) {
        if (value == "\x01unset") {
            unsetenv(name.c_str());
        } else {
            setenv(name.c_str(), value.c_str(), 1);
        }
    }
}

std::map<std::string, std::string> ScratchHome::Snapshot() const {
    return SnapshotOf(root_);
}

// The iterator does not descend through directory symlinks, so a link out of the tree is recorded
// only by its target text.
std::map<std::string, std::string> ScratchHome::SnapshotOf(const fs::path& root) {
    std::map<std::string, std::string> entries;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
         ++it) {
        std::string relative = fs::relative(it->path(), root).string();
        // The symlink test comes first because is_directory and is_regular_file follow links.
        if (it->is_symlink()) {
            entries[relative] = "link " + fs::read_symlink(it->path()).string();
        } else if (it->is_directory()) {
            entries[relative + "/"] = "";
        } else if (!it->is_regular_file()) {
            entries[relative] = "special"; // a FIFO, a socket, a device
        } else {
            // A file is recorded as its first 64 bytes, padded with NULs, plus its size; a file
            // "keep" gives "keep", 60 NULs and "#4". Two same-sized files that differ only after
            // byte 64 compare equal.
            std::string start(64, '\0');
            std::ifstream(it->path(), std::ios::binary).read(start.data(), 64);
            entries[relative] = start + "#" + std::to_string(fs::file_size(it->path()));
        }
    }
    return entries;
}

bool ScratchHome::WaitForSelfRemoval(const fs::path& packageFolder, bool folderGoes) const {
    // The first wait is for the whole package folder, or only its setup program when folderGoes is
    // false.
    if (!WaitUntilGone(folderGoes ? packageFolder : packageFolder / "setup")) {
        return false;
    }
    // Then up to 750 × 20 ms = 15 s for Temp() to empty out, so the whole call can take up to 30
    // s.
    for (int i = 0; i < 750; ++i) {
        if (fs::is_empty(Temp())) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

std::vector<std::string> ProjectEntries(const std::string& name, const std::string& folder,
                                        const std::string& mainProgram) {
    // Each of the 52 entries defaults to "text<i> ", so any entry a page shows reveals its index;
    // entry 33 shows as "text33 ".
    std::vector<std::string> entries(52);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        entries[i] = "text" + std::to_string(i) + " ";
    }
    entries[0] = name;
    entries[16] = folder;
    entries[17] = "(sample destination)";
    entries[36] = "welcome.bmp";
    entries[37] = "progress.bmp";
    entries[38] = "setup.ico";
    entries[39] = "A game to test " + name;
    entries[40] = "Game;LogicGame;Not a category;";
    entries[41] = "tiles;match";
    entries[42] = "graphics/tile.png";
    entries[50] = mainProgram;
    return entries;
}

std::string ProjectText(const std::vector<std::string>& entries) {
    // The file starts with a header line and a comment line before entry 0, and every line ends in
    // CRLF.
    std::string text = "1 1\r\nA comment line\r\n";
    for (const std::string& entry : entries) {
        text += entry + "\r\n";
    }
    return text;
}

void WriteFile(const fs::path& path, const std::string& content, bool executable) {
    fs::create_directories(path.parent_path());
    // The stream is binary so content is written byte for byte, and the parent folders are created
    // first.
    std::ofstream(path, std::ios::binary) << content;
    if (executable) {
        // The mode is 0755: owner rwx, group and others r-x.
        fs::permissions(path, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
    }
}

// The manifest lists each file's relative path and then the extra lines verbatim; setup and the
// manifest itself are not listed.
void MakePackage(const fs::path& folder, const std::vector<PackageFile>& files,
                 const std::string& projectText, const std::vector<std::string>& extraLines) {
    fs::create_directories(folder);
    std::string manifest;
    for (const PackageFile& file : files) {
        WriteFile(folder / file.path, file.content, file.executable);
        manifest += file.path + "\n";
    }
    for (const std::string& line : extraLines) {
        manifest += line + "\n";
    }
    WriteFile(folder / "package.manifest", manifest);
    // game.prj is written here only for a non-empty projectText; StandardPackage passes "" and
    // puts game.prj among the files, so it is listed in the manifest.
    if (!projectText.empty()) {
        WriteFile(folder / "game.prj", projectText);
    }
    // overwrite_existing lets a package be rebuilt in a folder that already holds a setup copy.
    fs::copy_file(InstallerProgram("setup"), folder / "setup",
                  fs::copy_options::overwrite_existing);
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> ReadLines(const fs::path& path) {
    std::vector<std::string> lines;
    std::istringstream in(ReadFile(path));
    // getline strips each '\n' but keeps any '\r', and a last line with no line end still counts.
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

RunResult RunScripted(const fs::path& program, const fs::path& folder, const std::string& script,
                      const std::map<std::string, std::string>& environment,
                      std::optional<std::chrono::microseconds> killAfter) {
    // The counter gives each run in this process its own file names. The files go in the root
    // beside TMPDIR, not inside it, because the tests expect Temp() to be empty.
    static int runs = 0;
    fs::path scriptFile = fs::path(std::getenv("TMPDIR")).parent_path() /
                          ("run" + std::to_string(++runs) + ".script");
    WriteFile(scriptFile, script);
    fs::path outFile = scriptFile;
    outFile.replace_extension(".out");
    fs::path errFile = scriptFile;
    errFile.replace_extension(".err");
    // Output redirection, SETUP_SCRIPT and the extra variables are set only in the child, so the
    // test process's environment is unchanged. A failed chdir exits 126 and a failed exec exits
    // 127.
    pid_t child = fork();
    if (child == 0) {
        int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        setenv("SETUP_SCRIPT", scriptFile.c_str(), 1);
        for (const auto& [name, value] : environment) {
            setenv(name.c_str(), value.c_str(), 1);
        }
        if (chdir(folder.c_str()) != 0) {
            _exit(126);
        }
        alarm(60); // kept across exec: a program that hangs ends
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // Once the delay has passed, the child may already have ended; until waitpid reaps it, kill
    // has no effect on it, and the real status is still collected.
    if (killAfter) {
        std::this_thread::sleep_for(*killAfter);
        kill(child, SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    RunResult result;
    // A child ended by a signal, whether SIGKILL from killAfter or SIGALRM from the alarm, reports
    // -1.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = ReadFile(outFile);
    result.err = ReadFile(errFile);
    // The script and output files are in the root, so they are removed before returning, letting a
    // snapshot taken afterwards match one taken before the run.
    fs::remove(scriptFile);
    fs::remove(outFile);
    fs::remove(errFile);
    return result;
}

bool WaitUntilGone(const fs::path& path) {
    for (int i = 0; i < 750; ++i) {
        std::error_code ignored;
        // symlink_status does not follow links, so a dangling link still counts as present. A
        // lookup error leaves the status without an existing type and counts as gone.
        if (!fs::exists(fs::symlink_status(path, ignored))) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

fs::path InstallerProgram(const std::string& name) {
    // PUZZLE_INSTALLER_DIR is a macro set at build time and names the folder holding the built
    // programs.
    return fs::path(PUZZLE_INSTALLER_DIR) / name;
}

std::string MarkerProgram() {
    // The shell script writes its working folder and a newline to the file named by
    // SETUP_TEST_MARKER.
    return "#!/bin/sh\npwd > \"$SETUP_TEST_MARKER\"\n";
}

std::string StartedProgramMarker(const fs::path& marker) {
    // Polls up to 300 × 50 ms = 15 s until the marker has content; as administrator it does not
    // wait at all.
    for (int i = 0; i < 300 && !platform::RunsAsAdministrator() && ReadFile(marker).empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return ReadFile(marker);
}

} // namespace setuptest
