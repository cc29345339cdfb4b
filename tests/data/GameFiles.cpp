/*
 * Helpers that read back the generated game folder: where it is, a file's raw bytes, a PNG decoded
 * into packed 8-bit RGB, and the records of an images index.
 */
#include "GameFiles.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace gamefiles {

std::filesystem::path GameDir() {
    const char* dir = std::getenv("PUZZLE_GAME_DIR");
    // An empty variable counts as unset, and the fallback is the relative folder "game".
    return dir && *dir ? std::filesystem::path(dir) : std::filesystem::path("game");
}

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened yields an empty vector, because the stream iterator starts at
    // its end.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::optional<Image> ReadPng(const std::filesystem::path& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        return std::nullopt;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    Image image;
    std::vector<png_bytep> rows;
    // libpng jumps back here on any read error, and this branch frees its structures and closes
    // the file before failing.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(file);
        return std::nullopt;
    }
    png_init_io(png, file);
    png_read_info(png, info);
    // These transforms expand palette and low-depth grey images, cut 16-bit channels to 8, drop
    // alpha and turn grey into RGB, so every pixel comes out as exactly 3 bytes.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_strip_alpha(png);
    png_set_gray_to_rgb(png);
    // The transforms take effect only after this update, so width and height are read after it.
    png_read_update_info(png, info);
    image.width = int(png_get_image_width(png, info));
    image.height = int(png_get_image_height(png, info));
    image.rgb.resize(std::size_t(image.width) * image.height * 3);
    for (int y = 0; y < image.height; ++y) {
        // Each row pointer points into rgb, which is sized beforehand and not resized afterwards,
        // so the pointers stay valid.
        rows.push_back(&image.rgb[std::size_t(y) * image.width * 3]);
    }
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return image;
}

std::vector<AtlasRecord> ReadImagesIni(const std::filesystem::path& path) {
    // The game counts a record only when reading stopped before the end of
    // the file, so a record is kept only when white space follows it.
    std::ifstream in(path);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::istringstream stream(text);
    std::vector<AtlasRecord> records;
    AtlasRecord r;
    // A field that fails to parse ends the loop, so every record after a malformed one is dropped.
    // For example, a last record "tile 0 0 48 48" with no trailing newline reaches end of file and
    // is not kept.
    while (stream >> r.name >> r.x >> r.y >> r.width >> r.height) {
        if (stream.peek() == std::char_traits<char>::eof()) {
            break;
        }
        records.push_back(r);
    }
    return records;
}

} // namespace gamefiles
