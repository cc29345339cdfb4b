// The button bar's commands, called directly: what each changes in the game,
// the settings and the flags the frame and the input routing read.
#include "ui/Commands.h"
#include "game/Game.h"
#include "game/Globals.h"
#include "shell/Application.h"
#include "tests/game/GameFixture.h"
#include "tests/support/ScratchFolder.h"
#include "ui/FileDialog.h"
#include "ui/ShellCalls.h"

#include "platform/Window.h"
#include "platform/testing/InputScript.h"

#include <chrono>
#include <mutex>
#include <thread>

namespace {

// The fixture's game becomes the program's while a command runs, and comes
// back for the fixture's helpers to look at.
class CommandsTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        musicCalls.clear();
        ui::InstallShellCalls({nullptr, nullptr, RecordMusic});
    }
    void TearDown() override {
        ui::InstallShellCalls({});
        ui::DiscardFileDialog();
        game::theGame.reset();
        GameFixture::TearDown();
    }
    template <class Command> void Run(Command command) {
        game::theGame = std::move(game);
        command();
        game = std::move(game::theGame);
    }
    // Lets a file chooser run to its end: without a display and without a
    // script it cancels.
    void AnswerChooser() {
        game::theGame = std::move(game);
        ui::PumpFileDialog();
        game = std::move(game::theGame);
    }

    static inline std::vector<bool> musicCalls;
    static void RecordMusic(bool on) { musicCalls.push_back(on); }
};

TEST_F(CommandsTest, PausingTwiceLeavesThePausedSpanOutOfThePlayTime) {
    for (const bool byOkButton : {false, true}) {
        SCOPED_TRACE(byOkButton ? "resumed by the message box's ok" : "resumed by pause");
        game::pausedTotal = 0;
        game::gameStartTime = 0;
        game::messageShown = 0;
        clockNow = 10000;
        Run(ui::PauseCommand);
        EXPECT_EQ(game::paused, 1);
        EXPECT_EQ(game::messageShown, 1);
        EXPECT_EQ(game::messageText.Get(), "Game Paused!");
        clockNow = 15000;
        Run(byOkButton ? ui::ResumeFromPause : ui::PauseCommand);
        EXPECT_EQ(game::paused, 0);
        EXPECT_EQ(game::pausedTotal, 5000u);
        EXPECT_EQ(game::gameStartTime, 0u) << "the key's way of shifting the start is not used";
        // 17 s on the clock, 5 of them paused: 12 s of play.
        clockNow = 17000;
        ASSERT_TRUE(game->SaveGame("played.sav"));
        std::istringstream saved(ReadFile("played.sav"));
        int field[8] = {};
        for (int& value : field) {
            saved >> value;
        }
        EXPECT_EQ(field[5] * 3600 + field[6] * 60 + field[7], 12);
    }
    // The ok button while running changes nothing.
    Run(ui::ResumeFromPause);
    EXPECT_EQ(game::pausedTotal, 5000u);
}

TEST_F(CommandsTest, TogglesFlipTheirSettingAndMusicPlaysOnlyWithASoundDevice) {
    Run(ui::MusicCommand);
    EXPECT_EQ(game::musicEnabled, 0);
    Run(ui::MusicCommand);
    EXPECT_EQ(game::musicEnabled, 1);
    EXPECT_TRUE(musicCalls.empty()) << "without a sound device only the setting flips";

    game::audioAvailable = 1;
    Run(ui::MusicCommand);
    Run(ui::MusicCommand);
    EXPECT_EQ(musicCalls, (std::vector<bool>{false, true}));

    Run(ui::SoundCommand);
    EXPECT_EQ(game::soundEnabled, 0);
    Run(ui::AnimationCommand);
    EXPECT_EQ(game::particlesEnabled, 0);
    Run(ui::SoundCommand);
    Run(ui::AnimationCommand);
    EXPECT_EQ(game::soundEnabled, 1);
    EXPECT_EQ(game::particlesEnabled, 1);
}

