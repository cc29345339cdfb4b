// Start-up of the game program, in its fixed order. Every failing step ends
// the program; only a missing window says so itself (the display and the
// surface layout show their own messages).
#include "shell/Application.h"

#include "assets/PngPrefetch.h"
#include "display/DisplayDevice.h"
#include "display/FontGlyphTable.h"
#include "display/SurfaceLayout.h"
#include "game/FileNames.h"
#include "game/Game.h"
#include "game/GameClock.h"
#include "game/Globals.h"
#include "game/Random.h"
#include "game/Settings.h"
#include "game/SolverService.h"
#include "platform/Files.h"
#include "shell/InterfaceScale.h"
#include "shell/Music.h"
#include "shell/WindowMode.h"
#include "ui/ScreenBuilder.h"
#include "ui/Toolkit.h"

#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/SoundDevice.h"
#include "platform/VideoDevice.h"
#include "platform/Window.h"
#include "platform/testing/InputScript.h"

#include <atomic>
#include <cstdint>
#include <future>
#include <new>
#include <optional>
#include <system_error>

namespace shell {

std::unique_ptr<platform::Cursor> customCursor;

namespace {

const char kWindowClassName[] = "ZarvelnikSameClass";
const char kWindowCaption[] = "ZarvelnikSame";
constexpr std::uintptr_t kGameTimer = 1;
constexpr std::uint32_t gameTimerPeriodMs = 100;

// The wall clock in nanoseconds, folded into the generator's 32 bits.
std::uint32_t ClockSeed() {
    const std::uint64_t ns = platform::WallClockNanoseconds();
    return static_cast<std::uint32_t>(ns ^ (ns >> 32));
}

// The hall of fame's date: whole seconds of the wall clock.
std::int64_t WallClockSeconds() {
    return static_cast<std::int64_t>(platform::WallClockNanoseconds() / 1000000000u);
}

void RecordStartFolder() {
    // The load and save chooser opens where the player's files are.
    const std::string player = platform::PlayerFolder();
    game::startFolder.Set(player.empty() ? platform::CurrentFolder()
                                         : platform::AbsolutePath(player));
}

// Whether the machine can play sound. The probe mostly waits for the sound
// device, so it runs beside the rest of start-up; leaving start-up on any
// path waits for it.
std::future<bool> StartSoundProbe() {
    try {
        return std::async(std::launch::async, [] {
            const bool available = platform::ProbeSoundDevice();
            platform::ReleaseSoundThreadState();
            return available;
        });
    } catch (const std::system_error&) {
        return std::async(std::launch::deferred, platform::ProbeSoundDevice);
    }
}

} // namespace

void RestGameTimer(platform::WindowHandle window) {
    if (!game::gameTimerResting.exchange(1)) {
        platform::KillTimer(window, kGameTimer);
    }
}

void WakeGameTimer(platform::WindowHandle window) {
    if (game::gameTimerResting.exchange(0)) {
        platform::SetTimer(window, kGameTimer, gameTimerPeriodMs);
    }
}

bool InitApplication(platform::ShowCommand show, bool framed) {
    // The game's clocks are the platform's from here on.
    game::SetClockSources(platform::MultimediaTime, platform::TickCount);
    game::SetDateSource(WallClockSeconds);
    InstallEffectPlayer();
    InstallShellCalls();
    InstallWriteFailureReports();

    // The game covers the desktop, or lays itself out for the client area
    // of a framed window.
    const platform::Size desktop = platform::GetDesktopSize();
    ChooseStartWindow(framed, desktop);
    const platform::Size screen = StartScreenSize(desktop);
    game::screenWidth = screen.width;
    game::screenHeight = screen.height;
    // Without the double-click style: a quick second press is a press, so
    // two quick clicks on two groups remove both.
    if (!platform::RegisterWindowClass({kWindowClassName, WindowProcedure, false})) {
        return false;
    }
    platform::WindowHandle window = platform::CreateMainWindow(
        kWindowClassName, kWindowCaption, 0, 0, game::screenWidth, game::screenHeight);
    customCursor = platform::LoadCursorFromFile(platform::InWorkingFolder("cursor.cur"));
    RecordStartFolder();
    if (!window) {
        platform::MessageBox(nullptr, "Invalid window handle!!", "Error");
        return false;
    }
    ApplyStartWindow(window);
    // The window has its size now: the interface scale follows from it.
    UpdateInterfaceScale();
    game::currentTileset.Set("fruits1.tls");
    game::currentBackground.Set("default.bkg");

    // gameLock and assetLock exist for the life of the process.
    platform::SetTimer(window, kGameTimer, gameTimerPeriodMs);

    // Writes cut short by a crash leave their temporary files behind.
    game::RemoveStaleTemporaryFiles(platform::PlayerFolder());
    // A different first board every run; the generator is seeded once.
    game::SeedRandom(ClockSeed());
    game::theGame.reset(new (std::nothrow) game::Game());
    if (!game::theGame) {
        return false;
    }
    // Par gets two seconds of one core per board dealt; a best move, one.
    game::theSolverService = std::make_unique<game::SolverService>(2000, 1000);
    game::ReadSettings("same.ini");
    // The display's pictures are decoded on a worker while the widget
    // screens are built; leaving start-up on any path joins it.
    std::optional<assets::PngPrefetch> displayPictures;
    displayPictures.emplace(display::InitDisplayPictureFiles());
    std::future<bool> soundProbe = StartSoundProbe();

    // The bitmap-font tables start empty; the display measures them.
    display::smallFontGlyphs = display::FontGlyphTable{};
    display::mediumFontGlyphs = display::FontGlyphTable{};
    display::largeFontGlyphs = display::FontGlyphTable{};
    display::LoadSurfaceLayout();
    if (!display::theSurfaceLayout) {
        return false;
    }

    display::theDisplay.reset(new (std::nothrow) display::DisplayDevice());
    if (!display::theDisplay) {
        return false;
    }
    display::theDisplay->width = game::screenWidth;
    display::theDisplay->height = game::screenHeight;
    display::theDisplay->bitDepth = 16;

    // The widget images, the fonts of their captions, then the four widget
    // screens. Screens that cannot all be built leave start-up going on
    // without the rest.
    if (!ui::CreateImageAtlas(platform::InWorkingFolder("images.ini"))) {
        return false;
    }
    if (!ui::CreateFontSet()) {
        return false;
    }
    ui::BuildScreens();
    // From here on the widgets draw their images from pictures: the atlas's
    // bitmaps die, and their memory serves the display's first surfaces.
    ui::KeepOnlyWidgetImages();

    if (display::InitDisplay(*display::theDisplay, &*displayPictures) != 0) {
        return false;
    }
    // Pictures the display did not take (a tileset read as a BMP) go now.
    displayPictures.reset();

    // What start-up has dropped and not reused goes back to the system.
    platform::ReleaseKeptPixels();
    game::rescaleAll = 1;
    game::rescaleBackground = 1;
    game::gameStartTime = platform::TickCount();

    game::audioAvailable = soundProbe.get() ? 1 : 0;

    platform::ShowWindow(window, show);
    // The end-to-end tests drive the game from a script from here on.
    platform::StartScriptNamedByEnvironment(window, &GameScriptConditions());
    platform::UpdateWindow(window);
    return true;
}

} // namespace shell
