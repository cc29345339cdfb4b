#include "ui/ScreenBuilder.h"

#include "assets/Alert.h"
#include "assets/ThemeFiles.h"
#include "game/Game.h"
#include "game/Globals.h"
#include "platform/Files.h"
#include "ui/BoardChoice.h"
#include "ui/Commands.h"
#include "ui/Panel.h"
#include "ui/Toolkit.h"
#include "ui/WidgetKinds.h"

#include "platform/DeviceContext.h"
#include "platform/Window.h"

#include <array>
#include <functional>
#include <mutex>
#include <strings.h>
#include <vector>

namespace ui {
namespace {

using platform::Point;

constexpr const char* kGraphicsFolder = "graphics";
constexpr const char* kRadioImage = "radio.png";

struct BoardSize {
    const char* caption;
    int columns;
    int rows;
};
constexpr std::array<BoardSize, 5> kBoardSizes = {{
    {"16 x 15", 16, 15},
    {"18 x 16", 18, 16},
    {"20 x 18", 20, 18},
    {"24 x 21", 24, 21},
    {"30 x 27", 30, 27},
}};
constexpr std::array<const char*, 3> kDifficulties = {"Easy", "Medium", "Hard"};
constexpr std::array<const char*, 4> kModes = {"Same", "Endless", "Falling", "Relapse"};

enum Mode : int { kSame = 0, kEndless = 1, kFalling = 2, kRelapse = 3 };

// The radio groups, remembered while building so the screens can show the
// settings.
struct RadioGroups {
    std::vector<int> difficulty;
    std::vector<int> mode;
    std::vector<int> boardSize;
    std::vector<int> theme;
    std::vector<int> hallOfFame;
    std::vector<int> board;
};
RadioGroups radios;

// Adds the widgets of one panel, all with the same first state.
class Builder {
public:
    Builder(Panel& panel, platform::DeviceContext& reference)
        : panel(panel), reference(reference), folder(platform::InWorkingFolder(kGraphicsFolder)) {
        initial.active = 1;
    }

