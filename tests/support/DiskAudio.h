#pragma once
// Helpers for tests that listen to what SDL actually played: SDL's disk audio
// driver writes every buffer the device consumes to a raw file, in the exact
// format the device was opened with.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "tests/support/TimeScale.h"

namespace soundtest {

// Every device opened from now on writes to `file`. `delayMs` is how long
// the driver waits after each device buffer (1024 frames here), times the
// build's time scale, so the test's threads keep the pace in a sanitizer
// build too; empty keeps SDL's real-time pace. Must be called before the
// devices are opened.
inline void UseDiskOutput(const std::filesystem::path& file, const char* delayMs = nullptr) {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    if (delayMs != nullptr) {
        const std::string scaled = std::to_string(std::atoi(delayMs) * testsupport::kTimeScale);
        setenv("SDL_DISKAUDIODELAY", scaled.c_str(), 1);
    } else {
        unsetenv("SDL_DISKAUDIODELAY");
    }
}

// A driver that does not exist: SDL finds no sound device at all.
inline void UseNoSoundDevice() {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
}

inline std::vector<std::int16_t> ReadSamples(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::int16_t> samples(bytes.size() / 2);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[2 * i]) |
                                               (static_cast<std::uint8_t>(bytes[2 * i + 1]) << 8));
    }
    return samples;
}

// The device writes whole buffers; a stopped stream writes buffers of pure
// silence. Dropping those (and only those) leaves what was really played.
inline std::vector<std::int16_t> DropSilentBlocks(const std::vector<std::int16_t>& samples,
                                                  std::size_t blockSamples) {
    std::vector<std::int16_t> kept;
    for (std::size_t start = 0; start < samples.size(); start += blockSamples) {
        const std::size_t end = std::min(samples.size(), start + blockSamples);
        bool silent = true;
        for (std::size_t i = start; i < end && silent; ++i) {
            silent = samples[i] == 0;
        }
        if (!silent) {
            kept.insert(kept.end(), samples.begin() + start, samples.begin() + end);
        }
    }
    return kept;
}

// The index of the first non-zero sample, or the size when all are zero.
inline std::size_t FirstSound(const std::vector<std::int16_t>& samples) {
    std::size_t i = 0;
    while (i < samples.size() && samples[i] == 0) {
        ++i;
    }
    return i;
}

// Where the first device block with any sound in it starts.
inline std::size_t FirstSoundBlock(const std::vector<std::int16_t>& samples,
                                   std::size_t blockSamples) {
    return FirstSound(samples) / blockSamples * blockSamples;
}

// A PCM WAV file with the given raw sample bytes.
inline void WriteWav(const std::filesystem::path& file, int channels, int rate, int bits,
                     const std::vector<std::uint8_t>& data) {
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
        }
    };
    auto u16 = [&](std::uint16_t v) {
        out.put(static_cast<char>(v & 0xFF));
        out.put(static_cast<char>(v >> 8));
    };
    const auto blockAlign = static_cast<std::uint16_t>(channels * bits / 8);
    out.write("RIFF", 4);
    u32(static_cast<std::uint32_t>(36 + data.size()));
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(static_cast<std::uint16_t>(channels));
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate) * blockAlign);
    u16(blockAlign);
    u16(static_cast<std::uint16_t>(bits));
    out.write("data", 4);
    u32(static_cast<std::uint32_t>(data.size()));
    out.write(reinterpret_cast<const char*>(data.data()),
              static_cast<std::streamsize>(data.size()));
}

inline std::vector<std::uint8_t> ToBytes(const std::vector<std::int16_t>& samples) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(samples.size() * 2);
    for (std::int16_t s : samples) {
        bytes.push_back(static_cast<std::uint8_t>(s & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>((s >> 8) & 0xFF));
    }
    return bytes;
}

// Sound that never repeats and is never silent for long: a cheap generator
// whose every sample differs from its neighbours, so an offset or a dropped
// block cannot pass a sample-for-sample comparison.
inline std::vector<std::int16_t> Noise(std::size_t count, std::uint32_t seed) {
    std::vector<std::int16_t> samples(count);
    std::uint32_t state = seed;
    for (auto& s : samples) {
        state = state * 1664525u + 1013904223u;
        s = static_cast<std::int16_t>((state >> 16) | 1); // odd: never zero
    }
    return samples;
}

} // namespace soundtest
