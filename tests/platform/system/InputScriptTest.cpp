/*
 * Checks the input script player. ParseScriptLine turns one line into a ScriptCommand or a reason,
 * and StartInputScript plays a script file against a window. Pointer, key, text, power, close,
 * chooser, screenshot and surface-loss commands then arrive as window messages in script order.
 * The fixture writes the script to a per-process file, and RunScript pumps the message loop until
 * InputScriptRunning turns false, then a little longer; TearDown stops any script and removes its
 * file and environment variable. A waitfor line consults an optional ScriptConditions object,
 * whose calls come from the script thread.
 */
#include "WindowFixture.h"

#include "platform/VideoDevice.h"
#include "platform/testing/InputScript.h"
#include "tests/support/Deadline.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <memory>

namespace platform::test {
namespace {

// Every line here must parse; the number is checked against milliseconds or virtualKey depending
// on whether the command is timed.
TEST(InputScriptParse, CommandsAndTheirArguments) {
    using Kind = ScriptCommand::Kind;
    struct Case {
        const char* line;
        Kind kind;
        int x;
        int y;
        std::uint32_t number; // milliseconds or virtual key
        const char* text;
    };
    const Case cases[] = {
        {"wait 250", Kind::Wait, 0, 0, 250, ""},
        {"  move 10 -3  ", Kind::Move, 10, -3, 0, ""},
        {"click 512 384", Kind::Click, 512, 384, 0, ""},
        {"dblclick 0 0", Kind::DoubleClick, 0, 0, 0, ""},
        {"key F9", Kind::Key, 0, 0, VirtualKey::F9, ""},
        {"key escape", Kind::Key, 0, 0, VirtualKey::Escape, ""},
        {"key Backspace", Kind::Key, 0, 0, VirtualKey::Back, ""},
        {"key Pause", Kind::Key, 0, 0, VirtualKey::Pause, ""},
        {"type Ann Lee", Kind::Type, 0, 0, 0, "Ann Lee"},
        {"shot frames/after click.png\r", Kind::Shot, 0, 0, 0, "frames/after click.png"},
        {"close", Kind::Close, 0, 0, 0, ""},
        {"lose", Kind::Lose, 0, 0, 0, ""},
        {"resume", Kind::Resume, 0, 0, 0, ""},
        {"resize 800 600", Kind::Resize, 800, 600, 0, ""},
        {"choose my game.sav", Kind::Choose, 0, 0, 0, "my game.sav"},
        {"cancel", Kind::Cancel, 0, 0, 0, ""},
        {"waitfor board 60000", Kind::WaitFor, 0, 0, 60000, ""},
        {"waitfor fame 0", Kind::WaitFor, 0, 0, 0, ""},
    };
    for (const Case& c : cases) {
        std::string why;
        auto command = ParseScriptLine(c.line, why);
        ASSERT_TRUE(command) << c.line << ": " << why;
        EXPECT_EQ(command->kind, c.kind) << c.line;
        EXPECT_EQ(command->x, c.x) << c.line;
        EXPECT_EQ(command->y, c.y) << c.line;
        const bool timed = c.kind == Kind::Wait || c.kind == Kind::WaitFor;
        // Timed commands carry their number in milliseconds, all others in virtualKey; fields a
        // command does not use are expected to stay zero.
        EXPECT_EQ(timed ? command->milliseconds : command->virtualKey, c.number) << c.line;
        EXPECT_EQ(command->text, c.text) << c.line;
    }
    std::string why;
    // The condition word maps to a ScriptCondition, so fame gives HallOfFame and loading gives
    // Loading.
    EXPECT_EQ(ParseScriptLine("waitfor fame 0", why)->condition, ScriptCondition::HallOfFame);
    EXPECT_EQ(ParseScriptLine("waitfor loading 9", why)->condition, ScriptCondition::Loading);
}

// Letters come out as their uppercase character and digits as themselves. Modifiers joined with +
// accumulate into keyModifiers in any case, with control as another name for ctrl and Enter for
// Return.
TEST(InputScriptParse, KeysWithTheModifiersHeld) {
    struct Case {
        const char* line;
        std::uint32_t key;
        std::intptr_t modifiers;
    };
    const Case cases[] = {
        {"key Left", VirtualKey::Left, 0},
        {"key down", VirtualKey::Down, 0},
        {"key Space", VirtualKey::Space, 0},
        {"key h", 'H', 0},
        {"key 7", '7', 0},
        {"key 0", '0', 0},
        {"key ctrl+s", 'S', KeyFlags::ControlDown},
        {"key Ctrl+Shift+Z", 'Z', KeyFlags::ControlDown | KeyFlags::ShiftDown},
        {"key control+y", 'Y', KeyFlags::ControlDown},
        {"key shift+Tab", VirtualKey::Tab, KeyFlags::ShiftDown},
        {"key alt+Return", VirtualKey::Return, KeyFlags::AltDown},
        {"key alt+Enter", VirtualKey::Return, KeyFlags::AltDown},
        {"key F10", VirtualKey::F1 + 9, 0},
    };
    for (const Case& c : cases) {
        std::string why;
        auto command = ParseScriptLine(c.line, why);
        ASSERT_TRUE(command) << c.line << ": " << why;
        EXPECT_EQ(command->kind, ScriptCommand::Kind::Key) << c.line;
        EXPECT_EQ(command->virtualKey, c.key) << c.line;
        EXPECT_EQ(command->keyModifiers, c.modifiers) << c.line;
    }
}

// Every malformed line must fail with a non-empty reason. Command names are case-sensitive, so
// "Click" fails although key names are not, and a modifier needs a key right after its + with no
// spaces.
TEST(InputScriptParse, MalformedLinesSayWhy) {
    for (const char* line : {"jump 1 2",
                             "wait",
                             "wait -5",
                             "wait 5ms",
                             "wait 999999999",
                             "move 10",
                             "click 1 2 3",
                             "click a b",
                             "dblclick 40000 1",
                             "key",
                             "key QQ",
                             "key ctrl+",
                             "key +z",
                             "key super+z",
                             "key ctrl z",
                             "key hyper+a",
                             "key ctrl+F13",
                             "key ctrl + s",
                             "key F13",
                             "type",
                             "shot",
                             "close now",
                             "lose 1",
                             "Click 1 2",
                             "choose",
                             "cancel it",
                             "waitfor",
                             "waitfor board",
                             "waitfor 10 board",
                             "waitfor boards 10",
                             "waitfor board -1",
                             "waitfor board 10 20",
                             "resize 800",
                             "resize 0 600",
                             "resize 800 600 1"}) {
        std::string why;
        EXPECT_FALSE(ParseScriptLine(line, why)) << line;
        EXPECT_FALSE(why.empty()) << line;
    }
    // Blank lines, comments and a lone carriage return also yield no command but leave why empty,
    // which is how a caller tells a skip from an error.
    for (const char* line : {"", "   ", "# a comment", "\r"}) {
        std::string why;
        EXPECT_FALSE(ParseScriptLine(line, why));
        EXPECT_TRUE(why.empty()) << "skipped quietly: '" << line << "'";
    }
}

class InputScriptTest : public WindowFixture {
protected:
    void WriteScript(const std::string& text) {
        std::ofstream out(path.c_str());
        out << text;
    }
    // Runs the loop until the script has ended and its input has arrived.
    void RunScript() {
        // The test fails if the script has not finished within 5000 ms.
        ASSERT_TRUE(RunUntil([] { return !InputScriptRunning(); }, 5000));
        // The script thread can end before its last posted input is dispatched, so the loop runs
        // 100 ms more.
        RunFor(100);
    }
    void TearDown() override {
        StopInputScript();
        std::remove(path.c_str());
        unsetenv("PUZZLE_SCRIPT");
        WindowFixture::TearDown();
    }
    // Test processes run side by side in one folder: each has its own files.
    const std::string path = "test-script-" + std::to_string(getpid()) + ".txt";
};

TEST_F(InputScriptTest, PointerCommandsArriveAsRealInputAtClientPositions) {
    WriteScript("move 10 20\n"
                "click 1 2\n"
                "dblclick 30 40\n");
    // No conditions object is passed; a second start while the first script runs is refused.
    ASSERT_TRUE(StartInputScript(window, path));
    EXPECT_FALSE(StartInputScript(window, path)) << "one script at a time";
    RunScript();

    Point cursor;
    ASSERT_TRUE(GetCursorPos(cursor));
    // The pointer ends at the last position, dblclick 30 40, in screen coordinates: the client
    // point plus the window origin.
    EXPECT_EQ(cursor.x, kOriginX + 30) << "the pointer followed the script";
    EXPECT_EQ(cursor.y, kOriginY + 40);

    // The test window's class has no double-click style: every press is a
    // press.
    auto buttons = Only(
        {MessageId::LeftButtonDown, MessageId::LeftButtonUp, MessageId::LeftButtonDoubleClick});
    const MessageId expected[] = {MessageId::LeftButtonDown, MessageId::LeftButtonUp,
                                  MessageId::LeftButtonDown, MessageId::LeftButtonUp,
                                  MessageId::LeftButtonDown, MessageId::LeftButtonUp};
    ASSERT_EQ(buttons.size(), std::size(expected));
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_EQ(buttons[i].id, expected[i]) << i;
        // The move gives no button messages, so the first pair comes from click 1 2 and the other
        // four from dblclick 30 40, each with its client position packed in lParam.
        EXPECT_EQ(PointX(buttons[i].lParam), i < 2 ? 1 : 30) << i;
        EXPECT_EQ(PointY(buttons[i].lParam), i < 2 ? 2 : 40) << i;
    }
    // wParam holds the buttons down at that moment, so the left flag is set on the press and clear
    // on the release.
    EXPECT_TRUE(buttons[0].wParam & ButtonFlags::Left) << "the button is down during its press";
    EXPECT_FALSE(buttons[1].wParam & ButtonFlags::Left);
}

// Two quick presses close together are a double click to a window that
// asks for double clicks, and two presses to any other; a press far away
// starts a new series.
TEST_F(InputScriptTest, QuickPressesAreADoubleClickOnlyWhereTheClassAsksForIt) {
    using enum MessageId;
    struct Case {
        bool doubleClicks;
        std::vector<MessageId> expected;
    } cases[] = {
        {false,
         {LeftButtonDown, LeftButtonUp, LeftButtonDown, LeftButtonUp, LeftButtonDown,
          LeftButtonUp}},
        {true,
         {LeftButtonDown, LeftButtonUp, LeftButtonDoubleClick, LeftButtonUp, LeftButtonDown,
          LeftButtonUp}},
    };
    // The second click is 20 pixels from the first and 100 ms later, close enough for a double
    // click; the third is far off and starts again.
    WriteScript("click 100 100\n"
                "wait 100\n"
                "click 120 100\n"
                "wait 100\n"
                "click 300 200\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.doubleClicks ? "double-click style" : "plain class");
        // The class is registered for each case with or without the double-click style, then
        // unregistered at the end so the same name can be registered again.
        ASSERT_TRUE(
            RegisterWindowClass(WindowClass{"StyleClass", RecordingProcedure, c.doubleClicks}));
        WindowHandle styled = CreateMainWindow("StyleClass", "Styled", 0, 0, kWidth, kHeight);
        ASSERT_NE(styled, nullptr);
        // Clears earlier records so only this case's buttons are counted.
        theSeen.clear();
        ASSERT_TRUE(StartInputScript(styled, path));
        RunScript();
        auto buttons = Only({LeftButtonDown, LeftButtonUp, LeftButtonDoubleClick});
        ASSERT_EQ(buttons.size(), c.expected.size());
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            EXPECT_EQ(buttons[i].id, c.expected[i]) << i;
        }
        DestroyWindow(styled);
        UnregisterWindowClass("StyleClass");
    }
}

