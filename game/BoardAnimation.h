#pragma once
// The per-frame life of the board: highlighted tiles cycle, new tiles grow in,
// moved tiles slide home, fragments of removed tiles fly out and fall away.
#include "game/BoardPainter.h"

namespace game {

// Advances every tile and fragment of theGame by one composed frame and draws
// them (tiles column by column, then fragments, then the preview row of
// Falling and Relapse) through `painter`. The caller holds gameLock.
void AdvanceBoardAnimation(game::BoardPainter& painter);

} // namespace game
