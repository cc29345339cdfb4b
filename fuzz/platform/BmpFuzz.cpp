// Any byte string given to the BMP decoder must decode or be refused, never
// read outside its input.
#include "BmpDecoder.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const platform::DecodedBmp decoded = platform::DecodeBmp({data, size});
    if (decoded.pixels) {
        // Touch every pixel so a short buffer would show.
        std::uint32_t sum = 0;
        for (std::uint32_t p : decoded.pixels->pixels) {
            sum += p;
        }
        volatile std::uint32_t sink = sum;
        (void)sink;
    }
    return 0;
}
