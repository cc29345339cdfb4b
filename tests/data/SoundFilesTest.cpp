/*
 * Validates the game's audio. Three WAV effects are parsed by a small RIFF chunk walker, and the
 * music is decoded with libvorbisfile. Effects must be 16-bit PCM at 44.1 kHz, within per-file
 * length bounds, loud but below full scale, and must start and end near silence so starting or
 * cutting them off makes no click. The music must be stereo, 60 to 120 seconds long, and loop
 * cleanly. The jump from its last frame to its first is compared with ordinary steps near both
 * ends, and the loudness of its first and last 0.1 s must roughly match.
 */
#include "GameFiles.h"

#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>

using gamefiles::GameDir;

namespace {

// Format fields from the fmt chunk and interleaved samples from the data chunk. Each stays zero or
// empty if its chunk is absent.
struct Pcm {
    int channels = 0, rate = 0, bits = 0, format = 0;
    std::vector<std::int16_t> samples; // interleaved
    // Interleaved samples ÷ channels ÷ rate, e.g. 88200 samples in stereo at 44100 Hz give 1.0 s.
    double Seconds() const { return double(samples.size()) / channels / rate; }
};

std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t(b[at + 3]) << 24);
}
std::uint16_t U16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return std::uint16_t(b[at] | (b[at + 1] << 8));
}

// Walks the RIFF chunks; fails the test on anything malformed.
Pcm ReadWav(const std::string& name) {
    const std::vector<std::uint8_t> b = gamefiles::ReadBytes(GameDir() / name);
    Pcm pcm;
    // 12 bytes hold the "RIFF" tag, the 32-bit size and the "WAVE" tag.
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 ||
        std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
        ADD_FAILURE() << name << " is not a RIFF WAVE file";
        return pcm;
    }
    // The RIFF size counts every byte after its own 8-byte prefix.
    EXPECT_EQ(U32(b, 4), b.size() - 8) << name << ": RIFF size";
    std::size_t at = 12;
    // Each chunk is a 4-byte ID and a 4-byte size followed by its body. The walk stops once fewer
    // than 8 bytes remain.
    while (at + 8 <= b.size()) {
        const std::uint32_t size = U32(b, at + 4);
        if (at + 8 + size > b.size()) {
            ADD_FAILURE() << name << ": chunk runs past the end";
            break;
        }
        // PCM fmt layout: format tag at +8, channels at +10, rate at +12, byte rate at +16, block
        // align at +20, bits at +22. The stored derived fields must agree, e.g. 16-bit stereo at
        // 44100 Hz needs a byte rate of 176400 and a block align of 4.
        if (std::memcmp(&b[at], "fmt ", 4) == 0 && size >= 16) {
            pcm.format = U16(b, at + 8);
            pcm.channels = U16(b, at + 10);
            pcm.rate = int(U32(b, at + 12));
            pcm.bits = U16(b, at + 22);
            EXPECT_EQ(U32(b, at + 16), std::uint32_t(pcm.rate * pcm.channels * pcm.bits / 8));
            EXPECT_EQ(U16(b, at + 20), pcm.channels * pcm.bits / 8);
        } else if (std::memcmp(&b[at], "data", 4) == 0) {
            // The raw bytes are copied into int16 slots in host byte order. size / 2 drops an odd
            // trailing byte.
            pcm.samples.resize(size / 2);
            std::memcpy(pcm.samples.data(), &b[at + 8], pcm.samples.size() * 2);
        }
        // RIFF pads odd-sized chunks to an even length, so a 7-byte chunk advances 8 + 7 + 1 = 16
        // bytes.
        at += 8 + size + (size & 1);
    }
    return pcm;
}

// Largest absolute value over all channels. The abs is taken in int, so -32768 yields 32768.
int PeakOf(const std::vector<std::int16_t>& s) {
    int peak = 0;
    for (std::int16_t v : s) {
        peak = std::max(peak, std::abs(int(v)));
    }
    return peak;
}

// The largest jump between neighbouring samples of one channel, over a range.
int LargestStep(const std::vector<std::int16_t>& s, int channels, std::size_t from,
                std::size_t to) {
    int step = 0;
    // Starting one frame in, each sample is compared with the same channel's sample one frame
    // earlier, e.g. s[i] with s[i - 2] in stereo.
    for (std::size_t i = from + channels; i < to; ++i) {
        step = std::max(step, std::abs(int(s[i]) - int(s[i - channels])));
    }
    return step;
}

} // namespace

