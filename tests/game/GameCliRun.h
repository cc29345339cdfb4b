// Runs the gamecli tool in a folder on the given input and gives back the
// lines it printed.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace testsupport {

inline std::vector<std::string> RunGameCli(const std::string& folder, const std::string& input) {
    std::ofstream(folder + "/input.txt") << input;
    const std::string command =
        "cd '" + folder + "' && '" GAMECLI_PATH "' < input.txt > output.txt";
    EXPECT_EQ(std::system(command.c_str()), 0);
    std::ifstream out(folder + "/output.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(out, line);) {
        lines.push_back(line);
    }
    return lines;
}

} // namespace testsupport
