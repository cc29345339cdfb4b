// The render thread against the user-interface thread: what it draws while
// the board is being replaced.
#include "display/DisplayDevice.h"
#include "game/Game.h"
#include "game/Globals.h"
#include "shell/Application.h"
#include "tests/support/ProgramDisplay.h"
#include "tests/support/ScratchFolder.h"

#include "platform/VideoDevice.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <mutex>
#include <thread>

TEST(RenderLoop, LoadingBoxWaitsWhileTheBoardIsReplaced) {
    testsupport::ScratchFolder folder;
    testsupport::InstallDisplay(1024, 768);
    display::DisplayDevice& d = *display::theDisplay;
    d.back = testsupport::MakeSurface(1024, 768, 0x123456);
    d.loadingImage = testsupport::MakeSurface(600, 400, 0x00C000);
    game::theGame = std::make_unique<game::Game>();
    game::theGame->NewGame();
    const game::Game& g = *game::theGame;
    // The loading box's white frame, left edge, half-way down.
    const int boxLeft = g.areaLeft + (g.areaRight - g.areaLeft - 200) / 2;
    const int boxTop = g.areaTop + (g.areaBottom - g.areaTop - 200) / 2;

    game::displayReady = 1;
    game::firstLoadDone = 1;
    game::firstFrame = 0;
    game::assetsReady = 0; // a rebuild is running: the loading animation shows

    std::thread renderer;
    {
        // The user-interface thread deals a board: the box is placed from
        // the board area, which must not be read half-way through the deal.
        std::lock_guard lock(game::gameLock);
        renderer = std::thread(shell::RenderLoop);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        EXPECT_EQ(testsupport::BackPixel(boxLeft, boxTop + 100), 0x123456u);
    }
    // Once the deal is done the box appears. The box is drawn under gameLock,
    // so the test reads it under the lock too; the wait only has to cover a
    // sanitizer build on a loaded machine.
    auto boxEdge = [&] {
        std::lock_guard lock(game::gameLock);
        return testsupport::BackPixel(boxLeft, boxTop + 100);
    };
    for (int i = 0; i < 3000 && boxEdge() != 0xFFFFFFu; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(boxEdge(), 0xFFFFFFu);
    game::quitRequested = 1;
    renderer.join();
    EXPECT_EQ(game::renderStopped, 1);

    game::theGame.reset();
    display::theDisplay.reset();
}

TEST(RenderLoop, StartUpPictureIsDrawnOnceWhileTheFirstImagesLoad) {
    // An unchanged start-up picture is not drawn and presented again every
    // pass: once it is on the back buffer, the picture is changed behind the
    // loop's back, and the back buffer keeps the first drawing. The picture
    // is drawn under its lock; the test looks and changes under it too.
    testsupport::ScratchFolder folder;
    testsupport::InstallDisplay(1024, 768);
    display::DisplayDevice& d = *display::theDisplay;
    d.startupImage = testsupport::MakeSurface(300, 200, 0x00C000);
    d.startupImageSize = {300, 200};
    game::displayReady = 1;
    game::firstLoadDone = 0;
    game::firstFrame = 0;
    game::assetsReady = 0; // the first images are being made
    auto centre = [&d] {
        std::lock_guard lock(d.startupImageLock);
        return testsupport::BackPixel(512, 384);
    };

    std::thread renderer(shell::RenderLoop);
    for (int i = 0; i < 3000 && centre() != 0x00C000u; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const std::uint32_t first = centre();
    {
        std::lock_guard lock(d.startupImageLock);
        platform::BlitFx fx;
        fx.fillColor = 0x0000C0;
        d.startupImage->Blit(nullptr, nullptr, nullptr, platform::kBlitColorFill, &fx);
    }
    // Several passes of about 30 ms.
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    const std::uint32_t later = centre();
    game::quitRequested = 1;
    renderer.join();
    display::theDisplay.reset();
    EXPECT_EQ(first, 0x00C000u);
    EXPECT_EQ(later, 0x00C000u);
}
