// Any bytes as "cursor.cur": the reader gives a whole cursor or nothing, and
// never reads outside the file.
#include "fuzz/assets/InputFile.h"
#include "platform/Cursor.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto cursor = platform::LoadCursorFromFile(InputFile(data, size));
    if (cursor) {
        const platform::CursorImage& image = cursor->Image();
        if (image.argb.size() != static_cast<std::size_t>(image.width) * image.height ||
            image.hotX < 0 || image.hotY < 0 || image.hotX >= image.width ||
            image.hotY >= image.height) {
            __builtin_trap();
        }
    }
    return 0;
}
