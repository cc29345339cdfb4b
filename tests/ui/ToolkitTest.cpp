// The widget toolkit: the atlas layout file, mouse events, state images,
// radio groups, scaling and text.
#include "tests/ui/ToolkitFixture.h"

#include "game/Globals.h"
#include "ui/FontSet.h"
#include "ui/ImageAtlas.h"

#include "platform/Font.h"

#include <string>
#include <vector>

namespace {

using platform::Point;
using platform::Rgb;
using uitest::kImageHeight;
using uitest::kImageWidth;
using uitest::Toolkit;

// The layout text is whitespace-separated records of a name and four numbers, and a line end is
// not needed between them (the third case has none). A record is kept only when some separator
// follows it, so a text ending right after "5" drops b.png. A non-numeric field stops parsing
// there, so in the fourth case the valid b.png record after the bad one is lost too.
TEST(AtlasLayout, ALastRecordWithoutLineEndIsIgnored) {
    struct Case {
        const char* text;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"a.png 0 0 10 10\nb.png 10 0 5 5\n", {"a.png", "b.png"}},
        {"a.png 0 0 10 10\nb.png 10 0 5 5", {"a.png"}},
        {"a.png 0 0 10 10 b.png 10 0 5 5 ", {"a.png", "b.png"}},
        {"a.png 0 0 10 x\nb.png 10 0 5 5\n", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> names;
        for (const ui::AtlasRecord& r : ui::ParseAtlasRecords(c.text)) {
            names.push_back(r.name);
        }
        EXPECT_EQ(names, c.names) << c.text;
    }
}

// SetUp places each image 24 apart in layout order (btn0..btn3, then radio0), so radio1 is the
// sixth image at 5 * 24 = 120.
TEST_F(Toolkit, AnImageTheLayoutDoesNotNameIsPlacedAtTheOrigin) {
    EXPECT_EQ(ui::theImageAtlas->FindPosition("radio1.png"), (Point{120, 0}));
    // An unknown name yields (0, 0), the same position btn0 has, so a position alone cannot tell a
    // missing image from the first one.
    EXPECT_EQ(ui::theImageAtlas->FindPosition("nothing.png"), (Point{0, 0}));
}

// One panel with two buttons side by side (A at 10, B at 60) and a radio
// group below; counts the actions that ran.
class Events : public Toolkit {
protected:
    void SetUp() override {
        Toolkit::SetUp();
        ASSERT_TRUE(ui::CreatePanel(2));
        panel = ui::FindPanel(2);
        // Both buttons name "btn.png", and the drawing tests below find images btn0 to btn3 (reds
        // 100 to 103) on them as state images 0 to 3.
        a = Add(*panel, ui::kPushButton, 10, 10, "btn.png");
        b = Add(*panel, ui::kPushButton, 60, 10, "btn.png");
        a->action = [this] { ++aClicks; };
        b->action = [this] { ++bClicks; };
    }
    ui::Panel* panel = nullptr;
    ui::Widget* a = nullptr;
    ui::Widget* b = nullptr;
    int aClicks = 0;
    int bClicks = 0;
};

// Button A covers x 10 to 30 and y 10 to 20, both ends included, while B starts at x 60, so no
// step below ever reaches B.
TEST_F(Events, ButtonsActOnTheReleaseOverThem) {
    struct Step {
        Point at;
        bool released;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        int aClicks;
    };
    const Point onA{15, 15};
    const Point outside{150, 80};
    const Point corner{10 + kImageWidth, 10 + kImageHeight}; // right and bottom edges
    // The second case shows that a release over the button is enough: where the press happened
    // does not matter.
    const Case cases[] = {
        {"press and release on it, then move", {{onA, false}, {onA, true}, {onA, false}}, 1},
        {"press outside, release on it", {{outside, false}, {onA, true}}, 1},
        {"release outside, then move onto it", {{outside, true}, {onA, false}}, 0},
        {"release outside, release on it (track), move on it (trigger)",
         {{outside, true}, {onA, true}, {onA, false}},
         1},
        {"the right and bottom edges belong to it", {{corner, false}, {corner, true}}, 1},
        {"one past the right edge does not",
         {{{corner.x + 1, 15}, false}, {{corner.x + 1, 15}, true}},
         0},
    };
    for (const Case& c : cases) {
        aClicks = bClicks = 0;
        // Reset per case, because a case that ends on a release with no action leaves the flag set
        // and the next case's first move would start mid-sequence.
        panel->lastWasRelease = false;
        for (const Step& s : c.steps) {
            panel->HandleMouse(s.at, s.released);
        }
        EXPECT_EQ(aClicks, c.aClicks) << c.name;
        EXPECT_EQ(bClicks, 0) << c.name;
        // The action reset the sequence: the next move is a plain hover.
        if (c.aClicks > 0) {
            EXPECT_FALSE(panel->lastWasRelease) << c.name;
        }
    }
}

TEST_F(Events, AMoveReportsAChangeOnlyWhenALookChanged) {
    // The first draw records the panel's look, so the hover that follows is measured against what
    // is on screen.
    panel->Draw(*reference, 0);
    EXPECT_TRUE(panel->HandleMouse({15, 15}, false)); // A now under the pointer
    // Not drawn yet: the next move that changes nothing is not the panel's.
    EXPECT_FALSE(panel->HandleMouse({16, 15}, false));
    panel->Draw(*reference, 0);
    EXPECT_FALSE(panel->HandleMouse({16, 15}, false)); // still under it
    // Leaving the active widget is not the move's change (the move goes on
    // to the board), but the panel still has a new look to draw.
    EXPECT_FALSE(panel->HandleMouse({150, 80}, false));
    // Changed stays true until the next Draw takes the new look.
    EXPECT_TRUE(panel->Changed());
    panel->Draw(*reference, 0);
    EXPECT_FALSE(panel->Changed());
}

// The extra button at (15, 12) overlaps A, and (20, 15) lies in both. Only A, added first, keeps
// its active flag; the overlapping one loses it, and so does B, which is not under the pointer at
// all.
TEST_F(Events, OfOverlappingActiveWidgetsOnlyTheFirstStaysActive) {
    ui::Widget* over = Add(*panel, ui::kPushButton, 15, 12, "btn.png");
    a->state.active = 1;
    b->state.active = 1;
    over->state.active = 1;
    panel->HandleMouse({20, 15}, false);
    EXPECT_TRUE(a->state.active);
    EXPECT_FALSE(b->state.active);
    EXPECT_FALSE(over->state.active);
}

TEST(PushButtonLook, StateImageFollowsTheFlags) {
    struct Case {
        bool toggle, on, hover, active, pressed, drag;
        int image;
    };
    // For a plain button, hover alone gives 2 and pressed while active gives 3, but pressed
    // without active falls back to 0. A toggle that is on looks like a plain one at rest; a toggle
    // that is off rests on 3 and hovers on 1.
    const Case cases[] = {
        // plain
        {false, true, false, false, false, false, 0},
        {false, true, true, false, false, false, 2},
        {false, true, true, true, true, false, 3},
        {false, true, false, true, false, true, 3},
        {false, true, true, false, true, false, 0},
        // on
        {true, true, false, false, false, false, 0},
        {true, true, true, true, true, false, 2},
        {true, true, false, true, true, false, 3},
        // off
        {true, false, false, false, false, false, 3},
        {true, false, true, false, false, false, 1},
        {true, false, false, false, true, false, 0},
    };
    for (const Case& c : cases) {
        // A fresh button per case, so no flag set by an earlier case carries over.
        ui::PushButton button;
        button.isToggle = c.toggle;
        button.toggleOn = c.on;
        button.state.hover = c.hover;
        button.state.active = c.active;
        button.state.pressed = c.pressed;
        button.state.dragInside = c.drag;
        EXPECT_EQ(button.ImageIndex(), c.image)
            << c.toggle << c.on << c.hover << c.active << c.pressed << c.drag;
    }
}

TEST_F(Events, AClickedButtonShowsItsHoverImageAtOnceAndAToggleFlips) {
    b->isToggle = true;
    panel->HandleMouse({15, 15}, false);
    panel->HandleMouse({15, 15}, true);
    // The pointer is still over A after its release, so the hover image is shown at once rather
    // than after another move.
    EXPECT_EQ(static_cast<ui::PushButton*>(a)->ImageIndex(), 2);
    panel->HandleMouse({65, 15}, false);
    panel->HandleMouse({65, 15}, true);
    // The click flipped B's toggle, and its action ran once.
    EXPECT_FALSE(b->toggleOn);
    EXPECT_EQ(bClicks, 1);
}

TEST_F(Events, AToggleShowsItsPressedLookForOneFrameAndAsksForTheNext) {
    ui::theImageAtlas->BuildMask();
    Target target(Rgb(0, 0, 255));
    b->isToggle = true;
    b->state.pressed = 1;
    game::redrawRequested = 0;
    panel->Draw(*target.dc, 0);
    // Sampling at (left + 5, top + 5) stays clear of the black top-left pixel. The pressed toggle
    // draws image 3 (red 103) and asks for another frame.
    EXPECT_EQ(platform::RedOf(target.dc->GetPixel(b->state.left + 5, b->state.top + 5)), 103);
    EXPECT_TRUE(game::redrawRequested);
    game::redrawRequested = 0;
    panel->Draw(*target.dc, 0);
    // The first draw cleared the pressed look: the second shows image 0 (red 100) and asks for
    // nothing more.
    EXPECT_EQ(platform::RedOf(target.dc->GetPixel(b->state.left + 5, b->state.top + 5)), 100);
    EXPECT_FALSE(game::redrawRequested);
}

TEST_F(Events, DrawingUsesTheChosenStateImageWithBlackSeeThrough) {
    ui::theImageAtlas->BuildMask();
    Target target(Rgb(0, 0, 255));
    panel->HandleMouse({15, 15}, false); // A under the pointer: image 2
    panel->Draw(*target.dc, 0);
    // A hovered shows image 2 (red 102); B, at rest, shows image 0.
    EXPECT_EQ(platform::RedOf(target.dc->GetPixel(a->state.left + 5, a->state.top + 5)), 102);
    EXPECT_EQ(platform::RedOf(target.dc->GetPixel(b->state.left + 5, b->state.top + 5)), 100);
    // The black corner pixel shows what lies beneath.
    EXPECT_EQ(target.dc->GetPixel(a->state.left, a->state.top), Rgb(0, 0, 255));
}

TEST_F(Toolkit, WidgetsWithoutTheirStateImagesDrawOnlyWhatWasLoaded) {
    ui::theImageAtlas->BuildMask();
    ASSERT_TRUE(ui::CreatePanel(1));
    ui::Panel& panel = *ui::FindPanel(1);
    ui::Widget* lone = Add(panel, ui::kPushButton, 10, 10, "lone.png");
    // No "missing" images were written, so this radio button loads none at all.
    ui::Widget* none = Add(panel, ui::kRadioButton, 60, 10, "missing.png", "Text");
    Add(panel, ui::kStaticImage, 10, 40, "pic.png");
    ASSERT_EQ(lone->imageCount, 1);
    ASSERT_EQ(none->imageCount, 0);
    Target target(Rgb(0, 0, 255));
    // Hover selects image 2, which the lone button lacks, so nothing is drawn and the blue fill
    // stays at (15, 15).
    panel.HandleMouse({15, 15}, false); // wants image 2 of the lone button
    panel.Draw(*target.dc, 0);
    EXPECT_EQ(target.dc->GetPixel(15, 15), Rgb(0, 0, 255));
    panel.HandleMouse({150, 90}, false); // image 0 at rest
    panel.Draw(*target.dc, 0);
    // At rest the lone button has image 0 (red 220), and the picture at (10, 40) shows its single
    // image (red 200).
    EXPECT_EQ(platform::RedOf(target.dc->GetPixel(15, 15)), 220);
    EXPECT_EQ(platform::RedOf(target.dc->GetPixel(15, 45)), 200);
    // The image-less one took the size of its text.
    EXPECT_GT(none->state.right, none->state.left + 14);
    EXPECT_GT(none->state.bottom, none->state.top + 24);
}

// The three radios share tag 3 as a group, while the "Other" button has tag 6. They sit at y 10,
// 40 and 70, each 10 high, so (15, 45) hits radio 1 only.
TEST_F(Toolkit, ARadioGroupKeepsOneSelectedAndAChoiceRunsOnEveryClick) {
    ASSERT_TRUE(ui::CreatePanel(1));
    ui::Panel& panel = *ui::FindPanel(1);
    std::vector<ui::Widget*> radios;
    std::vector<int> chosen;
    for (int k = 0; k < 3; ++k) {
        ui::Widget* w = Add(panel, ui::kRadioButton, 10, 10 + 30 * k, "radio.png", "R", 3);
        w->isToggle = true;
        w->action = [&chosen, k] { chosen.push_back(k); };
        radios.push_back(w);
    }
    ui::Widget* other = Add(panel, ui::kRadioButton, 100, 10, "radio.png", "Other", 6);
    other->isToggle = true;
    other->toggleOn = true;

    panel.HandleMouse({15, 45}, false);
    panel.HandleMouse({15, 45}, true);
    EXPECT_EQ(chosen, (std::vector<int>{1}));
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(radios[k]->toggleOn, k == 1) << k;
    }
    EXPECT_TRUE(other->toggleOn); // another group is left alone
    // A radio button does not reset the sequence: the next move over it is a
    // trigger and chooses again, with the same result.
    panel.HandleMouse({16, 45}, false);
    EXPECT_EQ(chosen, (std::vector<int>{1, 1}));

