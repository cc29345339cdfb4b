/*
 * Checks the main window through the messages the fixture records: the Size and Move of a first
 * show, minimise and restore, and client/screen conversion. It also covers closing through the
 * default procedure and the path of pixels from a FrameSink, ShowFrame or a primary surface to
 * what CaptureShownFrame returns. The last tests use the desktop size override and
 * ParseSizeOption, partly without any window.
 */
#include "WindowFixture.h"

#include "platform/DeviceContext.h"
#include "platform/FrameSink.h"
#include "platform/VideoDevice.h"

#include <thread>

namespace platform::test {
namespace {

using WindowTest = WindowFixture;

TEST_F(WindowTest, FirstShowReportsSizeAndClientOrigin) {
    ASSERT_TRUE(ShowWindow(window, ShowCommand::Show));
    // Waits until an EraseBackground has been recorded, then counts the Size and Move messages
    // recorded by that point.
    ASSERT_TRUE(RunUntil([] { return !Only({MessageId::EraseBackground}).empty(); }));

    auto sizes = Only({MessageId::Size});
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(sizes[0].wParam, SizeKind::Restored);
    // The Size lParam packs the client size, 320 x 240 here; the Move lParam below packs the
    // origin (5, 7).
    EXPECT_EQ(PointX(sizes[0].lParam), kWidth);
    EXPECT_EQ(PointY(sizes[0].lParam), kHeight);

    auto moves = Only({MessageId::Move});
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(PointX(moves[0].lParam), kOriginX);
    EXPECT_EQ(PointY(moves[0].lParam), kOriginY);
    EXPECT_EQ(Only({MessageId::SetCursor}).size(), 1u);

    // A second show is not a first layout again.
    ShowWindow(window, ShowCommand::Show);
    // Gives any Size from the second show 50 ms to be dispatched and recorded before counting
    // again.
    RunFor(50);
    EXPECT_EQ(Only({MessageId::Size}).size(), 1u);
}

TEST_F(WindowTest, MinimiseAndRestoreArriveAsSizeMessages) {
    ShowWindow(window, ShowCommand::Show);
    RunFor(30);
    // Drops the messages of the first show, so only the minimise and restore are counted.
    theSeen.clear();

    ShowWindow(window, ShowCommand::Minimize);
    ShowWindow(window, ShowCommand::Minimize); // already minimised: no second report
    RunFor(50);
    EXPECT_TRUE(IsMinimized(window));
    auto sizes = Only({MessageId::Size});
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(sizes[0].wParam, SizeKind::Minimized);

    theSeen.clear();
    ShowWindow(window, ShowCommand::Restore);
    RunFor(50);
    EXPECT_FALSE(IsMinimized(window));
    auto after = Only({MessageId::Size, MessageId::EraseBackground});
    // Restore must report a Restored Size of width 320 before the window's EraseBackground.
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[0].id, MessageId::Size);
    EXPECT_EQ(after[0].wParam, SizeKind::Restored);
    EXPECT_EQ(PointX(after[0].lParam), kWidth);
    EXPECT_EQ(after[1].id, MessageId::EraseBackground);
}

TEST_F(WindowTest, CoordinatesConvertBetweenClientAndScreen) {
    Rect client;
    ASSERT_TRUE(GetClientRect(window, client));
    EXPECT_EQ(client.right, kWidth);
    EXPECT_EQ(client.bottom, kHeight);

    Point point{10, 20};
    // The client rect starts at 0, so converting adds the origin: (10, 20) becomes (15, 27), and
    // ScreenToClient takes it back.
    ASSERT_TRUE(ClientToScreen(window, point));
    EXPECT_EQ(point.x, kOriginX + 10);
    EXPECT_EQ(point.y, kOriginY + 20);
    ASSERT_TRUE(ScreenToClient(window, point));
    EXPECT_EQ(point.x, 10);
    EXPECT_EQ(point.y, 20);
}

TEST_F(WindowTest, CloseDestroysThroughTheDefaultProcedure) {
    ASSERT_TRUE(PostMessage(window, MessageId::Close));
    // The recording procedure hands Close to DefWindowProc, and the test waits until that has
    // destroyed the window, expecting Close before Destroy.
    ASSERT_TRUE(RunUntil([&] { return !IsWindow(window); }));
    auto seen = Only({MessageId::Close, MessageId::Destroy});
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].id, MessageId::Close);
    EXPECT_EQ(seen[1].id, MessageId::Destroy);
    // A gone window takes no more messages and no timers.
    EXPECT_FALSE(PostMessage(window, MessageId::User));
    EXPECT_FALSE(SetTimer(window, 1, 10));
    // No main window is reported once it has been destroyed.
    EXPECT_EQ(GetMainWindow(), nullptr);
}

