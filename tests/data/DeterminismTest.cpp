/*
 * Runs the data generator a second time into a folder of its own. It compares each regular file it
 * writes, byte for byte, with the file at the same relative path in the game folder from the first
 * run. Only files the second run writes are compared.
 */
#include "GameFiles.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace fs = std::filesystem;

// A second run of the generator writes exactly the bytes of the first.
TEST(Determinism, SecondRunWritesIdenticalFiles) {
    testsupport::ScratchFolder scratch;
    const fs::path again = fs::absolute("second-run");
    const fs::path log = fs::absolute("datagen.log");
    // Both paths are quoted so spaces survive the shell, and all output goes to a log that is
    // shown if the run fails.
    const std::string command =
        std::string(DATAGEN_PATH) + " '" + again.string() + "' > '" + log.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_EQ(status, 0) << "datagen failed: "
                         << std::string(gamefiles::ReadBytes(log).begin(),
                                        gamefiles::ReadBytes(log).end());

    int compared = 0;
    for (const auto& entry : fs::recursive_directory_iterator(again)) {
        if (!entry.is_regular_file()) {
            continue;
        }
        // The path relative to the second run's folder names the same file under GameDir().
        const fs::path relative = fs::relative(entry.path(), again);
        EXPECT_EQ(gamefiles::ReadBytes(entry.path()),
                  gamefiles::ReadBytes(gamefiles::GameDir() / relative))
            << relative << " differs between runs";
        ++compared;
    }
    // Requiring more than 20 files stops a run that writes little or nothing from passing without
    // comparing anything.
    EXPECT_GT(compared, 20);
}