    // Choosing by serial selects radio 2 in the same way a click would, clears radio 1 and runs
    // radio 2's action.
    ui::SelectRadio(radios[2]->serial, panel);
    EXPECT_EQ(chosen, (std::vector<int>{1, 1, 2}));
    EXPECT_TRUE(radios[2]->toggleOn);
    EXPECT_FALSE(radios[1]->toggleOn);
    EXPECT_EQ(radios[2]->state.selectStamp, 2u);

    // A serial that matches no widget selects nothing and runs no action.
    ui::SelectRadio(-5, panel);
    EXPECT_EQ(chosen.size(), 3u);
}

// Horizontal values scale by width / 1024 and vertical values by height / 768, with fractions
// dropped: at 800 x 600, 35 * 800 / 1024 = 27.3 gives 27, 55 * 600 / 768 = 43.0 gives 42, and the
// 20 x 10 images become 15 x 7.
TEST_F(Toolkit, ScalingFollowsTheScreen) {
    struct Case {
        int width, height;
        Point at;       // of a widget placed at (35, 55)
        int imageWidth; // of its 20 x 10 images
        int imageHeight;
    };
    const Case cases[] = {
        {1024, 768, {35, 55}, 20, 10},
        {800, 600, {27, 42}, 15, 7},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh panel, so its widget is scaled from the design
        // coordinates.
        ui::DestroyPanels();
        ASSERT_TRUE(ui::CreatePanel(2));
        ui::Panel& panel = *ui::FindPanel(2);
        ui::Widget* w = Add(panel, ui::kPushButton, 35, 55, "btn.png");
        panel.Scale(c.width, c.height);
        EXPECT_EQ((Point{w->state.left, w->state.top}), c.at) << c.width;
        EXPECT_EQ(w->state.right, c.at.x + c.imageWidth);
        EXPECT_EQ(w->state.bottom, c.at.y + c.imageHeight);
        // After scaling, the drawn state matches the live state, so no redraw of the change is
        // pending.
        EXPECT_EQ(w->drawnState, w->state);
        // btn3 lies at x 72 in the layout; at 800 wide, 72 * 800 / 1024 = 56.25 gives 56.
        EXPECT_EQ(w->atlasPositions[3], (Point{72 * c.width / 1024, 0}));
    }
    const platform::Size before = ui::theImageAtlas->AtlasSize();
    // Scaling the atlas to the design size 1024 x 768 leaves its size as loaded.
    ASSERT_TRUE(ui::theImageAtlas->Scale(1024, 768));
    EXPECT_EQ(ui::theImageAtlas->AtlasSize(), before);
}

