#include "GameFiles.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace fs = std::filesystem;

// A second run of the generator writes exactly the bytes of the first.
TEST(Determinism, SecondRunWritesIdenticalFiles) {
    testsupport::ScratchFolder scratch;
    const fs::path again = fs::absolute("second-run");
    const std::string command = std::string(DATAGEN_PATH) + " '" + again.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);

    int compared = 0;
    for (const auto& entry : fs::recursive_directory_iterator(again)) {
        if (!entry.is_regular_file()) {
            continue;
        }
        const fs::path relative = fs::relative(entry.path(), again);
        EXPECT_EQ(gamefiles::ReadBytes(entry.path()),
                  gamefiles::ReadBytes(gamefiles::GameDir() / relative))
            << relative << " differs between runs";
        ++compared;
    }
    EXPECT_GT(compared, 20);
}
