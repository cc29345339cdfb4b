/*
 * Owns the video device and every surface the game draws with. InitDisplay creates the device, the
 * clipped primary, the back buffer and the offscreen surfaces, then loads the pictures, measures
 * the fonts and sets colour keys; it raises displayReady only at the very end. Most failures go
 * through ReportDisplayFailure, which releases the whole display before showing an alert.
 * RestoreLostSurfaces and ReloadSourceImages bring surfaces back after a loss, guided by the
 * reload flags, while ResizeBackBuffer and the Recreate helpers replace surfaces when sizes
 * change. The start-up and loading pictures are shared with the render thread, so they are only
 * swapped or freed under their locks.
 */
#include "display/DisplayDevice.h"

#include "assets/Alert.h"
#include "assets/BmpSize.h"
#include "assets/SurfaceLoading.h"
#include "assets/ThemeFiles.h"
#include "display/BitmapFont.h"
#include "display/Blit.h"
#include "display/FontScale.h"
#include "display/FrameRequest.h"
#include "display/SurfaceLayout.h"
#include "game/Globals.h"
#include "platform/Files.h"
#include "platform/Window.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <new>
#include <optional>
#include <string>

namespace display {

// The process-wide display. The blit and font code checks it for null before reading its surfaces.
std::unique_ptr<DisplayDevice> theDisplay;

namespace {

constexpr platform::Color kBlack = platform::Rgb(0, 0, 0);

// Layout entries of the display's surfaces; a display made without a
// layout (tools, tests) places everything in system memory.
assets::SurfacePlacement* Entry(int index) {
    // Placeholder handed out when there is no layout. It is reset on every call so that
    // inVideoMemory writes from an earlier caller don't carry over.
    static assets::SurfacePlacement unused;
    if (!theSurfaceLayout) {
        unused = {};
        return &unused;
    }
    return &(*theSurfaceLayout)[index];
}

// One line per offscreen creation: how free video memory falls.
void WriteVideoMemoryLine(DisplayDevice& display) {
    // The running count numbers the error lines and decides that call 1 replaces the file. It
    // lives on the display and is not reset by ReleaseDisplay.
    const int call = ++display.offscreenCalls;
    char line[96];
    platform::VideoMemoryInfo info;
    if (display.ddraw && display.ddraw->GetAvailableVideoMemory(info) == platform::kOk) {
        std::snprintf(line, sizeof line, "total %lld, free = %lld\r\n",
                      static_cast<long long>(info.total), static_cast<long long>(info.free));
    } else {
        std::snprintf(line, sizeof line, "Error %d!\r\n", call);
    }
    // The first line starts the file afresh.
    platform::WriteToFile(platform::InPlayerFolder("videomem.txt"), line,
                          call == 1 ? platform::WriteMode::Replace : platform::WriteMode::Append);
}

// The client area in screen coordinates, asked afresh at every blit.
platform::Rect ClientOnScreen(platform::WindowHandle window) {
    platform::Rect client;
    if (!platform::GetClientRect(window, client)) {
        return {};
    }
    // Only the top-left corner is converted to screen space. The width and height are carried over
    // unchanged.
    platform::Point origin{client.left, client.top};
    platform::ClientToScreen(window, origin);
    return {origin.x, origin.y, origin.x + client.Width(), origin.y + client.Height()};
}

platform::Result CreatePrimary(DisplayDevice& display) {
    assets::SurfacePlacement* entry = Entry(kEntryPrimary);
    platform::SurfaceDesc desc;
    platform::Result result = platform::kFail;
    // Video memory is tried first only when the layout entry asks for it. On failure the plain
    // primary caps are tried, and inVideoMemory records which attempt was used.
    if (entry->preferVideoMemory != 0) {
        desc.caps = platform::kSurfacePrimary | platform::kSurfaceVideoMemory;
        result = display.ddraw->CreateSurface(desc, display.primary);
        entry->inVideoMemory = result == platform::kOk ? 1 : 0;
        if (result == platform::kOk) {
            return result;
        }
    }
    desc.caps = platform::kSurfacePrimary;
    result = display.ddraw->CreateSurface(desc, display.primary);
    entry->inVideoMemory = 0;
    return result;
}

// Loads a PNG into a surface and records its size.
bool LoadPng(DisplayDevice& display, std::unique_ptr<platform::Surface>& surface, const char* file,
             ImageSize& size, assets::SurfacePlacement* placement,
             assets::PngPrefetch* prefetched = nullptr) {
    // The old surface is freed before loading, so a failed load leaves the slot empty rather than
    // holding the previous image.
    surface.reset();
    surface = assets::LoadPngSurface(*display.ddraw, platform::GetMainWindow(), file, size.width,
                                     size.height, placement, prefetched);
    return surface != nullptr;
}

void LoadPngNoSize(DisplayDevice& display, std::unique_ptr<platform::Surface>& surface,
                   const char* file, game::AtomicInt& width, game::AtomicInt& height,
                   assets::PngPrefetch* prefetched = nullptr) {
    // Loads through a local size, so the shared atomics change only when the load succeeds and
    // keep their earlier values otherwise.
    ImageSize size{width.load(), height.load()};
    if (LoadPng(display, surface, file, size, nullptr, prefetched)) {
        width = size.width;
        height = size.height;
    }
}

// The tileset at start-up: a BMP first, then a PNG.
bool LoadTilesetBmpFirst(DisplayDevice& display, assets::PngPrefetch* prefetched) {
    const std::string file = game::currentTileset.Get();
    // When the BMP loader yields nothing, the PNG loader is tried, and the size it reports is
    // discarded.
    display.tiles = assets::LoadBitmapSurface(*display.ddraw, file, 1024, 768, nullptr);
    if (!display.tiles) {
        int w = 0;
        int h = 0;
        display.tiles = assets::LoadPngSurface(*display.ddraw, platform::GetMainWindow(), file, w,
                                               h, nullptr, prefetched);
    }
    return display.tiles != nullptr;
}

// The frame picture: a BMP of the given size first, then a PNG. The size
// recorded is the picture's own, whichever loader read it.
bool LoadFrameImage(DisplayDevice& display, int bmpWidth, int bmpHeight,
                    assets::PngPrefetch* prefetched = nullptr) {
    display.background.reset();
    // The requested BMP size is stored first, then replaced by the loaded picture's real size. If
    // both loaders fail, the requested size stays while background is empty.
    display.frameImageSize = {bmpWidth, bmpHeight};
    display.background = assets::LoadBitmapSurface(*display.ddraw, assets::kFrameImageFile,
                                                   bmpWidth, bmpHeight, nullptr);
    if (display.background) {
        display.frameImageSize = {display.background->Width(), display.background->Height()};
        return true;
    }
    int w = 0;
    int h = 0;
    display.background = assets::LoadPngSurface(*display.ddraw, platform::GetMainWindow(),
                                                assets::kFrameImageFile, w, h, nullptr, prefetched);
    if (display.background) {
        display.frameImageSize = {w, h};
    }
    return display.background != nullptr;
}

platform::Result Recreate(DisplayDevice& display, std::unique_ptr<platform::Surface>& surface,
                          int width, int height, int entry) {
    // The old surface is freed before the new one is made. If creation fails, ReportDisplayFailure
    // has already released the whole display, this slot included.
    surface.reset();
    if (CreateOffscreenSurface(display, surface, width, height, Entry(entry), true) !=
        platform::kOk) {
        return ReportDisplayFailure(display, platform::GetMainWindow(), platform::kFail,
                                    "Resizing surface failed");
    }
    // Black is keyed out, as InitDisplay does for these surfaces, so kBlitSourceKey blits from a
    // recreated surface still treat black as transparent.
    if (assets::SetSurfaceColorKey(surface.get(), kBlack) != platform::kOk) {
        return ReportDisplayFailure(display, platform::GetMainWindow(), platform::kFail,
                                    "Resizing scaled surface ");
    }
    return platform::kOk;
}

} // namespace

// Each table is measured from its unscaled image before ScaleFontImage reads it. The scale follows
// the current screenWidth and screenHeight, so running this again after a size change uses the new
// size.
void MeasureFonts(DisplayDevice& display) {
    MeasureFont(smallFontGlyphs, display.smallFont.get(), display.smallFontSize.width,
                display.smallFontSize.height);
    MeasureFont(mediumFontGlyphs, display.mediumFont.get(), display.mediumFontSize.width,
                display.mediumFontSize.height);
    MeasureFont(largeFontGlyphs, display.largeFont.get(), display.largeFontSize.width,
                display.largeFontSize.height);
    const double scale = FontScale(game::screenWidth, game::screenHeight);
    ScaleFontImage(display.ddraw.get(), smallFontGlyphs, display.smallFont.get(),
                   display.smallFontScaled, scale);
    ScaleFontImage(display.ddraw.get(), mediumFontGlyphs, display.mediumFont.get(),
                   display.mediumFontScaled, scale);
    ScaleFontImage(display.ddraw.get(), largeFontGlyphs, display.largeFont.get(),
                   display.largeFontScaled, scale);
}

// Answers the position of the code in the table below, which InitDisplay shows as the alert text.
// A code that is not listed gives -1, and an empty optional never compares equal to a code.
int PrimaryFailureIndex(platform::Result code) {
    // The documented creation errors, in the alphabetical order of the codes
    // they stand for (Result.h).
    static constexpr std::optional<platform::Result> kErrors[] = {
        platform::kErrIncompatiblePrimary,
        platform::kErrInvalidCaps,
        platform::kErrInvalidObject,
        platform::kErrInvalidParams,
        platform::kErrInvalidPixelFormat,
        platform::kErrNoAlphaHardware,
        std::nullopt, // an error the video device never returns; later places keep their numbers
        platform::kErrNoDrawingHardware,
        platform::kErrNoEmulation,
        platform::kErrNoExclusiveMode,
        platform::kErrNoFlipHardware,
        platform::kErrNoMipmapHardware,
        platform::kErrNoOverlayHardware,
        platform::kErrNoZBufferHardware,
        platform::kErrOutOfMemory,
        platform::kErrOutOfVideoMemory,
        platform::kErrPrimarySurfaceAlreadyExists,
        platform::kErrUnsupportedMode,
    };
    for (int i = 0; i < static_cast<int>(std::size(kErrors)); ++i) {
        if (kErrors[i] == code) {
            return i;
        }
    }
    return -1;
}

platform::Result CreateOffscreenSurface(DisplayDevice& display,
                                        std::unique_ptr<platform::Surface>& out, int width,
                                        int height, assets::SurfacePlacement* placement,
                                        bool forOverwrite) {
    // Logs free video memory before every attempt, including the ones that fail.
    WriteVideoMemoryLine(display);
    if (display.ddraw) {
        platform::SurfaceDesc desc;
        desc.width = width;
        desc.height = height;
        desc.forOverwrite = forOverwrite;
        // A placement that prefers video memory tries it first. Otherwise, or when that fails,
        // system memory is used and the placement is marked 0. With no placement, the surface goes
        // straight to system memory and nothing is recorded.
        if (placement != nullptr && placement->preferVideoMemory != 0) {
            desc.caps = platform::kSurfaceOffscreen | platform::kSurfaceVideoMemory;
            if (display.ddraw->CreateSurface(desc, out) == platform::kOk) {
                placement->inVideoMemory = 1;
                return platform::kOk;
            }
        }
        desc.caps = platform::kSurfaceOffscreen | platform::kSurfaceSystemMemory;
        const platform::Result result = display.ddraw->CreateSurface(desc, out);
        if (placement != nullptr) {
            placement->inVideoMemory = 0;
        }
        if (result == platform::kOk) {
            return platform::kOk;
        }
    }
    // Reached with no device, or when system memory also fails. Afterwards every surface slot and
    // the device are empty.
    return ReportDisplayFailure(display, platform::GetMainWindow(), platform::kFail,
                                "OFFSCREEN SURFACE CREATE FAILED");
}

platform::Result ReportDisplayFailure(DisplayDevice& display, platform::WindowHandle window,
                                      platform::Result /*code*/, const char* format, ...) {
    // Messages longer than 127 characters are cut short by vsnprintf.
    char text[128];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    // Everything is released before the alert is shown, and the answer is kFail whatever code was
    // passed.
    ReleaseDisplay(display);
    assets::ShowAlert(window, text, "This Error Happened:");
    return platform::kFail;
}

void ReleaseDisplay(DisplayDevice& display) {
    game::firstLoadDone = 0;
    for (const auto slot : kDisplaySurfaces) {
        // kDisplaySurfaces holds pointers to surface members, and display.*slot reaches each one
        // in the list's order.
        std::unique_ptr<platform::Surface>& surface = display.*slot;
        // The render thread may be drawing the start-up or the loading
        // picture: those go under the lock it draws them with.
        std::unique_lock<std::mutex> drawing;
        // A lock is taken only for the two shared pictures, and it is held just across the reset;
        // it is released at the end of each iteration.
        if (&surface == &display.startupImage) {
            drawing = std::unique_lock(display.startupImageLock);
        } else if (&surface == &display.loadingImage) {
            drawing = std::unique_lock(display.loadingImageLock);
        }
        surface.reset();
    }
    if (display.ddraw) {
        // The device goes last, after every surface made from it.
        display.ddraw.reset();
    }
}

namespace {

// The render thread may be drawing the start-up picture: the new one is made
// beside it and swapped in under the lock.
bool ReplaceStartupImage(DisplayDevice& display, assets::PngPrefetch* prefetched = nullptr) {
    // The new picture is loaded before the lock is taken, so the render thread waits only for the
    // swap. The lock is released before fresh is destroyed, so the old picture is freed outside
    // it.
    std::unique_ptr<platform::Surface> fresh;
    ImageSize size = display.startupImageSize;
    // A failed load leaves the current picture and its size untouched.
    if (!LoadPng(display, fresh, assets::kStartupImageFile, size, nullptr, prefetched)) {
        return false;
    }
    std::lock_guard lock(display.startupImageLock);
    display.startupImage.swap(fresh);
    display.startupImageSize = size;
    return true;
}

} // namespace

// Names the picture files InitDisplay reads, with the tileset as it is configured at the moment of
// the call.
std::vector<std::string> InitDisplayPictureFiles() {
    return {assets::kStartupImageFile, game::currentTileset.Get(), assets::kFrameImageFile,
            assets::kFontFiles[0],     assets::kFontFiles[1],      assets::kFontFiles[2],
            assets::kDebrisImageFile,  assets::kLoadingImageFile};
}

platform::Result InitDisplay(DisplayDevice& display, assets::PngPrefetch* prefetched) {
    const platform::WindowHandle window = platform::GetMainWindow();
    auto fail = [&display, window](const char* text) {
        return ReportDisplayFailure(display, window, platform::kFail, "%s", text);
    };
    // Both flags stay at 0 for the whole build. displayReady returns to 1 only after every step
    // below has succeeded.
    game::displayReady = 0;
    game::firstLoadDone = 0;

    platform::Size desktop = platform::GetDesktopSize();
    if (desktop.width <= 0 || desktop.height <= 0) {
        desktop = {game::screenWidth,
                   game::screenHeight}; // no desktop to ask: the game's own screen
    }
    try {
        // Only std::bad_alloc is caught here, and it is turned into the alert.
        display.ddraw = std::make_unique<platform::VideoDevice>(desktop.width, desktop.height);
    } catch (const std::bad_alloc&) {
        return fail("DirectDrawCreate FAILED");
    }
    const platform::Rect client = ClientOnScreen(window);
    // Stored once here. PresentFrame and PresentStretched offset every copy to the primary by this
    // origin.
    game::clientOrigin = game::ScreenPoint{client.left, client.top};

    const platform::Result primaryResult = CreatePrimary(display);
    if (primaryResult != platform::kOk) {
        // The alert text is just the code's position from PrimaryFailureIndex, or -1.
        return ReportDisplayFailure(display, window, primaryResult, "%d",
                                    PrimaryFailureIndex(primaryResult));
    }

    // One clipper keeps the primary inside the window; the other three are
    // made and bound as they always were, though nothing uses them.
    display.windowClipper = platform::CreateClipper();
    display.clipper2 = platform::CreateClipper();
    display.clipper3 = platform::CreateClipper();
    display.clipper4 = platform::CreateClipper();
    if (window != nullptr) {
        for (const auto& clipper :
             {display.windowClipper, display.clipper2, display.clipper3, display.clipper4}) {
            // Clippers are bound only when there is a window, and each lambda captures the handle
            // by value.
            clipper->BindWindow([window] { return ClientOnScreen(window); });
        }
    }
    if (display.primary->SetClipper(display.windowClipper) != platform::kOk) {
        display.windowClipper.reset();
        return platform::kFail;
    }
    display.windowClipper.reset(); // the primary keeps it alive

    // The back buffer takes the display's own width and height, not the desktop's.
    if (CreateOffscreenSurface(display, display.back, display.width, display.height,
                               Entry(kEntryBack)) != platform::kOk) {
        return fail("BACKBUFFER  CREATE FAILED");
    }
    if (!ReplaceStartupImage(display, prefetched)) {
        return fail("Loading init image FAILED");
    }
    // A tileset or background named by a damaged "same.ini" must not stop
    // every later start too: the built-in theme takes its place.
    bool tilesLoaded = LoadTilesetBmpFirst(display, prefetched);
    // The retry happens only when a different tileset was configured. Writing the default back
    // into currentTileset makes later reloads use it as well.
    if (!tilesLoaded && game::currentTileset.Get() != assets::kDefaultTileset) {
        game::currentTileset.Set(assets::kDefaultTileset);
        tilesLoaded = LoadTilesetBmpFirst(display, prefetched);
    }
    if (!tilesLoaded) {
        return fail("Loading graphics FAILED");
    }
    assets::KeepOpenableBackground();
    if (!LoadFrameImage(display, 1024, 768, prefetched)) {
        return fail("Loading background FAILED");
    }
    // The loads short-circuit, so the first font that fails stops the ones after it.
    if (!LoadPng(display, display.smallFont, assets::kFontFiles[0], display.smallFontSize,
                 Entry(kEntryFont), prefetched) ||
        !LoadPng(display, display.mediumFont, assets::kFontFiles[1], display.mediumFontSize,
                 Entry(kEntryFont), prefetched) ||
        !LoadPng(display, display.largeFont, assets::kFontFiles[2], display.largeFontSize,
                 Entry(kEntryFont), prefetched)) {
        return fail("Loading font graphics FAILED");
    }
    // The size lands in the shared debrisWidth and debrisHeight, which are read below to size the
    // debris sheet.
    LoadPngNoSize(display, display.debris, assets::kDebrisImageFile, game::debrisWidth,
                  game::debrisHeight, prefetched);
    if (!display.debris) {
        return fail("Loading debris graphics FAILED");
    }
    if (!LoadPng(display, display.loadingImage, assets::kLoadingImageFile, display.loadingImageSize,
                 nullptr, prefetched)) {
        return fail("Loading glass graphics FAILED");
    }
    // The tileset strip is made empty at its global size; its pixels come from a later rebuild.
    if (CreateOffscreenSurface(display, display.scaled, game::scaledStripWidth,
                               game::scaledStripHeight, Entry(kEntryScaled)) != platform::kOk) {
        return fail("Creating offscreen surface 1 failed");
    }
    // The sheet is the debris image scaled by uiScale and truncated: a 512 x 112 image at uiScale
    // 1.5 gives a 768 x 168 sheet.
    game::debrisSheetWidth = static_cast<int>(game::debrisWidth * game::uiScale.load());
    game::debrisSheetHeight = static_cast<int>(game::debrisHeight * game::uiScale.load());
    if (CreateOffscreenSurface(display, display.debrisSheet, game::debrisSheetWidth,
                               game::debrisSheetHeight,
                               Entry(kEntryDebrisSheet)) != platform::kOk) {
        return fail("Creating debris offscreen surface  failed");
    }
    // Records the size that backgroundScaled is made at, which is the same as the back buffer.
    display.screenStretchSize = {display.width, display.height};
    if (CreateOffscreenSurface(display, display.backgroundScaled, display.width, display.height,
                               Entry(kEntryBackgroundScaled)) != platform::kOk) {
        return fail("Creating offscreen surface 1 failed");
    }
    // Runs only after all three font images have loaded, because measuring reads their marker
    // rows.
    MeasureFonts(display);
    for (platform::Surface* surface :
         {display.tiles.get(), display.smallFont.get(), display.mediumFont.get(),
          display.largeFont.get(), display.scaled.get(), display.debris.get(),
          display.debrisSheet.get(), display.loadingImage.get(), display.background.get(),
          display.backgroundScaled.get()}) {
        // Black becomes transparent on every loaded image and offscreen copy. The primary and back
        // buffer are left unkeyed, and a failed key is not checked.
        assets::SetSurfaceColorKey(surface, kBlack);
    }
    game::displayReady = 1;
    return platform::kOk;
}

platform::Result ResizeBackBuffer(DisplayDevice& display, int width, int height) {
    // Creates the new buffer while the old one is still there, so the last frame can be carried
    // over.
    if (!display.ddraw || width <= 0 || height <= 0) {
        return platform::kFail;
    }
    std::unique_ptr<platform::Surface> fresh;
    if (CreateOffscreenSurface(display, fresh, width, height, Entry(kEntryBack), true) !=
        platform::kOk) {
        return ReportDisplayFailure(display, platform::GetMainWindow(), platform::kFail,
                                    "Resizing surface failed");
    }
    if (display.back) {
        // The old picture is stretched to the new size: a 640 x 480 buffer copied into 800 x 600
        // is scaled by 1.25 in each direction. With no old buffer, the new one is cleared to black
        // instead.
        const platform::Rect from{0, 0, display.width, display.height};
        const platform::Rect to{0, 0, width, height};
        BlitSurface(fresh.get(), &to, display.back.get(), &from, platform::kBlitWait, nullptr);
    } else {
        ClearSurface(fresh.get());
    }
    display.back = std::move(fresh);
    display.width = width;
    display.height = height;
    ForgetComposedFrame();
    return platform::kOk;
}

void PresentStretched(DisplayDevice& display, int clientWidth, int clientHeight) {
    // Takes game::gameLock before reading the surfaces and the size. The whole back buffer is
    // stretched to the client: 1024 x 768 into a 1280 x 960 client is scaled by 1.25.
    std::lock_guard lock(game::gameLock);
    if (!display.primary || !display.back || clientWidth <= 0 || clientHeight <= 0) {
        return;
    }
    const game::ScreenPoint origin = game::clientOrigin.load();
    const platform::Rect from{0, 0, display.width, display.height};
    const platform::Rect to{origin.x, origin.y, origin.x + clientWidth, origin.y + clientHeight};
    BlitSurface(display.primary.get(), &to, display.back.get(), &from, platform::kBlitWait,
                nullptr);
}

platform::Result RestoreLostSurfaces(DisplayDevice& display) {
    // Restore is called only on surfaces that report themselves lost.
    auto restore = [](const std::unique_ptr<platform::Surface>& surface) {
        if (surface && surface->IsLost() != platform::kOk) {
            surface->Restore();
        }
    };
    for (const auto slot : kDisplaySurfaces) {
        restore(display.*slot);
        // The primary is blanked right after its own restore, at its place in kDisplaySurfaces.
        if (slot == &DisplayDevice::primary && display.primary) {
            ClearSurface(display.primary.get());
        }
    }
    // Restored surfaces keep their size but not their pixels.
    game::reloadAll = 1;
    game::rescaleAll = 1;
    game::resizeRequested = 1;
    return platform::kOk;
}

platform::Result ReloadSourceImages(DisplayDevice& display) {
    const platform::WindowHandle window = platform::GetMainWindow();
    auto fail = [&display, window](const char* text) {
        return ReportDisplayFailure(display, window, platform::kFail, "%s", text);
    };
    if (!display.ddraw) {
        return platform::kFail;
    }
    platform::Result result = platform::kOk;
    // result keeps the answer of the last Restore made, and that is what the function returns when
    // nothing fails.
    auto restore = [&result](const std::unique_ptr<platform::Surface>& surface) {
        if (surface) {
            result = surface->Restore();
        }
    };
    // The start-up picture is reloaded only after a surface loss, and only if one still exists.
    if (game::surfaceLostPending && display.startupImage && !ReplaceStartupImage(display)) {
        return fail("Loading init image FAILED");
    }
    if (game::reloadAll) {
        restore(display.primary);
        // The render thread may be drawing the loading animation from the
        // old picture: the new one is made beside it and swapped in under
        // the lock; the old one is freed once no frame can be drawing it.
        std::unique_ptr<platform::Surface> fresh;
        ImageSize size = display.loadingImageSize;
        // If the new loading picture can't be read, the alert path releases the whole display, the
        // old picture included.
        if (!LoadPng(display, fresh, assets::kLoadingImageFile, size, nullptr)) {
            return fail("Loading glass graphics FAILED");
        }
        assets::SetSurfaceColorKey(fresh.get(), kBlack);
        {
            std::lock_guard lock(display.loadingImageLock);
            display.loadingImageSize = size;
            display.loadingImage.swap(fresh);
        }
        // fresh now holds the old picture. It is freed here, after the lock is released, so the
        // render thread is not kept waiting while it is freed.
        fresh.reset();
    }
    if (game::reloadAll || game::reloadTiles) {
        // Restoring and then resetting frees the old tileset. At reload the PNG is tried before
        // the BMP, the reverse of the start-up order.
        restore(display.tiles);
        display.tiles.reset();
        const std::string file = game::currentTileset.Get();
        int w = 0;
        int h = 0;
        display.tiles = assets::LoadPngSurface(*display.ddraw, window, file, w, h, nullptr);
        if (!display.tiles) {
            display.tiles = assets::LoadBitmapSurface(*display.ddraw, file, 1024, 768, nullptr);
        }
        if (!display.tiles) {
            return fail("Loading graphics FAILED");
        }
    }
    if (game::reloadAll || game::reloadBackground) {
        int w = 1024;
        int h = 768;
        // The BMP's own size, when it can be read, is what LoadFrameImage asks the bitmap loader
        // for.
        assets::ReadBmpSize(platform::InWorkingFolder(assets::kFrameImageFile), w,
                            h); // keeps 1024 x 768 when it fails
        if (!LoadFrameImage(display, w, h)) {
            return fail("Loading background FAILED");
        }
    }
    if (game::reloadAll) {
        restore(display.debris);
        LoadPngNoSize(display, display.debris, assets::kDebrisImageFile, game::debrisWidth,
                      game::debrisHeight);
        if (!display.debris) {
            return fail("Loading debris graphics FAILED");
        }
        const std::pair<std::unique_ptr<platform::Surface>*, ImageSize*> fonts[] = {
            {&display.smallFont, &display.smallFontSize},
            {&display.mediumFont, &display.mediumFontSize},
            {&display.largeFont, &display.largeFontSize}};
        // Each font gets its size record and a black key. The first font that fails stops the loop
        // with kFail.
        for (int i = 0; i < 3; ++i) {
            if (!LoadPng(display, *fonts[i].first, assets::kFontFiles[i], *fonts[i].second,
                         nullptr)) {
                return platform::kFail;
            }
            assets::SetSurfaceColorKey(fonts[i].first->get(), kBlack);
        }
        // The fonts' grown copies were made from the old images.
        display.smallFontScaled.reset();
        display.mediumFontScaled.reset();
        display.largeFontScaled.reset();
    }
    return result;
}

platform::Result RecreateScaled(DisplayDevice& display, int width, int height) {
    return Recreate(display, display.scaled, width, height, kEntryScaled);
}

platform::Result RecreateDebrisSheet(DisplayDevice& display, int width, int height) {
    return Recreate(display, display.debrisSheet, width, height, kEntryDebrisSheet);
}

platform::Result RecreateBackgroundScaled(DisplayDevice& display, int width, int height) {
    // The size is recorded before creation, so even a failed recreation leaves the requested size
    // in screenStretchSize.
    display.screenStretchSize = {width, height};
    return Recreate(display, display.backgroundScaled, width, height, kEntryBackgroundScaled);
}

} // namespace display
