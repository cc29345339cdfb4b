/*
 * Tests how the display device is started, rebuilt and reloaded. Init runs InitDisplay and records
 * the message boxes it shows, so each test can check the surfaces made, their sizes and colour
 * keys, and the exact failure messages, together with the unwinding that follows a failure. The
 * surface layout from hard.cfg must be loaded before Init, because it decides which surfaces ask
 * for video memory, and the layout's Report and the videomem.txt log show what was placed where.
 * Later tests cover the lost-surface path (RestoreLostSurfaces, then ResizeAssets), image reloads
 * while another thread draws, and start-up fed with pictures already decoded by a PngPrefetch.
 */
#include "assets/PngPrefetch.h"
#include "display/BitmapFont.h"
#include "display/ScreenPen.h"
#include "tests/display/DisplayFixture.h"
#include "tests/support/PngFixture.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>

namespace {

using testsupport::DisplayFixture;
using testsupport::MessageBoxes;
using testsupport::PixelOf;

// The file is read in binary mode and split on '\n' only, so each line keeps its '\r' and the
// tests can check the "\r\n" endings; a missing file gives no lines.
std::vector<std::string> Lines(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

class DisplayDeviceTest : public DisplayFixture {};

TEST_F(DisplayDeviceTest, InitMakesTheWholeSurfaceSet) {
    std::vector<std::string> boxes;
    ASSERT_EQ(Init(&boxes), platform::kOk);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(game::displayReady, 1);
    EXPECT_EQ(game::firstLoadDone, 0);
    display::DisplayDevice& d = *display::theDisplay;
    for (auto* surface : {&d.primary, &d.back, &d.tiles, &d.background, &d.backgroundScaled,
                          &d.scaled, &d.debris, &d.debrisSheet, &d.startupImage, &d.loadingImage,
                          &d.smallFont, &d.mediumFont, &d.largeFont}) {
        EXPECT_TRUE(*surface);
    }
    EXPECT_EQ(d.back->Width(), kWidth);
    EXPECT_EQ(d.backgroundScaled->Height(), kHeight);
    // 1488 = 31 x 48, one strip of 31 tiles at the default tile width of 48.
    EXPECT_EQ(d.scaled->Width(), 1488);
    EXPECT_EQ(d.frameImageSize.width, 64);
    EXPECT_EQ(d.frameImageSize.height, 48);
    EXPECT_EQ(game::debrisWidth, 512);
    EXPECT_EQ(d.loadingImageSize.width, 20);
    EXPECT_EQ(d.mediumFontSize.height, 13);
    EXPECT_EQ(display::smallFontGlyphs.count, 90);
    EXPECT_EQ(display::largeFontGlyphs.glyphs[0].height, 16);

    // Images and scaled surfaces are keyed black; the start-up picture is not.
    platform::ColorKey key;
    // key is overwritten by each call, so the check of key.low applies to the debris sheet's key.
    EXPECT_EQ(d.tiles->GetColorKey(key), platform::kOk);
    EXPECT_EQ(d.debrisSheet->GetColorKey(key), platform::kOk);
    EXPECT_EQ(key.low, 0u);
    EXPECT_NE(d.startupImage->GetColorKey(key), platform::kOk);
    // The primary carries the window's clipper.
    EXPECT_TRUE(d.primary->GetClipper());

    // Four offscreen surfaces, four lines; the first of the run emptied the file.
    const std::vector<std::string> lines = Lines("videomem.txt");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].rfind("total ", 0), 0u);
    EXPECT_NE(lines[0].find(", free = "), std::string::npos);
    EXPECT_EQ(lines[0].back(), '\r');
}

// The display reads its pictures and "hard.cfg", and writes "videomem.txt",
// in the game's working folder, whatever the process's current folder is.
TEST_F(DisplayDeviceTest, OpensItsFilesInTheWorkingFolderNotTheCurrentOne) {
    // dir is the fixture's own folder, set as the working folder; the scratch folder below becomes
    // the current one, so any file found or written there would show a path relative to the
    // current folder.
    std::ofstream(dir / "hard.cfg") << "Back 1\n";
    platform::SetWorkingFolder(dir.Path().string());
    {
        testsupport::ScratchFolder elsewhere; // the current folder, empty
        display::LoadSurfaceLayout();
        ASSERT_TRUE(display::theSurfaceLayout);
        EXPECT_EQ((*display::theSurfaceLayout)[display::kEntryBack].preferVideoMemory, 1);
        EXPECT_EQ(Init(), platform::kOk);
        EXPECT_FALSE(std::filesystem::exists("videomem.txt"));
    }
    EXPECT_EQ(Lines((dir / "videomem.txt").string()).size(), 4u);
}

