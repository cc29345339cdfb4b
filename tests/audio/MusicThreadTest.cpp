#include "audio/MusicThread.h"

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

// Each test runs the thread in a folder of its own, with flags of its own
// set as the program has them at start-up.
class MusicThreadTest : public testing::Test {
protected:
    void SetUp() override {
        audioAvailable = 1;
        musicEnabled = 1;
        quitRequested = 0;
        musicStopped = 0;
        soundtest::UseDiskOutput(output);
    }
    void TearDown() override {
        quitRequested = 1;
        WaitFor([] { return musicStopped != 0; }, kPatience);
        audio::ShutdownMusicPlayer();
    }
    bool Start() {
        return audio::StartMusicPlayer({audioAvailable, musicEnabled, quitRequested, musicStopped});
    }
    void WritePiece() {
        ASSERT_TRUE(soundtest::WriteOgg(folder / "music.ogg", 2, 44100,
                                        soundtest::StereoSweep(44100, 44100)));
    }
    bool Sounded() {
        const auto samples = soundtest::ReadSamples(output);
        return soundtest::FirstSound(samples) < samples.size();
    }

    // Static, as the program's are: a thread that never reported back must
    // not be left reading freed flags.
    static inline audio::MusicFlag audioAvailable{0};
    static inline audio::MusicFlag musicEnabled{0};
    static inline audio::MusicFlag quitRequested{0};
    static inline audio::MusicFlag musicStopped{0};
    testsupport::ScratchFolder folder;
    std::filesystem::path output = folder / "out.raw";
};

TEST_F(MusicThreadTest, WithMusicOffItWaitsAndStartsOnceSwitchedOn) {
    WritePiece();
    musicEnabled = 0;
    ASSERT_TRUE(Start());
    EXPECT_TRUE(audio::MusicThreadStarted());
    EXPECT_FALSE(Start());
    ASSERT_NE(theMusicStream, nullptr);
    std::this_thread::sleep_for(350ms);
    EXPECT_FALSE(theMusicStream->IsOpen());
    EXPECT_FALSE(musicStopped);

    musicEnabled = 1;
    ASSERT_TRUE(WaitFor([] { return theMusicStream->IsPlaying(); }, kPatience));
    EXPECT_TRUE(theMusicStream->IsOpen());
    const std::size_t position = theMusicStream->PlayPosition();
    ASSERT_TRUE(WaitFor([&] { return theMusicStream->PlayPosition() != position; }, kPatience));

    // The music command: off keeps the place, on goes on from it.
    audio::SetMusicPlaying(false);
    EXPECT_FALSE(theMusicStream->IsPlaying());
    audio::SetMusicPlaying(true);
    EXPECT_TRUE(theMusicStream->IsPlaying());

    quitRequested = 1;
    ASSERT_TRUE(WaitFor([] { return musicStopped != 0; }, kPatience));
    audio::ShutdownMusicPlayer();
    EXPECT_EQ(theMusicStream, nullptr);
    EXPECT_FALSE(audio::MusicThreadStarted());
    EXPECT_TRUE(Sounded());
}

TEST_F(MusicThreadTest, QuittingWhileMusicIsOffEndsItPromptly) {
    musicEnabled = 0;
    ASSERT_TRUE(Start());
    std::this_thread::sleep_for(250ms);
    const auto quitAt = std::chrono::steady_clock::now();
    quitRequested = 1;
    ASSERT_TRUE(WaitFor([] { return musicStopped != 0; }, kPatience));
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
        ASSERT_TRUE(Start());
        // Long enough for the thread to open, play and update once.
        std::this_thread::sleep_for(700ms);
        EXPECT_FALSE(theMusicStream->IsOpen());
        EXPECT_FALSE(theMusicStream->IsPlaying());
        audio::SetMusicPlaying(true);
        EXPECT_FALSE(theMusicStream->IsPlaying());
        TearDown();
        EXPECT_TRUE(musicStopped);
        EXPECT_FALSE(Sounded());
    }
}

TEST_F(MusicThreadTest, WithoutSoundThereIsNoMusicThread) {
    WritePiece();
    audioAvailable = 0;
    EXPECT_FALSE(Start());
    EXPECT_FALSE(audio::MusicThreadStarted());
    EXPECT_EQ(theMusicStream, nullptr);
    audio::SetMusicPlaying(true); // harmless

    // A device that was there at start-up and is gone when the thread
    // starts: the thread reports back and ends.
    audioAvailable = 1;
    soundtest::UseNoSoundDevice();
    ASSERT_TRUE(Start());
    ASSERT_TRUE(WaitFor([] { return musicStopped != 0; }, kPatience));
    EXPECT_FALSE(theMusicStream->IsOpen());
}

} // namespace
