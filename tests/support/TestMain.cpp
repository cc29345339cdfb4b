// The main() of every GoogleTest executable of the project.
//
// Tests run headless whatever the shell around them has set: SDL's dummy
// drivers (a test may choose another driver itself before it starts SDL),
// GTK's memory settings backend, and no X display. The folders a test may
// need come in as environment variables too, so that a test started by hand
// from any folder finds them.
#include <cstdlib>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("GSETTINGS_BACKEND", "memory", 1);
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    setenv("PUZZLE_SOURCE_DIR", PUZZLE_TEST_SOURCE_DIR, 0);
    setenv("PUZZLE_GAME_DIR", PUZZLE_TEST_GAME_DIR, 0);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
