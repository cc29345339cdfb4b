/*
 * Gives each test a fresh window class and main window whose procedure appends every message to
 * the shared list theSeen, then passes it on to DefWindowProc. SetUp clears that list, so it holds
 * only what the current test caused. TearDown destroys the window unless the test already has,
 * then unregisters the class. Tests drive the loop with RunUntil or RunFor and filter the record
 * with Only.
 */
#pragma once
// A test window whose procedure records every message it gets, and a small
// message loop to run it for a while.
#include "platform/Clock.h"
#include "platform/Window.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace platform::test {

struct Seen {
    MessageId id;
    std::uintptr_t wParam;
    std::intptr_t lParam;
};

// Inline, so every file including this header shares one list; only SetUp or a test clears it.
inline std::vector<Seen> theSeen;

inline std::intptr_t RecordingProcedure(WindowHandle window, MessageId id, std::uintptr_t wParam,
                                        std::intptr_t lParam) {
    theSeen.push_back(Seen{id, wParam, lParam});
    return DefWindowProc(window, id, wParam, lParam);
}

class WindowFixture : public ::testing::Test {
protected:
    static constexpr int kOriginX = 5;
    static constexpr int kOriginY = 7;
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 240;

    void SetUp() override {
        theSeen.clear();
        ASSERT_TRUE(RegisterWindowClass(WindowClass{"TestClass", RecordingProcedure}));
        window = CreateMainWindow("TestClass", "Test", kOriginX, kOriginY, kWidth, kHeight);
        ASSERT_NE(window, nullptr);
    }

    void TearDown() override {
        // A test may already have destroyed the window, by closing it or by DestroyWindow.
        if (IsWindow(window)) {
            DestroyWindow(window);
        }
        UnregisterWindowClass("TestClass");
    }

    // Runs the message loop until `done` holds or `milliseconds` pass.
    bool RunUntil(const std::function<bool()>& done, std::uint32_t milliseconds = 2000) {
        std::uint32_t start = TickCount();
        // A done() that already holds returns true without dispatching anything; false means only
        // that the time ran out.
        while (!done()) {
            if (TickCount() - start > milliseconds) {
                return false;
            }
            Message message;
            if (PeekMessage(message, PeekMode::Remove)) {
                TranslateMessage(message);
                DispatchMessage(message);
            } else {
                Sleep(1);
            }
        }
        return true;
    }

    void RunFor(std::uint32_t milliseconds) {
        // The predicate never holds, so this always runs the full time, and the false result is
        // dropped.
        RunUntil([] { return false; }, milliseconds);
    }

    // The recorded messages of the given kinds, in order.
    static std::vector<Seen> Only(std::initializer_list<MessageId> ids) {
        std::vector<Seen> kept;
        for (const Seen& seen : theSeen) {
            // A recorded message is kept once for each matching id, so a repeated id keeps it
            // twice; arrival order is preserved.
            for (MessageId id : ids) {
                if (seen.id == id) {
                    kept.push_back(seen);
                }
            }
        }
        return kept;
    }

    WindowHandle window = nullptr;
};

} // namespace platform::test
