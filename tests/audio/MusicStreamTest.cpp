#include "audio/MusicStream.h"

#include "tests/audio/MusicTestSupport.h"
#include "tests/support/DiskAudio.h"
#include "tests/support/OggWriter.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

using audio::MusicStream;
using namespace std::chrono_literals;

constexpr std::size_t kDeviceBlockSamples = 1024 * 2;
// The disk driver's pause after each device block of the music stream
// (16,384 frames, about 370 ms): about ten times faster than real time, so
// that a refill has the slack it has in the game.
constexpr const char* kTenTimesRealTime = "37";

// Follows the play position and counts the bytes the device consumed.
struct ConsumedBytes {
    const MusicStream& stream;
    std::size_t last = 0;
    std::size_t total = 0;
    std::size_t Poll() {
        const std::size_t now = stream.PlayPosition();
        total += (now + MusicStream::kBufferBytes - last) % MusicStream::kBufferBytes;
        last = now;
        return total;
    }
};

// A stereo sweep written as the piece, what it decodes to, and the disk
// device writing what it plays beside it.
struct SweepPiece {
    testsupport::ScratchFolder folder{testsupport::ScratchFolder::kStay};
    const std::filesystem::path piece = folder / "music.ogg";
    const std::filesystem::path output = folder / "out.raw";
    std::vector<std::int16_t> reference;
};

void WriteSweep(SweepPiece& sweep, std::size_t frames) {
    ASSERT_TRUE(soundtest::WriteOgg(sweep.piece, 2, 44100, soundtest::StereoSweep(frames, 44100)));
    sweep.reference = soundtest::DecodeAll(sweep.piece);
    ASSERT_EQ(sweep.reference.size(), frames * 2);
    soundtest::UseDiskOutput(sweep.output, kTenTimesRealTime);
}

// The piece is a quarter longer than the buffer: the first refill takes the
// last part of it and then its beginning, so the loop seam falls in the
// middle of a half. The device runs about ten times faster than real time
// and the test refills far more often than the music thread would.
TEST(MusicStream, PlaysThePieceSampleForSampleAcrossRefillsAndTheLoop) {
    SweepPiece sweep;
    ASSERT_NO_FATAL_FAILURE(WriteSweep(sweep, MusicStream::kBufferBytes / 4 * 5 / 4));
    const auto& reference = sweep.reference;
    {
        MusicStream stream;
        ASSERT_TRUE(stream.Init());
        ASSERT_TRUE(stream.Open(sweep.piece.c_str()));
        ConsumedBytes consumed{stream};
        auto playUntil = [&](std::size_t bytes) {
            return soundtest::WaitFor([&] {
                stream.Update();
                return consumed.Poll() >= bytes;
            });
        };
        stream.Play(true);
        EXPECT_TRUE(stream.IsPlaying());
        EXPECT_TRUE(stream.IsLooping());

        // Stop in the second half, before the first refill is played.
        ASSERT_TRUE(playUntil(MusicStream::kBufferBytes * 6 / 10));
        stream.Stop();
        EXPECT_FALSE(stream.IsPlaying());
        std::this_thread::sleep_for(20ms);
        const std::size_t stoppedAt = stream.PlayPosition();
        for (int i = 0; i < 40; ++i) {
            stream.Update();
            std::this_thread::sleep_for(1ms);
        }
        EXPECT_EQ(stream.PlayPosition(), stoppedAt);
        consumed.Poll();

        // On past the end of the piece, its restart and one more refill.
        stream.Play(true);
        ASSERT_TRUE(playUntil(reference.size() * 2 + MusicStream::kBufferBytes));
        stream.Stop();
    }
    const auto played =
        soundtest::DropSilentBlocks(soundtest::ReadSamples(sweep.output), kDeviceBlockSamples);
    ASSERT_GE(played.size(), reference.size() + MusicStream::kBufferBytes / 2);
    for (std::size_t i = 0; i < played.size(); ++i) {
        ASSERT_EQ(played[i], reference[i % reference.size()]) << "sample " << i;
    }
}

