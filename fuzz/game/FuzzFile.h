#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "game/WorkingFolder.h"

// The readers take file names: each input is written to a file in a scratch
// working folder of this process first.
inline const std::string& FuzzFolder() {
    static const std::string folder = [] {
        char pattern[] = "/tmp/gamefuzz.XXXXXX";
        std::string made = ::mkdtemp(pattern);
        game::SetWorkingFolder(made);
        return made;
    }();
    return folder;
}

inline void WriteInput(const char* name, const std::uint8_t* data, std::size_t size) {
    std::string path = FuzzFolder() + "/" + name;
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
}
