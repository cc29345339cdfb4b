#pragma once
// Runs a call with a deadline, so that a reader which blocks on a FIFO or
// never ends on a device fails its test instead of hanging the suite.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace testsupport {

// True when call returned within the time. Otherwise the call is left
// running on its own thread (the test has failed anyway). The hand-over is a
// mutex, so whatever the call wrote is seen by the test after it returned
// (ThreadSanitizer sees that too).
inline bool FinishesInTime(std::function<void()> call,
                           std::chrono::seconds limit = std::chrono::seconds(10)) {
    struct State {
        std::mutex lock;
        std::condition_variable ended;
        bool done = false;
    };
    auto state = std::make_shared<State>();
    std::thread([call = std::move(call), state] {
        call();
        std::lock_guard hold(state->lock);
        state->done = true;
        state->ended.notify_all();
    }).detach();
    std::unique_lock hold(state->lock);
    return state->ended.wait_for(hold, limit, [&] { return state->done; });
}

} // namespace testsupport
