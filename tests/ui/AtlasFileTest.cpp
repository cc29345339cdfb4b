// The atlas layout file "images.ini" is read only when it is a plain file of
// the size such a file has: a FIFO would block start-up, a device never ends.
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

} // namespace