// Return yields KeyDown, Character 13 and KeyUp, and Backspace does the same with character 8.
// Type sends Character messages alone, resume arrives as a power broadcast, and close as Close
// then Destroy, after which the window is gone.
TEST_F(InputScriptTest, KeysTextPowerAndCloseArriveInOrder) {
    WriteScript("key F9\n"
                "key Return\n"
                "type Ab?\n"
                "key Backspace\n"
                "resume\n"
                "close\n");
    ASSERT_TRUE(StartInputScript(window, path));
    RunScript();

    // Only these kinds are compared; any other message the window gets is left out.
    auto seen = Only({MessageId::KeyDown, MessageId::KeyUp, MessageId::Character,
                      MessageId::PowerBroadcast, MessageId::Close, MessageId::Destroy});
    struct Expect {
        MessageId id;
        std::uintptr_t wParam;
    };
    const Expect expected[] = {
        {MessageId::KeyDown, VirtualKey::F9},
        {MessageId::KeyUp, VirtualKey::F9},
        {MessageId::KeyDown, VirtualKey::Return},
        {MessageId::Character, 13},
        {MessageId::KeyUp, VirtualKey::Return},
        {MessageId::Character, 'A'},
        {MessageId::Character, 'b'},
        {MessageId::Character, '?'},
        {MessageId::KeyDown, VirtualKey::Back},
        {MessageId::Character, 8},
        {MessageId::KeyUp, VirtualKey::Back},
        {MessageId::PowerBroadcast, PowerEvent::ResumeSuspend},
        {MessageId::Close, 0},
        {MessageId::Destroy, 0},
    };
    ASSERT_EQ(seen.size(), std::size(expected));
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].id, expected[i].id) << i;
        EXPECT_EQ(seen[i].wParam, expected[i].wParam) << i;
    }
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(InputScriptTest, HeldModifiersTravelWithTheKey) {
    WriteScript("key ctrl+shift+z\n"
                "key Left\n"
                "key alt+Return\n");
    ASSERT_TRUE(StartInputScript(window, path));
    RunScript();

    // Modifiers travel in each KeyDown's lParam; kHeld masks off the other lParam bits before
    // comparing.
    const auto downs = Only({MessageId::KeyDown});
    ASSERT_EQ(downs.size(), 3u);
    constexpr std::intptr_t kHeld = KeyFlags::ControlDown | KeyFlags::ShiftDown | KeyFlags::AltDown;
    // The letter of "ctrl+shift+z" is delivered as uppercase 'Z'.
    EXPECT_EQ(downs[0].wParam, std::uintptr_t{'Z'});
    EXPECT_EQ(downs[0].lParam & kHeld, KeyFlags::ControlDown | KeyFlags::ShiftDown);
    EXPECT_EQ(downs[1].wParam, VirtualKey::Left);
    EXPECT_EQ(downs[1].lParam & kHeld, 0);
    EXPECT_EQ(downs[2].wParam, VirtualKey::Return);
    EXPECT_EQ(downs[2].lParam & kHeld, KeyFlags::AltDown);
}

