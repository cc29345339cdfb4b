#include "audio/MusicThread.h"

#include "game/Globals.h"
#include "tests/audio/MusicTestSupport.h"
#include "tests/support/DiskAudio.h"
#include "tests/support/OggWriter.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using audio::theMusicStream;
using soundtest::WaitFor;

// Each wait ends as soon as its condition holds; the limit only has to cover
// a sanitizer build on a loaded machine.
constexpr auto kPatience = 20s;

// Each test runs the thread in a folder of its own, with the shared flags
// set as the program has them at start-up.
class MusicThreadTest : public testing::Test {
protected:
    void SetUp() override {
        game::audioAvailable = 1;
        game::musicEnabled = 1;
        game::quitRequested = 0;
        game::musicStopped = 0;
        soundtest::UseDiskOutput(output);
    }
    void TearDown() override {
        game::quitRequested = 1;
        WaitFor([] { return game::musicStopped != 0; }, kPatience);
        audio::ShutdownMusicPlayer();
    }
    void WritePiece() {
        ASSERT_TRUE(soundtest::WriteOgg(folder / "music.ogg", 2, 44100,
                                        soundtest::StereoSweep(44100, 44100)));
    }
    bool Sounded() {
        const auto samples = soundtest::ReadSamples(output);
        return soundtest::FirstSound(samples) < samples.size();
    }

    testsupport::ScratchFolder folder;
    std::filesystem::path output = folder / "out.raw";
};

TEST_F(MusicThreadTest, WithMusicOffItWaitsAndStartsOnceSwitchedOn) {
    WritePiece();
    game::musicEnabled = 0;
    ASSERT_TRUE(audio::StartMusicPlayer());
    EXPECT_TRUE(audio::MusicThreadStarted());
    EXPECT_FALSE(audio::StartMusicPlayer());
    ASSERT_NE(theMusicStream, nullptr);
    std::this_thread::sleep_for(350ms);
    EXPECT_FALSE(theMusicStream->IsOpen());
    EXPECT_FALSE(game::musicStopped);

    game::musicEnabled = 1;
    ASSERT_TRUE(WaitFor([] { return theMusicStream->IsPlaying(); }, kPatience));
    EXPECT_TRUE(theMusicStream->IsOpen());
    const std::size_t position = theMusicStream->PlayPosition();
    ASSERT_TRUE(WaitFor([&] { return theMusicStream->PlayPosition() != position; }, kPatience));

    // The music command: off keeps the place, on goes on from it.
    audio::SetMusicPlaying(false);
    EXPECT_FALSE(theMusicStream->IsPlaying());
    audio::SetMusicPlaying(true);
    EXPECT_TRUE(theMusicStream->IsPlaying());

    game::quitRequested = 1;
    ASSERT_TRUE(WaitFor([] { return game::musicStopped != 0; }, kPatience));
    audio::ShutdownMusicPlayer();
    EXPECT_EQ(theMusicStream, nullptr);
    EXPECT_FALSE(audio::MusicThreadStarted());
    EXPECT_TRUE(Sounded());
}

TEST_F(MusicThreadTest, QuittingWhileMusicIsOffEndsItPromptly) {
    game::musicEnabled = 0;
    ASSERT_TRUE(audio::StartMusicPlayer());
    std::this_thread::sleep_for(250ms);
    const auto quitAt = std::chrono::steady_clock::now();
    game::quitRequested = 1;
    ASSERT_TRUE(WaitFor([] { return game::musicStopped != 0; }, kPatience));
    // The thread sleeps in steps of 100 ms; the rest is slack for a busy
    // machine. A thread that slept in the 500 ms steps of playing would fail
    // (in a plain build: a sanitizer build allows for its slowness).
    EXPECT_LT(std::chrono::steady_clock::now() - quitAt, 250ms * testsupport::kTimeScale);
    EXPECT_FALSE(theMusicStream->IsOpen());
}

TEST_F(MusicThreadTest, AMissingOrDamagedPieceLeavesItIdle) {
    for (const char* content : {"", "not an ogg file"}) {
        SCOPED_TRACE(content == std::string() ? "missing" : "damaged");
        SetUp();
        if (*content != '\0') {
            std::ofstream(folder / "music.ogg") << content;
        }
        ASSERT_TRUE(audio::StartMusicPlayer());
        // Long enough for the thread to open, play and update once.
        std::this_thread::sleep_for(700ms);
        EXPECT_FALSE(theMusicStream->IsOpen());
        EXPECT_FALSE(theMusicStream->IsPlaying());
        audio::SetMusicPlaying(true);
        EXPECT_FALSE(theMusicStream->IsPlaying());
        TearDown();
        EXPECT_TRUE(game::musicStopped);
        EXPECT_FALSE(Sounded());
    }
}

TEST_F(MusicThreadTest, WithoutSoundThereIsNoMusicThread) {
    WritePiece();
    game::audioAvailable = 0;
    EXPECT_FALSE(audio::StartMusicPlayer());
    EXPECT_FALSE(audio::MusicThreadStarted());
    EXPECT_EQ(theMusicStream, nullptr);
    audio::SetMusicPlaying(true); // harmless

    // A device that was there at start-up and is gone when the thread
    // starts: the thread reports back and ends.
    game::audioAvailable = 1;
    soundtest::UseNoSoundDevice();
    ASSERT_TRUE(audio::StartMusicPlayer());
    ASSERT_TRUE(WaitFor([] { return game::musicStopped != 0; }, kPatience));
    EXPECT_FALSE(theMusicStream->IsOpen());
}

} // namespace
