// Pictures decoded ahead on a worker: the surfaces and everything the loader
// says are the same as when the loader decodes the files itself.
#include "assets/PngPrefetch.h"
#include "assets/PngDecoder.h"
#include "assets/SurfaceLoading.h"
#include "assets/ThemeFiles.h"
#include "platform/Files.h"
#include "tests/support/GameImages.h"
#include "tests/support/PngFixture.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/SurfaceProbe.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

// A surface as its size and every pixel, row after row.
struct Picture {
    // -1 marks a size the loader never reported. The defaulted operator== compares sizes and every
    // pixel.
    int width = -1;
    int height = -1;
    std::vector<std::uint32_t> pixels;
    bool operator==(const Picture&) const = default;
};

// A failed load gives an empty pixel list but keeps whatever sizes the loader reported.
Picture PictureOf(platform::Surface* surface, int width, int height) {
    return {width, height,
            surface != nullptr ? testsupport::PixelsOf(*surface) : std::vector<std::uint32_t>{}};
}

// Copies width * height 32-bit pixels, four bytes each, so the rows compare directly with a
// surface's pixels.
Picture PictureOf(const assets::DecodedRows& rows) {
    Picture picture{rows.width, rows.height, {}};
    picture.pixels.resize(std::size_t(rows.width) * rows.height);
    std::memcpy(picture.pixels.data(), rows.pixels.data(), picture.pixels.size() * 4);
    return picture;
}

class PngPrefetchTest : public ::testing::Test {
protected:
    void SetUp() override { platform::SetVideoMemoryBudget(64 << 20); }
    void TearDown() override { platform::SetWorkingFolder(""); }

    // The sizes start at -1 so a Picture shows whether they were set. With a null prefetched, the
    // loader decodes the file itself.
    Picture Load(const std::string& name, assets::PngPrefetch* prefetched) {
        int width = -1;
        int height = -1;
        auto surface =
            assets::LoadPngSurface(device, nullptr, name, width, height, nullptr, prefetched);
        return PictureOf(surface.get(), width, height);
    }

    testsupport::ScratchFolder dir;
    platform::VideoDevice device{640, 480};
};

TEST_F(PngPrefetchTest, TheDisplaysPicturesComeOutAsTheLoaderDecodesThem) {
    // The game's own pictures are found through PUZZLE_GAME_DIR; the test stops when it is unset.
    const char* game = std::getenv("PUZZLE_GAME_DIR");
    ASSERT_NE(game, nullptr);
    platform::SetWorkingFolder(game);
    std::vector<std::string> names = {assets::kStartupImageFile, assets::kFrameImageFile,
                                      assets::kDebrisImageFile, assets::kLoadingImageFile};
    names.insert(names.end(), assets::kFontFiles.begin(), assets::kFontFiles.end());
    for (const assets::TilesetInfo& tileset : assets::kTilesets) {
        names.emplace_back(tileset.file);
    }
    // ahead is finished and drained with Take to compare raw rows, while loaded is handed to the
    // loader to compare surfaces.
    assets::PngPrefetch ahead(names);
    assets::PngPrefetch loaded(names);
    ahead.Finish();
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // The loader's own decode is the reference for both comparisons.
        const Picture own = Load(name, nullptr);
        ASSERT_GT(own.width, 0);
        const std::optional<assets::DecodedRows> rows = ahead.Take(name);
        ASSERT_TRUE(rows); // decoded ahead, not left to the loader
        EXPECT_EQ(PictureOf(*rows), own);
        EXPECT_EQ(Load(name, &loaded), own);
        EXPECT_FALSE(ahead.Take(name)); // handed out once
    }
}

