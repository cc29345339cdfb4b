#pragma once
// Makes small Ogg Vorbis files for the music tests and benchmarks.
#include <filesystem>
#include <vector>

namespace soundtest {

// Encodes interleaved samples in [-1, 1] (an empty vector gives a valid
// stream with no sound in it). False if the file cannot be written.
// `quality` is vorbisenc's, from -0.1 (smallest) to 1 (best).
bool WriteOgg(const std::filesystem::path& file, int channels, int rate,
              const std::vector<float>& samples, float quality = 0.2f);

// `frames` frames of a stereo sweep that never repeats: left and right
// glide through different pitches and loudness, so an offset, a dropped
// block or a restart cannot pass a sample-for-sample comparison.
std::vector<float> StereoSweep(std::size_t frames, int rate);

} // namespace soundtest
