// Any bytes as the music file: opening must fail cleanly or decode, and
// decoding round the loop must always come back (no spinning on a stream
// that is damaged or holds no sound).
#include "audio/VorbisSource.h"
#include "fuzz/assets/InputFile.h"

#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string file = InputFile(data, size);
    audio::VorbisSource source;
    if (source.Open(file.c_str())) {
        std::vector<std::uint8_t> block(16384);
        source.Read(block);
        for (int i = 0; i < 4; ++i) {
            source.ReadLooping(block);
        }
    }
    return 0;
}
