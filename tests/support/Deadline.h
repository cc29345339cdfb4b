#pragma once
// Runs a call with a deadline, so that a reader which blocks on a FIFO or
// never ends on a device fails its test instead of hanging the suite.
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <thread>

namespace testsupport {

// True when call returned within the time. Otherwise the call is left
// running on its own thread (the test has failed anyway).
inline bool FinishesInTime(std::function<void()> call,
                           std::chrono::seconds limit = std::chrono::seconds(10)) {
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    std::thread([call = std::move(call), done] {
        call();
        done->set_value();
    }).detach();
    return finished.wait_for(limit) == std::future_status::ready;
}

} // namespace testsupport
