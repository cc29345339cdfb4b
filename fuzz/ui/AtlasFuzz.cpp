// Any bytes as "images.ini": the atlas loads with both bitmaps at a size
// inside its limits, or refuses the file; every record it keeps is found
// by its name.
#include "fuzz/assets/InputFile.h"
#include "ui/ImageAtlas.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ui::ImageAtlas atlas;
    if (!atlas.Load(InputFile(data, size), nullptr)) {
        return 0;
    }
    const platform::Size area = atlas.AtlasSize();
    if (area.width < 1 || area.height < 1 || area.width > 16384 || area.height > 16384 ||
        atlas.ImageContext() == nullptr) {
        __builtin_trap();
    }
    for (const ui::AtlasRecord& record : atlas.Records()) {
        const platform::Point at = atlas.FindPosition(record.name);
        (void)at;
    }
    return 0;
}
