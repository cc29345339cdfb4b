#pragma once
// An open Ogg Vorbis file, decoded on demand to 16-bit signed little-endian
// PCM with the channels interleaved, as the stream buffer plays it.
#include <cstddef>
#include <cstdint>
#include <span>

#include <vorbis/vorbisfile.h>

namespace audio {

class VorbisSource {
public:
    VorbisSource() = default;
    ~VorbisSource();
    VorbisSource(const VorbisSource&) = delete;
    VorbisSource& operator=(const VorbisSource&) = delete;

    // Closes what was open first. False when the file cannot be read or is
    // not an Ogg Vorbis stream with a usable format.
    bool Open(const char* fileName);
    void Close();
    bool IsOpen() const { return open; }
    int Channels() const { return channels; }
    int Rate() const { return rate; }

    // Decodes into `out` until it is full or the stream ends. Gaps and
    // damaged packets are skipped. Returns the bytes written.
    std::size_t Read(std::span<std::uint8_t> out);

    // As Read, but at the end of the stream goes back to its first sample
    // and carries on, so the piece repeats without a gap. A stream that
    // yields nothing (or cannot go back) leaves the rest silent.
    void ReadLooping(std::span<std::uint8_t> out);

private:
    OggVorbis_File file{};
    bool open = false;
    int channels = 0;
    int rate = 0;
};

} // namespace audio
