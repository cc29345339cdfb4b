// setup and uninstall killed at random moments and run again: whatever
// moment the kill lands on, running the same program again finishes its
// work, every file of the package ends up installed once, and a final
// uninstall leaves the home as it was.
#include "ScratchHome.h"

#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <random>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using setuptest::ReadFile;

constexpr int kTrials = 30;
const std::string kInstall = "press 1002\npress 1\npress 1\n";

// Enough files that a kill often lands while they are copied or removed.
std::vector<setuptest::PackageFile> Files() {
    std::vector<setuptest::PackageFile> files = {
        {"game.prj", setuptest::ProjectText(setuptest::ProjectEntries("Game", "Game", "puzzle"))},
        {"puzzle", setuptest::MarkerProgram(), true},
        {"uninstall", ReadFile(setuptest::InstallerProgram("uninstall")), true}};
    for (int i = 0; i < 40; ++i) {
        std::string name = (i % 2 == 0 ? "data/" : "graphics/deep/") + std::to_string(i) + ".bin";
        files.push_back({name, std::string(16 * 1024 + i, static_cast<char>('a' + i % 26))});
    }
    return files;
}

// What a person sees of the machine: the home and the programs folder.
std::map<std::string, std::string> Visible(const setuptest::ScratchHome& home) {
    auto all = home.Snapshot();
    std::erase_if(all, [](const auto& entry) {
        return !entry.first.starts_with("home/") && !entry.first.starts_with("opt/");
    });
    return all;
}

// A killed setup may have started its removal script: it ends once it sees
// setup is gone. Scripts are told by the package folder they remove; one
// being started as setup was killed shows a moment later, so two looks in a
// row must find none.
void WaitForRemovalScripts(const fs::path& package) {
    for (int i = 0, clear = 0; i < 200 && clear < 2; ++i) {
        bool running = false;
        std::error_code error;
        for (const auto& entry : fs::directory_iterator("/proc", error)) {
            std::string command = ReadFile(entry.path() / "cmdline");
            running = running || (command.starts_with(std::string("/bin/sh\0-c\0", 11)) &&
                                  command.find(package.string()) != std::string::npos);
        }
        clear = running ? 0 : clear + 1;
        std::this_thread::sleep_for(std::chrono::milliseconds(running ? 20 : 60));
    }
}

std::string Listing(const fs::path& folder) {
    std::string listing;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(folder, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        listing += '\n';
        listing += it->path().string();
    }
    return listing;
}

class KilledAndRunAgain : public ::testing::Test {
protected:
    KilledAndRunAgain() : files_(Files()), random_(seed_) {
        fs::create_directories(home_.Programs()); // stays after an uninstall
        before_ = Visible(home_);
    }

    fs::path Package() const { return home_.Root() / "package"; }
    fs::path Destination() const { return home_.Base() / "Game"; }

    setuptest::RunResult Run(const fs::path& program, const fs::path& folder,
                             const std::string& script,
                             std::optional<std::chrono::microseconds> killAfter = std::nullopt) {
        return setuptest::RunScripted(program, folder, script,
                                      {{"SETUP_TEST_MARKER", (home_.Root() / "marker").string()}},
                                      killAfter);
    }

    // A full install; how long setup took.
    Clock::duration Install() {
        setuptest::MakePackage(Package(), files_, "");
        auto start = Clock::now();
        auto result = Run(Package() / "setup", Package(), kInstall);
        auto took = Clock::now() - start;
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_TRUE(home_.WaitForSelfRemoval(Package()));
        return took;
    }

    // Installed exactly once: every file in the destination, none left in
    // the package (which is gone), no copy on its way left over.
    void ExpectInstalled() {
        EXPECT_FALSE(fs::exists(Package())) << Listing(Package());
        for (const auto& file : files_) {
            EXPECT_TRUE(ReadFile(Destination() / file.path) == file.content) << file.path;
        }
        for (const auto& entry : fs::recursive_directory_iterator(Destination())) {
            EXPECT_EQ(entry.path().string().find(".setup-new"), std::string::npos) << entry.path();
        }
    }

    Clock::duration Uninstall() {
        auto start = Clock::now();
        auto result = Run(Destination() / "uninstall", home_.Root(), "answer yes\n");
        auto took = Clock::now() - start;
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(result.err.find("left as they are"), std::string::npos) << result.err;
        return took;
    }

