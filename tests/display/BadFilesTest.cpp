// What the display does with files and settings it cannot use: start-up
// falls back to the built-in theme, a board of any accepted size gets its
// scaled tiles, a surface that cannot be made stops the rebuild.
#include "game/Game.h"
#include "tests/display/DisplayFixture.h"
#include "tests/support/Deadline.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <thread>

namespace {

namespace fs = std::filesystem;
using testsupport::MessageBoxes;

class BadFilesTest : public testsupport::DisplayFixture {};

// A damaged "same.ini" can name any tileset and background; start-up then
// uses the built-in ones and says which file it refused.
TEST_F(BadFilesTest, UnloadableThemeFallsBackToTheBuiltInOne) {
    fs::create_directory("folder.tls");
    std::ofstream("text.tls") << "not a picture\n";
    fs::create_symlink("/dev/urandom", "device.tls");
    ASSERT_EQ(::mkfifo("fifo.tls", 0644), 0);
    const std::string longName(500, 'a');
    for (const std::string& tileset :
         {std::string("bc def ghi jkl"), std::string(""), longName, std::string("missing.tls"),
          std::string("folder.tls"), std::string("text.tls"), std::string("device.tls"),
          std::string("fifo.tls")}) {
        SCOPED_TRACE(tileset);
        display::theDisplay = std::make_unique<display::DisplayDevice>();
        display::theDisplay->width = kWidth;
        display::theDisplay->height = kHeight;
        game::currentTileset.Set(tileset);
        game::currentBackground.Set(tileset + ".bkg");
        std::vector<std::string> boxes;
        platform::Result result = platform::kFail;
        ASSERT_TRUE(testsupport::FinishesInTime([&] { result = Init(&boxes); }));
        EXPECT_EQ(result, platform::kOk);
        EXPECT_EQ(boxes, std::vector<std::string>{"error: Error in LoadPNG function: " + tileset});
        EXPECT_EQ(game::currentTileset.Get(), "fruits1.tls");
        EXPECT_EQ(game::currentBackground.Get(), "default.bkg");
        display::ReleaseDisplay(*display::theDisplay);
    }
}

// A background whose file exists stays; only the tileset falls back.
TEST_F(BadFilesTest, OpenableBackgroundStays) {
    std::ofstream("jewels1.bkg") << "x";
    game::currentTileset.Set("missing.tls");
    game::currentBackground.Set("jewels1.bkg");
    ASSERT_EQ(Init(), platform::kOk);
    EXPECT_EQ(game::currentBackground.Get(), "jewels1.bkg");
}

// The surface layout file is read only when it is a regular file of the
// size such a file has.
TEST_F(BadFilesTest, LayoutFileMustBeAPlainFile) {
    for (int kind = 0; kind < 3; ++kind) {
        SCOPED_TRACE(kind);
        fs::remove("hard.cfg");
        if (kind == 0) {
            fs::create_symlink("/dev/urandom", "hard.cfg");
        } else if (kind == 1) {
            ASSERT_EQ(::mkfifo("hard.cfg", 0644), 0);
        } else {
            std::ofstream("hard.cfg") << "Back 1\n" << std::string(1 << 20, '\n');
        }
        std::vector<std::string> boxes;
        ASSERT_TRUE(testsupport::FinishesInTime(
            [&] { boxes = MessageBoxes([] { display::LoadSurfaceLayout(); }); }));
        EXPECT_EQ(boxes, std::vector<std::string>{"ERROR: hard.cfg not found"});
        EXPECT_EQ((*display::theSurfaceLayout)[display::kEntryBack].preferVideoMemory, 0);
    }
}

// Every board size the settings reader accepts, on small and large screens,
// asks for surfaces the display can make.
TEST_F(BadFilesTest, EveryAcceptedBoardGetsItsScaledTiles) {
    ASSERT_EQ(Init(), platform::kOk);
    const struct Case {
        int width, height, columns, rows;
    } cases[] = {{1920, 1080, 1, 1}, {1920, 1080, 2, 1}, {7680, 4320, 1, 2}, {100, 80, 50, 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.columns) + " x " + std::to_string(c.rows) + " at " +
                     std::to_string(c.width));
        game::screenWidth = c.width;
        game::screenHeight = c.height;
        game::Game game;
        game.columns = c.columns;
        game.rows = c.rows;
        game.NewGame();
        EXPECT_GE(game::tileWidth, 1);
        platform::Result result = platform::kFail;
        const auto boxes = MessageBoxes([&] {
            result = display::RecreateScaled(*display::theDisplay, game::scaledStripWidth,
                                             game::scaledStripHeight);
        });
        EXPECT_EQ(result, platform::kOk);
        EXPECT_TRUE(boxes.empty()) << boxes.front();
        ASSERT_TRUE(display::theDisplay->scaled);
        EXPECT_EQ(display::theDisplay->scaled->Width(), 31 * game::tileWidth);
    }
}

// A surface that cannot be made is reported once; the rebuild stops there
// and later requests do not report it again and again.
TEST_F(BadFilesTest, FailedSurfaceStopsTheRebuildWithOneReport) {
    ASSERT_EQ(Init(), platform::kOk);
    display::ResizeAssets(kNoPause);
    game::scaledStripWidth = platform::kMaxSurfaceSide + 1;
    game::resizeRequested = 1;
    EXPECT_EQ(MessageBoxes([] { display::ResizeAssets(kNoPause); }),
              (std::vector<std::string>{"This Error Happened:: OFFSCREEN SURFACE CREATE FAILED",
                                        "This Error Happened:: Resizing surface failed"}));
    EXPECT_EQ(game::assetsReady, 1);
    EXPECT_EQ(game::rebuilding, 1); // nothing is drawn from the released surfaces
    for (int pass = 0; pass < 3; ++pass) {
        game::resizeRequested = 1;
        EXPECT_TRUE(MessageBoxes([] { display::ResizeAssets(kNoPause); }).empty());
    }
}

// The resize worker records where a recreated surface landed while the F12
// report reads the table on the user-interface thread (a data race unless
// the record is atomic; the sanitizer build shows it).
TEST_F(BadFilesTest, PlacementReportWhileTheWorkerRecreates) {
    std::ofstream("hard.cfg") << "Scaled 1\n";
    MessageBoxes([] { display::LoadSurfaceLayout(); });
    ASSERT_EQ(Init(), platform::kOk);
    std::atomic<bool> done{false};
    std::thread worker([&] {
        for (int i = 0; i < 200; ++i) {
            display::RecreateScaled(*display::theDisplay, 31 * (8 + i % 4), 8 * 8);
        }
        done = true;
    });
    int reports = 0;
    while (!done || reports == 0) {
        const std::string report = display::theSurfaceLayout->Report();
        EXPECT_TRUE(report.find("HARD/HARD...Scaled+1\n") != std::string::npos ||
                    report.find("HARD/soft...Scaled+1\n") != std::string::npos);
        ++reports;
    }
    worker.join();
    EXPECT_EQ((*display::theSurfaceLayout)[display::kEntryScaled].inVideoMemory, 1);
}

} // namespace