// choose and cancel queue answers for a file chooser. The script stops at each answer until
// TakeChooserAnswer removes it, so F12 comes only after both.
TEST_F(InputScriptTest, ChooserAnswersWaitForAChooserAndComeInOrder) {
    WriteScript("choose first.sav\n"
                "cancel\n"
                "key F12\n");
    ASSERT_TRUE(StartInputScript(window, path));
    // The script holds at its first answer until a chooser takes it.
    RunFor(300);
    EXPECT_TRUE(Only({MessageId::KeyDown}).empty()) << "the key waits behind the answers";
    std::vector<ChooserAnswer> answers;
    // Stands in for the chooser: each pass takes at most one answer, in script order, until the
    // script ends.
    ASSERT_TRUE(RunUntil([&] {
        ChooserAnswer answer;
        if (TakeChooserAnswer(answer)) {
            answers.push_back(answer);
        }
        return !InputScriptRunning();
    }));
    RunFor(100);
    ASSERT_EQ(answers.size(), 2u);
    // choose gives a chosen answer with its name; cancel gives one that is not chosen.
    EXPECT_TRUE(answers[0].chosen);
    EXPECT_EQ(answers[0].name, "first.sav");
    EXPECT_FALSE(answers[1].chosen);
    EXPECT_EQ(Only({MessageId::KeyDown}).size(), 1u);
    ChooserAnswer none;
    EXPECT_FALSE(TakeChooserAnswer(none)) << "an answer is taken once";
}