TEST_F(WindowTest, FramesFromAnotherThreadAreShownByTheLoop) {
    std::vector<std::uint32_t> seen;
    int w = 0;
    int h = 0;
    // Before any frame is submitted, there is nothing to capture.
    EXPECT_FALSE(CaptureShownFrame(seen, w, h));

    // 3 x 2 visible pixels in rows of 4: the padding must not be shown.
    const std::uint32_t pixels[] = {1, 2, 3, 0xDEAD, 4, 5, 6, 0xDEAD};
    FrameSink* sink = GetFrameSink();
    ASSERT_NE(sink, nullptr) << "the main window installs its frame sink";
    // Arguments are width 3, height 2, stride 4 and the dirty rect; the padding at indices 3 and 7
    // must not appear. The thread is joined, then the loop runs until a capture succeeds.
    std::thread render([&] { sink->SubmitFrame(pixels, 3, 2, 4, Rect{0, 0, 3, 2}); });
    render.join();
    ASSERT_TRUE(RunUntil([&] { return CaptureShownFrame(seen, w, h); }));
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(seen, (std::vector<std::uint32_t>{1, 2, 3, 4, 5, 6}));

    // A frame of which only a part changed: only that part is taken.
    const std::uint32_t next[] = {7, 8, 9, 0xDEAD, 10, 11, 12, 0xDEAD};
    // Rect {1, 1, 3, 2} covers columns 1 and 2 of row 1, so only 11 and 12 replace 5 and 6. No
    // loop run is needed before the capture.
    ShowFrame(next, 3, 2, 4, Rect{1, 1, 3, 2});
    ASSERT_TRUE(CaptureShownFrame(seen, w, h));
    EXPECT_EQ(seen, (std::vector<std::uint32_t>{1, 2, 3, 4, 11, 12}));
    // One of another size is taken whole.
    ShowFrame(next, 2, 1, 4, Rect{0, 0, 1, 1});
    ASSERT_TRUE(CaptureShownFrame(seen, w, h));
    EXPECT_EQ(seen, (std::vector<std::uint32_t>{7, 8}));
    // Back to the full 3 x 2 frame, so the width check below has a known value.
    ShowFrame(pixels, 3, 2, 4);

    // Nonsense sizes are refused, the shown frame stays.
    ShowFrame(pixels, 0, 2, 4);
    // A zero width and a width of 5 over a stride of 4 are both refused, leaving width 3.
    ShowFrame(pixels, 5, 2, 4);
    RunFor(20);
    ASSERT_TRUE(CaptureShownFrame(seen, w, h));
    EXPECT_EQ(w, 3);

    DestroyWindow(window);
    EXPECT_EQ(GetFrameSink(), nullptr) << "no frames for a window that is gone";
}