TEST_F(DisplayDeviceTest, DebrisSheetFollowsTheInterfaceScale) {
    // With a debris picture of 100 x 50 and a scale of 0.64, the sheet is 100 x 0.64 = 64 wide and
    // 50 x 0.64 = 32 high.
    ASSERT_TRUE(testsupport::WriteGameImages(64, 48, 100, 50));
    game::uiScale = 0.64f;
    ASSERT_EQ(Init(), platform::kOk);
    EXPECT_EQ(game::debrisSheetWidth, 64);
    EXPECT_EQ(game::debrisSheetHeight, 32);
    EXPECT_EQ(display::theDisplay->debrisSheet->Width(), 64);
}

TEST_F(DisplayDeviceTest, EachFailureIsReportedOnceAfterTheLoadersOwnMessage) {
    struct Case {
        const char* missing;
        const char* text;
    };
    const Case cases[] = {
        {"init.png", "Loading init image FAILED"},
        {"fruits1.tls", "Loading graphics FAILED"},
        {"mainfrm.png", "Loading background FAILED"},
        {"medium.fnt", "Loading font graphics FAILED"},
        {"debris.png", "Loading debris graphics FAILED"},
        {"loading.png", "Loading glass graphics FAILED"},
    };
    for (const Case& c : cases) {
        // The pictures are rewritten on each pass because the previous pass removed one, and a
        // fresh device means nothing is left over from the last Init.
        ASSERT_TRUE(testsupport::WriteGameImages());
        std::filesystem::remove(c.missing);
        display::theDisplay = std::make_unique<display::DisplayDevice>();
        std::vector<std::string> boxes;
        EXPECT_EQ(Init(&boxes), platform::kFail) << c.missing;
        EXPECT_EQ(boxes, (std::vector<std::string>{
                             std::string("error: Error in LoadPNG function: ") + c.missing,
                             std::string("This Error Happened:: ") + c.text}))
            << c.missing;
        EXPECT_EQ(game::displayReady, 0);
        // Everything made so far is released again.
        EXPECT_FALSE(display::theDisplay->ddraw);
        EXPECT_FALSE(display::theDisplay->primary);
        EXPECT_FALSE(display::theDisplay->back);
    }
}

TEST_F(DisplayDeviceTest, SurfacesThatCannotBeMadeAreReported) {
    struct Case {
        int backWidth;
        int scaledWidth;
        float scale;
        std::vector<std::string> boxes;
    };
    // Each case makes one surface impossible: a 40000-wide back buffer, a 40000-wide scaled strip,
    // or a UI scale of 0, which leaves the debris sheet with no size. Each gives the generic
    // creation message followed by one naming the step.
    const Case cases[] = {
        {40000,
         1488,
         1.0f,
         {"This Error Happened:: OFFSCREEN SURFACE CREATE FAILED",
          "This Error Happened:: BACKBUFFER  CREATE FAILED"}},
        {kWidth,
         40000,
         1.0f,
         {"This Error Happened:: OFFSCREEN SURFACE CREATE FAILED",
          "This Error Happened:: Creating offscreen surface 1 failed"}},
        {kWidth,
         1488,
         0.0f,
         {"This Error Happened:: OFFSCREEN SURFACE CREATE FAILED",
          "This Error Happened:: Creating debris offscreen surface  failed"}},
    };
    for (const Case& c : cases) {
        display::theDisplay = std::make_unique<display::DisplayDevice>();
        display::theDisplay->width = c.backWidth;
        display::theDisplay->height = kHeight;
        game::scaledStripWidth = c.scaledWidth;
        game::uiScale = c.scale;
        std::vector<std::string> boxes;
        EXPECT_EQ(Init(&boxes), platform::kFail);
        EXPECT_EQ(boxes, c.boxes);
    }
}

