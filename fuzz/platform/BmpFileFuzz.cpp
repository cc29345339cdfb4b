// Any bytes as a BMP file, loaded at its own size or stretched to another:
// the loader gives a bitmap of the size asked for or nothing, and never reads
// outside the file.
#include "fuzz/assets/InputFile.h"
#include "platform/Bitmap.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    // The first two bytes ask for a size (0 keeps the picture's own); small
    // sizes keep each run quick while still covering growing and shrinking.
    const int width = data[0] % 80;
    const int height = data[1] % 80;
    auto bitmap = platform::LoadBmpFile(InputFile(data + 2, size - 2), width, height);
    if (bitmap &&
        ((width > 0 && bitmap->Width() != width) || (height > 0 && bitmap->Height() != height) ||
         bitmap->Width() <= 0 || bitmap->Height() <= 0)) {
        __builtin_trap();
    }
    return 0;
}
