// The four widget screens built from the game's own images: layout, the
// radio buttons showing the settings, the choices and the play button.
#include "display/PanelHost.h"
#include "game/BoardCode.h"
#include "game/DailyBoard.h"
#include "game/Game.h"
#include "game/GameClock.h"
#include "game/Globals.h"
#include "platform/Files.h"
#include "tests/support/ScratchFolder.h"
#include "ui/BoardChoice.h"
#include "ui/Commands.h"
#include "ui/Panel.h"
#include "ui/ScreenBuilder.h"
#include "ui/Toolkit.h"
#include "ui/WidgetKinds.h"

#include "platform/Bitmap.h"
#include "platform/DeviceContext.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>

namespace {

namespace fs = std::filesystem;
using platform::Point;

std::uint32_t clockNow = 0;
std::uint32_t Clock() {
    return clockNow;
}

// A scratch game folder with the built game's widget images and layout.
class Screens : public testing::Test {
protected:
    void SetUp() override {
        const fs::path game = std::getenv("PUZZLE_GAME_DIR");
        fs::create_directory_symlink(game / "graphics", folder.Path() / "graphics");
        fs::create_symlink(game / "images.ini", folder.Path() / "images.ini");
        platform::SetWorkingFolder(folder.Path().string());
        game::SetClockSources(Clock, Clock);
        game::ResetSharedState();
        game::theGame = std::make_unique<game::Game>();
        game::theGame->columns = 18;
        game::theGame->rows = 16;
    }

    void Build() {
        ASSERT_TRUE(ui::CreateImageAtlas(platform::InWorkingFolder("images.ini")));
        ASSERT_TRUE(ui::CreateFontSet());
        ASSERT_TRUE(ui::BuildScreens());
    }

    void TearDown() override {
        ui::DestroyToolkit();
        game::theGame.reset();
        platform::SetWorkingFolder("");
        game::SetClockSources(nullptr, nullptr);
    }

    static ui::Widget* Find(int group, const std::string& what) {
        ui::Panel* panel = ui::FindPanel(group);
        if (!panel) {
            return nullptr;
        }
        for (ui::Widget* w : panel->Widgets()) {
            if (w->text == what || w->imageName == what) {
                return w;
            }
        }
        return nullptr;
    }

    // A press and a release in the middle of the widget.
    static void Click(int group, const std::string& what) {
        ui::Widget* w = Find(group, what);
        ASSERT_NE(w, nullptr) << what;
        const Point p{(w->state.left + w->state.right) / 2, (w->state.top + w->state.bottom) / 2};
        display::OfferToPanelGroup(group, p.x, p.y, false);
        display::OfferToPanelGroup(group, p.x, p.y, true);
        // Move away, so the next click starts afresh.
        display::OfferToPanelGroup(group, 0, 767, false);
    }

    static std::string Selected(int group, int tag) {
        std::string out;
        for (ui::Widget* w : ui::FindPanel(group)->Widgets()) {
            if (w->tag == tag && w->kind == ui::kRadioButton && w->toggleOn) {
                out += out.empty() ? w->text : "," + w->text;
            }
        }
        return out;
    }

