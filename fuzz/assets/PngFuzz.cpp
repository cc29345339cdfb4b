// PNG files of any shape through the decoder: no crash, no access outside a
// buffer, and a decoded image always matches its stated size.
// Run with -close_fd_mask=2: the decoder writes a diagnostic line for every
// file that is not a PNG.
#include "assets/PngDecoder.h"
#include "fuzz/assets/InputFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    assets::DecodedPng image;
    if (DecodePng(InputFile(data, size), image)) {
        if (image.stride != assets::DibStride(image.width) ||
            image.pixels.size() != std::size_t(image.stride) * image.height) {
            std::abort();
        }
    }
    return 0;
}
