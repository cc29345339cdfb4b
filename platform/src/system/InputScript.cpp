// The input script: end-to-end tests drive the real program with it.
//
// Pointer, button, key and text commands become SDL events for the window,
// so they take exactly the path real input takes; the other commands become
// messages carried through SDL's queue, which keeps every command in order.
#include "platform/testing/InputScript.h"

#include "KeyTable.h"
#include "WindowSystem.h"

#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/PngWriter.h"
#include "platform/VideoDevice.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

namespace platform {

namespace {

// Returns the text without leading or trailing spaces, tabs, carriage returns or newlines; an
// empty or all-blank text gives an empty view. For example, "  wait 5\r" becomes "wait 5", so
// lines from files with CRLF endings parse the same as others.
std::string_view Trim(std::string_view text) {
    const char* space = " \t\r\n";
    auto first = text.find_first_not_of(space);
    if (first == std::string_view::npos) {
        return {};
    }
    auto last = text.find_last_not_of(space);
    return text.substr(first, last - first + 1);
}

// Splits on spaces and tabs only, so a run of separators yields no empty words. The views point
// into `text` and are valid only while the line they came from lives. For example, "click  10\t20"
// gives "click", "10" and "20".
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < text.size()) {
        auto start = text.find_first_not_of(" \t", at);
        if (start == std::string_view::npos) {
            break;
        }
        auto end = text.find_first_of(" \t", start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        words.push_back(text.substr(start, end - start));
        at = end;
    }
    return words;
}

// The whole word must be a decimal number: trailing characters ("12px"), a leading '+', overflow
// beyond long long and values outside low to high all fail. For example, "600001" against
// kLongestWait is refused.
bool Number(std::string_view word, long long low, long long high, long long& value) {
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    return error == std::errc{} && end == word.data() + word.size() && value >= low &&
           value <= high;
}

// The text after the command word, spaces inside kept.
std::string_view Rest(std::string_view line, std::string_view command) {
    // Cuts the command word by its length, which holds because the caller passes the first word of
    // an already trimmed line. Only one separator is removed, so "type  a b" gives " a b", keeping
    // the extra space as part of the text.
    std::string_view rest = line.substr(command.size());
    if (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) {
        rest.remove_prefix(1);
    }
    return rest;
}

// Positions travel as signed 16-bit values.
constexpr long long kLowestCoordinate = -32768;
constexpr long long kHighestCoordinate = 32767;
// Ten minutes in milliseconds (600000), the upper bound the parser's messages quote for wait and
// waitfor.
constexpr long long kLongestWait = 10 * 60 * 1000;
// Long enough for a 5 ms pointer poll to see the pointer before the press.
constexpr std::uint32_t pointerSettle = 40;
// The names of the conditions `waitfor` waits for.
struct ConditionName {
    std::string_view name;
    ScriptCondition condition;
};
// A name added here also belongs in the failure message of waitfor in ParseScriptLine, which lists
// them by hand.
constexpr ConditionName kConditionNames[] = {
    {"board", ScriptCondition::Board},     {"frame", ScriptCondition::Frame},
    {"options", ScriptCondition::Options}, {"fame", ScriptCondition::HallOfFame},
    {"message", ScriptCondition::Message}, {"name", ScriptCondition::NameEntry},
    {"loading", ScriptCondition::Loading},
};
// How often a wait looks again.
constexpr std::uint32_t kConditionPoll = 10;
// How long an answer waits for a file chooser to take it.
constexpr auto kChooserPatience = std::chrono::seconds(10);

// The answer the script gave and no chooser has taken yet.
class ChooserAnswerSlot {
public:
    // Leaves the answer for a chooser; true once one took it, false when none
    // did in time or the script was stopped (the answer is then dropped).
    template <class Stopping> bool Give(ChooserAnswer answer, Stopping stopping) {
        // The answer is stored before waiting, so a chooser that asks at once finds it.
        std::unique_lock lock(mutex);
        waiting = std::move(answer);
        const auto deadline = std::chrono::steady_clock::now() + kChooserPatience;
        // A short beat, so a stopped script does not wait out the patience.
        while (waiting && !stopping() && std::chrono::steady_clock::now() < deadline) {
            // Wakes on Take's notify or every 20 ms to look at the deadline and the stop flag
            // again.
            taken.wait_for(lock, std::chrono::milliseconds(20));
        }
        const bool took = !waiting;
        // Cleared whatever happened, so a chooser that asks after the giver gave up never gets a
        // stale answer; `took` was read first, from whether Take had emptied the slot.
        waiting.reset();
        return took;
    }

