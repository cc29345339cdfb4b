#pragma once
// Runs the real game program headless in a scratch copy of its folder,
// driven by an input script, and collects what it leaves behind.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace e2e {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels; // XRGB, row after row
    std::uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Reads an 8-bit RGB(A) PNG; an empty image when it cannot.
Image ReadPng(const std::filesystem::path& path);

// Fraction of pixels of the rectangle [x0, x1) x [y0, y1) that differ.
double DifferenceIn(const Image& a, const Image& b, int x0, int y0, int x1, int y1);

struct RunResult {
    int exitCode = -1;       // -1: killed after the time limit
    std::string errorOutput; // standard error
};

class GameRun {
public:
    // A scratch game folder with the built program and every data file of
    // the game folder, except those named in `without`.
    explicit GameRun(const std::string& name, const std::vector<std::string>& without = {});
    ~GameRun();

    const std::filesystem::path& Folder() const { return folder; }
    std::filesystem::path File(const std::string& name) const { return folder / name; }
    void WriteFile(const std::string& name, const std::string& content) const;
    std::string ReadFile(const std::string& name) const;

    // Called once, while the program runs, as soon as its display is up
    // ("videomem.txt" exists): the game record exists by then.
    void WhenStarted(std::function<void()> action) { onStarted = std::move(action); }
    // Sends the signal as soon as the file `name` exists in the folder (a
    // frame the script captured marks how far it got).
    void SignalWhen(int signal, const std::string& name) {
        signalNumber = signal;
        signalFile = name;
    }
    // Runs the program as another user (the test runs as root) with its
    // home, and so its data folder, in home.
    void AsUser(int user, const std::filesystem::path& home) {
        userId = user;
        userHome = home;
    }

    // Options given to the program after "--size WxH".
    void SetArguments(std::vector<std::string> extra) { arguments = std::move(extra); }

    // Runs the program with the script (one command per line) and the
    // screen size, at most `limitSeconds`. A `waitfor` that ran out fails
    // the test.
    RunResult Run(const std::string& script, int width = 1024, int height = 768,
                  int limitSeconds = 90);

    Image Shot(const std::string& name) const { return ReadPng(folder / name); }

private:
    std::filesystem::path folder;
    std::function<void()> onStarted;
    std::vector<std::string> arguments;
    int signalNumber = 0;
    std::string signalFile;
    int userId = -1;
    std::filesystem::path userHome;
};

// The script line that waits until the game shows `what` (board, frame,
// options, fame, message, name or loading; see the input script's waitfor):
// at most a minute, for a loaded machine under the sanitizers.
std::string WaitFor(const std::string& what);

// A settings file: mode flags, board, kinds and difficulty; all switches on.
std::string Settings(int endless, int relapse, int falling, int columns, int rows, int kinds,
                     int scoring);

// The board geometry the game computes for a screen and board size (the
// board area and the centred square tiles of Same and Endless).
struct BoardGeometry {
    int columns, rows;
    int originX, originY, tile;
    BoardGeometry(int width, int height, int columns, int rows);
    int CentreX(int column) const { return originX + column * tile + tile / 2; }
    int CentreY(int row) const { return originY + row * tile + tile / 2; }
    // How many of the board's cells pass `test(column, row)`.
    int CountCells(const std::function<bool(int column, int row)>& test) const;
};

// Sets the run up with a board of one kind, 18 x 15 at "Hard", on a
// 1024 x 768 screen: the start of a script whose first click clears the
// whole board and that waits for the name entry.
std::string ClearOneKindBoard(const GameRun& run);

// The undo file of an 18 x 15 board of two kinds: rows above `split` hold
// kind 0, the others kind 1; every tile settled at its slot.
std::string TwoGroupBoard(const BoardGeometry& g, int split);

} // namespace e2e
