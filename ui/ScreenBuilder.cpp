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

// The options screen is a form: its radio buttons fill in these choices,
// and only the play button puts them into the game and the settings.
// Leaving the screen any other way forgets them; opening it starts the form
// again from the settings in force.
struct OptionsForm {
    int level = 0; // 1 Easy, 2 Medium, 3 Hard; another value: no difficulty chosen
    int mode = kSame;
    int size = -1;       // index into kBoardSizes; -1 keeps the board size in force
    std::string tileset; // empty keeps the theme in force
};
OptionsForm form;
// A radio choice runs where the panel's event ran: mostly the user-interface
// thread, the mouse tracker for a choice made by a move.
std::mutex formLock;

void ChooseDifficulty(int k) {
    std::lock_guard lock(formLock);
    form.level = k + 1;
}

void ChooseMode(int k) {
    std::lock_guard lock(formLock);
    form.mode = k;
}

void ChooseBoardSize(int k) {
    std::lock_guard lock(formLock);
    form.size = k;
}

void ChooseTheme(const char* tileset) {
    std::lock_guard lock(formLock);
    form.tileset = tileset;
}

// The form as the game and the settings stand now.
void FillFormFromGame() {
    OptionsForm now;
    now.level = game::scoringLevel;
    now.mode = CurrentModeTable();
    {
        std::lock_guard lock(game::gameLock);
        for (int k = 0; game::theGame && k < static_cast<int>(kBoardSizes.size()); ++k) {
            if (game::theGame->columns == kBoardSizes[k].columns &&
                game::theGame->rows == kBoardSizes[k].rows) {
                now.size = k;
            }
        }
    }
    std::lock_guard lock(formLock);
    form = now;
}

// Puts the form into the game and the settings; with gameLock and formLock
// held. The number of kinds follows the difficulty and the mode together:
// Endless plays one kind more than the others at the same difficulty.
void ApplyForm(game::Game& g) {
    g.endlessMode = form.mode == kEndless ? 1 : 0;
    g.fallingMode = form.mode == kFalling ? 1 : 0;
    g.relapseMode = form.mode == kRelapse ? 1 : 0;
    if (form.level >= 1 && form.level <= 3) {
        game::scoringLevel = form.level;
        g.colourCount = 2 + form.level + (g.endlessMode ? 1 : 0);
    }
    if (form.size >= 0) {
        g.columns = kBoardSizes[form.size].columns;
        g.rows = kBoardSizes[form.size].rows;
    }
}

void ChooseHallOfFameTable(int k) {
    game::hallOfFameTable = k;
    game::redrawRequested = 1;
}

void Play() {
    std::string tileset;
    {
        std::lock_guard lock(formLock);
        tileset = form.tileset;
    }
    if (!tileset.empty()) {
        SelectTheme(tileset);
    }
    std::lock_guard lock(game::gameLock);
    if (!game::theGame) {
        return;
    }
    // A code that names no board deals nothing: the form stays open.
    if (!PrepareChosenBoard()) {
        return;
    }
    {
        std::lock_guard formHeld(formLock);
        ApplyForm(*game::theGame);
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
    {
        // The ok button of a stuck game's box deals the next board.
        std::lock_guard lock(game::gameLock);
        if (game::theGame) {
            game::theGame->DismissGameOver();
        }
    }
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

// Opening the options screen: the form starts from the settings in force
// and the radio buttons show it, without choosing anything. A setting none
// of a group's buttons stands for (a board size of the settings file, a
// tileset of another name) marks none in that group.
void SyncOptions() {
    FillFormFromGame();
    OptionsForm shown;
    {
        std::lock_guard lock(formLock);
        shown = form;
    }
    const std::string tileset = game::currentTileset.Get();
    int theme = -1;
    for (int k = 0; k < static_cast<int>(assets::kTilesets.size()); ++k) {
        if (strcasecmp(tileset.c_str(), assets::kTilesets[k].file) == 0) {
            theme = k;
        }
    }
    const bool levelKnown = shown.level >= 1 && shown.level <= 3;
    Mark(radios.difficulty, levelKnown ? shown.level - 1 : -1, display::kOptionsScreen);
    Mark(radios.mode, shown.mode, display::kOptionsScreen);
    Mark(radios.boardSize, shown.size, display::kOptionsScreen);
    Mark(radios.theme, theme, display::kOptionsScreen);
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
                                       [file] { ChooseTheme(file); }));
    }
    b.Button(13, "play.png", {790, 600}, Play);
    // The way back to the game in play, as the bar's Options button.
    b.Button(14, "back.png", {610, 600}, LeaveOptions);
    for (int k = 0; k < 3; ++k) {
        radios.board.push_back(
            b.Radio(15, kBoardChoiceCaptions[k], {275, 478 + 31 * k}, [k] { ChooseBoard(k); }));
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
    // Redo shares Undo's row: the two half-width buttons stand side by side.
    b.Button(19, "redo.png", {115, 191}, RedoCommand);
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

void BuildNameEntryScreen(Builder& b) {
    b.Button(0, "ok.png", {display::kNameEntryOkLeft, display::kNameEntryOkTop}, FinishNameEntry);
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
    // The marks show the settings; nothing is chosen, so a board size or
    // colour count of the settings file survives start-up.
    SyncOptions();
    Mark(radios.board, ChosenBoard(), display::kOptionsScreen);
    const std::pair<int, void (*)(Builder&)> others[] = {
        {display::kButtonBar, BuildButtonBar},
        {display::kHallOfFameScreen, BuildHallOfFameScreen},
        {display::kMessageScreen, BuildMessageScreen},
        {display::kNameEntryScreen, BuildNameEntryScreen},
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
                      display::kMessageScreen, display::kNameEntryScreen}) {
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
                      display::kMessageScreen, display::kNameEntryScreen}) {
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
    SyncOptions();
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
