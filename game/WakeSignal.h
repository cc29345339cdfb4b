#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace game {

// What a worker thread sleeps on while it has nothing to do: whoever gives it
// work raises the signal. The sleeper reads Count() before it looks for
// work, and waits only while the count still stands there, so a raise
// between looking and sleeping is never lost.
class WakeSignal {
public:
    void Raise() {
        {
            std::lock_guard lock(mutex);
            count.fetch_add(1, std::memory_order_relaxed);
        }
        changed.notify_all();
    }

    std::uint64_t Count() const { return count.load(std::memory_order_acquire); }

    // Returns when the count has moved past `seen`, or after `limit`.
    void WaitPast(std::uint64_t seen, std::chrono::milliseconds limit) {
        std::unique_lock lock(mutex);
        changed.wait_for(lock, limit,
                         [&] { return count.load(std::memory_order_relaxed) != seen; });
    }

private:
    std::mutex mutex;
    std::condition_variable changed;
    std::atomic<std::uint64_t> count{0};
};

// A shared flag or counter that raises its signal whenever it is set to a
// value other than zero, so the thread that serves it can sleep until then.
// It reads and writes like the std::atomic it wraps.
template <typename T> class SignalledValue {
public:
    constexpr SignalledValue(T initial, WakeSignal& signal) : value(initial), signal(signal) {}
    SignalledValue(const SignalledValue&) = delete;
    SignalledValue& operator=(const SignalledValue&) = delete;

    T operator=(T v) {
        store(v);
        return v;
    }
    operator T() const { return load(); }
    T load() const { return value.load(); }
    T exchange(T v) {
        const T previous = value.exchange(v);
        if (v != T{}) {
            signal.Raise();
        }
        return previous;
    }
    void store(T v) {
        value.store(v);
        if (v != T{}) {
            signal.Raise();
        }
    }

private:
    std::atomic<T> value;
    WakeSignal& signal;
};

} // namespace game