TEST_F(DisplayDeviceTest, PlacementsFollowTheLayoutAndItsReport) {
    std::ofstream("hard.cfg") << "Primary 1\nBack 1\nFont 1\nScaled 1\n";
    testsupport::MessageBoxes([] { display::LoadSurfaceLayout(); });
    // Room for the back buffer only: everything else falls back.
    platform::SetVideoMemoryBudget(std::int64_t{kWidth} * kHeight * 4 + 16);
    ASSERT_EQ(Init(), platform::kOk);
    const display::SurfaceLayout& layout = *display::theSurfaceLayout;
    EXPECT_EQ(layout[display::kEntryBack].inVideoMemory, 1);
    EXPECT_TRUE(display::theDisplay->back->InVideoMemory());
    EXPECT_EQ(layout[display::kEntryScaled].inVideoMemory, 0);
    EXPECT_FALSE(display::theDisplay->scaled->InVideoMemory());
    const std::string report = layout.Report();
    // The desktop-sized primary does not fit: the plain second try places it.
    EXPECT_EQ(report.rfind("HARD/soft...Primary+1\n", 0), 0u);
    EXPECT_NE(report.find("HARD/HARD...Back+1\n"), std::string::npos);
    EXPECT_NE(report.find("HARD/soft...Scaled+1\n"), std::string::npos);
    EXPECT_NE(report.find("HARD/soft...Font+1\n"), std::string::npos);
    // The layout report is shown as a single message box.
    EXPECT_EQ(MessageBoxes([] { display::ShowSurfaceLayoutReport(); }).size(), 1u);
}

TEST_F(DisplayDeviceTest, VideoMemoryReportCountsEveryCreation) {
    // These lines must disappear: the first creation of the run empties the file, so only the 4
    // lines from Init and 1 from RecreateScaled remain.
    std::ofstream("videomem.txt") << "left over\r\nfrom before\r\n";
    ASSERT_EQ(Init(), platform::kOk);
    // 31 x 20 = 620, a strip of 31 tiles 20 pixels wide.
    EXPECT_EQ(display::RecreateScaled(*display::theDisplay, 31 * 20, 8 * 20), platform::kOk);
    EXPECT_EQ(display::theDisplay->scaled->Width(), 620);
    const std::vector<std::string> lines = Lines("videomem.txt");
    ASSERT_EQ(lines.size(), 5u);
    for (const std::string& line : lines) {
        EXPECT_EQ(line.rfind("total ", 0), 0u) << line;
    }

    // Without the device the query fails: the line names the call.
    display::ReleaseDisplay(*display::theDisplay);
    std::unique_ptr<platform::Surface> surface;
    testsupport::MessageBoxes(
        [&] { display::CreateOffscreenSurface(*display::theDisplay, surface, 8, 8, nullptr); });
    EXPECT_EQ(Lines("videomem.txt").back(), "Error 6!\r");
}

TEST_F(DisplayDeviceTest, LostSurfacesAreRestoredAndReloadedIntoSystemMemory) {
    // Fonts are asked for in video memory, so the checks below show that a reload after a loss
    // puts them in system memory anyway.
    std::ofstream("hard.cfg") << "Font 1\n";
    testsupport::MessageBoxes([] { display::LoadSurfaceLayout(); });
    ASSERT_EQ(Init(), platform::kOk);
    display::ResizeAssets(kNoPause); // the first rebuild: the start-up picture goes
    ASSERT_TRUE(display::theDisplay->smallFont->InVideoMemory());

    platform::MarkAllSurfacesLost();
    game::surfaceLostPending = 1;
    // The restore blanks the primary and raises reloadAll, rescaleAll and resizeRequested, so the
    // next ResizeAssets reloads every image and rescales.
    EXPECT_EQ(display::RestoreLostSurfaces(*display::theDisplay), platform::kOk);
    EXPECT_EQ(display::theDisplay->primary->IsLost(), platform::kOk);
    EXPECT_EQ(display::theDisplay->scaled->IsLost(), platform::kOk);
    EXPECT_EQ(PixelOf(*display::theDisplay->primary, 5, 5), 0u);
    EXPECT_EQ(game::reloadAll, 1);
    EXPECT_EQ(game::rescaleAll, 1);
    EXPECT_EQ(game::resizeRequested, 1);

    const auto boxes = MessageBoxes([] { display::ResizeAssets(kNoPause); });
    EXPECT_TRUE(boxes.empty());
    display::DisplayDevice& d = *display::theDisplay;
    for (auto* surface : {&d.smallFont, &d.mediumFont, &d.largeFont, &d.loadingImage}) {
        ASSERT_TRUE(*surface);
        EXPECT_FALSE((*surface)->InVideoMemory());
    }
    EXPECT_FALSE(d.startupImage); // released by the first rebuild, not reloaded
    EXPECT_EQ(game::reloadAll, 0);
    EXPECT_EQ(game::surfaceLostPending, 0);
    EXPECT_EQ(game::rebuilding, 0);
    EXPECT_EQ(display::smallFontGlyphs.count, 90);
    // The reloaded tileset is stretched again into the scaled copy.
    EXPECT_EQ(PixelOf(*d.scaled, 48 * 3 + 5, 48 * 2 + 5), testsupport::TileColour(2, 3));
}