TEST(SoundFiles, EffectsArePcmWithoutClicks) {
    struct Case {
        const char* name;
        double minSeconds, maxSeconds;
    };
    const Case cases[] = {
        {"take.wav", 0.05, 0.4}, {"gameover.wav", 0.6, 3.5}, {"winsound.wav", 0.6, 3.5}};
    for (const Case& c : cases) {
        const Pcm pcm = ReadWav(c.name);
        // Format tag 1 is integer PCM. The ASSERT stops the test because the sample checks below
        // would mean nothing for another encoding.
        ASSERT_EQ(pcm.format, 1) << c.name;
        ASSERT_GT(pcm.channels, 0) << c.name;
        EXPECT_EQ(pcm.rate, 44100) << c.name;
        EXPECT_EQ(pcm.bits, 16) << c.name;
        EXPECT_GE(pcm.Seconds(), c.minSeconds) << c.name;
        EXPECT_LE(pcm.Seconds(), c.maxSeconds) << c.name;
        const int peak = PeakOf(pcm.samples);
        // Integer bounds: the peak must stay under 31128 (95% of full scale) and above 8191 (a
        // quarter of it).
        EXPECT_LT(peak, 32767 * 95 / 100) << c.name << " reaches full scale";
        EXPECT_GT(peak, 32767 / 4) << c.name << " is too quiet";
        // It starts and ends on silence: no click when it starts or is cut off.
        const std::size_t n = pcm.samples.size();
        // 44 frames is about 1 ms at 44100 Hz. It is multiplied by the channel count because
        // samples are interleaved.
        const std::size_t edge = std::size_t(pcm.channels) * 44; // 1 ms
        // Checks every channel of the first frame and of the last frame.
        for (std::size_t i = 0; i < std::size_t(pcm.channels); ++i) {
            EXPECT_LT(std::abs(pcm.samples[i]), 64) << c.name << " starts with a click";
            EXPECT_LT(std::abs(pcm.samples[n - 1 - i]), 64) << c.name << " ends with a click";
        }
        // Within the first and last millisecond no neighbouring step may reach a quarter of the
        // peak, so the fade is gradual, not just the end points quiet.
        EXPECT_LT(LargestStep(pcm.samples, pcm.channels, 0, edge), peak / 4) << c.name;
        EXPECT_LT(LargestStep(pcm.samples, pcm.channels, n - edge, n), peak / 4) << c.name;
    }
}

TEST(SoundFiles, MusicLoopsWithoutASeam) {
    OggVorbis_File vf;
    const std::string path = (GameDir() / "music.ogg").string();
    // ov_fopen returns 0 on success.
    ASSERT_EQ(ov_fopen(path.c_str(), &vf), 0) << "music.ogg is not Ogg Vorbis";
    // With -1, ov_info describes the current logical bitstream and ov_time_total covers the whole
    // stream.
    const vorbis_info* info = ov_info(&vf, -1);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->channels, 2);
    EXPECT_EQ(info->rate, 44100);
    const double seconds = ov_time_total(&vf, -1);
    EXPECT_GE(seconds, 60.0);
    EXPECT_LE(seconds, 120.0);

    std::vector<std::int16_t> s;
    char buffer[8192];
    int section = 0;
    long got;
    // Requests little-endian, 16-bit, signed samples. ov_read returns a byte count, 0 at end of
    // stream and a negative code on error.
    while ((got = ov_read(&vf, buffer, sizeof buffer, 0, 2, 1, &section)) != 0) {
        ASSERT_GT(got, 0) << "decoding error";
        const std::size_t at = s.size();
        // Each 2 bytes become one int16 slot, and exactly got bytes are copied behind the samples
        // already read.
        s.resize(at + std::size_t(got) / 2);
        std::memcpy(&s[at], buffer, std::size_t(got));
    }
    ov_clear(&vf);
    // Stereo interleaving needs an even sample count. A frame is one left/right pair.
    ASSERT_EQ(s.size() % 2, 0u);
    const std::size_t frames = s.size() / 2;
    ASSERT_GT(frames, 44100u);
    // The decoded frame count must equal the reported duration times 44100.
    EXPECT_EQ(double(frames), seconds * 44100);

    const int peak = PeakOf(s);
    EXPECT_LT(peak, 32700) << "music clips";
    EXPECT_GT(peak, 32767 / 4) << "music is too quiet";

    // The last sample flows into the first: the jump across the seam is no
    // larger than the ordinary steps right before and after it.
    const int nearSeam =
        std::max(LargestStep(s, 2, 0, 2 * 4410), LargestStep(s, 2, s.size() - 2 * 4410, s.size()));
    // nearSeam is the largest step in the first and last 4410 frames (0.1 s, 8820 samples). The
    // wrap from the last frame s[size - 2 + ch] to the first s[ch] may exceed it by at most 8.
    for (int ch = 0; ch < 2; ++ch) {
        const int jump = std::abs(int(s[ch]) - int(s[s.size() - 2 + ch]));
        EXPECT_LE(jump, nearSeam + 8) << "channel " << ch << " jumps at the loop point";
    }
    // And there is no gap: the end still sounds like the start.
    auto rms = [&](std::size_t from, std::size_t count) {
        double sum = 0;
        for (std::size_t i = from; i < from + count; ++i) {
            sum += double(s[i]) * s[i];
        }
        return std::sqrt(sum / double(count));
    };
    // The 0.1 s stereo windows at both ends must be within a factor of 1 / 0.3 ≈ 3.3 of each other
    // in RMS. A tail RMS above 200 rules out a silent gap before the loop.
    const std::size_t window = 2 * 4410;
    const double head = rms(0, window), tail = rms(s.size() - window, window);
    EXPECT_GT(tail, head * 0.3);
    EXPECT_GT(head, tail * 0.3);
    EXPECT_GT(tail, 200.0) << "music falls silent before it loops";
}
