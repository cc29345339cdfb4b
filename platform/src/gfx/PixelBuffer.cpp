#include "PixelBuffer.h"

#include "platform/VideoDevice.h"

#include <malloc.h>

#include <algorithm>
#include <deque>
#include <mutex>
#include <new>
#include <optional>

namespace platform {
namespace {

// Pixel storage of buffers that have just died, kept for the next buffer.
// Rebuilding the scaled pictures and reloading image files makes and drops
// the same large buffers again and again; taking fresh memory each time
// costs page faults and a zero fill the caller overwrites anyway.
// Only large buffers are kept, a few at a time, so the pool holds no more
// than one rebuild's worth.
class StoragePool {
public:
    static constexpr std::size_t kSmallest = 64 * 1024; // pixels
    static constexpr std::size_t kMostPixels = 4 * 1024 * 1024;
    static constexpr std::size_t kMostEntries = 4;

    // Storage with room for `count` pixels and not too much more, or an
    // empty vector.
    PixelStorage Take(std::size_t count) {
        PixelStorage found;
        if (count < kSmallest) {
            return found;
        }
        std::lock_guard lock(mutex);
        auto best = entries.end();
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            const std::size_t room = it->capacity();
            if (room >= count && room <= 2 * count &&
                (best == entries.end() || room < best->capacity())) {
                best = it;
            }
        }
        if (best != entries.end()) {
            held -= best->capacity();
            found = std::move(*best);
            entries.erase(best);
        }
        return found;
    }

    void Give(PixelStorage&& storage) {
        const std::size_t room = storage.capacity();
        if (room < kSmallest || room > kMostPixels) {
            return;
        }
        std::lock_guard lock(mutex);
        entries.push_back(std::move(storage));
        held += room;
        while (entries.size() > kMostEntries || held > kMostPixels) {
            held -= entries.front().capacity();
            entries.pop_front(); // the oldest goes first
        }
    }

    void Clear() {
        std::deque<PixelStorage> dropped;
        {
            std::lock_guard lock(mutex);
            dropped.swap(entries);
            held = 0;
        }
    }

private:
    std::mutex mutex;
    std::deque<PixelStorage> entries;
    std::size_t held = 0;
};

// Never destroyed: buffers may die while the process ends.
StoragePool& ThePool() {
    static StoragePool& pool = *new StoragePool;
    return pool;
}

void Recycle(PixelBuffer* buffer) {
    ThePool().Give(std::move(buffer->pixels));
    delete buffer;
}

// Room for a new large buffer, rounded up to whole megabytes: pages past
// the pixels are never touched, so the rest costs only address space, and
// a buffer a little smaller than the screen can later hold a screen's
// pixels without taking fresh memory.
std::size_t RoundedRoom(std::size_t count) {
    constexpr std::size_t kStep = 256 * 1024; // pixels: one megabyte
    if (count < StoragePool::kSmallest) {
        return count;
    }
    return (count + kStep - 1) / kStep * kStep;
}

// A buffer with storage for its pixels, written only when `fill` is given.
std::shared_ptr<PixelBuffer> MakeBuffer(int width, int height, bool mono,
                                        std::optional<std::uint32_t> fill) {
    if (width < 1 || height < 1 || width > kMaxBufferSide || height > kMaxBufferSide) {
        return nullptr;
    }
    try {
        const std::size_t count = static_cast<std::size_t>(width) * height;
        std::shared_ptr<PixelBuffer> buffer(new PixelBuffer, Recycle);
        buffer->width = width;
        buffer->height = height;
        buffer->mono = mono;
        buffer->pixels = ThePool().Take(count);
        if (buffer->pixels.capacity() < count) {
            buffer->pixels.reserve(RoundedRoom(count));
        }
        if (fill) {
            buffer->pixels.assign(count, *fill);
        } else {
            buffer->pixels.resize(count);
        }
        return buffer;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

} // namespace

std::shared_ptr<PixelBuffer> PixelBuffer::Make(int width, int height, bool mono,
                                               std::uint32_t fill) {
    return MakeBuffer(width, height, mono, fill);
}

std::shared_ptr<PixelBuffer> PixelBuffer::MakeForOverwrite(int width, int height, bool mono) {
    return MakeBuffer(width, height, mono, std::nullopt);
}

std::shared_ptr<PixelBuffer> PixelBuffer::Adopt(int width, int height, PixelStorage&& pixels) {
    if (width < 1 || height < 1 || width > kMaxBufferSide || height > kMaxBufferSide ||
        pixels.size() != static_cast<std::size_t>(width) * height) {
        return nullptr;
    }
    try {
        std::shared_ptr<PixelBuffer> buffer(new PixelBuffer, Recycle);
        buffer->width = width;
        buffer->height = height;
        buffer->pixels = std::move(pixels);
        return buffer;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void ReleaseKeptPixels() {
    ThePool().Clear();
    // Large blocks freed into the heap stay with the process until trimmed.
    malloc_trim(0);
}

} // namespace platform