// Answers every condition after a few looks; counts what it was asked.
class CountingConditions : public ScriptConditions {
public:
    // Called once per wait before its looks; resetting the count makes every wait take three
    // looks.
    void Begin() override {
        ++begun;
        looks = 0;
    }
    // Records the condition asked, then holds from the third look on while holds is true; when
    // holds is false, && stops before the count moves.
    bool Holds(ScriptCondition condition) override {
        asked = condition;
        return holds && ++looks >= 3;
    }
    // Atomic because the test thread reads these while the script thread writes them; looks is
    // touched by the script thread alone.
    std::atomic<int> begun{0};
    std::atomic<ScriptCondition> asked{ScriptCondition::Board};
    std::atomic<bool> holds{true};
    int looks = 0; // script thread
};

// A wait starts only once the input before it was handled, and the input
// after it comes once the condition holds.
TEST_F(InputScriptTest, WaitForBeginsAfterTheInputBeforeItWasHandled) {
    WriteScript("key F9\n"
                "waitfor options 5000\n"
                "key F12\n");
    CountingConditions conditions;
    ASSERT_TRUE(StartInputScript(window, path, &conditions));
    // Nothing takes messages: the key waits in the queue, so must the wait.
    Sleep(300);
    // Sleep pumps nothing, so F9 stays unhandled and Begin must not have been called yet.
    EXPECT_EQ(conditions.begun, 0);
    RunScript();
    EXPECT_EQ(conditions.begun, 1);
    // "options" in the script maps to ScriptCondition::Options.
    EXPECT_EQ(conditions.asked, ScriptCondition::Options);
    auto keys = Only({MessageId::KeyDown});
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[1].wParam, VirtualKey::F12);
    EXPECT_TRUE(Only({MessageId::None}).empty()) << "the mark is never dispatched";
}