TEST_F(WindowTest, BlitsShowThePrimaryWhereItLiesAndOtherWritesOnlyOnceHandedOver) {
    // A 4 x 2 device, so every shown frame has eight pixels, indexed y * 4 + x.
    VideoDevice device(4, 2);
    SurfaceDesc desc;
    desc.caps = kSurfacePrimary;
    std::unique_ptr<Surface> primary;
    ASSERT_EQ(device.CreateSurface(desc, primary), kOk);
    std::vector<std::uint32_t> seen;
    int w = 0;
    int h = 0;
    auto shown = [&] {
        EXPECT_TRUE(CaptureShownFrame(seen, w, h));
        return seen;
    };
    auto fill = [&](Surface& surface, const Rect* part, Pixel colour) {
        BlitFx fx;
        fx.fillColor = colour;
        ASSERT_EQ(surface.Blit(part, nullptr, nullptr, kBlitColorFill, &fx), kOk);
    };
    using Frame = std::vector<std::uint32_t>;

    fill(*primary, nullptr, 7);
    // A fill with no rect covers all eight pixels; the loop runs until all eight show 7.
    ASSERT_TRUE(RunUntil([&] { return CaptureShownFrame(seen, w, h) && seen == Frame(8, 7); }));
    const Rect second{1, 0, 2, 1};
    fill(*primary, &second, 9);
    // Rect {1, 0, 2, 1} is pixel 1 alone, and the capture sees it without a loop run.
    EXPECT_EQ(shown(), (Frame{7, 9, 7, 7, 7, 7, 7, 7}));

    // Written through a lock or a device context: shown when handed over.
    LockedPixels locked;
    ASSERT_EQ(primary->Lock(nullptr, locked), kOk);
    locked.pixels[0] = 1;
    // The locked write is not shown yet; Unlock hands it over.
    EXPECT_EQ(shown()[0], 7u);
    ASSERT_EQ(primary->Unlock(), kOk);
    EXPECT_EQ(shown()[0], 1u);
    fill(*primary, &second, 8); // blits show it where it lies again
    EXPECT_EQ(shown(), (Frame{1, 8, 7, 7, 7, 7, 7, 7}));
    std::unique_ptr<DeviceContext> dc;
    ASSERT_EQ(primary->GetDC(dc), kOk);
    // Pixel (3, 1) is index 7; Rgb(0, 0, 2) is expected to read back as 2 once reset releases the
    // context.
    dc->SetPixel(3, 1, Rgb(0, 0, 2));
    EXPECT_EQ(shown()[7], 7u);
    dc.reset();
    EXPECT_EQ(shown()[7], 2u);

    // A restore refills the pixels and hands nothing over.
    fill(*primary, nullptr, 5);
    MarkAllSurfacesLost();
    ASSERT_EQ(primary->Restore(), kOk);
    // The shown frame stays the eight 5s the fill produced.
    EXPECT_EQ(shown(), Frame(8, 5));

    // Another primary is shown whole from its first blit.
    primary.reset();
    ASSERT_EQ(device.CreateSurface(desc, primary), kOk);
    const Rect first{0, 0, 1, 1};
    fill(*primary, &first, 3);
    // Filling only pixel 0 yields 3 followed by seven zeros, so the new primary's untouched pixels
    // replace the old 5s.
    EXPECT_EQ(shown(), (Frame{3, 0, 0, 0, 0, 0, 0, 0}));
    RunFor(20);
}

TEST_F(WindowTest, WithASizeOverrideTheWindowIsTheWholeScreen) {
    DestroyWindow(window);
    struct Override {
        Override() { SetDesktopSizeOverride(kWidth, kHeight); }
        ~Override() { SetDesktopSizeOverride(0, 0); }
    } override;
    window = CreateMainWindow("TestClass", "Test", kOriginX, kOriginY, kWidth, kHeight);
    ASSERT_NE(window, nullptr);
    ShowWindow(window, ShowCommand::Show);
    RunFor(30);
    auto moves = Only({MessageId::Move});
    ASSERT_FALSE(moves.empty());
    // With the override equal to the window size, the last Move is at (0, 0) and client and screen
    // coordinates coincide.
    EXPECT_EQ(moves.back().lParam, PackPoint(0, 0));
    Point point{10, 20};
    ASSERT_TRUE(ClientToScreen(window, point));
    EXPECT_EQ(point.x, 10);
    EXPECT_EQ(point.y, 20);
}

TEST(DesktopSize, SizeOptionParsing) {
    struct Case {
        const char* text;
        bool ok;
        int width;
        int height;
    };
    // Accepted: digits, "x", digits, each from 1 to 16384, nothing else. "16385x10" fails on the
    // bound, and "1024x768 " fails on the trailing space.
    const Case cases[] = {
        {"1024x768", true, 1024, 768},
        {"1x1", true, 1, 1},
        {"16384x16384", true, 16384, 16384},
        {"0x768", false, 0, 0},
        {"1024x", false, 0, 0},
        {"x768", false, 0, 0},
        {"1024*768", false, 0, 0},
        {"-5x10", false, 0, 0},
        {"16385x10", false, 0, 0},
        {"10x10x10", false, 0, 0},
        {"1024x768 ", false, 0, 0},
        {"", false, 0, 0},
    };
    for (const Case& c : cases) {
        // Starting at -1 lets a failed parse be checked for leaving its outputs alone.
        int w = -1;
        int h = -1;
        EXPECT_EQ(ParseSizeOption(c.text, w, h), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(w, c.width) << c.text;
            EXPECT_EQ(h, c.height) << c.text;
        } else {
            EXPECT_EQ(w, -1) << c.text << ": outputs untouched";
        }
    }
}

TEST(DesktopSize, OverrideStandsForTheScreen) {
    Size display = GetDesktopSize();
    EXPECT_GT(display.width, 0);
    SetDesktopSizeOverride(800, 600);
    EXPECT_EQ(GetDesktopSize().width, 800);
    EXPECT_EQ(GetDesktopSize().height, 600);
    // A 0 x 0 override drops it, and the real screen width returns.
    SetDesktopSizeOverride(0, 0);
    EXPECT_EQ(GetDesktopSize().width, display.width);
}

} // namespace
} // namespace platform::test