    testsupport::ScratchFolder folder;
};

TEST_F(Screens, FourPanelsLaidOutOnTheDesignScreen) {
    Build();
    struct Place {
        int group;
        const char* image;
        Point at;
    };
    const Place places[] = {
        {display::kButtonBar, "title.png", {10, 0}},
        {display::kButtonBar, "load.png", {35, 55}},
        {display::kButtonBar, "exit.png", {35, 463}},
        {display::kButtonBar, "undo.png", {35, 191}},
        {display::kButtonBar, "redo.png", {115, 191}},
        {display::kButtonBar, "objects.png", {30, 686}},
        {display::kButtonBar, "minimize.png", {964, 0}},
        {display::kButtonBar, "close.png", {994, 0}},
        {display::kOptionsScreen, "optionstitle.png", {520, 80}},
        {display::kOptionsScreen, "play.png", {790, 600}},
        {display::kOptionsScreen, "back.png", {610, 600}},
        {display::kHallOfFameScreen, "halloffametitle.png", {500, 150}},
        {display::kHallOfFameScreen, "ok.png", {750, 580}},
        {display::kMessageScreen, "message.png", {320, 315}},
        {display::kMessageScreen, "ok.png", {770, 390}},
        {display::kNameEntryScreen, "ok.png", {544, 404}},
    };
    for (const Place& p : places) {
        ui::Widget* w = Find(p.group, p.image);
        ASSERT_NE(w, nullptr) << p.image;
        EXPECT_EQ((Point{w->state.left, w->state.top}), p.at) << p.image;
        EXPECT_GT(w->imageCount, 0) << p.image;
    }
    EXPECT_EQ(ui::FindPanel(display::kButtonBar)->Widgets().size(), 20u);
    // 30, and the three choices of the board Play deals.
    EXPECT_EQ(ui::FindPanel(display::kOptionsScreen)->Widgets().size(), 33u);
    EXPECT_EQ(ui::FindPanel(display::kHallOfFameScreen)->Widgets().size(), 6u);
    EXPECT_EQ(ui::FindPanel(display::kMessageScreen)->Widgets().size(), 2u);
    EXPECT_EQ(ui::FindPanel(display::kNameEntryScreen)->Widgets().size(), 1u);
    // The toggles start from the settings.
    game::musicEnabled = 1;
    EXPECT_TRUE(Find(display::kButtonBar, "music.png")->isToggle);
    EXPECT_TRUE(Find(display::kButtonBar, "music.png")->toggleOn);
    EXPECT_FALSE(Find(display::kButtonBar, "load.png")->isToggle);
}

// Building the screens and opening the options screen show the settings in
// force and choose nothing: the game in play keeps its board, kinds and
// theme (a board size that is none of the five marks no size).
TEST_F(Screens, OptionsShowTheSettingsInEffectAndOpeningChangesNothing) {
    struct Case {
        int level, columns, rows;
        const char* tileset;
        std::string difficulty, size, theme;
    };
    const Case cases[] = {
        {1, 18, 16, "fruits1.tls", "Easy", "18 x 16", "Fruits 1"},
        {3, 18, 15, "JEWELS1.TLS", "Hard", "", "Jewels 1"},
        {2, 30, 27, "own.tls", "Medium", "30 x 27", ""},
    };
    std::ofstream(folder.Path() / "jewels1.bkg") << "x";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tileset);
        ui::DestroyToolkit();
        game::scoringLevel = c.level;
        game::theGame->columns = c.columns;
        game::theGame->rows = c.rows;
        game::theGame->colourCount = 1;
        game::currentTileset.Set(c.tileset);
        game::currentBackground.Set("other.bkg");
        Build();
        for (int opening = 0; opening < 2; ++opening) {
            if (opening) {
                ui::OptionsCommand();
                EXPECT_TRUE(game::optionsShown);
            }
            EXPECT_EQ(Selected(display::kOptionsScreen, 3), c.difficulty);
            EXPECT_EQ(Selected(display::kOptionsScreen, 6), "Same");
            EXPECT_EQ(Selected(display::kOptionsScreen, 9), c.size);
            EXPECT_EQ(Selected(display::kOptionsScreen, 12), c.theme);
            EXPECT_EQ(game::theGame->columns, c.columns);
            EXPECT_EQ(game::theGame->rows, c.rows);
            EXPECT_EQ(game::theGame->colourCount, 1);
            EXPECT_EQ(game::currentTileset.Get(), c.tileset);
            EXPECT_EQ(game::currentBackground.Get(), "other.bkg");
        }
        ui::OptionsCommand(); // closed again
        EXPECT_FALSE(game::optionsShown);
    }
}