TEST_F(DisplayDeviceTest, ATilesetInBmpFormLoadsAtStartUpAndAfterAMessageOnReload) {
    // A BMP written under the tileset's name loads at start-up without a message; a requested
    // reload shows the PNG loader's message yet still ends with the BMP's pixels in the tiles
    // surface.
    ASSERT_TRUE(testsupport::WriteSolidBmp("fruits1.tls", 2, 2, 0x404040));
    std::vector<std::string> boxes;
    ASSERT_EQ(Init(&boxes), platform::kOk);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(display::theDisplay->tiles->Width(), 2);

    game::reloadTiles = 1;
    boxes = MessageBoxes(
        [] { EXPECT_EQ(display::ReloadSourceImages(*display::theDisplay), platform::kOk); });
    EXPECT_EQ(boxes, std::vector<std::string>{"error: Error in LoadPNG function: fruits1.tls"});
    ASSERT_TRUE(display::theDisplay->tiles);
    EXPECT_EQ(PixelOf(*display::theDisplay->tiles, 1, 1), 0x404040u);
}

TEST_F(DisplayDeviceTest, ReloadingEveryImageHandsTheLoadingPictureOverWhileItIsDrawn) {
    ASSERT_EQ(Init(), platform::kOk);
    display::ResizeAssets(kNoPause);
    display::DisplayDevice& d = *display::theDisplay;
    ASSERT_TRUE(d.loadingImage);
    const std::uint32_t pixel = PixelOf(*d.loadingImage, 3, 3);

    // Loading a game reloads every image while the render thread draws the
    // loading animation from whatever picture it was shown.
    std::atomic<bool> stop{false};
    // The animation thread keeps drawing from the loading picture while it is replaced twenty
    // times; afterwards the picture must still hold the same pixel at (3, 3).
    std::thread animation([&] {
        while (!stop) {
            display::LoadingCell(0, 0, display::Box{10, 10, 30, 30});
        }
    });
    for (int i = 0; i < 20; ++i) {
        game::reloadAll = 1;
        ASSERT_EQ(display::ReloadSourceImages(d), platform::kOk);
        game::reloadAll = 0;
        ASSERT_TRUE(d.loadingImage);
    }
    stop = true;
    animation.join();
    EXPECT_EQ(PixelOf(*d.loadingImage, 3, 3), pixel);
}

