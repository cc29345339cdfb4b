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
    static constexpr RebuildSettings kNoPause{0, true};

    void SetUp() override {
        ASSERT_TRUE(WriteGameImages());
        platform::SetVideoMemoryBudget(64 << 20);
        theSurfaceLayout = std::make_unique<SurfaceLayout>();
        game::ResetSharedState();
        game::screenWidth = kWidth;
        game::screenHeight = kHeight;
        theDisplay = std::make_unique<DisplayDevice>();
        theDisplay->width = kWidth;
        theDisplay->height = kHeight;
    }

    void TearDown() override {
        if (theDisplay) {
            ReleaseDisplay(*theDisplay);
        }
        theDisplay.reset();
        theSurfaceLayout.reset();
        platform::SetWorkingFolder("");
    }

    // InitDisplay with its message boxes collected.
    platform::Result Init(std::vector<std::string>* boxes = nullptr) {
        platform::Result result = platform::kFail;
        const auto shown = MessageBoxes([&] { result = InitDisplay(*theDisplay); });
        if (boxes != nullptr) {
            *boxes = shown;
        }
        return result;
    }

    ScratchFolder dir;
};

} // namespace testsupport
