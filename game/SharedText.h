#pragma once

#include <cstddef>
#include <cstring>
#include <mutex>
#include <string>
#include <string_view>

namespace game {

// A fixed-size, zero-terminated text buffer that several threads read and
// write (the typed name, the centre message, the tileset name). Every access
// copies under a small lock of its own, so a reader never sees half a text.
template <std::size_t Size> class SharedText {
public:
    static_assert(Size >= 1);
    static constexpr std::size_t kCapacity = Size - 1; // characters, without the zero

    SharedText() = default;
    explicit SharedText(std::string_view initial) { Set(initial); }
    SharedText(const SharedText&) = delete;
    SharedText& operator=(const SharedText&) = delete;

    // Copies at most `kCapacity` characters; a longer text is cut.
    void Set(std::string_view text) {
        std::lock_guard lock(mutex);
        std::size_t n = text.size() < kCapacity ? text.size() : kCapacity;
        std::memcpy(buffer, text.data(), n);
        buffer[n] = '\0';
    }

    std::string Get() const {
        std::lock_guard lock(mutex);
        return std::string(buffer);
    }

    // In-place editing (typing into the name, for instance): `edit` gets the
    // buffer and its full size in bytes and must leave it zero-terminated.
    template <class Edit> auto Modify(Edit&& edit) {
        std::lock_guard lock(mutex);
        // Whatever the edit does, the last byte stays a terminator.
        struct Terminate {
            char* last;
            ~Terminate() { *last = '\0'; }
        } terminate{&buffer[Size - 1]};
        return edit(buffer, Size);
    }

private:
    mutable std::mutex mutex;
    char buffer[Size] = {};
};

} // namespace game
