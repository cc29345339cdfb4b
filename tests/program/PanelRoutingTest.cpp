// Which panels the mouse goes to in each screen state, and when it goes on
// to the board, with a panel host that records what it is offered.
#include "display/PanelHost.h"
#include "game/Game.h"
#include "game/Globals.h"
#include "platform/Files.h"
#include "shell/Application.h"
#include "tests/support/FreshGame.h"
#include "tests/support/ScratchFolder.h"

#include "platform/Messages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace {

// One recorded offer: the group offered and whether it was a release. The defaulted comparison
// lets EXPECT_EQ check a whole vector of offers, in call order.
struct Offer {
    int group;
    bool up;
    friend bool operator==(const Offer&, const Offer&) = default;
};

// Records every offer in call order. It claims to take and to have changed only the group equal to
// `taker`, so a test chooses which panel, if any, takes an event.
class RecordingHost : public display::PanelHost {
public:
    void DrawGroup(int, platform::DeviceContext&) override {}
    bool OfferMouse(int group, int, int, bool up) override {
        offers.push_back({group, up});
        return group == taker;
    }
    bool Changed(int group) const override { return group == taker; }

    std::vector<Offer> offers;
    int taker = 0; // the group whose panel takes the events
};

// Which screens are open and whether the game is paused; Enter copies these into the globals the
// routing reads.
struct ScreenState {
    const char* name;
    bool options, hallOfFame, message, paused;
};

class PanelRouting : public testing::Test {
protected:
    // Deals a fresh game into the scratch folder and points the cursor at the board's centre. It
    // sets the flags that gate the handlers and installs the recording host.
    void SetUp() override {
        testsupport::DealFreshGame(folder);
        game::theGame->running = 1;
        // The middle of the board.
        game::cursorX = (game::theGame->areaLeft + game::theGame->areaRight) / 2;
        game::cursorY = (game::theGame->areaTop + game::theGame->areaBottom) / 2;
        game::displayReady = 1;
        game::firstLoadDone = 1;
        display::SetPanelHost(&host);
    }
    void TearDown() override {
        display::SetPanelHost(nullptr);
        game::theGame.reset();
        platform::SetWorkingFolder("");
    }
    // Each step starts from clean evidence: no offers, no sav.tmp, and hoverX at -1, so nothing
    // from the step before can count as a click or hover.
    void Enter(const ScreenState& s) {
        game::optionsShown = s.options;
        game::hallOfFameShown = s.hallOfFame;
        game::messageShown = s.message;
        game::paused = s.paused;
        host.offers.clear();
        std::filesystem::remove(folder.Path() / "sav.tmp");
        game::theGame->hoverX = -1;
    }
    // A click that reaches the board shows up as sav.tmp appearing in the game's folder.
    bool BoardClicked() const { return std::filesystem::exists(folder.Path() / "sav.tmp"); }
    // Enter resets hoverX to -1, which no board-centre cursor equals, so only a move that reached
    // the board passes.
    bool BoardHovered() const { return game::theGame->hoverX == game::cursorX; }
    bool BoardMarked() const {
        const game::Game& g = *game::theGame;
        for (int x = 0; x < g.columns; ++x) {
            for (int y = 0; y < g.rows; ++y) {
                if (g.TileAt(x, y).marked) {
                    return true;
                }
            }
        }
        return false;
    }
    std::intptr_t Position() const { return platform::PackPoint(game::cursorX, game::cursorY); }

    testsupport::ScratchFolder folder;
    RecordingHost host;
};

const ScreenState kStates[] = {
    {"nothing open", false, false, false, false}, {"options", true, false, false, false},
    {"hall of fame", false, true, false, false},  {"message", false, false, true, false},
    {"paused", false, false, false, true},        {"every screen", true, true, true, false},
};

// The expected offers: the button bar first, then options, hall of fame and message in that order.
// Pausing adds none, so "every screen" expects four offers and "paused" expects one.
std::vector<Offer> Groups(const ScreenState& s, bool up) {
    std::vector<Offer> out{{display::kButtonBar, up}};
    if (s.options) {
        out.push_back({display::kOptionsScreen, up});
    }
    if (s.hallOfFame) {
        out.push_back({display::kHallOfFameScreen, up});
    }
    if (s.message) {
        out.push_back({display::kMessageScreen, up});
    }
    return out;
}

