#include "platform/SoundEffects.h"

#include "tests/support/Deadline.h"
#include "tests/support/DiskAudio.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <thread>

namespace {

using namespace std::chrono_literals;
using testsupport::ScratchFolder;

// The player counts an effect as done once its last block went to the
// device; the driver writes that block out a moment later.
bool WaitUntilQuiet(const platform::EffectPlayer& player) {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (player.IsPlaying()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(2ms);
    }
    std::this_thread::sleep_for(150ms);
    return true;
}

// The effect device plays 44.1 kHz stereo: an effect in that format reaches
// it untouched, and a new effect cuts off the one still playing.
TEST(SoundEffects, PlaysTheFileAndANewOneReplacesIt) {
    ScratchFolder folder{ScratchFolder::kStay};
    const auto output = folder / "out.raw";
    soundtest::UseDiskOutput(output);
    const auto first = soundtest::Noise(44100 * 2 * 2, 1); // two seconds
    const auto second = soundtest::Noise(44100 / 5 * 2, 2);
    soundtest::WriteWav(folder / "first.wav", 2, 44100, 16, soundtest::ToBytes(first));
    soundtest::WriteWav(folder / "second.wav", 2, 44100, 16, soundtest::ToBytes(second));
    {
        platform::EffectPlayer player;
        ASSERT_TRUE(player.Play((folder / "first.wav").c_str()));
        EXPECT_TRUE(player.IsPlaying());
        std::this_thread::sleep_for(200ms);
        ASSERT_TRUE(player.IsPlaying());
        ASSERT_TRUE(player.Play((folder / "second.wav").c_str()));
        ASSERT_TRUE(WaitUntilQuiet(player));
    }
    const auto samples = soundtest::ReadSamples(output);
    const std::size_t start = soundtest::FirstSound(samples);
    // Part of the first effect, then all of the second, then silence.
    std::size_t i = start;
    while (i < samples.size() && i - start < first.size() && samples[i] == first[i - start]) {
        ++i;
    }
    const std::size_t firstPlayed = i - start;
    EXPECT_GT(firstPlayed, 0u);
    EXPECT_LT(firstPlayed, first.size());
    ASSERT_GE(samples.size(), i + second.size());
    for (std::size_t k = 0; k < second.size(); ++k) {
        ASSERT_EQ(samples[i + k], second[k]) << "sample " << k << " of the second effect";
    }
    for (std::size_t k = i + second.size(); k < samples.size(); ++k) {
        ASSERT_EQ(samples[k], 0) << "sample " << k << " after the effect";
    }
}

// Other formats are converted: a steady level stays that level in both
// output channels and the effect keeps its length in time.
TEST(SoundEffects, ConvertsOtherFormats) {
    struct Case {
        int channels, rate, bits;
        int expected; // the level heard in each output channel
    };
    const Case cases[] = {
        {1, 22050, 8, 16384},  // unsigned 8-bit: 192 is half scale
        {2, 8000, 8, 16384},   //
        {1, 11025, 16, 12000}, //
        {1, 44100, 16, 12000}, //
        {2, 48000, 16, 12000}, //
        {4, 22050, 16, 12000}, // four channels fold down to two
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.channels << " channels, " << c.rate << " Hz, " << c.bits << " bits");
        ScratchFolder folder{ScratchFolder::kStay};
        const auto output = folder / "out.raw";
        soundtest::UseDiskOutput(output, "2");
        // A tenth of a second at the file's rate.
        const std::size_t values = static_cast<std::size_t>(c.rate / 10 * c.channels);
        std::vector<std::uint8_t> data;
        if (c.bits == 8) {
            data.assign(values, 192);
        } else {
            data = soundtest::ToBytes(std::vector<std::int16_t>(values, 12000));
        }
        soundtest::WriteWav(folder / "effect.wav", c.channels, c.rate, c.bits, data);
        {
            platform::EffectPlayer player;
            ASSERT_TRUE(player.Play((folder / "effect.wav").c_str()));
            ASSERT_TRUE(WaitUntilQuiet(player));
        }
        const auto samples = soundtest::ReadSamples(output);
        const std::size_t start = soundtest::FirstSound(samples);
        std::size_t end = samples.size();
        while (end > start && samples[end - 1] == 0) {
            --end;
        }
        // 4410 stereo frames, give or take the resampler's edges.
        const double frames = static_cast<double>(end - start) / 2;
        EXPECT_NEAR(frames, 4410, 64);
        // Away from the edges every sample sits at the level (8-bit sound goes
        // through SDL's float conversion, which lands a little below half scale).
        for (std::size_t k = start + 256; k + 256 < end; ++k) {
            ASSERT_NEAR(samples[k], c.expected, 64) << "sample " << k - start;
        }
    }
}