    // Never blocks: false when nothing waits. A successful take empties the slot and wakes the
    // giver in Give.
    bool Take(ChooserAnswer& answer) {
        std::lock_guard lock(mutex);
        if (!waiting) {
            return false;
        }
        answer = std::move(*waiting);
        waiting.reset();
        taken.notify_all();
        return true;
    }

private:
    std::mutex mutex;
    std::condition_variable taken;
    // Set only for the length of a Give call; its becoming empty is the sign that a chooser took
    // the answer.
    std::optional<ChooserAnswer> waiting;
};

ChooserAnswerSlot theChooserAnswer;

class ScriptRunner {
public:
    bool Start(WindowHandle window, const std::string& path, ScriptConditions* answers) {
        std::lock_guard lock(control);
        // A finished thread must be joined before a new one is assigned, since assigning over a
        // joinable std::thread terminates the program; a running one makes Start refuse.
        if (thread.joinable()) {
            if (running) {
                return false;
            }
            thread.join();
        }
        // A script is a few thousand short lines at most; a FIFO would block
        // the window's first showing and a device would never end.
        constexpr std::size_t kMaxScriptBytes = 4 << 20;
        std::vector<std::uint8_t> bytes;
        if (!ReadRegularFile(path, kMaxScriptBytes, bytes)) {
            return false;
        }
        // The whole file is read up front and the stream is moved into the thread's lambda, so the
        // script thread owns it.
        auto file = std::make_unique<std::istringstream>(std::string(bytes.begin(), bytes.end()));
        target = window;
        conditions = answers;
        stopping = false;
        // Set before the thread starts, so Running reports true as soon as Start returns.
        running = true;
        thread = std::thread([this, f = std::move(file)] { Run(*f); });
        return true;
    }

    void Stop() {
        // The stop flag is set and the condition variable notified under the lock, so a Pause in
        // progress returns at once.
        std::unique_lock lock(control);
        stopping = true;
        wake.notify_all();
        // Not joined from the script thread itself, since a thread cannot join itself. The thread
        // is moved out and the lock released before joining, because the script thread needs
        // `control` in Stopping and Pause to finish; joining while holding it would deadlock.
        // `stopping` stays true until the next Start.
        if (thread.joinable() && thread.get_id() != std::this_thread::get_id()) {
            std::thread finished = std::move(thread);
            lock.unlock();
            finished.join();
        }
    }

    bool Running() const { return running; }

    // theScriptRunner is a static object, so at program end a script still running is stopped and
    // joined here.
    ~ScriptRunner() { Stop(); }

private:
    void Run(std::istream& file) {
        std::string line;
        // The stop flag is checked before each line. A line that does not parse is reported and
        // skipped; the script goes on with the next one.
        while (!Stopping() && std::getline(file, line)) {
            std::string why;
            auto command = ParseScriptLine(line, why);
            if (!command) {
                // Blank and comment lines also give no command, but with an empty reason, so they
                // pass silently.
                if (!why.empty()) {
                    Complain(line, why);
                }
                continue;
            }
            Execute(*command, line);
        }
        running = false;
    }

    bool Stopping() {
        std::lock_guard lock(control);
        return stopping;
    }

