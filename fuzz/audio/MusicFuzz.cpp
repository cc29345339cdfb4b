// Any bytes as the music file: opening must fail cleanly or decode, and
// decoding round the loop must always come back (no spinning on a stream
// that is damaged or holds no sound).
#include "audio/VorbisSource.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string file = "/tmp/puzzle-fuzz-music-" + std::to_string(getpid()) + ".ogg";
    if (std::FILE* out = std::fopen(file.c_str(), "wb")) {
        std::fwrite(data, 1, size, out);
        std::fclose(out);
    } else {
        return 0;
    }
    audio::VorbisSource source;
    if (source.Open(file.c_str())) {
        std::vector<std::uint8_t> block(16384);
        source.Read(block);
        for (int i = 0; i < 4; ++i) {
            source.ReadLooping(block);
        }
    }
    std::remove(file.c_str());
    return 0;
}
