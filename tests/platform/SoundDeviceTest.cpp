#include "platform/SoundDevice.h"

#include "tests/support/DiskAudio.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(SoundDevice, ProbeAnswersWhetherADeviceOpens) {
    testsupport::ScratchFolder folder{testsupport::ScratchFolder::kStay};
    soundtest::UseDiskOutput(folder / "probe.raw");
    EXPECT_TRUE(platform::ProbeSoundDevice());
    // The probe releases what it opened: a second one finds the device free.
    EXPECT_TRUE(platform::ProbeSoundDevice());

    // The headless runs' driver counts as a device too.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_TRUE(platform::ProbeSoundDevice());

    soundtest::UseNoSoundDevice();
    EXPECT_FALSE(platform::ProbeSoundDevice());
}

} // namespace
