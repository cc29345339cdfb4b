/*
 * Tests the display's blit helpers, BlitSurface, ClearSurface, PaintBackground and PresentFrame,
 * by reading pixels back with PixelOf. Offscreen and Fill make and colour test surfaces straight
 * through the platform layer, from a device the fixture owns, so each helper is checked against
 * known contents without a full display. Only the lost-surface test calls Init, because it needs
 * the real primary, back buffer and scaled surface.
 */
#include "display/Blit.h"
#include "tests/display/DisplayFixture.h"

namespace {

using testsupport::PixelOf;

class BlitTest : public testsupport::DisplayFixture {
protected:
    // EXPECT rather than ASSERT because a fatal gtest assertion cannot be used in a function that
    // returns a value; on failure the caller gets an empty pointer.
    std::unique_ptr<platform::Surface> Offscreen(int width, int height) {
        platform::SurfaceDesc desc;
        desc.width = width;
        desc.height = height;
        std::unique_ptr<platform::Surface> surface;
        EXPECT_EQ(device.CreateSurface(desc, surface), platform::kOk);
        return surface;
    }
    // Null rectangles and no source, together with the colour-fill flag, fill the whole surface.
    void Fill(platform::Surface& surface, std::uint32_t colour) {
        platform::BlitFx fx;
        fx.fillColor = colour;
        ASSERT_EQ(surface.Blit(nullptr, nullptr, nullptr, platform::kBlitColorFill, &fx),
                  platform::kOk);
    }
    // A separate device of the screen size gives tests surfaces without going through Init.
    platform::VideoDevice device{kWidth, kHeight};
};

TEST_F(BlitTest, OnlyAColourFillMayGoWithoutASource) {
    auto target = Offscreen(8, 8);
    auto source = Offscreen(8, 8);
    Fill(*target, 0x111111);
    Fill(*source, 0x222222);
    platform::BlitFx fx;
    fx.fillColor = 0x333333;
    // A colour fill needs no source; the next three calls, the fill with the wait flag, a wait
    // with no source, and a null target, each fail and leave the 0x333333 fill untouched.
    EXPECT_EQ(display::BlitSurface(target.get(), nullptr, nullptr, nullptr,
                                   platform::kBlitColorFill, &fx),
              platform::kOk);
    EXPECT_EQ(PixelOf(*target, 7, 7), 0x333333u);
    EXPECT_EQ(display::BlitSurface(target.get(), nullptr, nullptr, nullptr,
                                   platform::kBlitColorFill | platform::kBlitWait, &fx),
              platform::kFail);
    EXPECT_EQ(
        display::BlitSurface(target.get(), nullptr, nullptr, nullptr, platform::kBlitWait, nullptr),
        platform::kFail);
    EXPECT_EQ(
        display::BlitSurface(nullptr, nullptr, source.get(), nullptr, platform::kBlitWait, nullptr),
        platform::kFail);
    EXPECT_EQ(PixelOf(*target, 0, 0), 0x333333u);

    // ClearSurface writes black, and a null surface still reports success.
    EXPECT_TRUE(display::ClearSurface(target.get()));
    EXPECT_EQ(PixelOf(*target, 3, 3), 0u);
    EXPECT_TRUE(display::ClearSurface(nullptr));
}

TEST_F(BlitTest, ALossRestoresAndBlanksThePrimaryOncePerLoss) {
    ASSERT_EQ(Init(), platform::kOk);
    platform::Surface& primary = *display::theDisplay->primary;
    auto source = Offscreen(8, 8);
    Fill(primary, 0xABCDEF);
    // After this, every blit fails as lost; the first failure sets surfaceLostPending, restores
    // the primary and blanks it to black.
    platform::MarkAllSurfacesLost();

    EXPECT_EQ(display::BlitSurface(display::theDisplay->back.get(), nullptr, source.get(), nullptr,
                                   platform::kBlitWait, nullptr),
              platform::kErrSurfaceLost);
    EXPECT_EQ(game::surfaceLostPending, 1);
    EXPECT_EQ(primary.IsLost(), platform::kOk);
    EXPECT_EQ(PixelOf(primary, 10, 10), 0u);

    // The second failing blit of the frame leaves the primary alone.
    Fill(primary, 0x123456);
    // surfaceLostPending is still 1, so this failure does not restore or blank the primary again
    // and the 0x123456 fill survives.
    EXPECT_EQ(display::BlitSurface(display::theDisplay->scaled.get(), nullptr, source.get(),
                                   nullptr, platform::kBlitWait, nullptr),
              platform::kErrSurfaceLost);
    EXPECT_EQ(PixelOf(primary, 10, 10), 0x123456u);
}

TEST_F(BlitTest, BackgroundAndPresentUseTheScreenAndTheClientOrigin) {
    auto back = Offscreen(kWidth, kHeight);
    auto frame = Offscreen(kWidth + 10, kHeight + 10);
    Fill(*back, 0);
    Fill(*frame, 0x00FF00);
    // The frame picture is larger than the back buffer, so the back buffer's bottom-right pixel is
    // also painted green; without a frame picture nothing is painted and the call returns false.
    EXPECT_TRUE(display::PaintBackground(back.get(), frame.get()));
    EXPECT_EQ(PixelOf(*back, kWidth - 1, kHeight - 1), 0x00FF00u);
    EXPECT_FALSE(display::PaintBackground(back.get(), nullptr));

    // The back buffer: a marked corner pixel at (0, 0).
    auto screen = Offscreen(kWidth + 50, kHeight + 50);
    Fill(*screen, 0x777777);
    platform::BlitFx fx;
    fx.fillColor = 0xFF0000;
    const platform::Rect corner{0, 0, 1, 1};
    ASSERT_EQ(back->Blit(&corner, nullptr, nullptr, platform::kBlitColorFill, &fx), platform::kOk);

    // With the client origin at (0, 0) the back buffer lands at the screen's corner, and the
    // screen beyond kWidth x kHeight keeps its grey.
    EXPECT_TRUE(display::PresentFrame({0, 0, kWidth, kHeight}, screen.get(), back.get()));
    EXPECT_EQ(PixelOf(*screen, 0, 0), 0xFF0000u);
    EXPECT_EQ(PixelOf(*screen, kWidth - 1, kHeight - 1), 0x00FF00u);
    EXPECT_EQ(PixelOf(*screen, kWidth, kHeight), 0x777777u);

    Fill(*screen, 0x777777);
    game::clientOrigin = game::ScreenPoint{10, 20};
    EXPECT_TRUE(display::PresentFrame({0, 0, kWidth, kHeight}, screen.get(), back.get()));
    EXPECT_EQ(PixelOf(*screen, 10, 20), 0xFF0000u);
    EXPECT_EQ(PixelOf(*screen, 9, 20), 0x777777u);
    // A part lands at its own place, and nothing else is copied.
    Fill(*screen, 0x777777);
    // The part {1, 2, 4, 6} is copied at the client origin (10, 20) plus its own place, so it
    // covers x 11 to 13 and y 22 to 25; the pixels at x 14 and y 26 stay grey, which shows the
    // right and bottom edges are excluded.
    EXPECT_TRUE(display::PresentFrame({1, 2, 4, 6}, screen.get(), back.get()));
    EXPECT_EQ(PixelOf(*screen, 11, 22), 0x00FF00u);
    EXPECT_EQ(PixelOf(*screen, 13, 25), 0x00FF00u);
    EXPECT_EQ(PixelOf(*screen, 10, 20), 0x777777u);
    EXPECT_EQ(PixelOf(*screen, 14, 25), 0x777777u);
    EXPECT_EQ(PixelOf(*screen, 13, 26), 0x777777u);
    // A missing screen still counts as presented.
    EXPECT_TRUE(display::PresentFrame({0, 0, kWidth, kHeight}, nullptr, back.get()));
}

} // namespace
