#pragma once
#include <cstdint>

namespace display {

// When the render loop composes a frame.
//
// A frame is composed only when it would differ from the one on the screen.
// Three things ask for one:
// - redrawRequested (game/Globals.h): any code that changes something shown
//   outside the state below raises it (panels and widget states, texts,
//   commands); the frame that shows the change clears it. Mouse events
//   offered to the panels raise it by themselves.
// - What the frame shows is compared with the last composed frame: the
//   board (tiles, positions, frames, the preview row), score, the clock's
//   second, pause, the open screens and their texts, the board geometry.
// - Things that move every frame: tiles cycling (or finishing their loop),
//   growing or sliding, fragments in flight, the points flash, an open
//   message box (it counts its frames), the frame-rate text, an erase
//   request, a frame that was not composed last time (start-up picture,
//   loading box, rebuild).

// Render thread: compose this pass? Takes gameLock briefly.
bool FrameWanted();
// ComposeFrame, under gameLock: before it draws, and after the composed
// frame was presented.
void BeginComposedFrame();
void NoteComposedFrame();
// Something other than a composed frame was drawn or the assets changed:
// the next pass composes.
void ForgetComposedFrame();

// What the window was given last, for the input script's waits. Any thread.
struct ShownFrames {
    std::uint64_t begun = 0;        // composed frames begun so far
    std::uint64_t presented = 0;    // the number of the last one presented
    bool still = false;             // it showed a still state, unchanged when it was done
    std::uint64_t loadingBoxes = 0; // loading boxes presented so far
    bool loadingLast = false;       // the last thing presented was one
};
ShownFrames LastShownFrames();
// Render thread: the loading box was presented.
void NoteLoadingBoxShown();

} // namespace display