TEST_F(PanelRouting, PressesReleasesAndMovesGoToTheBarThenTheOpenScreens) {
    for (const ScreenState& s : kStates) {
        SCOPED_TRACE(s.name);
        // The board should get the press or the hover only when no screen is open and the game is
        // not paused.
        const bool boardFree = !s.options && !s.hallOfFame && !s.message && !s.paused;
        host.taker = 0;

        Enter(s);
        shell::OnLeftButtonDown(Position());
        EXPECT_EQ(host.offers, Groups(s, false));
        EXPECT_EQ(BoardClicked(), boardFree);

        Enter(s);
        shell::OnLeftButtonUp(Position());
        EXPECT_EQ(host.offers, Groups(s, true));
        // A release never clicks the board, even when the board is free.
        EXPECT_FALSE(BoardClicked());

        Enter(s);
        shell::OnCursorMove();
        EXPECT_EQ(host.offers, Groups(s, false));
        EXPECT_EQ(BoardHovered(), boardFree);
    }
}

TEST_F(PanelRouting, APanelThatChangedKeepsTheEventFromTheBoardAndTheScreensAfterIt) {
    const ScreenState none = kStates[0];
    // The button bar takes the press, so the offers stop after it and the board gets nothing.
    host.taker = display::kButtonBar;
    Enter(none);
    shell::OnLeftButtonDown(Position());
    EXPECT_EQ(host.offers, (std::vector<Offer>{{display::kButtonBar, false}}));
    EXPECT_FALSE(BoardClicked());
    // The pointer lit a group, then a button took the move: the glow goes.
    game::Game& g = *game::theGame;
    // Setting every tile to the same kind, fully grown in, makes one group that the hover can
    // mark.
    for (int x = 0; x < g.columns; ++x) {
        for (int y = 0; y < g.rows; ++y) {
            g.TileAt(x, y).appearing = 0; // grown in
            g.TileAt(x, y).kind = 0;      // one large group
        }
    }
    Enter(none);
    host.taker = 0;
    shell::OnCursorMove();
    ASSERT_TRUE(BoardHovered());
    ASSERT_TRUE(BoardMarked());
    // On the second move the bar takes the event: the hover and the marks must be cleared and a
    // redraw requested.
    host.taker = display::kButtonBar;
    Enter(none);
    shell::OnCursorMove();
    EXPECT_FALSE(BoardHovered());
    EXPECT_FALSE(BoardMarked());
    EXPECT_TRUE(game::redrawRequested);

    // The options screen keeps every press from the board, taken or not.
    host.taker = display::kOptionsScreen;
    // All screens are open but options takes the press, so the screens after options in the order
    // are not offered.
    Enter(kStates[5]);
    shell::OnLeftButtonDown(Position());
    EXPECT_EQ(host.offers,
              (std::vector<Offer>{{display::kButtonBar, false}, {display::kOptionsScreen, false}}));
    host.taker = 0;
    game::redrawRequested = 0;
    // With only options open and nothing taking the press, the board still gets nothing, yet a
    // redraw is requested.
    Enter(kStates[1]);
    shell::OnLeftButtonDown(Position());
    EXPECT_TRUE(game::redrawRequested);
    EXPECT_FALSE(BoardClicked());
}

TEST_F(PanelRouting, NothingGoesAnywhereBeforeTheDisplayIsReadyOrAfterQuitting) {
    Enter(kStates[0]);
    // While assetsReady is 0, a press reaches no panel at all.
    game::assetsReady = 0;
    shell::OnLeftButtonDown(Position());
    EXPECT_TRUE(host.offers.empty());
    game::assetsReady = 1;
    // A requested quit stops both release and move; it is reset afterwards because TearDown leaves
    // it set.
    game::quitRequested = 1;
    shell::OnLeftButtonUp(Position());
    shell::OnCursorMove();
    EXPECT_TRUE(host.offers.empty());
    game::quitRequested = 0;
}

} // namespace