    // Sleeps, but returns at once when the script is stopped.
    void Pause(std::uint32_t milliseconds) {
        std::unique_lock lock(control);
        // The predicate makes spurious wakeups harmless and ends the sleep early once the script
        // is stopped.
        wake.wait_for(lock, std::chrono::milliseconds(milliseconds), [&] { return stopping; });
    }

    static void Complain(std::string_view line, std::string_view why) {
        // The message is built whole and written with one call, for example "script: wait x:
        // expects milliseconds from 0 to 600000".
        std::string text = "script: " + std::string(Trim(line)) + ": " + std::string(why) + "\n";
        std::fputs(text.c_str(), stderr);
        std::fflush(stderr);
    }

    // The result of SDL_PushEvent is not looked at here, unlike in PostInOrder.
    void Push(SDL_Event& event) { SDL_PushEvent(&event); }

    void PostInOrder(MessageId id, std::uintptr_t wParam = 0, std::intptr_t lParam = 0) {
        SDL_Event event{};
        event.type = detail::InjectedMessageEventType();
        // The message travels by pointer in the user event. When the push fails the event never
        // enters the queue, so the message is deleted here.
        event.user.data1 = new Message{target, id, wParam, lParam};
        if (SDL_PushEvent(&event) != 1) {
            delete static_cast<Message*>(event.user.data1);
        }
    }

    void Motion(int x, int y) {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.windowID = target->sdlId;
        event.motion.x = x;
        event.motion.y = y;
        Push(event);
    }

    // Counts a press the way the window system does: a press soon after
    // the last one and near it continues the series (2 is a double click).
    int CountPress(int x, int y) {
        const auto now = std::chrono::steady_clock::now();
        // SDL's own settings and defaults for the series.
        const auto setting = [](const char* hint, int fallback) {
            const char* value = SDL_GetHint(hint);
            return value != nullptr && *value != '\0' ? std::atoi(value) : fallback;
        };
        // With the defaults of 500 ms and 32 pixels, a press at (100,100) followed 300 ms later by
        // one at (120,90) counts 2. One at (140,100) instead starts a new series at 1.
        const int time = setting(SDL_HINT_MOUSE_DOUBLE_CLICK_TIME, 500);
        const int radius = setting(SDL_HINT_MOUSE_DOUBLE_CLICK_RADIUS, 32);
        const bool inSeries =
            pressCount > 0 && now - lastPress <= std::chrono::milliseconds(time) &&
            std::abs(x - lastPressX) <= radius && std::abs(y - lastPressY) <= radius;
        pressCount = inSeries ? pressCount + 1 : 1;
        lastPress = now;
        lastPressX = x;
        lastPressY = y;
        // The count goes into a Uint8 field of the event, hence the cap at 255.
        return std::min(pressCount, 255);
    }

    void Press(int x, int y) {
        // The pointer is moved and given time to settle before the button goes down and up. Both
        // events carry the same click count.
        Motion(x, y);
        Pause(pointerSettle);
        const int clicks = CountPress(x, y);
        Button(true, clicks, x, y);
        Button(false, clicks, x, y);
    }

    void Button(bool down, int clicks, int x, int y) {
        SDL_Event event{};
        event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.windowID = target->sdlId;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = static_cast<Uint8>(clicks);
        event.button.x = x;
        event.button.y = y;
        Push(event);
    }

    void Key(const detail::KeyEntry& key, bool down, std::intptr_t modifiers) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.windowID = target->sdlId;
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.sym = key.sym;
        event.key.keysym.scancode = key.scancode;
        // The modifiers held, as the keyboard reports them with the key.
        int mod = KMOD_NONE;
        if (modifiers & KeyFlags::ControlDown) {
            mod |= KMOD_LCTRL;
        }
        if (modifiers & KeyFlags::ShiftDown) {
            mod |= KMOD_LSHIFT;
        }
        if (modifiers & KeyFlags::AltDown) {
            mod |= KMOD_LALT;
        }
        event.key.keysym.mod = static_cast<Uint16>(mod);
        Push(event);
    }

