/*
 * Checks the window message queue: PeekMessage and GetMessage order and removal with quit last,
 * posting from another thread, timers and their coalescing, translation of keys into characters,
 * accelerator tables, and position packing. The tests pump through the fixture's window and read
 * dispatched messages back with Only, clearing theSeen first where earlier records would
 * interfere.
 */
#include "WindowFixture.h"

#include "tests/support/TimeScale.h"

#include <thread>

namespace platform::test {
namespace {

using MessageQueueTest = WindowFixture;

// The quit request is posted between the two user messages yet comes after both. GetMessage
// returns false for it, with the exit code in wParam, and it is handed out only once.
TEST_F(MessageQueueTest, PeekKeepsGetRemovesAndQuitComesAfterPostedMessages) {
    PostMessage(window, MessageId::User, 1);
    PostQuitMessage(3);
    PostMessage(window, MessageId::User, 2);

    Message message;
    ASSERT_TRUE(PeekMessage(message, PeekMode::Keep));
    EXPECT_EQ(message.wParam, 1u);
    ASSERT_TRUE(GetMessage(message));
    EXPECT_EQ(message.wParam, 1u) << "peeking without removing left it in place";
    ASSERT_TRUE(GetMessage(message));
    EXPECT_EQ(message.id, MessageId::User);
    EXPECT_EQ(message.wParam, 2u);
    EXPECT_FALSE(GetMessage(message)) << "quit ends the loop";
    EXPECT_EQ(message.id, MessageId::Quit);
    EXPECT_EQ(message.wParam, 3u);
    EXPECT_FALSE(PeekMessage(message, PeekMode::Remove)) << "quit is taken once";
}

TEST_F(MessageQueueTest, PostFromAnotherThreadWakesAWaitingGet) {
    // The poster waits 50 ms, so GetMessage is already blocked when the message arrives; the join
    // follows the return.
    std::thread poster([&] {
        Sleep(50);
        PostMessage(window, MessageId::User, 42);
    });
    Message message;
    ASSERT_TRUE(GetMessage(message));
    poster.join();
    EXPECT_EQ(message.id, MessageId::User);
    EXPECT_EQ(message.wParam, 42u);
}

TEST_F(MessageQueueTest, TimersFireAtTheirPeriodUntilKilled) {
    // A sanitizer build, slower, looks longer.
    const std::uint32_t span = 420 * testsupport::kTimeScale;
    ASSERT_TRUE(SetTimer(window, 1, 40));
    ASSERT_TRUE(SetTimer(window, 2, 1000 * testsupport::kTimeScale));
    std::uint32_t start = TickCount();
    int fired = 0;
    Message message;
    while (TickCount() - start < span && GetMessage(message)) {
        DispatchMessage(message);
        if (message.id == MessageId::Timer) {
            EXPECT_EQ(message.wParam, 1u) << "the slow timer is not due yet";
            ++fired;
        }
    }
    // Ten periods fit (in a plain build); a loaded machine may lose a few,
    // never gain any.
    EXPECT_GE(fired, 5);
    // With a 420 ms span and a 40 ms period, the ceiling is 420 / 40 + 1 = 11 messages.
    EXPECT_LE(fired, static_cast<int>(span / 40 + 1));

    ASSERT_TRUE(KillTimer(window, 1));
    // A timer that is already killed cannot be killed again.
    EXPECT_FALSE(KillTimer(window, 1));
    theSeen.clear();
    // After the kill, 120 ms, three periods, must pass without a Timer message.
    RunFor(120);
    EXPECT_TRUE(Only({MessageId::Timer}).empty());
}

TEST_F(MessageQueueTest, ASlowLoopGetsOneTimerMessageNotABurst) {
    ASSERT_TRUE(SetTimer(window, 7, 10));
    Sleep(100); // ten periods pass without the loop running
    RunFor(15);
    // A timer that falls due many times while nobody pumps gives at most two messages, not ten.
    EXPECT_LE(Only({MessageId::Timer}).size(), 2u);
}

TEST_F(MessageQueueTest, TranslateGivesControlKeysTheirCharacterNext) {
    struct Case {
        std::uint32_t key;
        std::uintptr_t character; // 0: none
        std::intptr_t held = 0;
    };
    // Backspace, Tab, Return and Escape give characters 8, 9, 13 and 27, while F9 and 'A' give
    // none here; Shift keeps Return's character, but Alt or Control removes it.
    const Case cases[] = {{VirtualKey::Back, 8},
                          {VirtualKey::Tab, 9},
                          {VirtualKey::Return, 13},
                          {VirtualKey::Escape, 27},
                          {VirtualKey::F9, 0},
                          {'A', 0},
                          {VirtualKey::Return, 13, KeyFlags::ShiftDown},
                          {VirtualKey::Return, 0, KeyFlags::AltDown}, // a shortcut
                          {VirtualKey::Tab, 0, KeyFlags::ControlDown}};
    for (const Case& c : cases) {
        PostMessage(window, MessageId::KeyDown, c.key, 1 | c.held);
        PostMessage(window, MessageId::KeyUp, c.key, 1 | c.held);
        Message down;
        ASSERT_TRUE(GetMessage(down));
        // TranslateMessage returns true exactly when it queued a character, which is then read
        // before the KeyUp.
        EXPECT_EQ(TranslateMessage(down), c.character != 0);
        Message next;
        ASSERT_TRUE(GetMessage(next));
        if (c.character != 0) {
            EXPECT_EQ(next.id, MessageId::Character) << c.key;
            EXPECT_EQ(next.wParam, c.character);
            ASSERT_TRUE(GetMessage(next));
        }
        EXPECT_EQ(next.id, MessageId::KeyUp) << c.key;
    }
}

// Table 109 exists and 110 does not. Command 104 comes from Character '?' or from an Alt+Slash
// KeyDown, and never from an unmodified slash, other characters or a key release.
TEST_F(MessageQueueTest, AcceleratorTable109TurnsQuestionMarkAndAltSlashIntoCommand104) {
    const AcceleratorTable* table = LoadAccelerators(109);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(LoadAccelerators(110), nullptr);
    struct Case {
        MessageId id;
        std::uintptr_t wParam;
        std::intptr_t lParam;
        bool consumed;
    };
    const Case cases[] = {
        {MessageId::Character, '?', 1, true},
        {MessageId::KeyDown, VirtualKey::Slash, 1 | KeyFlags::AltDown, true},
        {MessageId::KeyDown, VirtualKey::Slash, 1, false},
        {MessageId::Character, '/', 1, false},
        {MessageId::Character, 'a', 1, false},
        {MessageId::KeyUp, VirtualKey::Slash, 1 | KeyFlags::AltDown, false},
    };
    for (const Case& c : cases) {
        theSeen.clear();
        Message message{window, c.id, c.wParam, c.lParam};
        EXPECT_EQ(TranslateAccelerator(window, table, message), c.consumed) << c.wParam;
        auto commands = Only({MessageId::Command});
        ASSERT_EQ(commands.size(), c.consumed ? 1u : 0u);
        if (c.consumed) {
            // The low word of wParam carries the command id.
            EXPECT_EQ(LowWord(commands[0].wParam), 104);
            EXPECT_EQ(HighWord(commands[0].wParam), 1) << "marked as from an accelerator";
        }
    }
}

TEST(PackedPosition, RoundTripsSignedCoordinates) {
    // The pairs include negative values and the signed 16-bit extremes, which must come back with
    // their sign.
    for (auto [x, y] : {std::pair{0, 0}, {1599, 1199}, {-1, -7}, {32767, -32768}}) {
        std::intptr_t packed = PackPoint(x, y);
        EXPECT_EQ(PointX(packed), x);
        EXPECT_EQ(PointY(packed), y);
    }
}

} // namespace
} // namespace platform::test