// The options screen is a form: its choices go into the game only when play
// deals. Left any other way (the bar's Options button again, or its Back
// button), the game in play goes on exactly as it was.
TEST_F(Screens, OptionsLeftWithoutPlayLeaveTheGameAndTheSettingsAsTheyWere) {
    game::scoringLevel = 2;
    game::theGame->colourCount = 4;
    game::currentTileset.Set("fruits1.tls");
    game::currentBackground.Set("default.bkg");
    std::ofstream(folder.Path() / "jewels1.bkg") << "x";
    Build();
    game::theGame->NewGame();
    game::theGame->score = 77;
    const auto kinds = [] {
        std::string out;
        for (int x = 0; x < game::theGame->columns; ++x) {
            for (int y = 0; y < game::theGame->rows; ++y) {
                out += static_cast<char>('a' + game::theGame->TileAt(x, y).kind);
            }
        }
        return out;
    };
    const std::string board = kinds();
    for (const char* way : {"options.png", "back.png"}) {
        SCOPED_TRACE(way);
        ui::OptionsCommand();
        ASSERT_TRUE(game::optionsShown);
        for (const char* choice : {"Hard", "Falling", "30 x 27", "Jewels 1"}) {
            Click(display::kOptionsScreen, choice);
        }
        EXPECT_EQ(Selected(display::kOptionsScreen, 9), "30 x 27");
        Click(std::string(way) == "back.png" ? display::kOptionsScreen : display::kButtonBar, way);
        EXPECT_FALSE(game::optionsShown);
        const game::Game& g = *game::theGame;
        EXPECT_EQ(g.running, 1);
        EXPECT_EQ(g.score, 77);
        EXPECT_EQ(g.columns, 18);
        EXPECT_EQ(g.rows, 16);
        EXPECT_EQ(g.colourCount, 4);
        EXPECT_FALSE(g.fallingMode);
        EXPECT_EQ(kinds(), board);
        EXPECT_EQ(game::scoringLevel, 2);
        EXPECT_EQ(game::currentTileset.Get(), "fruits1.tls");
        EXPECT_EQ(game::currentBackground.Get(), "default.bkg");
        // Opened again, the screen shows the settings in force, not the
        // choices dropped.
        ui::OptionsCommand();
        EXPECT_EQ(Selected(display::kOptionsScreen, 3), "Medium");
        EXPECT_EQ(Selected(display::kOptionsScreen, 6), "Same");
        EXPECT_EQ(Selected(display::kOptionsScreen, 9), "18 x 16");
        EXPECT_EQ(Selected(display::kOptionsScreen, 12), "Fruits 1");
        ui::OptionsCommand();
    }
}

// Play deals with the form: the theme and its background, the size, the
// mode, and the kinds the difficulty and the mode give together, in
// whatever order they were chosen. Endless plays one kind more.
TEST_F(Screens, PlayDealsWithTheChoicesAndKindsFollowDifficultyAndMode) {
    struct Case {
        const char* first;
        const char* second;
        int level, colours;
        bool endless;
    };
    const Case cases[] = {
        {"Hard", "Endless", 3, 6, true}, {"Endless", "Hard", 3, 6, true},
        {"Easy", "Endless", 1, 4, true}, {"Endless", "Easy", 1, 4, true},
        {"Hard", "Same", 3, 5, false},   {"Relapse", "Medium", 2, 4, false},
    };
    std::ofstream(folder.Path() / "jewels1.bkg") << "x";
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << ", " << c.second);
        ui::DestroyToolkit();
        game::theGame->endlessMode = 0;
        game::theGame->relapseMode = 0;
        game::theGame->columns = 18;
        game::theGame->rows = 15;
        game::scoringLevel = 2;
        game::currentTileset.Set("fruits1.tls");
        game::currentBackground.Set("default.bkg");
        Build();
        ui::OptionsCommand();
        Click(display::kOptionsScreen, c.first);
        Click(display::kOptionsScreen, c.second);
        Click(display::kOptionsScreen, "24 x 21");
        Click(display::kOptionsScreen, "Jewels 1");
        // Nothing is put in before play.
        EXPECT_EQ(game::theGame->columns, 18);
        EXPECT_EQ(game::scoringLevel, 2);
        EXPECT_EQ(game::currentTileset.Get(), "fruits1.tls");
        Click(display::kOptionsScreen, "play.png");
        EXPECT_EQ(game::theGame->colourCount, c.colours);
        EXPECT_EQ(game::scoringLevel, c.level);
        EXPECT_EQ(game::theGame->endlessMode != 0, c.endless);
        EXPECT_EQ(game::theGame->columns, 24);
        EXPECT_EQ(game::theGame->rows, 21);
        EXPECT_EQ(game::currentTileset.Get(), "jewels1.tls");
        EXPECT_EQ(game::currentBackground.Get(), "jewels1.bkg");
        EXPECT_FALSE(game::optionsShown);
        EXPECT_TRUE(game::resizeRequested);
        EXPECT_TRUE(game::reloadTiles);
        EXPECT_EQ(game::theGame->running, 1);
        EXPECT_EQ(game::theGame->TileAt(23, 20).kind >= 0, true);
    }
    // Play with nothing chosen keeps a size that is none of the five.
    game::theGame->columns = 18;
    game::theGame->rows = 15;
    ui::OptionsCommand();
    Click(display::kOptionsScreen, "play.png");
    EXPECT_EQ(game::theGame->columns, 18);
    EXPECT_EQ(game::theGame->rows, 15);
}