    void Text(std::string_view text) {
        // One event per character, as a keyboard delivers them.
        std::size_t at = 0;
        // The byte length is taken from the UTF-8 lead byte: 0xF0 and above gives 4, 0xE0 gives 3,
        // 0xC0 gives 2, anything else gives 1. For example, "é" (0xC3 0xA9) goes as one event of
        // two bytes.
        while (at < text.size()) {
            std::size_t length = 1;
            auto lead = static_cast<unsigned char>(text[at]);
            if (lead >= 0xF0) {
                length = 4;
            } else if (lead >= 0xE0) {
                length = 3;
            } else if (lead >= 0xC0) {
                length = 2;
            }
            // A sequence cut off at the end of the text sends only the bytes that remain.
            length = std::min(length, text.size() - at);
            SDL_Event event{};
            event.type = SDL_TEXTINPUT;
            event.text.windowID = target->sdlId;
            // The event was zeroed beforehand, so the at most four copied bytes are followed by a
            // terminator.
            text.copy(event.text.text, length, at);
            Push(event);
            at += length;
        }
    }

    // A frame handed over but not shown yet is about to be what the window
    // shows: gives the window thread a moment to put it up.
    void AwaitFrameShown() {
        // At most 40 pauses of 5 ms, about 200 ms in all. It then goes on whether or not the frame
        // was shown, and ends sooner once nothing is pending or the script is stopped.
        for (int i = 0; i < 40 && detail::FramePending() && !Stopping(); ++i) {
            Pause(5);
        }
    }

    void Shot(const std::string& path, std::string_view line) {
        AwaitFrameShown();
        std::vector<std::uint32_t> pixels;
        int width = 0;
        int height = 0;
        // CaptureShownFrame gives rows exactly `width` pixels long, which is why the width doubles
        // as the row length for WritePng. A failure is reported and the script goes on.
        if (!CaptureShownFrame(pixels, width, height)) {
            Complain(line, "no frame shown yet");
        } else if (!WritePng(path, pixels.data(), width, height, width)) {
            Complain(line, "cannot write the file");
        }
    }

    void WaitFor(const ScriptCommand& command, std::string_view line) {
        if (conditions == nullptr) {
            Complain(line, "nothing here answers waitfor");
            return;
        }
        // One deadline covers both the mark and the condition. For example, with "waitfor board
        // 2000", a mark taken after 1500 ms leaves 500 ms for the board.
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(command.milliseconds);
        const auto waiting = [&] {
            return !Stopping() && std::chrono::steady_clock::now() < deadline;
        };
        // Every input sent before the mark has been handled once the window
        // thread takes the mark.
        const std::uintptr_t mark = ++marksSent;
        PostInOrder(detail::kScriptMarkMessage, mark);
        while (detail::ScriptMarkTaken() < mark && waiting()) {
            Pause(kConditionPoll);
        }
        bool holds = false;
        // When the mark did not arrive in time, the condition is never asked, `holds` stays false
        // and the wait is reported as timed out.
        if (detail::ScriptMarkTaken() >= mark) {
            conditions->Begin();
            while (!(holds = conditions->Holds(command.condition)) && waiting()) {
                Pause(kConditionPoll);
            }
        }
        // A stopped script ends without a complaint.
        if (holds) {
            AwaitFrameShown();
        } else if (!Stopping()) {
            Complain(line, "timed out");
        }
    }

