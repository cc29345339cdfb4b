#include "setup/Install.h"

#include "ScratchHome.h"

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// The pid of a process that has ended and been reaped.
long EndedProcess() {
    pid_t child = fork();
    if (child == 0) {
        _exit(0);
    }
    // Reaping the child here means the process this pid named has ended before any script is given
    // the pid.
    waitpid(child, nullptr, 0);
    return child;
}

int RunShell(const fs::path& script) {
    // The script path is quoted so a scratch folder with spaces still reaches sh as one argument.
    // std::system returns the wait status, so 0 means sh exited with status 0.
    std::string command = "/bin/sh " + setup::ShellQuote(script.string());
    return std::system(command.c_str());
}

TEST(SelfRemoval, ScriptQuotesEveryPathSafely) {
    setuptest::ScratchHome home;
    const std::string marker = (home.Root() / "RAN").string();
    const std::string folders[] = {
        "plain",
        "it's \"quoted\" $(touch " + marker + ") `touch " + marker + "` $HOME \\ ; & | *",
        "line\nbreak '\n' rm -rf ~",
    };
    for (const std::string& name : folders) {
        SCOPED_TRACE(name);
        fs::path folder = home.Root() / name;
        setuptest::WriteFile(folder / "setup", "binary");
        fs::path script = home.Temp() / "removal.sh";
        setuptest::WriteFile(
            script,
            setup::SelfRemovalScript(EndedProcess(), (folder / "setup").string(), script.string()));
        // Running the script removes the binary, then its folder once that folder is empty, and
        // then the script itself.
        EXPECT_EQ(RunShell(script), 0);
        EXPECT_FALSE(fs::exists(folder / "setup"));
        EXPECT_FALSE(fs::exists(folder));
        EXPECT_FALSE(fs::exists(script));
        EXPECT_FALSE(fs::exists(marker));
    }
    // The home must survive even though one name contains the text "rm -rf ~".
    EXPECT_TRUE(fs::exists(home.Home()));
}

// A folder that still holds another file after the binary goes is kept, along with that file's
// contents.
TEST(SelfRemoval, FolderWithOtherFilesStays) {
    setuptest::ScratchHome home;
    fs::path folder = home.Root() / "downloads";
    setuptest::WriteFile(folder / "setup", "binary");
    setuptest::WriteFile(folder / "holiday.jpg", "photo");
    fs::path script = home.Temp() / "removal.sh";
    setuptest::WriteFile(script, setup::SelfRemovalScript(
                                     EndedProcess(), (folder / "setup").string(), script.string()));
    EXPECT_EQ(RunShell(script), 0);
    EXPECT_FALSE(fs::exists(folder / "setup"));
    EXPECT_EQ(setuptest::ReadFile(folder / "holiday.jpg"), "photo");
}

TEST(SelfRemoval, WaitsForTheProgramToEnd) {
    setuptest::ScratchHome home;
    fs::path folder = home.Root() / "package";
    setuptest::WriteFile(folder / "setup", "binary");
    // This child lives for 700 ms. At the 300 ms check the script must still be waiting, so the
    // binary is still present. Once both processes are reaped, the folder is gone.
    pid_t running = fork();
    if (running == 0) {
        usleep(700 * 1000);
        _exit(0);
    }
    fs::path script = home.Temp() / "removal.sh";
    setuptest::WriteFile(
        script, setup::SelfRemovalScript(running, (folder / "setup").string(), script.string()));
    pid_t shell = fork();
    if (shell == 0) {
        // The script is run with exec rather than std::system so that the test can check the
        // folder while the script is still waiting. Status 127 signals that the exec failed.
        execl("/bin/sh", "sh", script.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    usleep(300 * 1000);
    EXPECT_TRUE(fs::exists(folder / "setup")); // still running
    waitpid(running, nullptr, 0);
    waitpid(shell, nullptr, 0);
    EXPECT_FALSE(fs::exists(folder));
}

} // namespace