    Widget* Add(int kind, int tag, const char* image, Point at, const char* text = "") {
        return panel.AddWidget(kind, tag, panel.group, reference, at, image, text, initial, true, 0,
                               platform::Rgb(255, 255, 255), folder);
    }
    void Picture(int tag, const char* image, Point at) { Add(kStaticImage, tag, image, at); }
    Widget* Button(int tag, const char* image, Point at, std::function<void()> action) {
        Widget* w = Add(kPushButton, tag, image, at);
        if (w) {
            w->action = std::move(action);
        }
        return w;
    }
    // Answers the serial, 0 when no widget was made.
    int Radio(int tag, const char* caption, Point at, std::function<void()> choice) {
        Widget* w = Add(kRadioButton, tag, kRadioImage, at, caption);
        if (!w) {
            return 0;
        }
        w->isToggle = true;
        // Unselected until a choice selects it: a group whose setting matches
        // none of its buttons shows none selected.
        w->toggleOn = false;
        w->action = std::move(choice);
        return w->serial;
    }

private:
    Panel& panel;
    platform::DeviceContext& reference;
    std::string folder;
    WidgetState initial;
};

void ChooseDifficulty(int k) {
    std::lock_guard lock(game::gameLock);
    game::scoringLevel = k + 1;
    if (game::theGame) {
        game::theGame->colourCount = 3 + k + (game::theGame->endlessMode ? 1 : 0);
    }
}

void ChooseMode(int k) {
    std::lock_guard lock(game::gameLock);
    if (game::theGame) {
        game::theGame->endlessMode = k == kEndless ? 1 : 0;
        game::theGame->fallingMode = k == kFalling ? 1 : 0;
        game::theGame->relapseMode = k == kRelapse ? 1 : 0;
    }
}

void ChooseBoardSize(int k) {
    std::lock_guard lock(game::gameLock);
    if (game::theGame) {
        game::theGame->columns = kBoardSizes[k].columns;
        game::theGame->rows = kBoardSizes[k].rows;
    }
}

void ChooseHallOfFameTable(int k) {
    game::hallOfFameTable = k;
    game::redrawRequested = 1;
}

void Play() {
    std::lock_guard lock(game::gameLock);
    if (!game::theGame) {
        return;
    }
    if (!PrepareChosenBoard()) {
        return;
    }
    game::theGame->ClearBoard();
    game::theGame->running = 0;
    game::optionsShown = 0;
    game::resizeRequested = 1;
    game::reloadTiles = 1;
    game::theGame->NewGame();
}

void CloseHallOfFame() {
    game::hallOfFameShown = 0;
    game::redrawRequested = 1;
}

void CloseMessage() {
    game::messageShown = 0;
    game::redrawRequested = 1;
    ResumeFromPause();
}

void Select(const std::vector<int>& group, int k, int panelGroup) {
    Panel* panel = FindPanel(panelGroup);
    if (panel && k >= 0 && k < static_cast<int>(group.size())) {
        SelectRadio(group[k], *panel);
    }
}

// Marks member k of the group and clears the others, without making the
// choice; k -1 marks none.
void Mark(const std::vector<int>& group, int k, int panelGroup) {
    Panel* panel = FindPanel(panelGroup);
    if (!panel) {
        return;
    }
    std::lock_guard lock(WidgetLock());
    for (int i = 0; i < static_cast<int>(group.size()); ++i) {
        SetRadioChecked(group[i], i == k, *panel);
    }
}

// The options radios of the settings in effect: selected as the mouse would
// (each choice made again, an unknown board size choosing "16 x 15"), or only
// marked.
void SyncOptions(bool apply) {
    const auto show = [apply](const std::vector<int>& group, int k) {
        if (apply) {
            Select(group, k, display::kOptionsScreen);
        } else {
            Mark(group, k, display::kOptionsScreen);
        }
    };
    const int level = game::scoringLevel;
    if (level >= 1 && level <= 3) {
        show(radios.difficulty, level - 1);
    }
    const std::string tileset = game::currentTileset.Get();
    int theme = -1;
    for (int k = 0; k < static_cast<int>(assets::kTilesets.size()); ++k) {
        if (strcasecmp(tileset.c_str(), assets::kTilesets[k].file) == 0) {
            theme = k;
        }
    }
    if (theme >= 0 || !apply) {
        show(radios.theme, theme);
    }
    show(radios.mode, CurrentModeTable());
    int size = -1;
    {
        std::lock_guard lock(game::gameLock);
        for (int k = 0; game::theGame && k < static_cast<int>(kBoardSizes.size()); ++k) {
            if (game::theGame->columns == kBoardSizes[k].columns &&
                game::theGame->rows == kBoardSizes[k].rows) {
                size = k;
            }
        }
    }
    if (size < 0 && apply) {
        size = 0;
    }
    show(radios.boardSize, size);
}

void BuildOptionsScreen(Builder& b) {
    b.Picture(0, "optionstitle.png", {520, 80});
    b.Picture(1, "frame.png", {250, 180});
    b.Picture(2, "difficultytitle.png", {280, 160});
    for (int k = 0; k < 3; ++k) {
        radios.difficulty.push_back(
            b.Radio(3, kDifficulties[k], {275, 205 + 31 * k}, [k] { ChooseDifficulty(k); }));
    }
    b.Picture(4, "frame.png", {430, 180});
    b.Picture(5, "gametitle.png", {460, 160});
    for (int k = 0; k < 4; ++k) {
        radios.mode.push_back(b.Radio(6, kModes[k], {455, 205 + 31 * k}, [k] { ChooseMode(k); }));
    }
    b.Picture(7, "frame.png", {610, 180});
    b.Picture(8, "boardsizetitle.png", {640, 160});
    for (int k = 0; k < 5; ++k) {
        radios.boardSize.push_back(
            b.Radio(9, kBoardSizes[k].caption, {635, 205 + 31 * k}, [k] { ChooseBoardSize(k); }));
    }
    b.Picture(10, "frame.png", {790, 180});
    b.Picture(11, "themetitle.png", {820, 160});
    for (int k = 0; k < static_cast<int>(assets::kTilesets.size()); ++k) {
        const char* file = assets::kTilesets[k].file;
        radios.theme.push_back(b.Radio(12, assets::kTilesets[k].caption, {815, 205 + 31 * k},
                                       [file] { SelectTheme(file); }));
    }
    b.Button(13, "play.png", {790, 600}, Play);
    for (int k = 0; k < 3; ++k) {
        radios.board.push_back(
            b.Radio(14, kBoardChoiceCaptions[k], {275, 478 + 31 * k}, [k] { ChooseBoard(k); }));
    }
}

void BuildButtonBar(Builder& b) {
    b.Picture(0, "title.png", {10, 0});
    struct BarButton {
        const char* image;
        void (*command)();
    };
    const BarButton column[] = {
        {"load.png", LoadGameCommand},
        {"save.png", SaveGameCommand},
        {"halloffame.png", ShowHallOfFameCommand},
        {"restart.png", RestartCommand},
        {"undo.png", UndoCommand},
        {"hint.png", HintCommand},
        {"pause.png", PauseCommand},
        {"music.png", MusicCommand},
        {"sound.png", SoundCommand},
        {"animation.png", AnimationCommand},
        {"options.png", OptionsCommand},
        {"help.png", HelpCommand},
        {"exit.png", CloseProgramCommand},
    };
    // Buttons 1 to 13 stand in a column 34 design pixels apart.
    int tag = 1;
    for (const BarButton& button : column) {
        Widget* w = b.Button(tag, button.image, {35, 55 + 34 * (tag - 1)}, button.command);
        // Music, sound and animation are on/off buttons showing the setting.
        if (w && tag >= 8 && tag <= 10) {
            w->isToggle = true;
            w->toggleOn = (tag == 8   ? game::musicEnabled
                           : tag == 9 ? game::soundEnabled
                                      : game::particlesEnabled) != 0;
        }
        ++tag;
    }
    b.Picture(14, "score.png", {30, 566});
    b.Picture(15, "clock.png", {30, 626});
    b.Picture(16, "objects.png", {30, 686});
    b.Button(17, "minimize.png", {964, 0}, MinimizeCommand);
    b.Button(18, "close.png", {994, 0}, CloseProgramCommand);
}

void BuildHallOfFameScreen(Builder& b) {
    b.Picture(0, "halloffametitle.png", {500, 150});
    const int top = display::kHallOfFameRadioTop;
    const Point places[4] = {{300, top}, {450, top}, {300, top + 50}, {450, top + 50}};
    for (int k = 0; k < 4; ++k) {
        radios.hallOfFame.push_back(
            b.Radio(1, kModes[k], places[k], [k] { ChooseHallOfFameTable(k); }));
    }
    b.Button(2, "ok.png", {750, 580}, CloseHallOfFame);
}

void BuildMessageScreen(Builder& b) {
    b.Picture(0, "message.png", {320, 315});
    b.Button(1, "ok.png", {770, 390}, CloseMessage);
}

// Makes the panel of the group; nullptr when it cannot.
Panel* NewPanel(int group) {
    if (!CreatePanel(group)) {
        return nullptr;
    }
    Panel* panel = FindPanel(group);
    if (panel) {
        panel->ownerWindow = platform::GetMainWindow();
    }
    return panel;
}

} // namespace

bool BuildScreens() {
    radios = RadioGroups{};
    Panel* options = NewPanel(display::kOptionsScreen);
    if (!options) {
        return false;
    }
    const std::unique_ptr<platform::DeviceContext> reference = platform::CreateScreenDC();
    if (!reference) {
        assets::ShowAlert(nullptr, "Cannot get HDC", "");
        return false;
    }
    {
        Builder b(*options, *reference);
        BuildOptionsScreen(b);
    }
    // The marks show the settings; the choices are not made again here, so
    // a board size or colour count of the settings file survives start-up.
    SyncOptions(false);
    Mark(radios.board, ChosenBoard(), display::kOptionsScreen);
    const std::pair<int, void (*)(Builder&)> others[] = {
        {display::kButtonBar, BuildButtonBar},
        {display::kHallOfFameScreen, BuildHallOfFameScreen},
        {display::kMessageScreen, BuildMessageScreen},
    };
    for (const auto& [group, build] : others) {
        Panel* panel = NewPanel(group);
        if (!panel) {
            return false;
        }
        Builder b(*panel, *reference);
        build(b);
    }
    if (theImageAtlas) {
        theImageAtlas->BuildMask();
        theImageAtlas->Scale(game::screenWidth, game::screenHeight);
    }
    for (int group : {display::kOptionsScreen, display::kButtonBar, display::kHallOfFameScreen,
                      display::kMessageScreen}) {
        if (Panel* panel = FindPanel(group)) {
            panel->Scale(game::screenWidth, game::screenHeight);
        }
    }
    return true;
}

bool KeepOnlyWidgetImages() {
    if (!theImageAtlas) {
        return false;
    }
    std::vector<Panel*> panels;
    for (int group : {display::kOptionsScreen, display::kButtonBar, display::kHallOfFameScreen,
                      display::kMessageScreen}) {
        for (Panel* panel : PanelsOfGroup(group)) {
            panels.push_back(panel);
        }
    }
    std::vector<std::pair<platform::Point, platform::Size>> areas;
    {
        std::lock_guard lock(WidgetLock());
        for (const Panel* panel : panels) {
            for (const Widget* w : panel->Widgets()) {
                for (int i = 0; i < w->imageCount; ++i) {
                    areas.emplace_back(w->atlasPositions[i], w->imageSizes[i]);
                }
            }
        }
    }
    return theImageAtlas->KeepOnlyAreas(areas);
}

void SyncOptionsRadios() {
    SyncOptions(true);
}

void SyncHallOfFameRadio() {
    Select(radios.hallOfFame, CurrentModeTable(), display::kHallOfFameScreen);
}

void MarkHallOfFameTable() {
    Panel* panel = FindPanel(display::kHallOfFameScreen);
    if (!panel) {
        return;
    }
    const int table = game::hallOfFameTable;
    std::lock_guard lock(WidgetLock());
    for (int k = 0; k < static_cast<int>(radios.hallOfFame.size()); ++k) {
        const Widget* w = panel->FindSerial(radios.hallOfFame[k]);
        if (w && w->toggleOn != (k == table)) {
            SetRadioChecked(w->serial, k == table, *panel);
        }
    }
}

void SelectBoardChoice(int choice) {
    ChooseBoard(choice);
    Mark(radios.board, ChosenBoard(), display::kOptionsScreen);
}

void SelectTheme(const std::string& tileset) {
    assets::PairTilesetWithBackground(tileset);
}

} // namespace ui
