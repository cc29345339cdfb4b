#pragma once
// A display made from small test pictures in a scratch working folder, with
// the shared flags and sizes back at their start-up values.
#include "display/AssetPipeline.h"
#include "display/DisplayDevice.h"
#include "display/SurfaceLayout.h"
#include "game/Globals.h"
#include "platform/Files.h"
#include "platform/VideoDevice.h"
#include "tests/support/GameImages.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/SurfaceProbe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace testsupport {

class DisplayFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 240;
    // Rebuilds without the pause that lets the game's screen settle.
    static constexpr display::RebuildSettings kNoPause{0, true};

    void SetUp() override {
        ASSERT_TRUE(WriteGameImages());
        platform::SetVideoMemoryBudget(64 << 20);
        display::theSurfaceLayout = std::make_unique<display::SurfaceLayout>();
        game::ResetSharedState();
        game::screenWidth = kWidth;
        game::screenHeight = kHeight;
        display::theDisplay = std::make_unique<display::DisplayDevice>();
        display::theDisplay->width = kWidth;
        display::theDisplay->height = kHeight;
    }

    void TearDown() override {
        if (display::theDisplay) {
            display::ReleaseDisplay(*display::theDisplay);
        }
        display::theDisplay.reset();
        display::theSurfaceLayout.reset();
        platform::SetWorkingFolder("");
    }

    // InitDisplay with its message boxes collected.
    platform::Result Init(std::vector<std::string>* boxes = nullptr,
                          assets::PngPrefetch* prefetched = nullptr) {
        platform::Result result = platform::kFail;
        const auto shown =
            MessageBoxes([&] { result = display::InitDisplay(*display::theDisplay, prefetched); });
        if (boxes != nullptr) {
            *boxes = shown;
        }
        return result;
    }

    ScratchFolder dir;
};

} // namespace testsupport
