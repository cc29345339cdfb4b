#pragma once
// Cursors loaded from cursor files (".cur").
#include "platform/Window.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// One cursor picture: ARGB pixels (alpha in the top byte), top row first.
struct CursorImage {
    int width = 0;
    int height = 0;
    int hotX = 0;
    int hotY = 0;
    std::vector<std::uint32_t> argb;
};

// Decodes the first image of a cursor file held in memory: 32-bit images
// with alpha, 1, 4, 8 and 24-bit images with their AND mask. nullopt for
// anything damaged or not a cursor.
std::optional<CursorImage> DecodeCursorFile(const std::uint8_t* data, std::size_t size);

class Cursor {
public:
    ~Cursor();
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;
    const CursorImage& Image() const { return image; }

private:
    friend std::unique_ptr<Cursor> LoadCursorFromFile(const std::string& path);
    friend void SetCursor(const Cursor* cursor);
    explicit Cursor(CursorImage picture) : image(std::move(picture)) {}
    CursorImage image;
    void* native = nullptr; // created on first use, on the window's thread
};

// nullptr when the file is missing or damaged (the system cursor stays).
std::unique_ptr<Cursor> LoadCursorFromFile(const std::string& path);
// Shows the cursor over the program's windows; nullptr restores the system
// arrow. User-interface thread only. The cursor must outlive its use.
void SetCursor(const Cursor* cursor);

} // namespace platform
