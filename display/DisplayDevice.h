#pragma once
// The display device: the video device, the visible (primary) surface, the
// back buffer every frame is composed in, and the fixed set of offscreen
// surfaces the game draws from. Made once at start-up (InitDisplay),
// restored when surfaces are lost, reloaded and resized by the asset
// pipeline, released at close.
#include "assets/SurfacePlacement.h"
#include "display/FrameRecord.h"
#include "display/GrowingTilePictures.h"
#include "platform/Clipper.h"
#include "platform/Messages.h"
#include "platform/Result.h"
#include "platform/Surface.h"
#include "platform/VideoDevice.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace assets {
class PngPrefetch;
}

namespace display {

struct ImageSize {
    int width = 0;
    int height = 0;
};

struct DisplayDevice {
    // The video device: every surface and clipper of the set is made from it.
    std::unique_ptr<platform::VideoDevice> ddraw;
    std::unique_ptr<platform::Surface> primary;
    std::unique_ptr<platform::Surface> back;
    std::unique_ptr<platform::Surface> tiles;
    std::unique_ptr<platform::Surface> background; // released after it is stretched
    std::unique_ptr<platform::Surface> backgroundScaled;
    std::unique_ptr<platform::Surface> scaled;
    std::unique_ptr<platform::Surface> debris;
    std::unique_ptr<platform::Surface> debrisSheet;
    std::unique_ptr<platform::Surface> startupImage;
    std::unique_ptr<platform::Surface> loadingImage;
    std::unique_ptr<platform::Surface> smallFont;
    std::unique_ptr<platform::Surface> mediumFont;
    std::unique_ptr<platform::Surface> largeFont;
    // The fonts' glyphs grown to the screen, which text is drawn from when
    // the screen is larger than 1024 x 768 (FontScale.h); none otherwise.
    std::unique_ptr<platform::Surface> smallFontScaled;
    std::unique_ptr<platform::Surface> mediumFontScaled;
    std::unique_ptr<platform::Surface> largeFontScaled;
    std::shared_ptr<platform::Clipper> windowClipper; // handed to the primary
    std::shared_ptr<platform::Clipper> clipper2;
    std::shared_ptr<platform::Clipper> clipper3;
    std::shared_ptr<platform::Clipper> clipper4;
    int width = 640; // client area; start-up sets the screen size
    int height = 480;
    int bitDepth = 16; // kept for the record; nothing reads it

    // Sizes of the loaded images and made surfaces. The debris image and
    // debris sheet sizes live with the board geometry (game/Globals.h).
    ImageSize startupImageSize;
    ImageSize loadingImageSize;
    ImageSize frameImageSize{1600, 1200};
    ImageSize smallFontSize;
    ImageSize mediumFontSize;
    ImageSize largeFontSize;
    ImageSize screenStretchSize;

    // The resize worker frees the start-up picture once the first rebuild is
    // done, and a lost surface replaces it, while the render thread may be
    // drawing it: every draw from startupImage and every change of it hold
    // this lock.
    std::mutex startupImageLock;
    // A reload of every image (loading a game) replaces the loading picture
    // while the render thread may be drawing the loading animation from it:
    // the swap and every draw from loadingImage hold this lock.
    std::mutex loadingImageLock;
    // CreateOffscreenSurface calls so far: the first starts "videomem.txt"
    // anew. The resize worker makes surfaces too.
    std::atomic<int> offscreenCalls{0};
    // What the back buffer was last drawn with (render thread, under
    // gameLock).
    FrameRecord frameRecord;
    // The stretched cells that tiles growing in are drawn from (render
    // thread, under gameLock).
    GrowingTilePictures growingTiles;
};

// Every surface of the display, the primary first: what a release lets go
// and what a restore after lost surfaces brings back.
inline constexpr std::unique_ptr<platform::Surface> DisplayDevice::*kDisplaySurfaces[] = {
    &DisplayDevice::primary,
    &DisplayDevice::back,
    &DisplayDevice::tiles,
    &DisplayDevice::background,
    &DisplayDevice::backgroundScaled,
    &DisplayDevice::scaled,
    &DisplayDevice::debris,
    &DisplayDevice::debrisSheet,
    &DisplayDevice::startupImage,
    &DisplayDevice::loadingImage,
    &DisplayDevice::smallFont,
    &DisplayDevice::mediumFont,
    &DisplayDevice::largeFont,
    &DisplayDevice::smallFontScaled,
    &DisplayDevice::mediumFontScaled,
    &DisplayDevice::largeFontScaled};

extern std::unique_ptr<DisplayDevice> theDisplay;

// The PNG pictures InitDisplay reads, in the order it reads them (the
// tileset's name from the settings; the tileset and the frame picture are
// read as BMPs first).
std::vector<std::string> InitDisplayPictureFiles();

// Every operation answers 0, platform::kFail after a reported failure, or a
// surface error code. InitDisplay takes the pictures `prefetched` decoded
// ahead and decodes the others itself.
platform::Result InitDisplay(DisplayDevice& display, assets::PngPrefetch* prefetched = nullptr);
void ReleaseDisplay(DisplayDevice& display);
// Formats the text (at most 127 characters), releases the display, shows
// the text under "This Error Happened:" and answers kFail.
platform::Result ReportDisplayFailure(DisplayDevice& display, platform::WindowHandle window,
                                      platform::Result code, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
// A plain offscreen surface, in video memory first when the placement asks
// for it. Each call adds a line to "videomem.txt" in the working folder (the
// display's first call empties it first). A surface `forOverwrite` starts
// with its pixels unwritten: its maker draws over every one of them at once.
platform::Result CreateOffscreenSurface(DisplayDevice& display,
                                        std::unique_ptr<platform::Surface>& out, int width,
                                        int height, assets::SurfacePlacement* placement,
                                        bool forOverwrite = false);
// Restores every lost surface, blanks the primary and asks the asset
// pipeline to reload and rebuild everything.
platform::Result RestoreLostSurfaces(DisplayDevice& display);
// Loads again the images the reload flags name (always into system memory).
platform::Result ReloadSourceImages(DisplayDevice& display);
// Make the surface anew at a size, with its layout entry, keyed black. Its
// pixels are left unwritten: the asset pipeline draws every one of them.
platform::Result RecreateScaled(DisplayDevice& display, int width, int height);
platform::Result RecreateDebrisSheet(DisplayDevice& display, int width, int height);
platform::Result RecreateBackgroundScaled(DisplayDevice& display, int width, int height);

// Gives the back buffer a new size (a window the player resized): the new
// one starts as the old frame stretched over it, so what is shown until the
// next composed frame is that frame, not black. The display's width and
// height follow. Under gameLock, with no rebuild running.
platform::Result ResizeBackBuffer(DisplayDevice& display, int width, int height);
// Shows the last frame stretched over a client area of another size (a
// window being resized, before the game is laid out anew). Render thread,
// takes gameLock.
void PresentStretched(DisplayDevice& display, int clientWidth, int clientHeight);

// Measures the three bitmap fonts' glyph tables from their images, and
// grows their glyphs to the screen's size.
void MeasureFonts(DisplayDevice& display);

// The failure text of a primary surface that cannot be made: the index of
// the code among the documented creation errors, or -1.
int PrimaryFailureIndex(platform::Result code);

} // namespace display