TEST_F(CommandsTest, OpeningAndClosingTheOptionsScreenLeavesTheGameRunningAsItWas) {
    SetBoard({"0011", "0122"});
    game->running = 1;
    const auto board = Kinds();
    Run(ui::OptionsCommand);
    EXPECT_EQ(game::optionsShown, 1);
    EXPECT_EQ(game->running, 1);
    Run(ui::OptionsCommand);
    EXPECT_EQ(game::optionsShown, 0);
    EXPECT_EQ(game->running, 1);
    EXPECT_EQ(Kinds(), board);
}

TEST_F(CommandsTest, RestartDealsANewBoardOnlyWhenTheFrameLetsGoOfTheLock) {
    game->columns = 16;
    game->rows = 15;
    game->NewGame();
    game->running = 0;
    game->score = 300;
    game::hallOfFameShown = 1;
    game::theGame = std::move(game);
    std::thread command;
    {
        // A frame is being drawn: the deal waits for it.
        std::lock_guard frame(game::gameLock);
        command = std::thread(ui::RestartCommand);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        EXPECT_EQ(game::theGame->score, 300);
        EXPECT_EQ(game::hallOfFameShown, 1);
    }
    command.join();
    game = std::move(game::theGame);
    EXPECT_EQ(game->score, 0);
    EXPECT_EQ(game->running, 1);
    EXPECT_EQ(game::hallOfFameShown, 0);
    EXPECT_EQ(game::redrawRequested, 1);
}

TEST_F(CommandsTest, HintMarksTheLargestGroupOrSaysThereIsNone) {
    SetBoard({"0112", "0222", "1012"});
    Run(ui::HintCommand);
    EXPECT_EQ(game->hintActive, 1);
    EXPECT_EQ(Marks(), (std::vector<std::string>{"...#", ".###", "...#"}));
    EXPECT_EQ(game::messageShown, 0);

    SetBoard({"0102", "1020"});
    Run(ui::HintCommand);
    EXPECT_EQ(game::messageShown, 1);
    EXPECT_EQ(game::messageText.Get(), "No matches found!");
}

TEST_F(CommandsTest, UndoBringsBackTheBoardOfTheLastClickOnce) {
    SetBoard({"0011", "0122"});
    game->running = 1;
    const auto before = Kinds();
    Click(0, 0);
    EXPECT_NE(Kinds(), before);
    Run(ui::UndoCommand);
    EXPECT_EQ(Kinds(), before);
    Run(ui::UndoCommand); // no undo file left: nothing happens
    EXPECT_EQ(Kinds(), before);
}

