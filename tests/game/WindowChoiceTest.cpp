/*
 * Tests how a window choice is read and stored: ParseWindowChoice accepts only a whole line of
 * lowercase "window" or "screen" followed by exactly two sizes within limits (480 to 16384 wide,
 * 360 to 16384 high in these cases), and otherwise leaves the given choice untouched;
 * WriteWindowChoice and ReadWindowChoice round-trip it through window.ini.
 */
#include "GameFixture.h"

#include "game/WindowChoice.h"

namespace {

class WindowChoiceFile : public GameFixture {};

TEST_F(WindowChoiceFile, ReadsOnlyWholeLinesWithinTheLimits) {
    struct Case {
        const char* text;
        bool read;
        game::WindowChoice choice;
    };
    // Every rejected case expects this starting value back, so a failed parse must write nothing
    // into the choice.
    const game::WindowChoice kept{false, 700, 500};
    const Case cases[] = {
        {"window 1024 768\n", true, {true, 1024, 768}},
        {"screen 800 600", true, {false, 800, 600}},
        {"  window\t480 360\r\n", true, {true, 480, 360}},
        {"window 16384 16384\n", true, {true, 16384, 16384}},
        {"window 479 600\n", false, kept},
        {"window 800 359\n", false, kept},
        {"window 16385 600\n", false, kept},
        {"window -800 600\n", false, kept},
        {"window 800\n", false, kept},
        {"window 800 600 1\n", false, kept},
        {"window 800x600 600\n", false, kept},
        {"fullscreen 800 600\n", false, kept},
        {"Window 800 600\n", false, kept},
        {"window 99999999999 600\n", false, kept},
        {"", false, kept},
    };
    for (const Case& c : cases) {
        // Reset before each case so one case's result cannot leak into the next.
        game::WindowChoice choice = kept;
        EXPECT_EQ(game::ParseWindowChoice(c.text, choice), c.read) << c.text;
        EXPECT_EQ(choice, c.choice) << c.text;
    }
}

TEST_F(WindowChoiceFile, WrittenBesideTheSettingsAndReadBack) {
    game::WindowChoice choice;
    EXPECT_FALSE(game::ReadWindowChoice(choice)) << "no file yet";
    EXPECT_EQ(choice, game::WindowChoice{});

    ASSERT_TRUE(game::WriteWindowChoice({true, 900, 650}));
    EXPECT_EQ(ReadFile("window.ini"), "window 900 650\n");
    EXPECT_TRUE(game::ReadWindowChoice(choice));
    EXPECT_EQ(choice, (game::WindowChoice{true, 900, 650}));

    // A damaged file leaves the choice as it was.
    WriteFile("window.ini", std::string(300, '9'));
    // Three hundred digits overflow any size, so the read fails.
    EXPECT_FALSE(game::ReadWindowChoice(choice));
    EXPECT_EQ(choice, (game::WindowChoice{true, 900, 650}));
}

} // namespace