// Whatever the prefetch cannot promise to decode as the loader would is left
// to the loader: the same surfaces, the same lines on standard error (its
// diagnostics, libpng's, the message boxes) and the same loader-wide
// background afterwards.
TEST_F(PngPrefetchTest, FilesItCannotVouchForAreLeftToTheLoader) {
    PngFixture opaque;
    opaque.width = 3;
    opaque.height = 2;
    opaque.rows = {10, 20, 30, 40, 50, 60, 70, 80, 90, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    PngFixture keyed = opaque; // RGB with a transparent colour
    keyed.transparentColour = std::array<std::uint16_t, 3>{40, 50, 60};
    PngFixture withBackground = opaque;
    withBackground.background = PngFixture::Background{200, 100, 50};
    PngFixture translucent;
    translucent.width = 2;
    translucent.colourType = 6; // RGBA
    translucent.rows = {255, 255, 255, 128, 0, 0, 255, 0};
    PngFixture blackBackground = opaque;
    blackBackground.background = PngFixture::Background{};
    ASSERT_TRUE(opaque.Write("opaque.png"));

    std::vector<std::uint8_t> truncated = ReadBytes("opaque.png");
    truncated.resize(truncated.size() - 20);
    // An ancillary chunk with a wrong checksum: libpng warns and goes on.
    std::vector<std::uint8_t> warned = ReadBytes("opaque.png");
    const std::vector<std::uint8_t> badText = {0,   0, 0,   3, 't', 'E', 'X', 't',
                                               'a', 0, 'b', 1, 2,   3,   4};
    // The chunk goes at byte 33, right after the 8-byte signature and the 25-byte IHDR. It has
    // three data bytes followed by four checksum bytes that do not match them.
    warned.insert(warned.begin() + 33, badText.begin(), badText.end());
    PngFixture tooWide = opaque;
    tooWide.width = 20000;
    tooWide.height = 1;
    tooWide.rows.assign(20000 * 3, 7);

    struct Case {
        const char* what;
        std::function<void()> write;            // before the prefetch starts
        std::vector<std::string> loads;         // in this order, all prefetched
        std::function<void()> change = nullptr; // after the worker is through
    };
    // change runs after Finish and before any load, between the worker's read and the loader's.
    const Case cases[] = {
        {"missing", [] {}, {"missing.png"}},
        {"truncated", [&] { WriteBytes("a.png", truncated); }, {"a.png"}},
        {"not a picture",
         [] {
             WriteBytes("a.png", {'h', 'i', '\n'});
         },
         {"a.png"}},
        {"too wide", [&] { ASSERT_TRUE(tooWide.Write("a.png")); }, {"a.png"}},
        {"warned about", [&] { WriteBytes("a.png", warned); }, {"a.png"}},
        {"background colour, then transparency",
         [&] {
             // b.png's half-transparent pixel is composited over the background a.png leaves, so
             // the second load depends on the first.
             ASSERT_TRUE(withBackground.Write("a.png"));
             ASSERT_TRUE(translucent.Write("b.png"));
         },
         {"a.png", "b.png"}},
        {"transparent colour", [&] { ASSERT_TRUE(keyed.Write("a.png")); }, {"a.png"}},
        {"changed after it was decoded",
         [&] { ASSERT_TRUE(opaque.Write("a.png")); },
         {"a.png"},
         [&] {
             // The rows the worker decoded no longer match the file the loader opens.
             ASSERT_TRUE(testsupport::WriteRgbPng("a.png", 2, 1, {0x123456, 0xABCDEF}));
         }},
        {"removed after it was decoded",
         [&] { ASSERT_TRUE(opaque.Write("a.png")); },
         {"a.png"},
         [] { platform::RemoveFile("a.png"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        struct Outcome {
            std::vector<Picture> pictures;
            std::string diagnostics;
            assets::PngBackground background;
        };
        Outcome without;
        Outcome withPrefetch;
        // Both runs rewrite the files, since a change step may have replaced or removed them. Both
        // then reset the background through reset.png inside the capture, so they print alike and
        // start from black.
        auto run = [&](bool ahead) {
            c.write();
            ASSERT_TRUE(blackBackground.Write("reset.png"));
            Outcome& out = ahead ? withPrefetch : without;
            testing::internal::CaptureStderr();
            Load("reset.png", nullptr); // the loader's background back to black
            std::optional<assets::PngPrefetch> prefetched;
            if (ahead) {
                prefetched.emplace(c.loads);
                prefetched->Finish();
            }
            if (c.change) {
                c.change();
            }
            for (const std::string& name : c.loads) {
                out.pictures.push_back(Load(name, ahead ? &*prefetched : nullptr));
            }
            out.diagnostics = testing::internal::GetCapturedStderr();
            // Read after the loads to compare the background each run leaves behind.
            out.background = assets::CurrentPngBackground();
        };
        run(false);
        run(true);
        EXPECT_EQ(withPrefetch.pictures, without.pictures);
        EXPECT_EQ(withPrefetch.diagnostics, without.diagnostics);
        EXPECT_EQ(withPrefetch.background.red, without.background.red);
        EXPECT_EQ(withPrefetch.background.green, without.background.green);
        EXPECT_EQ(withPrefetch.background.blue, without.background.blue);
    }
}

} // namespace