// While the name box is open, the bar's commands that would deal, load or
// cover the finished game wait; the box's ok button stores the name typed so
// far, as Enter does, and so do the buttons that end the program.
TEST_F(Screens, NameEntryIsNeverThrownAway) {
    Build();
    for (const auto& [group, finisher] : {std::pair{display::kNameEntryScreen, "ok.png"},
                                          std::pair{display::kButtonBar, "exit.png"},
                                          std::pair{display::kButtonBar, "close.png"}}) {
        SCOPED_TRACE(finisher);
        game::theGame->hallOfFame[game::kSameTable] = game::HallOfFame{};
        game::theGame->NewGame();
        game::theGame->score = 50;
        game::theGame->running = 0;
        game::nameEntryPending = 1;
        game::nameBuffer.Set("Ann_");
        game::nameLength = 3;
        game::hallOfFameShown = 0;
        for (const char* command : {"restart.png", "options.png", "load.png", "halloffame.png"}) {
            Click(display::kButtonBar, command);
            EXPECT_EQ(game::nameEntryPending, 1) << command;
            EXPECT_EQ(game::theGame->score, 50) << command;
            EXPECT_EQ(game::theGame->running, 0) << command;
            EXPECT_FALSE(game::optionsShown) << command;
            EXPECT_FALSE(game::hallOfFameShown) << command;
            EXPECT_FALSE(game::loadInProgress) << command;
        }
        Click(group, finisher);
        const game::HallOfFameEntry& top = game::theGame->hallOfFame[game::kSameTable].entries[0];
        EXPECT_STREQ(top.name, "Ann");
        EXPECT_EQ(top.score, 50);
        EXPECT_EQ(game::nameEntryPending, 0);
        EXPECT_EQ(game::highlightedRow, 0);
        EXPECT_EQ(game::highlightedTable, 0);
    }
}

// Play deals the board chosen below the settings: the daily board, or the
// board of a typed code; a code that names none deals nothing and says why.
TEST_F(Screens, PlayDealsTheDailyBoardOrATypedCode) {
    Build();
    game::optionsShown = 1;
    Click(display::kOptionsScreen, "Daily board");
    Click(display::kOptionsScreen, "play.png");
    EXPECT_FALSE(game::optionsShown);
    EXPECT_TRUE(game::PlayingDailyBoard());
    const std::string daily = game::FormatBoardCode(*game::CurrentBoardCode());

    const game::BoardCode other{game::BoardMode::Relapse, 1, 3, 16, 15, 4242};
    const std::string typed = game::FormatBoardCode(other);
    game::optionsShown = 1;
    for (char c : typed.substr(0, typed.size() - 1) + (typed.back() == 'A' ? 'B' : 'A')) {
        ui::TypeBoardCodeCharacter(static_cast<unsigned char>(c));
    }
    EXPECT_EQ(Selected(display::kOptionsScreen, 15), "Board code:");
    Click(display::kOptionsScreen, "play.png");
    EXPECT_TRUE(game::optionsShown);
    EXPECT_TRUE(game::messageShown);
    EXPECT_NE(game::messageText.Get().find("Mistyped"), std::string::npos);
    EXPECT_EQ(game::FormatBoardCode(*game::CurrentBoardCode()), daily);

    ui::TypeBoardCodeCharacter(0x08);
    ui::TypeBoardCodeCharacter(static_cast<unsigned char>(typed.back()));
    Click(display::kOptionsScreen, "play.png");
    EXPECT_FALSE(game::optionsShown);
    EXPECT_EQ(game::CurrentBoardCode(), other);
    EXPECT_TRUE(game::theGame->relapseMode);
    EXPECT_EQ(game::theGame->columns, 16);
}

TEST_F(Screens, HallOfFameRadiosSwitchTablesAndOkCloses) {
    Build();
    game::hallOfFameShown = 1;
    game::theGame->fallingMode = 1;
    ui::SyncHallOfFameRadio();
    EXPECT_EQ(game::hallOfFameTable, 2);
    EXPECT_EQ(Selected(display::kHallOfFameScreen, 1), "Falling");
    Click(display::kHallOfFameScreen, "Endless");
    EXPECT_EQ(game::hallOfFameTable, 1);
    EXPECT_EQ(Selected(display::kHallOfFameScreen, 1), "Endless");
    Click(display::kHallOfFameScreen, "ok.png");
    EXPECT_FALSE(game::hallOfFameShown);
}

