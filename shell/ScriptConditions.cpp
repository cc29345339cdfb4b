// The game's answers to the input script's `waitfor`: what the game state
// says, confirmed by a frame the render thread presented after the wait
// began, so a capture that follows shows what was waited for.
#include "shell/Application.h"

#include "display/FrameRequest.h"
#include "game/Globals.h"
#include "shell/WindowMode.h"

#include "platform/testing/InputScript.h"

#include <cstdint>
#include <optional>

namespace shell {

namespace {

using platform::ScriptCondition;

// Start-up is done and nothing is being loaded, scaled or restored.
bool Loaded() {
    return game::displayReady && !game::firstFrame && game::firstLoadDone && game::assetsReady &&
           !game::rebuilding && !game::resizeRequested && !game::surfaceLostPending &&
           !game::reloadAll && !game::reloadTiles && !game::reloadBackground &&
           !game::quitRequested && !ScreenSizePending();
}

bool StateShows(ScriptCondition condition) {
    switch (condition) {
    case ScriptCondition::Board:
        return !game::optionsShown && !game::hallOfFameShown && !game::messageShown &&
               !game::nameEntryPending && !game::fileDialogActive;
    case ScriptCondition::Frame:
        return true;
    case ScriptCondition::Options:
        return game::optionsShown != 0;
    case ScriptCondition::HallOfFame:
        return game::hallOfFameShown != 0;
    case ScriptCondition::Message:
        return game::messageShown != 0;
    case ScriptCondition::NameEntry:
        return game::nameEntryPending != 0;
    case ScriptCondition::Loading:
        break;
    }
    return false;
}

class GameConditions final : public platform::ScriptConditions {
public:
    void Begin() override {
        firstFrame.reset();
        firstLoadingBox.reset();
    }

    bool Holds(ScriptCondition condition) override {
        const display::ShownFrames shown = display::LastShownFrames();
        if (condition == ScriptCondition::Loading) {
            if (!game::firstLoadDone) {
                return false;
            }
            if (!firstLoadingBox) {
                firstLoadingBox = shown.loadingBoxes + 1;
                return false;
            }
            return shown.loadingLast && shown.loadingBoxes >= *firstLoadingBox;
        }
        if (!Loaded() || !StateShows(condition)) {
            firstFrame.reset();
            return false;
        }
        if (!firstFrame) {
            // Only a frame begun from now on is sure to show this state: ask
            // for one, as an exposed window would.
            firstFrame = shown.begun + 1;
            game::redrawRequested = 1;
            return false;
        }
        // A message box counts its frames, so it is never still; whatever
        // else is waited for is captured next, so it must stand still.
        const bool moves =
            condition == ScriptCondition::Frame || condition == ScriptCondition::Message;
        return shown.presented >= *firstFrame && (moves || shown.still);
    }

private:
    // Script thread only.
    std::optional<std::uint64_t> firstFrame;
    std::optional<std::uint64_t> firstLoadingBox;
};

GameConditions theConditions;

} // namespace

platform::ScriptConditions& GameScriptConditions() {
    return theConditions;
}

} // namespace shell