TEST(SoundEffects, MissingOrDamagedFilesPlayNothing) {
    ScratchFolder folder{ScratchFolder::kStay};
    const auto output = folder / "out.raw";
    soundtest::UseDiskOutput(output);
    const auto good = soundtest::Noise(44100 * 2, 3); // one second
    soundtest::WriteWav(folder / "good.wav", 2, 44100, 16, soundtest::ToBytes(good));
    std::ofstream(folder / "garbage.wav") << "this is not a sound file at all";
    std::ofstream(folder / "empty.wav");
    soundtest::WriteWav(folder / "nodata.wav", 2, 44100, 16, {});
    {
        // A RIFF header that promises far more data than the file holds.
        std::ofstream cut(folder / "cut.wav", std::ios::binary);
        soundtest::WriteWav(folder / "whole.wav", 2, 44100, 16, soundtest::ToBytes(good));
        std::ifstream whole(folder / "whole.wav", std::ios::binary);
        std::vector<char> bytes(40);
        whole.read(bytes.data(), 40);
        cut.write(bytes.data(), 40);
    }

    platform::EffectPlayer player;
    for (const char* name : {"missing.wav", "garbage.wav", "empty.wav", "nodata.wav"}) {
        EXPECT_FALSE(player.Play((folder / name).c_str())) << name;
    }
    EXPECT_FALSE(player.Play(nullptr));
    EXPECT_FALSE(player.IsPlaying());

    // A bad file does not cut off the effect that is playing.
    ASSERT_TRUE(player.Play((folder / "good.wav").c_str()));
    EXPECT_FALSE(player.Play((folder / "missing.wav").c_str()));
    EXPECT_FALSE(player.Play((folder / "garbage.wav").c_str()));
    EXPECT_TRUE(player.IsPlaying());
    player.Play((folder / "cut.wav").c_str()); // may play what little there is; must not crash
}

// The sizes in a WAV file's RIFF headers are checked against the file before
// the sound library sees them: it would reserve whatever they claim, 2.4 GB
// for a file of 216 bytes. Files that are not plain files are not read.
TEST(SoundEffects, SizesTheFileCannotHoldAreRefused) {
    ScratchFolder folder{ScratchFolder::kStay};
    soundtest::UseDiskOutput(folder / "out.raw");
    const std::vector<std::uint8_t> data(172, 128);
    soundtest::WriteWav(folder / "take.wav", 1, 8000, 8, data); // 216 bytes
    std::vector<char> good(216);
    std::ifstream(folder / "take.wav", std::ios::binary).read(good.data(), 216);
    auto variant = [&](const char* name, std::size_t offset, std::uint32_t value) {
        std::vector<char> bytes = good;
        for (int i = 0; i < 4; ++i) {
            bytes[offset + i] = static_cast<char>(value >> (8 * i));
        }
        std::ofstream(folder / name, std::ios::binary).write(bytes.data(), bytes.size());
    };
    variant("data claims 2.4 GB.wav", 40, 2400000000u);
    variant("data claims one byte more.wav", 40, 173);
    variant("riff claims more than the file.wav", 4, 1000);
    variant("format claims more than the file.wav", 16, 0x7FFFFFF0u);
    // The library reads on past a RIFF size of 0, and reads a chunk header
    // that starts inside the RIFF size even when it ends outside: a data
    // chunk of gigabytes there must be refused as well.
    variant("riff claims nothing.wav", 4, 0);
    auto twoChanges = [&](const char* name, std::uint32_t riffSize, std::uint32_t dataSize) {
        std::vector<char> bytes = good;
        for (int i = 0; i < 4; ++i) {
            bytes[4 + i] = static_cast<char>(riffSize >> (8 * i));
            bytes[40 + i] = static_cast<char>(dataSize >> (8 * i));
        }
        std::ofstream(folder / name, std::ios::binary).write(bytes.data(), bytes.size());
    };
    twoChanges("riff claims nothing, data 4 GB.wav", 0, 0xFFFFFE15u);
    twoChanges("data header across the riff end, data 2.4 GB.wav", 32, 2400000000u);
    ASSERT_EQ(::mkfifo((folder / "fifo.wav").c_str(), 0644), 0);
    std::filesystem::create_symlink("/dev/urandom", folder / "device.wav");

    platform::EffectPlayer player;
    ASSERT_TRUE(player.Play((folder / "take.wav").c_str()));
    for (const char* name :
         {"data claims 2.4 GB.wav", "data claims one byte more.wav",
          "riff claims more than the file.wav", "format claims more than the file.wav",
          "riff claims nothing.wav", "riff claims nothing, data 4 GB.wav",
          "data header across the riff end, data 2.4 GB.wav", "fifo.wav", "device.wav"}) {
        bool played = true;
        ASSERT_TRUE(testsupport::FinishesInTime([&] {
            played = player.Play((folder / name).c_str());
        })) << name;
        EXPECT_FALSE(played) << name;
    }
}

TEST(SoundEffects, NoDeviceMeansSilence) {
    ScratchFolder folder{ScratchFolder::kStay};
    soundtest::WriteWav(folder / "good.wav", 1, 8000, 8, std::vector<std::uint8_t>(800, 200));
    soundtest::UseNoSoundDevice();
    platform::EffectPlayer player;
    EXPECT_FALSE(player.Play((folder / "good.wav").c_str()));
    EXPECT_FALSE(player.IsPlaying());
}

} // namespace