// A piece much shorter than a half repeats within the half that is refilled.
// Its first pass is followed by the silence the new buffer held.
TEST(MusicStream, AShortPieceRepeatsInsideOneHalf) {
    SweepPiece sweep;
    ASSERT_NO_FATAL_FAILURE(WriteSweep(sweep, 30000));
    const auto& reference = sweep.reference;
    {
        MusicStream stream;
        ASSERT_TRUE(stream.Init());
        ASSERT_TRUE(stream.Open(sweep.piece.c_str()));
        ConsumedBytes consumed{stream};
        stream.Play(true);
        ASSERT_TRUE(soundtest::WaitFor([&] {
            stream.Update();
            return consumed.Poll() >= MusicStream::kBufferBytes + MusicStream::kHalfBytes / 2;
        }));
        stream.Stop();
    }
    const auto all = soundtest::ReadSamples(sweep.output);
    const std::size_t start = soundtest::FirstSoundBlock(all, kDeviceBlockSamples);
    const std::size_t bufferSamples = MusicStream::kBufferBytes / 2;
    ASSERT_GE(all.size(), start + bufferSamples + MusicStream::kHalfBytes / 4);
    for (std::size_t i = 0; i < bufferSamples + MusicStream::kHalfBytes / 4; ++i) {
        const std::int16_t expected = i < reference.size() ? reference[i]
                                      : i < bufferSamples
                                          ? 0
                                          : reference[(i - bufferSamples) % reference.size()];
        ASSERT_EQ(all[start + i], expected) << "sample " << i;
    }
}

// Nothing that is not a playable piece makes a sound, and nothing hangs:
// a stream without a single sample has nothing to repeat.
TEST(MusicStream, MissingOrDamagedFilesPlayNothing) {
    testsupport::ScratchFolder folder{testsupport::ScratchFolder::kStay};
    ASSERT_TRUE(soundtest::WriteOgg(folder / "nosound.ogg", 2, 44100, {}));
    ASSERT_TRUE(
        soundtest::WriteOgg(folder / "good.ogg", 2, 44100, soundtest::StereoSweep(44100, 44100)));
    std::ofstream(folder / "empty.ogg");
    std::ofstream(folder / "garbage.ogg") << std::string(5000, 'x');
    {
        // The right signature and first header, then junk.
        std::ifstream good(folder / "good.ogg", std::ios::binary);
        std::string head(100, '\0');
        good.read(head.data(), 100);
        std::ofstream(folder / "junk.ogg", std::ios::binary) << head << std::string(20000, '\x5a');
    }

    struct Case {
        const char* name;
        bool opens;
    };
    for (const Case c :
         {Case{"missing.ogg", false}, Case{"empty.ogg", false}, Case{"garbage.ogg", false},
          Case{"junk.ogg", false}, Case{"nosound.ogg", true}}) {
        SCOPED_TRACE(c.name);
        const auto output = folder / (std::string(c.name) + ".raw");
        soundtest::UseDiskOutput(output, kTenTimesRealTime);
        {
            MusicStream stream;
            ASSERT_TRUE(stream.Init());
            EXPECT_EQ(stream.Open((folder / c.name).c_str()), c.opens);
            EXPECT_EQ(stream.IsOpen(), c.opens);
            stream.Play(true);
            const auto until = std::chrono::steady_clock::now() + 300ms;
            while (std::chrono::steady_clock::now() < until) {
                EXPECT_TRUE(stream.Update());
            }
            stream.Stop();
        }
        const auto samples = soundtest::ReadSamples(output);
        EXPECT_EQ(soundtest::FirstSound(samples), samples.size());
    }

    MusicStream notReady;
    EXPECT_FALSE(notReady.Open((folder / "good.ogg").c_str()));
    notReady.Play(true);
    EXPECT_FALSE(notReady.IsPlaying());
    EXPECT_TRUE(notReady.Update());
}

TEST(MusicStream, NoDeviceMeansNoMusic) {
    soundtest::UseNoSoundDevice();
    MusicStream stream;
    EXPECT_FALSE(stream.Init());
    EXPECT_FALSE(stream.IsReady());
}

} // namespace
