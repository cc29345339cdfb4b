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
        displayReady = 0;
        firstLoadDone = 0;
        surfaceLostPending = 0;
        resizeRequested = 0;
        assetsReady = 1;
        rebuilding = 0;
        firstRun = 1;
        reloadAll = reloadTiles = reloadBackground = 0;
        rescaleAll = rescaleBackground = 1;
        uiScale = 1.0f;
        iconWidth = 60;
        tileWidth = tileHeight = 48;
        sourceStripWidth = 1488;
        sourceStripHeight = 384;
        scaledStripWidth = 1488;
        scaledStripHeight = 384;
        screenWidth = kWidth;
        screenHeight = kHeight;
        clientOrigin = ScreenPoint{0, 0};
        currentTileset.Set("fruits1.tls");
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