// Start-up decodes the display's pictures ahead on a worker: whatever the
// files are, InitDisplay makes the same surfaces, records the same sizes and
// places, and shows the same messages as when it decodes them itself.
TEST_F(DisplayDeviceTest, PicturesDecodedAheadMakeTheSameDisplay) {
    struct Case {
        const char* what;
        std::function<void()> files;
    };
    const Case cases[] = {
        {"the usual pictures", [] {}},
        {"fonts placed in video memory", [] { std::ofstream("hard.cfg") << "Font 1\nBack 1\n"; }},
        {"a tileset and a frame picture in BMP form",
         [] {
             ASSERT_TRUE(testsupport::WriteSolidBmp("fruits1.tls", 2, 2, 0x404040));
             ASSERT_TRUE(testsupport::WriteSolidBmp("mainfrm.png", 30, 20, 0x102030));
         }},
        {"a tileset from the settings that does not load",
         [] {
             std::ofstream("jewels1.tls") << "not a picture";
             game::currentTileset.Set("jewels1.tls");
         }},
        {"a missing font", [] { std::filesystem::remove("medium.fnt"); }},
        {"a damaged frame picture",
         [] {
             std::vector<std::uint8_t> bytes = ReadBytes("mainfrm.png");
             bytes.resize(bytes.size() / 2);
             WriteBytes("mainfrm.png", bytes);
         }},
    };
    struct Outcome {
        platform::Result result = platform::kFail;
        std::vector<std::string> boxes;
        std::vector<std::vector<std::uint32_t>> pictures;
        std::vector<int> sizes;
        std::string report;
        std::string tileset;
        bool operator==(const Outcome&) const = default;
    };
    int untaken = 0; // pictures decoded ahead that InitDisplay left
    // Each run rewrites the pictures, removes hard.cfg and resets the tileset before the case's
    // own files, so both runs of a case start from the same files; the ahead run decodes the
    // pictures first, then counts how many Init left untaken.
    auto start = [&](const Case& c, bool ahead) {
        EXPECT_TRUE(testsupport::WriteGameImages());
        std::filesystem::remove("hard.cfg");
        game::currentTileset.Set("fruits1.tls");
        c.files();
        MessageBoxes([] { display::LoadSurfaceLayout(); });
        display::theDisplay = std::make_unique<display::DisplayDevice>();
        display::theDisplay->width = kWidth;
        display::theDisplay->height = kHeight;
        std::optional<assets::PngPrefetch> prefetched;
        if (ahead) {
            prefetched.emplace(display::InitDisplayPictureFiles());
            prefetched->Finish();
        }
        Outcome out;
        out.result = Init(&out.boxes, ahead ? &*prefetched : nullptr);
        if (ahead) {
            untaken = 0;
            for (const std::string& name : display::InitDisplayPictureFiles()) {
                untaken += prefetched->Take(name) ? 1 : 0;
            }
        }
        const display::DisplayDevice& d = *display::theDisplay;
        // kDisplaySurfaces lists member pointers to the device's surfaces; an empty surface is
        // recorded as an empty pixel list so that a missing surface still compares.
        for (const auto slot : display::kDisplaySurfaces) {
            out.pictures.push_back(d.*slot ? testsupport::PixelsOf(*(d.*slot))
                                           : std::vector<std::uint32_t>{});
        }
        out.sizes = {d.frameImageSize.width,    d.frameImageSize.height,  d.startupImageSize.width,
                     d.startupImageSize.height, d.loadingImageSize.width, d.smallFontSize.width,
                     d.mediumFontSize.height,   d.largeFontSize.width,    game::debrisWidth,
                     game::debrisHeight};
        out.report = display::theSurfaceLayout->Report();
        out.tileset = game::currentTileset.Get();
        display::ReleaseDisplay(*display::theDisplay);
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome own = start(c, false);
        const Outcome ahead = start(c, true);
        EXPECT_EQ(ahead.result, own.result);
        EXPECT_EQ(ahead.boxes, own.boxes);
        EXPECT_EQ(ahead.pictures, own.pictures);
        EXPECT_EQ(ahead.sizes, own.sizes);
        EXPECT_EQ(ahead.report, own.report);
        EXPECT_EQ(ahead.tileset, own.tileset);
        // This compares pointers; c refers into cases, so it matches only the first case, the only
        // one in which every prefetched picture must be taken.
        if (c.what == cases[0].what) {
            EXPECT_EQ(untaken, 0);
        }
    }
}

// Each listed error code maps to its position in the list of primary-creation failures, and codes
// outside the list give -1.
TEST(PrimaryFailureIndex, NamesTheCodeByItsPlaceInTheList) {
    EXPECT_EQ(display::PrimaryFailureIndex(platform::kErrIncompatiblePrimary), 0);
    EXPECT_EQ(display::PrimaryFailureIndex(platform::kErrInvalidParams), 3);
    EXPECT_EQ(display::PrimaryFailureIndex(platform::kErrOutOfVideoMemory), 15);
    EXPECT_EQ(display::PrimaryFailureIndex(platform::kErrPrimarySurfaceAlreadyExists), 16);
    EXPECT_EQ(display::PrimaryFailureIndex(platform::kErrUnsupportedMode), 17);
    EXPECT_EQ(display::PrimaryFailureIndex(platform::kErrSurfaceLost), -1);
    EXPECT_EQ(display::PrimaryFailureIndex(platform::kFail), -1);
}

} // namespace
