#include "platform/StreamBuffer.h"

#include "tests/support/DiskAudio.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Frames the device asks for at a time; a stopped buffer writes whole blocks
// of silence of this size.
constexpr std::size_t kDeviceBlockSamples = 1024 * 2;

// Waits until `done` holds, for at most ten seconds.
template <typename Condition> bool WaitFor(Condition done) {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// Follows the play position and counts how many bytes the device consumed,
// across wraps.
struct ConsumedBytes {
    const platform::StreamBuffer& buffer;
    std::size_t last = buffer.PlayPosition();
    std::size_t total = 0;
    std::size_t Poll() {
        const std::size_t now = buffer.PlayPosition();
        total += (now + buffer.Size() - last) % buffer.Size();
        last = now;
        return total;
    }
};

TEST(StreamBuffer, NoDeviceMeansNoBuffer) {
    soundtest::UseNoSoundDevice();
    EXPECT_EQ(platform::StreamBuffer::Create(2, 44100, 4096), nullptr);
}

TEST(StreamBuffer, LockGivesOnlyRegionsInsideTheBuffer) {
    testsupport::ScratchFolder folder{testsupport::ScratchFolder::kStay};
    soundtest::UseDiskOutput(folder / "out.raw");
    auto buffer = platform::StreamBuffer::Create(2, 44100, 4000);
    ASSERT_NE(buffer, nullptr);
    ASSERT_EQ(buffer->Size(), 4000u);
    EXPECT_EQ(buffer->BlockAlign(), 4);

    struct Case {
        std::size_t offset, length;
        bool granted;
    };
    const Case cases[] = {
        {0, 4000, true},  {2000, 2000, true},   {3999, 1, true},
        {0, 0, false},    {0, 4001, false},     {2000, 2001, false},
        {4000, 1, false}, {SIZE_MAX, 2, false}, {2, SIZE_MAX, false},
    };
    for (const Case& c : cases) {
        auto region = buffer->Lock(c.offset, c.length);
        EXPECT_EQ(!region.empty(), c.granted) << c.offset << "+" << c.length;
        if (!region.empty()) {
            EXPECT_EQ(region.size(), c.length);
            buffer->Unlock();
        }
    }

    // One lock at a time.
    ASSERT_FALSE(buffer->Lock(0, 100).empty());
    EXPECT_TRUE(buffer->Lock(200, 100).empty());
    buffer->Unlock();
    EXPECT_FALSE(buffer->Lock(200, 100).empty());
    buffer->Unlock();

    // Sizes are whole frames.
    auto odd = platform::StreamBuffer::Create(3, 22050, 4000);
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->Size(), 3996u);
}

// The device plays the ring in order from where it stands, wraps at its end
// (also in the middle of a device block), stands still while stopped and goes
// on from the same byte when played again.
TEST(StreamBuffer, PlaysTheRingRoundAndResumesWhereItStopped) {
    testsupport::ScratchFolder folder{testsupport::ScratchFolder::kStay};
    const auto output = folder / "out.raw";
    // About ten times faster than real time.
    soundtest::UseDiskOutput(output, "2");

    // 10,000 stereo frames: not a whole number of device blocks.
    const auto ring = soundtest::Noise(20000, 7);
    {
        auto buffer = platform::StreamBuffer::Create(2, 44100, ring.size() * 2);
        ASSERT_NE(buffer, nullptr);
        ASSERT_EQ(buffer->Size(), ring.size() * 2);
        auto region = buffer->Lock(0, buffer->Size());
        ASSERT_EQ(region.size(), buffer->Size());
        std::memcpy(region.data(), ring.data(), region.size());
        buffer->Unlock();

        // Silent and standing still until played.
        std::this_thread::sleep_for(30ms);
        EXPECT_EQ(buffer->PlayPosition(), 0u);
        EXPECT_FALSE(buffer->IsPlaying());

        ConsumedBytes consumed{*buffer};
        buffer->Play();
        EXPECT_TRUE(buffer->IsPlaying());
        ASSERT_TRUE(WaitFor([&] { return consumed.Poll() > 2 * buffer->Size(); }));
        buffer->Stop();
        EXPECT_FALSE(buffer->IsPlaying());
        // A block under way when Stop came may still move the position once.
        std::this_thread::sleep_for(20ms);
        const std::size_t stoppedAt = buffer->PlayPosition();
        std::this_thread::sleep_for(60ms);
        EXPECT_EQ(buffer->PlayPosition(), stoppedAt);

        buffer->Play();
        ASSERT_TRUE(WaitFor([&] { return consumed.Poll() > 3 * buffer->Size(); }));
        buffer->Stop();
    }

    const auto played =
        soundtest::DropSilentBlocks(soundtest::ReadSamples(output), kDeviceBlockSamples);
    ASSERT_GT(played.size(), 3 * ring.size());
    for (std::size_t i = 0; i < played.size(); ++i) {
        ASSERT_EQ(played[i], ring[i % ring.size()]) << "sample " << i;
    }
}

} // namespace
