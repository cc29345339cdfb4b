#pragma once
// A looping stream buffer: a ring of 16-bit signed PCM that the sound device
// plays round and round while the owner rewrites the part it is not playing.
//
// The owner locks a region, writes into it and unlocks it. Nothing stops it
// from writing where the device is reading; keeping off the play position is
// the owner's job (the music stream only ever rewrites the half that the play
// position has left).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace platform {

class StreamBuffer {
public:
    // A silent, stopped buffer of `bytes` bytes (rounded down to whole frames)
    // in the given format, on its own connection to the default device.
    // nullptr when there is no sound device or it cannot take the format.
    static std::unique_ptr<StreamBuffer> Create(int channels, int rate, std::size_t bytes);

    ~StreamBuffer();
    StreamBuffer(const StreamBuffer&) = delete;
    StreamBuffer& operator=(const StreamBuffer&) = delete;

    std::size_t Size() const;
    int Channels() const;
    int Rate() const;
    // Bytes per frame: channels x 2.
    int BlockAlign() const;

    // Write access to [offset, offset + length). Empty when the region does
    // not lie inside the buffer, is empty, or another lock is still held.
    std::span<std::uint8_t> Lock(std::size_t offset, std::size_t length);
    void Unlock();

    // Starts playing from the current position, wrapping at the end.
    void Play();
    // Stops; the position stays where it is, so Play resumes there.
    void Stop();
    bool IsPlaying() const;
    // The byte the device reads next; advances as the device consumes sound.
    std::size_t PlayPosition() const;

private:
    struct Device;
    explicit StreamBuffer(std::unique_ptr<Device> device);
    std::unique_ptr<Device> device;
};

} // namespace platform
