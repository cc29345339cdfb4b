// Cursors from cursor files, shown through SDL.
#include "platform/Cursor.h"

#include "WindowSystem.h"
#include "platform/Files.h"

#include <vector>

namespace platform {

namespace {
// What SetCursor last handed to SDL, so a cursor being destroyed is never
// left as SDL's current one.
const Cursor* theShownCursor = nullptr;
} // namespace

Cursor::~Cursor() {
    if (theShownCursor == this) {
        SetCursor(nullptr);
    }
    if (native != nullptr) {
        SDL_FreeCursor(static_cast<SDL_Cursor*>(native));
    }
}

std::unique_ptr<Cursor> LoadCursorFromFile(const std::string& path) {
    // A cursor file holds a few small pictures; anything much larger is not one.
    constexpr std::size_t largestFile = 4 * 1024 * 1024;
    std::vector<std::uint8_t> bytes;
    if (!ReadRegularFile(path, largestFile, bytes)) {
        return nullptr;
    }
    auto image = DecodeCursorFile(bytes.data(), bytes.size());
    if (!image) {
        return nullptr;
    }
    return std::unique_ptr<Cursor>(new Cursor(std::move(*image)));
}

void SetCursor(const Cursor* cursor) {
    if (!detail::OnWindowThread()) {
        return;
    }
    if (cursor == nullptr) {
        SDL_SetCursor(SDL_GetDefaultCursor());
        theShownCursor = nullptr;
        return;
    }
    auto* owned = const_cast<Cursor*>(cursor);
    if (owned->native == nullptr) {
        const CursorImage& image = owned->image;
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<std::uint32_t*>(image.argb.data()), image.width, image.height, 32,
            image.width * 4, SDL_PIXELFORMAT_ARGB8888);
        if (surface == nullptr) {
            return;
        }
        owned->native = SDL_CreateColorCursor(surface, image.hotX, image.hotY);
        SDL_FreeSurface(surface);
        if (owned->native == nullptr) {
            return; // the system cursor stays
        }
    }
    SDL_SetCursor(static_cast<SDL_Cursor*>(owned->native));
    theShownCursor = cursor;
}

} // namespace platform
