/*
 * Runs the game program headless in a scratch folder and gives tests the means to drive and
 * inspect it. The constructor builds the folder from the game directory. Run forks the program
 * with a script and dummy SDL drivers, polls it until it exits or its deadline passes, and returns
 * the exit code and captured standard error. ReadPng and DifferenceIn compare captured frames by
 * rectangle, BoardGeometry says where tiles sit for a screen size, and the text builders produce
 * settings, save and script text to feed into Run.
 */
#include "GameRun.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace e2e {

// Any open or decode failure returns an Image with no pixels, which DifferenceIn reports as a full
// difference of 1.0.
Image ReadPng(const fs::path& path) {
    Image image;
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) {
        return image;
    }
    png.format = PNG_FORMAT_BGRA;
    std::vector<std::uint32_t> pixels(static_cast<size_t>(png.width) * png.height);
    if (!png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&png);
        return image;
    }
    // The mask clears the top byte of each packed pixel, which is the alpha byte of BGRA on a
    // little-endian machine, so comparisons see colour only.
    for (auto& p : pixels) {
        p &= 0xFFFFFFu;
    }
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.pixels = std::move(pixels);
    return image;
}

// Compares the half-open rectangle [x0,x1)×[y0,y1), clipped to the image; a rectangle wholly
// outside gives 0.0. Example: a 43×43 tile with 185 of its 1849 pixels changed gives about 0.1.
double DifferenceIn(const Image& a, const Image& b, int x0, int y0, int x1, int y1) {
    if (a.width != b.width || a.height != b.height || a.pixels.empty()) {
        return 1.0;
    }
    long differ = 0, all = 0;
    for (int y = std::max(0, y0); y < std::min(y1, a.height); ++y) {
        for (int x = std::max(0, x0); x < std::min(x1, a.width); ++x) {
            ++all;
            differ += a.At(x, y) != b.At(x, y);
        }
    }
    return all ? static_cast<double>(differ) / all : 0.0;
}

