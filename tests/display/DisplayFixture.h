#pragma once
// A display made from small test pictures in a scratch working folder, with
// the shared flags and sizes back at their start-up values.
#include "display/AssetPipeline.h"
#include "display/DisplayDevice.h"
#include "display/SurfaceLayout.h"
#include "game/Globals.h"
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

    void SetUp() override {
        ASSERT_TRUE(WriteGameImages());
        platform::SetVideoMemoryBudget(64 << 20);
        RestartVideoMemoryReport();
        theSurfaceLayout = std::make_unique<SurfaceLayout>();
        game::displayReady = 0;
        game::firstLoadDone = 0;
        game::surfaceLostPending = 0;
        game::resizeRequested = 0;
        game::assetsReady = 1;
        game::rebuilding = 0;
        game::firstRun = 1;
        game::reloadAll = game::reloadTiles = game::reloadBackground = 0;
        game::rescaleAll = game::rescaleBackground = 1;
        game::uiScale = 1.0f;
        game::iconWidth = 60;
        game::tileWidth = game::tileHeight = 48;
        game::sourceStripWidth = 1488;
        game::sourceStripHeight = 384;
        game::scaledStripWidth = 1488;
        game::scaledStripHeight = 384;
        game::screenWidth = kWidth;
        game::screenHeight = kHeight;
        game::clientOrigin = game::ScreenPoint{0, 0};
        game::currentTileset.Set("fruits1.tls");
        assetSettlePauseMs = 0;
        halftoneStretchAvailable = true;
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