    void Execute(const ScriptCommand& command, std::string_view line) {
        using Kind = ScriptCommand::Kind;
        switch (command.kind) {
        case Kind::Wait:
            Pause(command.milliseconds);
            break;
        case Kind::Move:
            Motion(command.x, command.y);
            break;
        case Kind::Click:
            Press(command.x, command.y);
            break;
        case Kind::DoubleClick:
            // With no pause between them, the second press falls inside the series window and so
            // carries a click count of 2 under SDL's default settings.
            Press(command.x, command.y);
            Press(command.x, command.y);
            break;
        case Kind::Key:
            // A virtual key missing from the table sends nothing and reports nothing.
            if (const detail::KeyEntry* key = detail::FindKeyByVirtualKey(command.virtualKey)) {
                // The character of Backspace, Tab, Return and Escape comes
                // from TranslateMessage, as for a real key.
                Key(*key, true, command.keyModifiers);
                Key(*key, false, command.keyModifiers);
            }
            break;
        case Kind::Type:
            Text(command.text);
            break;
        case Kind::Close:
            PostInOrder(MessageId::Close);
            break;
        case Kind::Shot:
            Shot(command.text, line);
            break;
        case Kind::Lose:
            // Acts at once from the script thread rather than as a message through SDL's queue.
            MarkAllSurfacesLost();
            break;
        case Kind::Resume:
            PostInOrder(MessageId::PowerBroadcast, PowerEvent::ResumeSuspend);
            break;
        case Kind::Resize:
            // Width and height travel packed as one point in the message's lParam.
            PostInOrder(detail::kScriptResizeMessage, 0, PackPoint(command.x, command.y));
            break;
        case Kind::Choose:
        case Kind::Cancel:
            // Choose hands over true with the file name, Cancel false with empty text; either
            // waits up to kChooserPatience for a chooser to take it.
            if (!theChooserAnswer.Give({command.kind == Kind::Choose, command.text},
                                       [this] { return Stopping(); }) &&
                !Stopping()) {
                Complain(line, "no file chooser took the answer");
            }
            break;
        case Kind::WaitFor:
            WaitFor(command, line);
            break;
        }
    }

    // `control` guards `stopping`, `thread`, `target` and `conditions` as set in Start; `running`
    // is atomic because Running reads it without the lock.
    std::mutex control;
    std::condition_variable wake;
    std::thread thread;
    WindowHandle target = nullptr;
    ScriptConditions* conditions = nullptr;
    std::uintptr_t marksSent = 0; // script thread only
    bool stopping = false;
    std::atomic<bool> running{false};
    // The series of presses, for the click count.
    int pressCount = 0;
    std::chrono::steady_clock::time_point lastPress;
    int lastPressX = 0;
    int lastPressY = 0;
};

ScriptRunner theScriptRunner;

} // namespace

