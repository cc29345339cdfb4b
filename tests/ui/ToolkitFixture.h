#pragma once
// A scratch folder with a small "images.ini" and widget images of known
// colours, the toolkit's atlas and font set made from them.
#include "tests/support/PngFixture.h"
#include "tests/support/ScratchFolder.h"
#include "ui/Panel.h"
#include "ui/Toolkit.h"
#include "ui/WidgetKinds.h"

#include "platform/Bitmap.h"
#include "platform/DeviceContext.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace uitest {

// Every image is 20 x 10; image n of a set is filled with `base + n`
// (red channel), with a black (see-through) top-left pixel.
inline constexpr int kImageWidth = 20;
inline constexpr int kImageHeight = 10;

inline void WriteImage(const std::string& path, int red) {
    PngFixture png;
    png.width = kImageWidth;
    png.height = kImageHeight;
    png.rows.assign(kImageWidth * kImageHeight * 3, 0);
    for (int i = 1; i < kImageWidth * kImageHeight; ++i) {
        png.rows[3 * i] = static_cast<std::uint8_t>(red);
        png.rows[3 * i + 1] = 16;
        png.rows[3 * i + 2] = 32;
    }
    ASSERT_TRUE(png.Write(path));
}

class Toolkit : public testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directory(folder.Path() / "graphics");
        // Sets of 4 button images, 3 radio images, 1 picture, and a button
        // with only its first image.
        std::string ini;
        int x = 0;
        auto add = [&](const std::string& base, int count, int red) {
            for (int n = 0; n < count; ++n) {
                const std::string file = base + std::to_string(n) + ".png";
                WriteImage((folder.Path() / "graphics" / file).string(), red + n);
                ini += file + " " + std::to_string(x) + " 0 20 10\n";
                x += 24;
            }
        };
        add("btn", 4, 100);
        add("radio", 3, 150);
        add("pic", 1, 200);
        add("lone", 1, 220);
        std::ofstream(folder.Path() / "images.ini") << ini;
        graphics = (folder.Path() / "graphics").string();

        reference = platform::CreateScreenDC();
        ui::theImageAtlas = std::make_unique<ui::ImageAtlas>();
        ASSERT_TRUE(
            ui::theImageAtlas->Load((folder.Path() / "images.ini").string(), reference.get()));
        ui::theFontSet = std::make_unique<ui::FontSet>();
        ASSERT_TRUE(ui::theFontSet->Create());
    }

    void TearDown() override {
        ui::DestroyPanels();
        ui::theImageAtlas.reset();
        ui::theFontSet.reset();
    }

    ui::Widget* Add(ui::Panel& panel, int kind, int x, int y, const std::string& image,
                    const char* text = "", int tag = -1) {
        ui::WidgetState initial;
        initial.active = 1;
        return panel.AddWidget(kind, tag, panel.group, *reference, {x, y}, image, text, initial,
                               true, 0, platform::Rgb(255, 255, 255), graphics);
    }

    // A 200 x 100 drawing target filled with one colour.
    struct Target {
        std::unique_ptr<platform::DeviceContext> dc = platform::CreateMemoryDC();
        std::unique_ptr<platform::Bitmap> bitmap;
        explicit Target(platform::Color fill, int width = 200, int height = 100) {
            bitmap = platform::CreateCompatibleBitmap(nullptr, width, height);
            dc->SelectBitmap(bitmap.get());
            dc->FillRect({0, 0, width, height}, fill);
        }
        ~Target() { dc->SelectBitmap(nullptr); }
    };

    testsupport::ScratchFolder folder;
    std::string graphics;
    std::unique_ptr<platform::DeviceContext> reference;
};

} // namespace uitest
