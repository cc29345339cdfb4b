/*
 * Streams one Ogg Vorbis piece through a looping buffer split into two equal halves. Open makes
 * the buffer, fills it whole, and sets both half indices to 0. Each Update works out which half
 * the play position is in and, when that differs from the half recorded last time, refills the
 * half just left. bufferLock guards the buffer pointer against Play and Stop arriving from other
 * threads. Close detaches the buffer under the lock and destroys it outside the lock.
 */
#include "audio/MusicStream.h"

#include "platform/SoundDevice.h"
#include "platform/StreamBuffer.h"

namespace audio {

MusicStream::MusicStream() = default;

MusicStream::~MusicStream() {
    if (open) {
        Close();
    }
}

bool MusicStream::Init() {
    ready = platform::ProbeSoundDevice();
    return ready;
}

bool MusicStream::Open(const char* fileName) {
    if (!ready) {
        return false;
    }
    if (open) {
        Close();
    }
    if (!decoder.Open(fileName)) {
        return false;
    }
    const std::size_t frame = static_cast<std::size_t>(decoder.Channels()) * 2;
    // Each half is rounded down to whole 16-bit frames. Stereo has 4-byte frames, and 655,360 % 4
    // = 0, so the half is unchanged. Six channels have 12-byte frames; 655,360 % 12 = 4, giving a
    // 655,356-byte half.
    const std::size_t half = kHalfBytes - kHalfBytes % frame;
    auto created = platform::StreamBuffer::Create(decoder.Channels(), decoder.Rate(), 2 * half);
    // A buffer of any other size is rejected because Update and Refill assume exactly two halves
    // of `half` bytes.
    if (!created || created->Size() != 2 * half) {
        decoder.Close();
        return false;
    }
    // The first fill: as much of the piece as fits. A shorter piece leaves
    // the rest of the buffer as it was (silent); it loops from the first
    // refill on.
    auto whole = created->Lock(0, created->Size());
    decoder.Read(whole);
    created->Unlock();

    // The buffer is published under the lock only after it is filled, so Play never starts an
    // unfilled buffer.
    std::lock_guard lock(bufferLock);
    buffer = std::move(created);
    halfBytes = half;
    filledHalf = 0;
    cursorHalf = 0;
    open = true;
    return true;
}

void MusicStream::Play(bool loop) {
    std::lock_guard lock(bufferLock);
    if (!ready || !open || !buffer) {
        return;
    }
    buffer->Play();
    looping = loop;
}

void MusicStream::Stop() {
    std::lock_guard lock(bufferLock);
    if (!ready || !open || !buffer) {
        return;
    }
    buffer->Stop();
}

bool MusicStream::IsPlaying() const {
    std::lock_guard lock(bufferLock);
    return buffer && buffer->IsPlaying();
}

std::size_t MusicStream::PlayPosition() const {
    std::lock_guard lock(bufferLock);
    return buffer ? buffer->PlayPosition() : 0;
}

bool MusicStream::Update() {
    std::lock_guard lock(bufferLock);
    if (!open || !buffer) {
        return true;
    }
    // A position in the second half gives 1. After Open, the first move into half 1 refills half
    // 0, and wrapping back to half 0 refills half 1.
    cursorHalf = buffer->PlayPosition() >= halfBytes ? 1 : 0;
    if (cursorHalf == filledHalf) {
        return true;
    }
    Refill(static_cast<std::size_t>(filledHalf));
    filledHalf = cursorHalf;
    return true;
}

void MusicStream::Refill(std::size_t half) {
    auto region = buffer->Lock(half * halfBytes, halfBytes);
    decoder.ReadLooping(region);
    buffer->Unlock();
}

void MusicStream::Close() {
    std::unique_ptr<platform::StreamBuffer> released;
    {
        std::lock_guard lock(bufferLock);
        open = false;
        released = std::move(buffer);
    }
    // Closing the device waits for its audio thread; do it outside the lock.
    released.reset();
    decoder.Close();
}

} // namespace audio
