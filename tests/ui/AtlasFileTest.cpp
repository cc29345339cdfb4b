// The atlas layout file "images.ini" is read only when it is a plain file of
// the size such a file has: a FIFO would block start-up, a device never ends;
// and the layout it gives is only allocated when it is of a sensible size.
#include "ToolkitFixture.h"
#include "tests/support/Deadline.h"

#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

using AtlasFile = uitest::Toolkit;

TEST_F(AtlasFile, LayoutFileMustBeAPlainFile) {
    const fs::path ini = folder.Path() / "images.ini";
    const std::string records = "btn0.png 0 0 20 10\n";
    for (int kind = 0; kind < 3; ++kind) {
        SCOPED_TRACE(kind);
        fs::remove(ini);
        if (kind == 0) {
            fs::create_symlink("/dev/urandom", ini);
        } else if (kind == 1) {
            ASSERT_EQ(::mkfifo(ini.c_str(), 0644), 0);
        } else {
            std::ofstream(ini) << records << std::string(2 << 20, '\n');
        }
        ui::ImageAtlas atlas;
        bool loaded = true;
        ASSERT_TRUE(testsupport::FinishesInTime(
            [&] { loaded = atlas.Load(ini.string(), reference.get()); }));
        EXPECT_FALSE(loaded);
    }
}

// The game's own layout is about 1600 x 1200 pixels; one record reaching
// far outside the design screen must not allocate a huge atlas.
TEST_F(AtlasFile, OversizedLayoutIsRefused) {
    const fs::path ini = folder.Path() / "images.ini";
    const struct {
        const char* record;
        bool loads;
    } cases[] = {
        {"wide.png 0 0 2400 10\n", true},   // 3800 pixels wide
        {"wide.png 0 0 2600 10\n", false},  // 4112
        {"tall.png 0 0 10 2600\n", false},  // 4112 high
        {"far.png 0 60000 10 10\n", false}, // 1 GiB and more
        {"far.png 2147483647 2147483647 2147483647 2147483647\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        std::ofstream(ini, std::ios::trunc) << c.record;
        ui::ImageAtlas atlas;
        EXPECT_EQ(atlas.Load(ini.string(), reference.get()), c.loads);
    }
}

} // namespace