// lone0 is the last layout image, at x 8 * 24 = 192, and at 2560 wide it scales by 2.5.
TEST_F(Toolkit, ALargeScreenFindsItsImagesWholeInTheScaledAtlas) {
    // The last image of the layout at 2560 x 1440 lies beyond what a 1600 x
    // 1200 atlas holds.
    ASSERT_TRUE(ui::CreatePanel(2));
    ui::Panel& panel = *ui::FindPanel(2);
    ui::Widget* w = Add(panel, ui::kPushButton, 500, 300, "lone.png");
    ui::theImageAtlas->BuildMask();
    ASSERT_TRUE(ui::theImageAtlas->Scale(2560, 1440));
    panel.Scale(2560, 1440);
    const platform::Size atlas = ui::theImageAtlas->AtlasSize();
    EXPECT_GE(atlas.width, w->atlasPositions[0].x + w->imageSizes[0].width);
    Target target(Rgb(0, 0, 255), 2560, 1440);
    panel.Draw(*target.dc, 0);
    // Sampling two pixels inside the bottom-right corner checks that the far edge of the scaled
    // image was copied rather than cut off.
    const int right = w->state.left + w->imageSizes[0].width - 2;
    const int bottom = w->state.top + w->imageSizes[0].height - 2;
    EXPECT_EQ(platform::RedOf(target.dc->GetPixel(right, bottom)), 220);
}