TEST_F(Screens, MessageOkWhilePausedResumesWithoutCountingThePause) {
    Build();
    struct Case {
        std::uint32_t start, now, total;
    };
    // The second case pauses just before the millisecond clock wraps.
    const Case cases[] = {{1000, 4000, 3050}, {0xFFFFF000u, 0x1000, 0x2000 + 50}};
    for (const Case& c : cases) {
        game::messageShown = 1;
        game::paused = 1;
        game::pauseStart = c.start;
        game::pausedTotal = 50;
        clockNow = c.now;
        Click(display::kMessageScreen, "ok.png");
        EXPECT_FALSE(game::messageShown);
        EXPECT_FALSE(game::paused);
        EXPECT_EQ(game::pausedTotal, c.total) << c.start;
    }
}

// A stuck game's box: Pause and Hint leave it as it is, its ok button deals
// the next board.
TEST_F(Screens, GameOverBoxOkDealsTheNextBoard) {
    Build();
    game::theGame->NewGame();
    game::theGame->score = 40;
    game::theGame->running = 0;
    game::messageText.Set("Game Over!   ");
    game::messageShown = 1;
    game::gameOverWaiting = 1;
    Click(display::kButtonBar, "pause.png");
    Click(display::kButtonBar, "hint.png");
    EXPECT_EQ(game::messageText.Get(), "Game Over!   ");
    EXPECT_FALSE(game::paused);
    EXPECT_EQ(game::theGame->score, 40);
    Click(display::kMessageScreen, "ok.png");
    EXPECT_FALSE(game::gameOverWaiting);
    EXPECT_FALSE(game::messageShown);
    EXPECT_EQ(game::theGame->score, 0);
    EXPECT_EQ(game::theGame->running, 1);
}

TEST_F(Screens, TheHallOfFameMarksTheTableItOpensOn) {
    // Entering a name opens the screen on the game's table without its
    // button: the frame marks that table's radio button, and only that one.
    Build();
    const auto bitmap = platform::CreateCompatibleBitmap(nullptr, 1024, 768);
    const auto dc = platform::CreateMemoryDC();
    dc->SelectBitmap(bitmap.get());
    game::hallOfFameShown = 1;
    for (const auto& [table, marked] :
         {std::pair{2, "Falling"}, std::pair{0, "Same"}, std::pair{5, ""}}) {
        game::hallOfFameTable = table;
        display::GetPanelHost()->DrawGroup(display::kHallOfFameScreen, *dc);
        EXPECT_EQ(Selected(display::kHallOfFameScreen, 1), marked);
    }
    game::hallOfFameShown = 0;
}

// The atlas keeps its areas as runs of pixels; drawn through them, every
// screen must look exactly as painting each widget image through its mask.
// At 1920 x 1080 the scaled images have edge pixels that are ORed onto what
// lies below, so the screens are drawn on a busy background.
TEST_F(Screens, KeptImagesDrawTheScreensExactlyAsTheMaskedPaints) {
    game::screenWidth = 1920;
    game::screenHeight = 1080;
    Build();
    const auto bitmap = platform::CreateCompatibleBitmap(nullptr, 1920, 1080);
    const auto dc = platform::CreateMemoryDC();
    dc->SelectBitmap(bitmap.get());
    const auto frame = [&](bool keep) {
        ui::theImageAtlas->KeepPictures(keep);
        for (int y = 0; y < 1080; y += 9) {
            for (int x = 0; x < 1920; x += 7) {
                dc->FillRect({x, y, x + 7, y + 9},
                             platform::Rgb(x * 37 % 256, y * 11 % 256, (x ^ y) % 256));
            }
        }
        for (int group : {display::kButtonBar, display::kOptionsScreen, display::kHallOfFameScreen,
                          display::kMessageScreen}) {
            ui::FindPanel(group)->Draw(*dc, 0);
        }
        std::vector<platform::Color> pixels;
        pixels.reserve(1920 * 1080);
        for (int y = 0; y < 1080; ++y) {
            for (int x = 0; x < 1920; ++x) {
                pixels.push_back(dc->GetPixel(x, y));
            }
        }
        return pixels;
    };
    const auto set = [](int group, const std::string& what, auto change) {
        ui::Widget* w = Find(group, what);
        ASSERT_NE(w, nullptr) << what;
        std::lock_guard lock(ui::WidgetLock());
        change(*w);
    };
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"at rest", [] {}},
        {"hover",
         [&] {
             set(display::kButtonBar, "options.png", [](ui::Widget& w) { w.state.hover = 1; });
         }},
        {"pressed",
         [&] {
             set(display::kButtonBar, "undo.png", [](ui::Widget& w) {
                 w.state.active = 1;
                 w.state.pressed = 1;
             });
         }},
        {"radio choice", [] { Click(display::kOptionsScreen, "Hard"); }},
        {"hall of fame radio", [] { Click(display::kHallOfFameScreen, "Relapse"); }},
        {"toggle off",
         [&] { set(display::kButtonBar, "music.png", [](ui::Widget& w) { w.toggleOn = false; }); }},
    };
    std::vector<platform::Color> before;
    for (const auto& [name, change] : steps) {
        SCOPED_TRACE(name);
        change();
        const std::vector<platform::Color> kept = frame(true);
        const std::vector<platform::Color> painted = frame(false);
        ASSERT_TRUE(kept == painted);
        // The kept images follow the widgets' looks.
        EXPECT_NE(kept, before);
        before = kept;
    }
}

