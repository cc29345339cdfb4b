// The window in a real X server: Xvfb started for this test alone, a frame
// shown and read back from the screen, and a click made by xdotool arriving
// at the right client position.
#include "WindowFixture.h"

#include "platform/VideoDevice.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace platform::test {
namespace {

bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) {
            end = dirs.size();
        }
        std::string candidate = dirs.substr(start, end - start) + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0) {
            return true;
        }
        start = end + 1;
    }
    return false;
}

// An X server of our own. Xvfb picks a free display number itself and
// writes it to the pipe it is given (-displayfd), so parallel runs never
// fight over a number.
class XServer {
public:
    bool Start() {
        int fds[2];
        if (pipe(fds) != 0) {
            return false;
        }
        pid = fork();
        if (pid == 0) {
            close(fds[0]);
            std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "640x480x24",
                   "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        if (pid < 0) {
            close(fds[0]);
            return false;
        }
        std::string number;
        pollfd waiting{fds[0], POLLIN, 0};
        while (poll(&waiting, 1, 15000) > 0) {
            char c;
            if (read(fds[0], &c, 1) != 1 || c == '\n') {
                break;
            }
            number += c;
        }
        close(fds[0]);
        if (number.empty()) {
            return false;
        }
        display = ":" + number;
        return true;
    }
    ~XServer() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
    std::string display;

private:
    pid_t pid = -1;
};

std::string RunCommand(const std::string& command) {
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe) != nullptr) {
            output += buffer;
        }
        pclose(pipe);
    }
    return output;
}

class XvfbSmoke : public WindowFixture {
protected:
    void SetUp() override {
        if (!OnPath("Xvfb")) {
            GTEST_SKIP() << "Xvfb is not installed";
        }
        ASSERT_TRUE(OnPath("xdotool")) << "xdotool belongs to the install list";
        ASSERT_TRUE(server.Start()) << "Xvfb did not start";
        // Before SDL starts: this process shows its windows on our server.
        setenv("DISPLAY", server.display.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        WindowFixture::SetUp();
    }
    void TearDown() override {
        if (!server.display.empty()) {
            WindowFixture::TearDown();
        }
    }
    XServer server;
    static constexpr int kScreenWidth = 640; // the Xvfb screen
    static constexpr int kScreenHeight = 480;
};

TEST_F(XvfbSmoke, WindowShowsAFrameAndTakesAnXdotoolClick) {
    ShowWindow(window, ShowCommand::Show);
    RunFor(300);

    // A frame of the whole screen, in a colour nothing else on the screen has,
    // with the part under the window's client area in a second colour: the
    // window must show that part 1:1.
    std::vector<std::uint32_t> frame(kScreenWidth * kScreenHeight, 0x3366CC);
    for (int y = kOriginY; y < kOriginY + kHeight; ++y) {
        for (int x = kOriginX; x < kOriginX + kWidth; ++x) {
            frame[static_cast<std::size_t>(y) * kScreenWidth + x] = 0xCC6633;
        }
    }
    ShowFrame(frame.data(), kScreenWidth, kScreenHeight, kScreenWidth);
    RunFor(300);
    auto pixelAt = [&](int x, int y) {
        return RunCommand("import -display " + server.display + " -window root -crop 1x1+" +
                          std::to_string(x) + "+" + std::to_string(y) + " txt:- 2>&1");
    };
    std::string inside = pixelAt(kOriginX + 100, kOriginY + 80);
    EXPECT_NE(inside.find("srgb(204,102,51)"), std::string::npos) << inside;
    std::string corner = pixelAt(kOriginX, kOriginY);
    EXPECT_NE(corner.find("srgb(204,102,51)"), std::string::npos)
        << "the client origin shows the frame at the same place: " << corner;

    // A frame of which only a part changed: that part reaches the screen at
    // its place, and nothing else of the submitted pixels is taken.
    std::vector<std::uint32_t> next(frame.size(), 0x00FF00);
    const Rect part{kOriginX + 20, kOriginY + 10, kOriginX + 60, kOriginY + 40};
    for (int y = part.top; y < part.bottom; ++y) {
        for (int x = part.left; x < part.right; ++x) {
            next[static_cast<std::size_t>(y) * kScreenWidth + x] = 0x6633CC;
        }
    }
    ShowFrame(next.data(), kScreenWidth, kScreenHeight, kScreenWidth, part);
    RunFor(300);
    std::string changed = pixelAt(part.left, part.top);
    EXPECT_NE(changed.find("srgb(102,51,204)"), std::string::npos) << changed;
    changed = pixelAt(part.right - 1, part.bottom - 1);
    EXPECT_NE(changed.find("srgb(102,51,204)"), std::string::npos) << changed;
    inside = pixelAt(part.right, part.bottom - 1);
    EXPECT_NE(inside.find("srgb(204,102,51)"), std::string::npos) << inside;

    // A blit into a primary surface is shown from the primary's own pixels;
    // the window takes the new primary whole (black where nothing was drawn).
    VideoDevice device(kScreenWidth, kScreenHeight);
    SurfaceDesc desc;
    desc.caps = kSurfacePrimary;
    std::unique_ptr<Surface> primary;
    ASSERT_EQ(device.CreateSurface(desc, primary), kOk);
    BlitFx fx;
    fx.fillColor = 0x33CC66;
    const Rect blitted{kOriginX + 70, kOriginY + 10, kOriginX + 90, kOriginY + 30};
    ASSERT_EQ(primary->Blit(&blitted, nullptr, nullptr, kBlitColorFill, &fx), kOk);
    RunFor(300);
    changed = pixelAt(blitted.left, blitted.top);
    EXPECT_NE(changed.find("srgb(51,204,102)"), std::string::npos) << changed;
    changed = pixelAt(part.left, part.top);
    EXPECT_NE(changed.find("(0,0,0)"), std::string::npos) << changed;
    primary.reset();

    // xdotool works in screen coordinates; the message must carry client ones.
    const int clientX = 50;
    const int clientY = 60;
    std::string click = "xdotool mousemove " + std::to_string(kOriginX + clientX) + " " +
                        std::to_string(kOriginY + clientY) + " click 1 2>&1";
    EXPECT_EQ(RunCommand("DISPLAY=" + server.display + " " + click), "");
    ASSERT_TRUE(RunUntil([&] { return !Only({MessageId::LeftButtonUp}).empty(); }, 5000));
    auto downs = Only({MessageId::LeftButtonDown});
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(PointX(downs[0].lParam), clientX);
    EXPECT_EQ(PointY(downs[0].lParam), clientY);

    Point cursor;
    ASSERT_TRUE(GetCursorPos(cursor));
    ASSERT_TRUE(ScreenToClient(window, cursor));
    EXPECT_EQ(cursor.x, clientX) << "the pointer position follows the window's own events";
    EXPECT_EQ(cursor.y, clientY);

    // Keys typed on the real keyboard: a function key and text.
    EXPECT_EQ(RunCommand("DISPLAY=" + server.display + " xdotool key F9 type 'a?' 2>&1"), "");
    ASSERT_TRUE(RunUntil([&] { return Only({MessageId::Character}).size() >= 2; }, 5000));
    auto keys = Only({MessageId::KeyDown});
    ASSERT_FALSE(keys.empty());
    EXPECT_EQ(keys[0].wParam, VirtualKey::F9);
    auto characters = Only({MessageId::Character});
    EXPECT_EQ(characters[0].wParam, 'a');
    EXPECT_EQ(characters[1].wParam, '?');
}

} // namespace
} // namespace platform::test
