#include "game/EffectPlayer.h"
#include "game/Globals.h"
#include "shell/Music.h"
#include "tests/audio/MusicTestSupport.h"
#include "tests/support/DiskAudio.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// The game's effects go through the player the shell installs, which plays
// the file from the working folder only while sound is switched on.
TEST(SoundEffects, PlayEffectHonoursTheSoundSetting) {
    testsupport::ScratchFolder folder;
    const auto take = soundtest::Noise(44100 / 10 * 2, 11);
    soundtest::WriteWav("take.wav", 2, 44100, 16, soundtest::ToBytes(take));
    const auto output = folder / "out.raw";
    soundtest::UseDiskOutput(output, "1");
    shell::InstallEffectPlayer();

    game::soundEnabled = 0;
    game::PlayEffect("take.wav");
    std::this_thread::sleep_for(100ms);
    // Not even a device was opened.
    EXPECT_FALSE(std::filesystem::exists(output));

    game::soundEnabled = 1;
    game::PlayEffect("take.wav");
    game::PlayEffect("missing.wav");
    // The device writes in buffered blocks: wait until what has reached the
    // file is enough to see the effect start and play through.
    std::vector<std::int16_t> samples;
    std::size_t start = 0;
    soundtest::WaitFor([&] {
        samples = soundtest::ReadSamples(output);
        start = soundtest::FirstSound(samples);
        return samples.size() >= start + take.size();
    });
    game::SetEffectPlayer(nullptr);
    ASSERT_GE(samples.size(), start + take.size());
    for (std::size_t i = 0; i < take.size(); ++i) {
        ASSERT_EQ(samples[start + i], take[i]) << "sample " << i;
    }
}

} // namespace