    void ExpectHomeAsBefore() {
        EXPECT_EQ(Visible(home_), before_);
        fs::remove(home_.Root() / "marker");
    }

    std::chrono::microseconds RandomMoment(Clock::duration span) {
        auto longest = std::chrono::duration_cast<std::chrono::microseconds>(span) * 5 / 4;
        return std::chrono::microseconds(
            std::uniform_int_distribution<long>(0, longest.count())(random_));
    }

    setuptest::ScratchHome home_;
    std::vector<setuptest::PackageFile> files_;
    std::map<std::string, std::string> before_;
    unsigned seed_ = std::random_device{}();
    std::mt19937 random_;
};

TEST_F(KilledAndRunAgain, SetupFinishesTheInstallation) {
    SCOPED_TRACE("seed " + std::to_string(seed_));
    const Clock::duration span = Install();
    Uninstall();
    ExpectHomeAsBefore();
    std::map<std::string, int> landed;
    for (int trial = 0; trial < kTrials && !HasFailure(); ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        setuptest::MakePackage(Package(), files_, "");
        Run(Package() / "setup", Package(), kInstall, RandomMoment(span));
        WaitForRemovalScripts(Package());

        // Where the kill landed, for the summary below.
        bool copies = false;
        if (fs::exists(Destination())) {
            for (const auto& entry : fs::recursive_directory_iterator(Destination())) {
                copies = copies || entry.path().extension() == ".setup-new";
            }
        }
        landed[!fs::exists(Package())                        ? "after setup's work"
               : fs::exists(Package() / "package.installed") ? "removing the package"
               : copies                                      ? "copying"
               : fs::exists(Destination() / "uninst.log")    ? "placing the copies"
                                                             : "before copying"]++;
        if (fs::exists(Package() / "setup")) {
            auto again = Run(Package() / "setup", Package(), kInstall);
            EXPECT_EQ(again.exitCode, 0) << again.err;
            EXPECT_TRUE(home_.WaitForSelfRemoval(Package())) << again.err << Listing(Package());
        }
        ExpectInstalled();
        Uninstall();
        ExpectHomeAsBefore();
    }
    std::cout << "setup killed:";
    for (const auto& [where, count] : landed) {
        std::cout << " " << count << " " << where << ";";
    }
    std::cout << "\n";
}

TEST_F(KilledAndRunAgain, UninstallFinishesTheRemoval) {
    SCOPED_TRACE("seed " + std::to_string(seed_));
    Install();
    // The installed machine, put back before each trial (quicker than
    // installing again).
    const fs::path saved = home_.Root() / "installed";
    fs::create_directories(saved);
    for (const char* part : {"home", "opt"}) {
        fs::copy(home_.Root() / part, saved / part,
                 fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    }
    auto restore = [&] {
        for (const char* part : {"home", "opt"}) {
            fs::remove_all(home_.Root() / part);
            fs::copy(saved / part, home_.Root() / part,
                     fs::copy_options::recursive | fs::copy_options::copy_symlinks);
        }
    };
    // The quickest of a few runs: the first one pays for a cold start.
    Clock::duration span = Uninstall();
    for (int i = 0; i < 2; ++i) {
        restore();
        span = std::min(span, Uninstall());
    }
    ExpectHomeAsBefore();
    std::map<std::string, int> landed;
    for (int trial = 0; trial < kTrials && !HasFailure(); ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        restore();
        Run(Destination() / "uninstall", home_.Root(), "answer yes\n", RandomMoment(span));
        bool untouched = true;
        for (const auto& file : files_) {
            untouched = untouched && fs::exists(Destination() / file.path);
        }
        landed[!fs::exists(Destination())                  ? "after its work"
               : !fs::exists(Destination() / "uninstall")  ? "after removing itself"
               : !fs::exists(Destination() / "uninst.log") ? "after removing its log"
               : untouched                                 ? "before removing anything"
                                                           : "removing files"]++;
        if (fs::exists(Destination() / "uninstall")) {
            Uninstall();
        } else if (fs::is_directory(Destination()) && fs::is_empty(Destination())) {
            // Killed between removing itself and its folder: nothing is left
            // to run again, and an empty folder is all that stays.
            fs::remove(Destination());
        }
        ExpectHomeAsBefore();
    }
    std::cout << "uninstall killed:";
    for (const auto& [where, count] : landed) {
        std::cout << " " << count << " " << where << ";";
    }
    std::cout << "\n";
}

} // namespace
