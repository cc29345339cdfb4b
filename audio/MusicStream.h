#pragma once
// The background music: one Ogg Vorbis piece played round and round through
// a looping stream buffer of two halves. While the device plays one half the
// music thread refills the other, so decoding happens half a buffer (about
// 3.7 seconds of sound) at a time and never on the render thread.
//
// Threads: Init, Open, Update and Close belong to the music thread; Play and
// Stop may also come from the thread that runs the music command. The buffer
// itself is guarded, so those calls are safe in any order.
#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>

#include "audio/VorbisSource.h"

namespace platform {
class StreamBuffer;
}

namespace audio {

class MusicStream {
public:
    // The whole stream buffer and one half of it, for 16-bit sound in
    // formats whose frames divide them (mono, stereo, four channels...).
    static constexpr std::size_t kBufferBytes = 0x140000; // 1,310,720
    static constexpr std::size_t kHalfBytes = 0xA0000;    // 655,360

    MusicStream();
    virtual ~MusicStream();
    MusicStream(const MusicStream&) = delete;
    MusicStream& operator=(const MusicStream&) = delete;

    // Checks that there is a sound device to play on. False without one.
    bool Init();
    // Opens the piece, makes a buffer in its format and fills all of it.
    // False (quietly) before Init, or when the file is missing or not an
    // Ogg Vorbis stream, or the device cannot take its format.
    bool Open(const char* fileName);
    // Starts playing from where the buffer stands. The buffer always loops;
    // `looping` is kept for those who ask.
    void Play(bool looping);
    // Stops; Play goes on from the same sample.
    void Stop();
    // Refills the half the play position has left, if it has left one since
    // the last call. Always true.
    bool Update();
    void Close();

    bool IsReady() const { return ready; }
    bool IsOpen() const { return open; }
    bool IsPlaying() const;
    bool IsLooping() const { return looping; }
    // Where the device reads in the buffer; 0 while nothing is open.
    std::size_t PlayPosition() const;

private:
    void Refill(std::size_t half);

    std::atomic<bool> ready{false};
    std::atomic<bool> open{false};
    std::atomic<bool> looping{false};
    int filledHalf = 0;
    int cursorHalf = 0;
    // Bytes per half: kHalfBytes rounded down to whole frames.
    std::size_t halfBytes = 0;
    VorbisSource decoder;
    mutable std::mutex bufferLock;
    std::unique_ptr<platform::StreamBuffer> buffer;
};

} // namespace audio