GameRun::GameRun(const std::string& name, const std::vector<std::string>& without) {
    const fs::path gameDir = PUZZLE_GAME_DIR;
    // The process id in the name keeps parallel test processes apart, and remove_all clears what
    // an earlier run with the same name and id left.
    folder = fs::temp_directory_path() / ("puzzle-e2e-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    // The program runs from its own folder, so it is copied; the data files
    // are linked. Files the game writes are left out.
    static const char* written[] = {"same.ini",          "scoressame.dat",    "scoresend.dat",
                                    "scoresrelapse.dat", "scoresfalling.dat", "sav.tmp",
                                    "videomem.txt",      "window.ini"};
    // Names listed in without are left out so a test can see how the game copes with that file
    // missing. Files the game writes are skipped too, so each run starts with no settings, scores
    // or saves.
    for (const auto& entry : fs::directory_iterator(gameDir)) {
        const std::string file = entry.path().filename().string();
        bool skip = std::find(without.begin(), without.end(), file) != without.end();
        for (const char* w : written) {
            skip = skip || file == w || file.ends_with(".png.tmp");
        }
        if (skip || file.ends_with(".sav")) {
            continue;
        }
        if (file == "puzzle") {
            fs::copy_file(entry.path(), folder / file);
        } else {
            fs::create_symlink(entry.path(), folder / file);
        }
    }
}

// Setting PUZZLE_E2E_KEEP keeps the folder for inspection; the error_code overload stops the
// destructor from throwing.
GameRun::~GameRun() {
    if (!std::getenv("PUZZLE_E2E_KEEP")) {
        std::error_code error;
        fs::remove_all(folder, error);
    }
}

void GameRun::WriteFile(const std::string& name, const std::string& content) const {
    std::ofstream(folder / name, std::ios::binary) << content;
}

std::string GameRun::ReadFile(const std::string& name) const {
    std::ifstream in(folder / name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The script is written as script.txt before the fork, and standard error goes to stderr.txt; both
// are read back from the folder.
RunResult GameRun::Run(const std::string& script, int width, int height, int limitSeconds) {
    WriteFile("script.txt", script);
    const fs::path errorFile = folder / "stderr.txt";
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    const std::string program = (folder / "puzzle").string();
    const std::string scriptPath = (folder / "script.txt").string();

    // Started from another folder on purpose: the program finds its own.
    const pid_t child = ::fork();
    if (child == 0) {
        // Exit codes 126, 125 and 127 tell which child step failed: chdir, the user switch, or
        // exec.
        if (::chdir("/") != 0) {
            ::_exit(126);
        }
        const int err = ::open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(err, 2);
        ::setenv("PUZZLE_SCRIPT", scriptPath.c_str(), 1);
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ::unsetenv("DISPLAY");
        if (!userHome.empty()) {
            ::setenv("HOME", userHome.c_str(), 1);
            ::unsetenv("XDG_DATA_HOME");
        }
        // The group is changed before the user, because once the user id is dropped setgid would
        // be refused; a userId of -1 keeps the current user.
        if (userId >= 0 && (::setgid(static_cast<gid_t>(userId)) != 0 ||
                            ::setuid(static_cast<uid_t>(userId)) != 0)) {
            ::_exit(125);
        }
        std::vector<char*> argv = {const_cast<char*>(program.c_str()), const_cast<char*>("--size"),
                                   const_cast<char*>(size.c_str())};
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    RunResult result;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(limitSeconds);
    int status = 0;
    // Each hook fires once: onStarted when videomem.txt appears, the signal when signalFile
    // appears, both checked every 20 ms.
    bool started = !onStarted;
    bool signalled = signalNumber == 0;
    for (;;) {
        if (!started && fs::exists(folder / "videomem.txt")) {
            onStarted();
            started = true;
        }
        if (!signalled && fs::exists(folder / signalFile)) {
            ::kill(child, signalNumber);
            signalled = true;
        }
        const pid_t done = ::waitpid(child, &status, WNOHANG);
        if (done == child) {
            // A run ended by a signal reports 128 plus its number, so SIGTERM gives 143.
            result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            break;
        }
        // On the deadline the child is killed and reaped, and exitCode is not set here.
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::ifstream in(errorFile);
    std::ostringstream text;
    text << in.rdbuf();
    result.errorOutput = text.str();
    // A wait that ran out means the game never got where the test needs it.
    EXPECT_EQ(result.errorOutput.find(": timed out\n"), std::string::npos) << result.errorOutput;
    return result;
}

std::string WaitFor(const std::string& what) {
    return "waitfor " + what + " 60000\n";
}

// Fields go out in argument order around fixed values; Settings(0,0,0,18,15,1,3) gives "0 0 0 18
// 15 1 31 0 1 1 1 1 1 1 3 fruits1.tls" and a second line.
std::string Settings(int endless, int relapse, int falling, int columns, int rows, int kinds,
                     int scoring) {
    std::ostringstream s;
    s << endless << ' ' << relapse << ' ' << falling << ' ' << columns << ' ' << rows << ' '
      << kinds << " 31 0 1 1 1 1 1 1 " << scoring << " fruits1.tls\r\ndefault.bkg\r\n";
    return s.str();
}

// Writes the settings before returning, so it must come before Run. With one kind the whole board
// is one group, so a click on cell (3,3) clears it and the script ends waiting for the name box.
std::string ClearOneKindBoard(const GameRun& run) {
    run.WriteFile("same.ini", Settings(0, 0, 0, 18, 15, 1, 3));
    const BoardGeometry g(1024, 768, 18, 15);
    std::ostringstream script;
    script << WaitFor("board") << "click " << g.CentreX(3) << ' ' << g.CentreY(3) << "\n"
           << WaitFor("name");
    return script.str();
}

// Tiles go out column by column; rows above split get kind 0 and the rest kind 1, each with its
// pixel position written three times.
std::string TwoGroupBoard(const BoardGeometry& g, int split) {
    std::ostringstream s;
    s << "0\n0 \n0\n0\n0\n0\n0\n0\n18\n15\n2\n31\n0\n0\n 0 1fruits1.tls\n";
    for (int x = 0; x < 18; ++x) {
        for (int y = 0; y < 15; ++y) {
            const int px = g.originX + x * g.tile, py = g.originY + y * g.tile;
            s << '\n' << (y < split ? 0 : 1) << " 0 ";
            for (int i = 0; i < 3; ++i) {
                s << px << ' ' << py << ' ';
            }
            s << "0 0 0 0 0 0 ";
        }
    }
    return s.str();
}

// Example at 1024×768: the area is 204..984 by 19..749, so tile = min(780/18, 730/15) = 43,
// originX = 6/2 + 204 = 207 and originY = 85/2 + 19 = 61.
BoardGeometry::BoardGeometry(int width, int height, int columns, int rows)
    : columns(columns), rows(rows) {
    const int left = width / 5, top = height / 40;
    const int right = width - width / 25, bottom = height - height / 40;
    tile = std::min((right - left) / columns, (bottom - top) / rows);
    originX = (right - columns * tile - left) / 2 + left;
    originY = (bottom - rows * tile - top) / 2 + top;
}

// Visits every cell column by column and counts those for which test returns true.
int BoardGeometry::CountCells(const std::function<bool(int column, int row)>& test) const {
    int count = 0;
    for (int x = 0; x < columns; ++x) {
        for (int y = 0; y < rows; ++y) {
            count += test(x, y);
        }
    }
    return count;
}

} // namespace e2e
