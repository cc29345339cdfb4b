#pragma once

namespace display {

// The solver's lines in the status panel: under the score, the par of the
// game that ended (until the next board's first removal) or the total the
// best-move hint leads to while it shows; under the tile count, whether the
// ended game's board could have been cleared, where that is proved.
void DrawSolverTexts();

} // namespace display