// A condition that does not hold in time, or nothing to answer it, is
// reported and the script goes on.
TEST_F(InputScriptTest, AWaitThatRunsOutSaysSoAndTheScriptGoesOn) {
    WriteScript("waitfor message 200\n"
                "key F12\n");
    CountingConditions never;
    never.holds = false;
    // Runs the same script once with a condition that never holds and once with no conditions
    // object at all; clearing theSeen each pass lets each count its own F12.
    for (ScriptConditions* conditions :
         {static_cast<ScriptConditions*>(&never), static_cast<ScriptConditions*>(nullptr)}) {
        theSeen.clear();
        testing::internal::CaptureStderr();
        ASSERT_TRUE(StartInputScript(window, path, conditions));
        RunScript();
        const std::string errors = testing::internal::GetCapturedStderr();
        // Reports go to stderr as "script: <line>: <reason>", and the exact wording differs
        // between a timeout and a missing answerer.
        EXPECT_NE(errors.find(conditions ? "script: waitfor message 200: timed out\n"
                                         : "script: waitfor message 200: nothing here answers"),
                  std::string::npos)
            << errors;
        EXPECT_EQ(Only({MessageId::KeyDown}).size(), 1u);
    }
}

// An unknown command and a shot before any frame has been shown are each reported, then skipped.
TEST_F(InputScriptTest, MalformedLinesAreReportedAndSkipped) {
    WriteScript("jump 1 2\n"
                "shot nothing-yet.png\n"
                "key F12\n");
    testing::internal::CaptureStderr();
    ASSERT_TRUE(StartInputScript(window, path));
    RunScript();
    std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("script: jump 1 2: unknown command\n"), std::string::npos) << errors;
    EXPECT_NE(errors.find("script: shot nothing-yet.png: no frame shown yet\n"), std::string::npos)
        << errors;
    auto keys = Only({MessageId::KeyDown});
    ASSERT_EQ(keys.size(), 1u) << "the line after the bad ones still ran";
    EXPECT_EQ(keys[0].wParam, VirtualKey::F12);
}

