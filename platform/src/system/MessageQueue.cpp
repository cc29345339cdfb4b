// The message queue of the window thread: posted messages, the quit
// request and the timers, in that order of precedence (timers are made up
// when nothing else waits, so at most one per timer is ever pending).
#include "WindowSystem.h"

#include "platform/Clock.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <vector>

namespace platform {

namespace {

struct Timer {
    WindowHandle window;
    std::uintptr_t id;
    std::uint32_t period;
    std::uint32_t due;
};

struct Queue {
    std::mutex mutex;
    std::condition_variable posted;
    std::deque<Message> messages;
    bool quitPending = false;
    int quitCode = 0;
    std::vector<Timer> timers;
};

// Never destroyed: other threads may still post while the process ends.
Queue& TheQueue() {
    static Queue& queue = *new Queue;
    return queue;
}

bool IsDue(std::uint32_t due, std::uint32_t now) {
    return static_cast<std::int32_t>(now - due) >= 0;
}

bool Living(WindowHandle window) {
    return window == nullptr || window->alive.load();
}

// Caller holds the lock.
// The number of the latest script mark taken off the queue.
std::atomic<std::uintptr_t> scriptMarkTaken{0};

bool TakeLocked(Queue& queue, Message& message, bool remove) {
    while (!queue.messages.empty()) {
        const Message& front = queue.messages.front();
        if (front.id == detail::kScriptMarkMessage && detail::OnWindowThread()) {
            // The window thread is back for the next message: every one
            // before the mark has been dispatched.
            scriptMarkTaken = front.wParam;
        } else if (Living(front.window)) {
            break;
        }
        queue.messages.pop_front();
    }
    if (!queue.messages.empty()) {
        message = queue.messages.front();
        if (remove) {
            queue.messages.pop_front();
        }
        return true;
    }
    if (queue.quitPending) {
        message = Message{nullptr, MessageId::Quit, static_cast<std::uintptr_t>(queue.quitCode), 0};
        if (remove) {
            queue.quitPending = false;
        }
        return true;
    }
    std::uint32_t now = MultimediaTime();
    for (Timer& timer : queue.timers) {
        if (IsDue(timer.due, now)) {
            message = Message{timer.window, MessageId::Timer, timer.id, 0};
            if (remove) {
                timer.due += timer.period;
                if (IsDue(timer.due, now)) {
                    timer.due = now + timer.period; // fell behind: skip, don't burst
                }
            }
            return true;
        }
    }
    return false;
}

// Milliseconds until the next timer is due, at most `cap`.
std::uint32_t TimeToNextTimer(Queue& queue, std::uint32_t cap) {
    std::lock_guard lock(queue.mutex);
    std::uint32_t now = MultimediaTime();
    std::uint32_t wait = cap;
    for (const Timer& timer : queue.timers) {
        std::int32_t left = static_cast<std::int32_t>(timer.due - now);
        wait = std::min(wait, static_cast<std::uint32_t>(std::max(left, 0)));
    }
    return wait;
}

bool Take(Message& message, bool remove) {
    Queue& queue = TheQueue();
    std::lock_guard lock(queue.mutex);
    return TakeLocked(queue, message, remove);
}

// Blocks until input may have arrived or `milliseconds` passed.
void WaitForInput(std::uint32_t milliseconds) {
    if (detail::VideoReady() && detail::OnWindowThread()) {
        SDL_WaitEventTimeout(nullptr, static_cast<int>(milliseconds));
        return;
    }
    Queue& queue = TheQueue();
    std::unique_lock lock(queue.mutex);
    queue.posted.wait_for(lock, std::chrono::milliseconds(milliseconds),
                          [&] { return !queue.messages.empty() || queue.quitPending; });
}

// How long one wait may last when no timer is due sooner. Posted messages
// and the window system wake the wait anyway, so this only bounds how long a
// missed wake-up could go unnoticed; it is longer than the game's timer
// period so that a waiting thread wakes once per tick, not twice.
constexpr std::uint32_t kLongestWait = 500;

} // namespace

namespace detail {

void EnqueueMessage(const Message& message, bool atFront) {
    Queue& queue = TheQueue();
    {
        std::lock_guard lock(queue.mutex);
        if (atFront) {
            queue.messages.push_front(message);
        } else {
            queue.messages.push_back(message);
        }
    }
    queue.posted.notify_all();
    if (!OnWindowThread()) {
        WakeWindowThread();
    }
}

std::uintptr_t ScriptMarkTaken() {
    return scriptMarkTaken;
}

void ForgetTimersOf(WindowHandle window) {
    Queue& queue = TheQueue();
    std::lock_guard lock(queue.mutex);
    std::erase_if(queue.timers, [&](const Timer& t) { return t.window == window; });
}

} // namespace detail

bool PeekMessage(Message& message, PeekMode mode) {
    if (detail::OnWindowThread()) {
        detail::PumpWindowSystem();
    }
    return Take(message, mode == PeekMode::Remove);
}

bool GetMessage(Message& message) {
    for (;;) {
        if (PeekMessage(message, PeekMode::Remove)) {
            return message.id != MessageId::Quit;
        }
        WaitForInput(TimeToNextTimer(TheQueue(), kLongestWait));
    }
}

void WaitMessage() {
    for (;;) {
        if (detail::OnWindowThread()) {
            detail::PumpWindowSystem();
        }
        Message message;
        if (Take(message, false)) {
            return;
        }
        WaitForInput(TimeToNextTimer(TheQueue(), kLongestWait));
    }
}

bool TranslateMessage(const Message& message) {
    // With Alt or Control held these keys are shortcuts (Alt+Enter,
    // Ctrl+Tab), not characters.
    if (message.id != MessageId::KeyDown ||
        (message.lParam & (KeyFlags::AltDown | KeyFlags::ControlDown)) != 0) {
        return false;
    }
    switch (message.wParam) {
    case VirtualKey::Back:
    case VirtualKey::Tab:
    case VirtualKey::Return:
    case VirtualKey::Escape:
        // The virtual keys of these four are their character codes.
        detail::EnqueueMessage(
            Message{message.window, MessageId::Character, message.wParam, message.lParam}, true);
        return true;
    default:
        return false;
    }
}

std::intptr_t DispatchMessage(const Message& message) {
    WindowHandle window = message.window;
    if (window == nullptr || !window->alive || window->procedure == nullptr) {
        return 0;
    }
    return window->procedure(window, message.id, message.wParam, message.lParam);
}

bool PostMessage(WindowHandle window, MessageId id, std::uintptr_t wParam, std::intptr_t lParam) {
    if (window != nullptr && !window->alive) {
        return false;
    }
    detail::EnqueueMessage(Message{window, id, wParam, lParam});
    return true;
}

std::intptr_t SendMessage(WindowHandle window, MessageId id, std::uintptr_t wParam,
                          std::intptr_t lParam) {
    return DispatchMessage(Message{window, id, wParam, lParam});
}

void PostQuitMessage(int exitCode) {
    Queue& queue = TheQueue();
    {
        std::lock_guard lock(queue.mutex);
        queue.quitPending = true;
        queue.quitCode = exitCode;
    }
    queue.posted.notify_all();
    if (!detail::OnWindowThread()) {
        detail::WakeWindowThread();
    }
}

std::intptr_t DefWindowProc(WindowHandle window, MessageId id, std::uintptr_t wParam,
                            std::intptr_t) {
    switch (id) {
    case MessageId::Close:
        DestroyWindow(window);
        return 0;
    case MessageId::PowerBroadcast:
        return wParam == PowerEvent::QuerySuspend ? 1 : 0;
    default:
        return 0;
    }
}

bool SetTimer(WindowHandle window, std::uintptr_t id, std::uint32_t periodMs) {
    if (window == nullptr || !window->alive || periodMs == 0) {
        return false;
    }
    Queue& queue = TheQueue();
    {
        std::lock_guard lock(queue.mutex);
        std::uint32_t due = MultimediaTime() + periodMs;
        auto it = std::find_if(queue.timers.begin(), queue.timers.end(),
                               [&](const Timer& t) { return t.window == window && t.id == id; });
        if (it != queue.timers.end()) {
            it->period = periodMs;
            it->due = due;
        } else {
            queue.timers.push_back(Timer{window, id, periodMs, due});
        }
    }
    if (!detail::OnWindowThread()) {
        detail::WakeWindowThread();
    }
    return true;
}

bool KillTimer(WindowHandle window, std::uintptr_t id) {
    Queue& queue = TheQueue();
    std::lock_guard lock(queue.mutex);
    return std::erase_if(queue.timers,
                         [&](const Timer& t) { return t.window == window && t.id == id; }) > 0;
}

} // namespace platform