std::optional<ScriptCommand> ParseScriptLine(std::string_view rawLine, std::string& why) {
    why.clear();
    std::string_view line = Trim(rawLine);
    // Only a '#' at the start of the trimmed line makes it a comment; a '#' later on stays part of
    // the command. The line is non-empty past this point, so words.front() always exists.
    if (line.empty() || line.front() == '#') {
        return std::nullopt;
    }
    auto words = Words(line);
    std::string_view name = words.front();
    ScriptCommand command;
    using Kind = ScriptCommand::Kind;
    auto fail = [&](const char* reason) -> std::optional<ScriptCommand> {
        why = reason;
        return std::nullopt;
    };
    if (name == "wait") {
        long long ms = 0;
        if (words.size() != 2 || !Number(words[1], 0, kLongestWait, ms)) {
            return fail("expects milliseconds from 0 to 600000");
        }
        command.kind = Kind::Wait;
        command.milliseconds = static_cast<std::uint32_t>(ms);
        return command;
    }
    if (name == "waitfor") {
        const ConditionName* known = nullptr;
        for (const ConditionName& entry : kConditionNames) {
            // The word count is checked inside the loop, so a wrong count leaves `known` null, and
            // words[2] is then never read because of the short-circuit below. For example,
            // "waitfor board 5000" is accepted.
            if (words.size() == 3 && words[1] == entry.name) {
                known = &entry;
            }
        }
        long long ms = 0;
        if (known == nullptr || !Number(words[2], 0, kLongestWait, ms)) {
            return fail("expects board, frame, options, fame, message, name or loading, then "
                        "milliseconds from 0 to 600000");
        }
        command.kind = Kind::WaitFor;
        command.condition = known->condition;
        command.milliseconds = static_cast<std::uint32_t>(ms);
        return command;
    }
    if (name == "resize") {
        long long width = 0;
        long long height = 0;
        // Each side must be from 1 to 32767.
        if (words.size() != 3 || !Number(words[1], 1, kHighestCoordinate, width) ||
            !Number(words[2], 1, kHighestCoordinate, height)) {
            return fail("expects the client width and height");
        }
        command.kind = Kind::Resize;
        command.x = static_cast<int>(width);
        command.y = static_cast<int>(height);
        return command;
    }
    if (name == "move" || name == "click" || name == "dblclick") {
        long long x = 0;
        long long y = 0;
        // Coordinates may be negative, down to -32768, so the pointer can be sent outside the
        // client area.
        if (words.size() != 3 || !Number(words[1], kLowestCoordinate, kHighestCoordinate, x) ||
            !Number(words[2], kLowestCoordinate, kHighestCoordinate, y)) {
            return fail("expects client coordinates X Y");
        }
        command.kind = name == "move"    ? Kind::Move
                       : name == "click" ? Kind::Click
                                         : Kind::DoubleClick;
        command.x = static_cast<int>(x);
        command.y = static_cast<int>(y);
        return command;
    }
    if (name == "key") {
        const detail::KeyEntry* key = nullptr;
        std::intptr_t modifiers = 0;
        if (words.size() != 2 || !detail::ParseKeyChord(words[1], key, modifiers)) {
            return fail("expects one key (Pause, F1 to F12, Escape, Return, Backspace, Tab, "
                        "Space, Left, Right, Up, Down, Home, End, PageUp, PageDown, Insert, "
                        "Delete, a letter or a digit), after ctrl+, shift+ or alt+ as held");
        }
        command.kind = Kind::Key;
        command.virtualKey = key->virtualKey;
        command.keyModifiers = modifiers;
        return command;
    }
    if (name == "type" || name == "shot" || name == "choose") {
        // The text is taken from the trimmed line, so inner spaces are kept but outer ones are
        // lost. A file name for shot or choose may therefore contain spaces.
        std::string_view rest = Rest(line, name);
        if (rest.empty()) {
            return fail(name == "type" ? "expects the text to type" : "expects a file name");
        }
        command.kind = name == "type" ? Kind::Type : name == "shot" ? Kind::Shot : Kind::Choose;
        command.text = std::string(rest);
        return command;
    }
    if (name == "close" || name == "lose" || name == "resume" || name == "cancel") {
        // Any word after these commands makes the line fail, rather than being ignored.
        if (words.size() != 1) {
            return fail("takes no arguments");
        }
        command.kind = name == "close"    ? Kind::Close
                       : name == "lose"   ? Kind::Lose
                       : name == "resume" ? Kind::Resume
                                          : Kind::Cancel;
        return command;
    }
    return fail("unknown command");
}

bool StartInputScript(WindowHandle window, const std::string& path, ScriptConditions* conditions) {
    // An invalid window is refused before the runner is touched, so a running script is left
    // alone.
    if (!IsWindow(window)) {
        return false;
    }
    return theScriptRunner.Start(window, path, conditions);
}

void StartScriptNamedByEnvironment(WindowHandle window, ScriptConditions* conditions) {
    // An unset or empty variable starts nothing. A script that cannot be started is reported on
    // stderr only, and the program goes on without it.
    const char* script = std::getenv("PUZZLE_SCRIPT");
    if (script != nullptr && *script != '\0' && !StartInputScript(window, script, conditions)) {
        std::fprintf(stderr, "script: cannot open %s\n", script);
    }
}

void StopInputScript() {
    // Blocks until the script thread has ended, unless called from that thread.
    theScriptRunner.Stop();
}

bool InputScriptRunning() {
    return theScriptRunner.Running();
}

bool TakeChooserAnswer(ChooserAnswer& answer) {
    // Called by a file chooser: true hands it the script's answer and lets the waiting Give
    // return.
    return theChooserAnswer.Take(answer);
}

} // namespace platform