TEST_F(InputScriptTest, ShotWritesThePrimarySurfaceAsShownAndLoseLosesEverySurface) {
    // The real path of a frame: a fill of the primary surface reaches the
    // window through the frame sink.
    VideoDevice device(kWidth, kHeight);
    std::unique_ptr<Surface> primary;
    std::unique_ptr<Surface> offscreen;
    // A primary surface and an 8 by 8 offscreen one are made, so lose can be checked on both
    // kinds.
    ASSERT_EQ(device.CreateSurface(SurfaceDesc{kSurfacePrimary, 0, 0}, primary), kOk);
    ASSERT_EQ(device.CreateSurface(SurfaceDesc{kSurfaceOffscreen, 8, 8}, offscreen), kOk);
    BlitFx fill{0x3366CC};
    // Fills the whole primary surface with one colour and waits for the blit to finish.
    ASSERT_EQ(primary->Blit(nullptr, nullptr, nullptr, kBlitColorFill | kBlitWait, &fill), kOk);

    std::vector<std::uint32_t> shown;
    int w = 0;
    int h = 0;
    // Pumps until a frame has reached the window, so the shot has something to write.
    ASSERT_TRUE(RunUntil([&] { return CaptureShownFrame(shown, w, h); }));

    const std::string shot = "test-shot-" + std::to_string(getpid()) + ".png";
    WriteScript("shot " + shot + "\nlose\n");
    ASSERT_TRUE(StartInputScript(window, path));
    RunScript();

    std::ifstream png(shot.c_str(), std::ios::binary);
    ASSERT_TRUE(png) << "the shot was written";
    std::vector<unsigned char> head(24);
    png.read(reinterpret_cast<char*>(head.data()), 24);
    const unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_TRUE(std::equal(std::begin(signature), std::end(signature), head.begin()));
    // Reads a big-endian 32-bit value; a PNG file keeps its width and height at bytes 16 and 20.
    auto big = [&](int at) {
        return (head[at] << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) | head[at + 3];
    };
    EXPECT_EQ(big(16), kWidth) << "the whole window";
    EXPECT_EQ(big(20), kHeight);
    ASSERT_TRUE(CaptureShownFrame(shown, w, h));
    // A pixel halfway through the shown frame, with its top byte masked off, must still have the
    // fill colour.
    EXPECT_EQ(shown[static_cast<std::size_t>(w) * h / 2] & 0xFFFFFF, 0x3366CCu);
    std::remove(shot.c_str());

    EXPECT_EQ(primary->IsLost(), kErrSurfaceLost);
    EXPECT_EQ(offscreen->IsLost(), kErrSurfaceLost);
}

TEST_F(InputScriptTest, TheEnvironmentVariableNamesTheScript) {
    WriteScript("wait 10\nmove 7 9\n");
    setenv("PUZZLE_SCRIPT", path.c_str(), 1);
    // Showing the window must not start the script; StartScriptNamedByEnvironment reads
    // PUZZLE_SCRIPT and starts it at once.
    ShowWindow(window, ShowCommand::Show);
    EXPECT_FALSE(InputScriptRunning()) << "showing the window starts nothing";
    StartScriptNamedByEnvironment(window);
    EXPECT_TRUE(InputScriptRunning());
    RunScript();
    Point cursor;
    GetCursorPos(cursor);
    // The pointer is converted back to client coordinates to compare it with the script's move 7
    // 9.
    ASSERT_TRUE(ScreenToClient(window, cursor));
    EXPECT_EQ(cursor.x, 7);
    EXPECT_EQ(cursor.y, 9);
}

// Only a regular file of a script's size is run: a FIFO would block the
// window's first showing, a device would never end.
TEST_F(InputScriptTest, OnlyAPlainFileOfAScriptsSizeRuns) {
    // Kind 0 is a symlink to a device that never ends, kind 1 a FIFO whose open would block, and
    // kind 2 a plain file over 5 MiB, made of 5 << 20 newlines after one move.
    for (int kind = 0; kind < 3; ++kind) {
        SCOPED_TRACE(kind);
        std::remove(path.c_str());
        if (kind == 0) {
            ASSERT_EQ(symlink("/dev/zero", path.c_str()), 0);
        } else if (kind == 1) {
            ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
        } else {
            WriteScript("move 1 1\n" + std::string(5 << 20, '\n'));
        }
        // The flag starts true, so only a returned refusal makes it false; it is shared so the
        // lambda's copy stays valid however long the call runs.
        auto started = std::make_shared<std::atomic<bool>>(true);
        ASSERT_TRUE(testsupport::FinishesInTime(
            [this, started] { *started = StartInputScript(window, path); }));
        EXPECT_FALSE(*started);
    }
}

} // namespace
} // namespace platform::test