// Once the atlas keeps only the widgets' images, its bitmaps are gone: every
// image of every widget must still draw exactly as its masked paint from the
// whole scaled atlas did, on a busy background (scaled images OR some edge
// pixels onto what is below). The atlas that keeps them never makes its
// scaled bitmaps: it stretches each kept area alone.
TEST_F(Screens, EveryWidgetImageDrawsTheSameWhenOnlyTheImagesAreKept) {
    const auto draw = [](platform::Point from, platform::Size size) {
        const auto bitmap = platform::CreateCompatibleBitmap(nullptr, size.width, size.height);
        const auto dc = platform::CreateMemoryDC();
        dc->SelectBitmap(bitmap.get());
        for (int y = 0; y < size.height; ++y) {
            for (int x = 0; x < size.width; ++x) {
                dc->SetPixel(x, y, platform::Rgb(x * 37 % 256, y * 11 % 256, (x ^ y) % 256));
            }
        }
        ui::theImageAtlas->Draw(*dc, 0, 0, size, from);
        std::vector<platform::Color> pixels;
        for (int y = 0; y < size.height; ++y) {
            for (int x = 0; x < size.width; ++x) {
                pixels.push_back(dc->GetPixel(x, y));
            }
        }
        return pixels;
    };
    struct Image {
        std::string name;
        platform::Point from;
        platform::Size size;
        std::vector<platform::Color> painted;
    };
    for (const platform::Size screen :
         {platform::Size{1920, 1080}, platform::Size{800, 600}, platform::Size{1024, 768}}) {
        SCOPED_TRACE(testing::Message() << screen.width << 'x' << screen.height);
        game::screenWidth = screen.width;
        game::screenHeight = screen.height;
        Build();
        // The masked paints from the whole scaled bitmaps.
        ASSERT_NE(ui::theImageAtlas->ImageContext(), nullptr);
        ui::theImageAtlas->KeepPictures(false);
        std::vector<Image> images;
        for (int group : {display::kOptionsScreen, display::kButtonBar, display::kHallOfFameScreen,
                          display::kMessageScreen}) {
            for (const ui::Widget* w : ui::FindPanel(group)->Widgets()) {
                for (int i = 0; i < w->imageCount; ++i) {
                    if (w->imageSizes[i].width > 0 && w->imageSizes[i].height > 0) {
                        images.push_back({w->imageName + " " + std::to_string(i),
                                          w->atlasPositions[i], w->imageSizes[i],
                                          draw(w->atlasPositions[i], w->imageSizes[i])});
                    }
                }
            }
        }
        ASSERT_GT(images.size(), 40u);

        ui::DestroyToolkit();
        Build();
        ASSERT_TRUE(ui::KeepOnlyWidgetImages());
        EXPECT_EQ(ui::theImageAtlas->ImageContext(), nullptr);
        ui::theImageAtlas->KeepPictures(false); // nothing left to paint from: ignored
        for (const Image& image : images) {
            EXPECT_TRUE(draw(image.from, image.size) == image.painted) << image.name;
        }
        ui::DestroyToolkit();
    }
}

} // namespace