// The target's own font, text colour and background mode are set first, so the checks show that
// DrawLabel put each one back.
TEST_F(Toolkit, DrawLabelLeavesTheContextAsItFoundIt) {
    Target target(Rgb(0, 0, 0));
    auto own = platform::CreateFont({14, platform::kFontWeightNormal, false, "Verdana"});
    target.dc->SelectFont(own.get());
    target.dc->SetTextColor(Rgb(1, 2, 3));
    target.dc->SetBackgroundMode(platform::BackgroundMode::Opaque);
    platform::Rect measured;
    ui::theFontSet->DrawLabel(*target.dc, "Label", Rgb(255, 255, 255), {0, 0, 200, 30}, 0, false,
                              true, false, -1, &measured);
    EXPECT_EQ(target.dc->SelectedFont(), own.get());
    EXPECT_EQ(target.dc->GetTextColor(), Rgb(1, 2, 3));
    EXPECT_EQ(target.dc->GetBackgroundMode(), platform::BackgroundMode::Opaque);
    EXPECT_GT(measured.Width(), 0);
    // Something was written, in the label's colour range.
    bool drawn = false;
    for (int x = 0; x < 200 && !drawn; ++x) {
        for (int y = 0; y < 30 && !drawn; ++y) {
            drawn = target.dc->GetPixel(x, y) != Rgb(0, 0, 0);
        }
    }
    EXPECT_TRUE(drawn);
    // Empty text measures zero wide, with left and right both at the rectangle's left edge of 5.
    ui::theFontSet->DrawLabel(*target.dc, "", Rgb(255, 255, 255), {5, 0, 200, 30}, 0, true, false,
                              false, 0, &measured);
    EXPECT_EQ(measured.left, 5);
    EXPECT_EQ(measured.right, 5);
    // Deselected so the target no longer holds the font when `own` is released.
    target.dc->SelectFont(nullptr);
}

// Each height builds its own FontSet and measures the same label.
TEST_F(Toolkit, LabelsGrowWithScreensTallerThanTheDesign) {
    // The widget images are scaled by the screen's height over 768; so are
    // the labels beside them, but never below the design's sizes.
    Target target(Rgb(0, 0, 0));
    const auto labelHeight = [&](int screenHeight) {
        ui::FontSet fonts;
        EXPECT_TRUE(fonts.Create(screenHeight));
        platform::Rect measured;
        fonts.DrawLabel(*target.dc, "Jewels 2", Rgb(255, 255, 255), {0, 0, 300, 60}, 0, true, false,
                        false, -1, &measured);
        return measured.Height();
    };
    const int design = labelHeight(768);
    // 600 is below 768, so the label keeps the design height rather than shrinking.
    EXPECT_EQ(labelHeight(600), design);
    // 1080 / 768 is about 1.41, so at least 4/3 of the design height is expected. At 1536, exactly
    // twice 768, one pixel of rounding below double is allowed.
    EXPECT_GE(labelHeight(1080), design * 4 / 3);
    EXPECT_GE(labelHeight(1536), design * 2 - 1);
}

} // namespace
