#include "platform/StreamBuffer.h"

#include "AudioSubsystem.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <vector>

namespace platform {

struct StreamBuffer::Device {
    sound::AudioSubsystem audio;
    SDL_AudioDeviceID id = 0;
    int channels = 0;
    int rate = 0;
    std::vector<std::uint8_t> ring;
    std::atomic<std::size_t> position{0};
    std::atomic<bool> playing{false};
    // Bumped by each unlock so what was written is seen by the audio thread.
    std::atomic<unsigned> unlocks{0};
    bool locked = false;

    ~Device() {
        // Closing waits for a callback under way, so the ring outlives it.
        if (id != 0) {
            SDL_CloseAudioDevice(id);
        }
    }

    // Runs on SDL's audio thread. Silence while stopped; otherwise the ring
    // from the play position on, wrapping at its end.
    static void Feed(void* user, Uint8* out, int length) {
        auto* self = static_cast<Device*>(user);
        auto remaining = static_cast<std::size_t>(length);
        self->unlocks.load(std::memory_order_acquire);
        if (!self->playing.load(std::memory_order_acquire) || self->ring.empty()) {
            std::memset(out, 0, remaining);
            return;
        }
        std::size_t pos = self->position.load(std::memory_order_relaxed);
        const std::size_t size = self->ring.size();
        while (remaining > 0) {
            const std::size_t run = std::min(remaining, size - pos);
            std::memcpy(out, self->ring.data() + pos, run);
            out += run;
            remaining -= run;
            pos += run;
            if (pos == size) {
                pos = 0;
            }
        }
        self->position.store(pos, std::memory_order_release);
    }
};

std::unique_ptr<StreamBuffer> StreamBuffer::Create(int channels, int rate, std::size_t bytes) {
    if (channels < 1 || channels > 8 || rate < 1000 || rate > 384000) {
        return nullptr;
    }
    const std::size_t frame = static_cast<std::size_t>(channels) * 2;
    bytes -= bytes % frame;
    if (bytes == 0) {
        return nullptr;
    }
    auto device = std::make_unique<Device>();
    if (!device->audio.Started()) {
        return nullptr;
    }
    device->channels = channels;
    device->rate = rate;
    device->ring.assign(bytes, 0);

    SDL_AudioSpec want{};
    want.freq = rate;
    want.format = AUDIO_S16LSB;
    want.channels = static_cast<Uint8>(channels);
    // A long device block (about 370 ms at 44.1 kHz): the stream plays from
    // a buffer seconds long, so nothing waits on the block, and the audio
    // thread wakes sixteen times less often than with SDL's usual 1024. The
    // price: Stop is heard up to one block late.
    want.samples = 16384;
    want.callback = &Device::Feed;
    want.userdata = device.get();
    // No changes allowed: SDL converts to whatever the hardware wants, so the
    // ring always holds exactly the format asked for.
    device->id = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device->id == 0) {
        return nullptr;
    }
    // The device runs from now on and plays silence until Play.
    SDL_PauseAudioDevice(device->id, 0);
    return std::unique_ptr<StreamBuffer>(new StreamBuffer(std::move(device)));
}

StreamBuffer::StreamBuffer(std::unique_ptr<Device> d) : device(std::move(d)) {}

StreamBuffer::~StreamBuffer() = default;

std::size_t StreamBuffer::Size() const {
    return device->ring.size();
}

int StreamBuffer::Channels() const {
    return device->channels;
}

int StreamBuffer::Rate() const {
    return device->rate;
}

int StreamBuffer::BlockAlign() const {
    return device->channels * 2;
}

std::span<std::uint8_t> StreamBuffer::Lock(std::size_t offset, std::size_t length) {
    const std::size_t size = device->ring.size();
    if (device->locked || length == 0 || offset > size || length > size - offset) {
        return {};
    }
    device->locked = true;
    return {device->ring.data() + offset, length};
}

void StreamBuffer::Unlock() {
    device->locked = false;
    device->unlocks.fetch_add(1, std::memory_order_release);
}

void StreamBuffer::Play() {
    device->playing.store(true, std::memory_order_release);
}

void StreamBuffer::Stop() {
    device->playing.store(false, std::memory_order_release);
}

bool StreamBuffer::IsPlaying() const {
    return device->playing.load(std::memory_order_acquire);
}

std::size_t StreamBuffer::PlayPosition() const {
    return device->position.load(std::memory_order_acquire);
}

} // namespace platform
