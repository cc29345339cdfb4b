// Any byte string given to the cursor-file decoder must decode or be
// refused, never read outside its input.
#include "platform/Cursor.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto image = platform::DecodeCursorFile(data, size);
    if (image) {
        // A decoded image always has exactly width x height pixels and its
        // hotspot inside.
        if (image->argb.size() != static_cast<std::size_t>(image->width) * image->height ||
            image->hotX >= image->width || image->hotY >= image->height) {
            __builtin_trap();
        }
    }
    return 0;
}
