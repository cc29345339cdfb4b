#pragma once
// Shared by the music tests: the piece decoded on its own (the reference the
// device output is held against) and a working folder of their own.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <thread>
#include <unistd.h>
#include <vector>

#include <vorbis/vorbisfile.h>

#include "tests/support/TimeScale.h"

namespace soundtest {

// Every sample of the file, decoded straight through with vorbisfile.
inline std::vector<std::int16_t> DecodeAll(const std::filesystem::path& file) {
    std::vector<std::int16_t> samples;
    OggVorbis_File vf;
    if (ov_fopen(file.c_str(), &vf) != 0) {
        return samples;
    }
    char chunk[8192];
    int section = 0;
    long got;
    while ((got = ov_read(&vf, chunk, sizeof chunk, 0, 2, 1, &section)) != 0) {
        if (got > 0) {
            const auto* values = reinterpret_cast<const std::int16_t*>(chunk);
            samples.insert(samples.end(), values, values + got / 2);
        }
    }
    ov_clear(&vf);
    return samples;
}

// Waits until `done` holds, for at most `limit` (longer in a sanitizer
// build, whose disk device is slowed to keep its pace).
template <typename Condition>
bool WaitFor(Condition done,
             std::chrono::milliseconds limit = std::chrono::seconds(10) * testsupport::kTimeScale) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace soundtest
