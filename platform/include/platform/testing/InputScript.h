#pragma once
// The input script of the end-to-end tests.
//
// When the environment variable PUZZLE_SCRIPT names a file, the program
// starts a thread once its window shows (StartScriptNamedByEnvironment) that
// reads the file, one command per line, and injects each into the program as
// real input arrives:
//
//   wait MS        pause
//   move X Y       the pointer moves to client pixel (X, Y)
//   click X Y      move, a short pause, left button down, left button up
//   dblclick X Y   move, a short pause, down, up, double click, up
//   key NAME       key down, its character if it has one, key up: Pause,
//                  F1 to F12, Escape, Return (or Enter), Backspace, Tab,
//                  Space, Left, Right, Up, Down, Home, End, PageUp,
//                  PageDown, Insert, Delete, a letter or a digit; held
//                  modifiers go before it: ctrl+s, shift+Tab, alt+Return,
//                  ctrl+shift+z (any case)
//   type TEXT      one Character message per character of TEXT
//   close          the Close message
//   shot FILE      the frame the window shows, written as PNG
//   lose           every surface reports lost
//   resume         the resume-from-suspend power message
//   resize W H     the window's client area takes that size, as when the
//                  player drags the frame of a framed window
//   choose NAME    answers the file chooser with NAME (relative names are in
//                  the folder the chooser starts in) as if the player had
//                  picked it
//   cancel         answers the file chooser with Cancel
//   waitfor WHAT MS  waits until the program has handled every input sent
//                  before, then until WHAT holds and the window shows it,
//                  at most MS milliseconds (then it says so and goes on):
//                  board    start-up done, nothing loading, no screen over
//                           the board and nothing on it moving
//                  options  the options screen, standing still
//                  fame     the hall of fame, standing still
//                  name     the name-entry box, standing still
//                  message  a message box (it always moves)
//                  frame    a frame composed after that input
//                  loading  the loading box
//
// An answer goes to the chooser that is open, or to the next one to open;
// the script waits until a chooser took it (at most 10 s, then it says so
// and drops the answer), so the commands after it see the chooser closed.
//
// Empty lines and lines starting with "#" are skipped. A malformed line
// prints "script: <line>: <why>" on standard error and is skipped too.
#include "platform/Window.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// What `waitfor` waits for.
enum class ScriptCondition { Board, Frame, Options, HallOfFame, Message, NameEntry, Loading };

// The program's answer to `waitfor`. The script's thread calls Begin once a
// wait starts (the program has handled every input sent before it by then),
// then Holds until it answers true or the time is up. Holds is true only
// when a frame shown since Begin shows the condition.
class ScriptConditions {
public:
    virtual ~ScriptConditions() = default;
    virtual void Begin() = 0;
    virtual bool Holds(ScriptCondition condition) = 0;
};

struct ScriptCommand {
    enum class Kind {
        Wait,
        Move,
        Click,
        DoubleClick,
        Key,
        Type,
        Close,
        Shot,
        Lose,
        Resume,
        Resize,
        Choose,
        Cancel,
        WaitFor
    };
    Kind kind = Kind::Wait;
    int x = 0;                                          // Move, Click, DoubleClick; Resize: width
    int y = 0;                                          // Move, Click, DoubleClick; Resize: height
    std::uint32_t milliseconds = 0;                     // Wait, WaitFor
    ScriptCondition condition = ScriptCondition::Board; // WaitFor
    std::uint32_t virtualKey = 0;                       // Key
    std::intptr_t keyModifiers = 0; // Key: KeyFlags::ControlDown, ShiftDown, AltDown
    std::string text;               // Type: the characters; Shot, Choose: the file
};

// The script's answer to a file chooser.
struct ChooserAnswer {
    bool chosen = false; // false: Cancel
    std::string name;    // as the script wrote it
};

// nullopt for a blank or comment line (why stays empty) and for a malformed
// one (why says what is wrong).
std::optional<ScriptCommand> ParseScriptLine(std::string_view line, std::string& why);

// Runs the script file on a thread of its own, injecting into `window`;
// `conditions` (may be null: every `waitfor` then fails at once) answers
// its waits and must outlive the script.
// False when a script already runs or the file cannot be opened.
bool StartInputScript(WindowHandle window, const std::string& path,
                      ScriptConditions* conditions = nullptr);
// Starts the script PUZZLE_SCRIPT names, if it names one; says on standard
// error when the file cannot be opened.
void StartScriptNamedByEnvironment(WindowHandle window, ScriptConditions* conditions = nullptr);
// Stops the script (at the latest after its current command) and waits.
void StopInputScript();
// True until the script thread has run its last line (or was stopped).
bool InputScriptRunning();
// The file chooser's side: takes the script's waiting answer, if any.
// Any thread.
bool TakeChooserAnswer(ChooserAnswer& answer);

} // namespace platform