TEST_F(CommandsTest, CancelledChoosersChangeNothingAndOneLoadRunsAtATime) {
    SetBoard({"0011", "0122"});
    game::resizeRequested = 0;
    const auto board = Kinds();
    Run(ui::LoadGameCommand);
    EXPECT_EQ(game::dialogOpen, 1);
    EXPECT_EQ(game::fileDialogActive, 1);
    // A second press while the chooser is open does not open another.
    Run(ui::LoadGameCommand);
    Run(ui::SaveGameCommand);
    EXPECT_TRUE(ui::FileDialogOpen());
    AnswerChooser();
    EXPECT_FALSE(ui::FileDialogOpen());
    EXPECT_EQ(game::dialogOpen, 0);
    EXPECT_EQ(game::fileDialogActive, 0);
    EXPECT_EQ(game::resizeRequested, 0);
    EXPECT_EQ(Kinds(), board);

    // Once answered, loading may start again; saving cancelled writes nothing.
    Run(ui::LoadGameCommand);
    EXPECT_TRUE(ui::FileDialogOpen());
    AnswerChooser();
    Run(ui::SaveGameCommand);
    AnswerChooser();
    EXPECT_FALSE(ui::FileDialogOpen());
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

std::intptr_t QuietProcedure(platform::WindowHandle window, platform::MessageId id,
                             std::uintptr_t wParam, std::intptr_t lParam) {
    return platform::DefWindowProc(window, id, wParam, lParam);
}

TEST_F(CommandsTest, SaveAndLoadUseTheFolderChosenAndSavingOverAFileAsksFirst) {
    ASSERT_TRUE(platform::RegisterWindowClass({"CommandsTestClass", QuietProcedure}));
    platform::WindowHandle window =
        platform::CreateMainWindow("CommandsTestClass", "Commands", 0, 0, 320, 240);
    ASSERT_NE(window, nullptr);
    const std::string gameFolder = Path("game");
    std::filesystem::create_directory(gameFolder);
    std::filesystem::create_directory(Path("elsewhere"));
    game::startFolder.Set(gameFolder);
    // The player browses out of the game's folder and types names without
    // extension; relative answers are in the game's folder.
    const std::string script = Path("script.txt");
    WriteFile("script.txt", "choose ../elsewhere/first\n"
                            "choose " +
                                Path("elsewhere/first") +
                                "\n"
                                "choose ../elsewhere/first.sav\n"
                                "choose missing.sav\n");
    ASSERT_TRUE(platform::StartInputScript(window, script));
    auto answered = [&] {
        for (int i = 0; i < 500 && ui::FileDialogOpen(); ++i) {
            AnswerChooser();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return !ui::FileDialogOpen();
    };

    SetBoard({"0011", "0122", "2210"});
    game->score = 77;
    const auto saved = Kinds();
    Run(ui::SaveGameCommand);
    ASSERT_TRUE(answered());
    ASSERT_TRUE(Exists("elsewhere/first.sav")) << "saved where the player chose";
    EXPECT_TRUE(std::filesystem::is_empty(gameFolder)) << "nothing in the game's folder";
    const std::string file = ReadFile("elsewhere/first.sav");

    SetBoard({"1100", "2211"});
    game::resizeRequested = 0;
    game::reloadAll = 0;
    Run(ui::LoadGameCommand);
    ASSERT_TRUE(answered());
    EXPECT_EQ(Kinds(), saved) << "the file picked is the one loaded";
    EXPECT_EQ(game->score, 77);
    EXPECT_EQ(game::resizeRequested, 1);
    EXPECT_EQ(game::reloadAll, 1);
    ASSERT_TRUE(game->SaveGame(Path("again.sav")));
    EXPECT_EQ(ReadFile("again.sav"), file) << "the loaded game is the saved one, byte for byte";

    // Saving over it asks first (without a display the box says it on
    // standard error and answers its first button, Yes).
    game->score = 78;
    ::testing::internal::CaptureStderr();
    Run(ui::SaveGameCommand);
    ASSERT_TRUE(answered());
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(
        said.find("message box: Save: first.sav already exists.\\nDo you want to replace it?"),
        std::string::npos)
        << said;
    EXPECT_NE(ReadFile("elsewhere/first.sav"), file) << "replaced once the player said yes";

    // A file that is not there loads nothing, and the next load may start.
    game::resizeRequested = 0;
    Run(ui::LoadGameCommand);
    ASSERT_TRUE(answered());
    EXPECT_EQ(Kinds(), saved);
    EXPECT_EQ(game::resizeRequested, 0);
    Run(ui::LoadGameCommand);
    EXPECT_TRUE(ui::FileDialogOpen());

    platform::StopInputScript();
    platform::DestroyWindow(window);
    platform::UnregisterWindowClass("CommandsTestClass");
    game::startFolder.Set("");
}

// The board changes under a still pointer (undo) or the pointer moved while a
// chooser was over the game: afterwards only the group under the pointer
// glows, and nothing while the pointer is on the bar.
TEST_F(CommandsTest, TheGlowFollowsThePointerAfterUndoAndAChooser) {
    const struct Case {
        const char* name;
        void (*command)();
        bool chooser;
    } cases[] = {
        {"undo", ui::UndoCommand, false},
        {"load cancelled", ui::LoadGameCommand, true},
        {"save cancelled", ui::SaveGameCommand, true},
    };
    for (const Case& c : cases) {
        for (const bool onBar : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (onBar ? ", pointer on the bar" : ", on a group"));
            SetBoard({"0011", "0122"});
            game->running = 1;
            // The pointer lights the 0 group at the bottom left; undo brings
            // back a click on it, marks and all.
            PointAt(0, 1);
            game->UpdateHover(0, 0);
            if (!c.chooser) {
                Click(0, 1);
            }
            // Then it rests on the bar, or on the 2 group, unseen by the
            // board (a button took the move, or a chooser covered the game).
            if (onBar) {
                game::cursorX = game->areaLeft / 2;
                game::cursorY = game->areaTop + 5;
            } else {
                PointAt(3, 1);
            }
            Run(c.command);
            if (c.chooser) {
                AnswerChooser();
            }
            EXPECT_EQ(Marks(), onBar ? (std::vector<std::string>{"....", "...."})
                                     : (std::vector<std::string>{"....", "..##"}));
        }
    }
}

TEST(CloseCommand, RunsTheCloseSequence) {
    testsupport::ScratchFolder folder;
    platform::SetWorkingFolder(folder.Path().string());
    game::theGame = std::make_unique<game::Game>();
    shell::InstallShellCalls();
    ui::CloseProgramCommand();
    EXPECT_EQ(game::theGame, nullptr);
    EXPECT_EQ(game::quitRequested, 1);
    for (const char* file : {"same.ini", "scoressame.dat", "scoresend.dat", "scoresrelapse.dat",
                             "scoresfalling.dat"}) {
        EXPECT_TRUE(std::filesystem::exists(folder.Path() / file)) << file;
    }
    ui::InstallShellCalls({});
    platform::SetWorkingFolder("");
}

TEST(HelpCommand, OpensHelpFromTheGamesFolderWithoutWaiting) {
    testsupport::ScratchFolder folder;
    platform::SetWorkingFolder(folder.Path().string());
    // A stand-in for the desktop's handler: it notes what it was given and
    // takes its time.
    const std::filesystem::path bin = folder.Path() / "bin";
    std::filesystem::create_directory(bin);
    {
        std::ofstream handler(bin / "xdg-open");
        handler << "#!/bin/sh\necho \"$@\" > \"" << (folder.Path() / "opened").string()
                << ".new\"\nmv \"" << (folder.Path() / "opened").string() << ".new\" \""
                << (folder.Path() / "opened").string() << "\"\nsleep 10\ntouch \""
                << (folder.Path() / "finished").string() << "\"\n";
    }
    std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (bin.string() + ":" + path).c_str(), 1);

    ui::HelpCommand();
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "finished"));
    for (int i = 0; i < 500 && !std::filesystem::exists(folder.Path() / "opened"); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::ifstream opened(folder.Path() / "opened");
    std::string argument;
    std::getline(opened, argument);
    EXPECT_EQ(argument, (folder.Path() / "help.htm").string());
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "finished"))
        << "the command did not wait for the handler";
    ::setenv("PATH", path.c_str(), 1);
    platform::SetWorkingFolder("");
}

TEST(HelpCommand, WithoutAnyHandlerSaysWhereTheHelpIs) {
    testsupport::ScratchFolder folder;
    platform::SetWorkingFolder(folder.Path().string());
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (folder.Path() / "bin").c_str(), 1); // no xdg-open there
    ::testing::internal::CaptureStderr();
    ui::HelpCommand();
    const std::string said = ::testing::internal::GetCapturedStderr();
    ::setenv("PATH", path.c_str(), 1);
    EXPECT_EQ(said, "message box: Help: No web browser could show the help. It is the file\\n" +
                        (folder.Path() / "help.htm").string() + "\n");
    platform::SetWorkingFolder("");
}

} // namespace
