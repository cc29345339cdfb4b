// Fonts: matched by fontconfig, rendered by FreeType.
#include "platform/Font.h"

#include "platform/DeviceContext.h"

#include "FontFace.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// FreeType and fontconfig are set up once and never torn down: fonts may live
// in static objects that outlast any orderly shutdown.
std::mutex libraryMutex;
// Created lazily by Library(). Its callers hold libraryMutex, and FontFace's destructor takes the
// same mutex for FT_Done_Face.
FT_Library library = nullptr;

// After a failed initialisation the pointer stays null, so the next call tries again.
FT_Library Library() {
    if (library == nullptr) {
        if (FT_Init_FreeType(&library) != 0) {
            library = nullptr;
        }
    }
    return library;
}

// The matched font file, the face's index within that file if it holds several, and whether bold
// has to be synthesised.
struct Match {
    std::string file;
    int index = 0;
    bool embolden = false;
};

bool MatchFace(const LogicalFont& description, Match& out) {
    if (!FcInit()) {
        return false;
    }
    FcPattern* pattern = FcPatternCreate();
    if (pattern == nullptr) {
        return false;
    }
    // An empty face name becomes "sans-serif". A weight of zero or less becomes normal, and the
    // weight is clamped to the OpenType range 1..1000 before conversion to fontconfig's scale.
    const std::string family = description.face.empty() ? "sans-serif" : description.face;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    const int weight = description.weight <= 0 ? kFontWeightNormal : description.weight;
    FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(std::clamp(weight, 1, 1000)));
    FcPatternAddInteger(pattern, FC_SLANT, description.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    // Requiring scalable fonts lets FreeType render any pixel size.
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // fontconfig expects the config and default substitutions to run on the pattern before
    // FcFontMatch.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (match == nullptr) {
        return false;
    }
    FcChar8* file = nullptr;
    bool found = false;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file != nullptr) {
        // The path is copied now, because `file` points into `match`, which is destroyed below.
        out.file = reinterpret_cast<const char*>(file);
        int index = 0;
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) {
            out.index = index;
        }
        FcBool embolden = FcFalse;
        // FC_EMBOLDEN marks a match whose bold has to be drawn synthetically; it is applied in
        // GlyphFor.
        if (FcPatternGetBool(match, FC_EMBOLDEN, 0, &embolden) == FcResultMatch) {
            out.embolden = embolden == FcTrue;
        }
        found = true;
    }
    FcPatternDestroy(match);
    return found;
}

FT_Face AsFace(void* p) {
    return static_cast<FT_Face>(p);
}

} // namespace

// FT_Done_Face runs under the same lock as FT_New_Face, because FreeType needs creating and
// freeing faces on one library to be serialised.
FontFace::~FontFace() {
    if (face != nullptr) {
        std::lock_guard lock(libraryMutex);
        FT_Done_Face(AsFace(face));
    }
}

std::shared_ptr<FontFace> FontFace::Open(const LogicalFont& description) {
    Match match;
    if (!MatchFace(description, match)) {
        return nullptr;
    }
    auto result = std::make_shared<FontFace>();
    FT_Face ftFace = nullptr;
    {
        std::lock_guard lock(libraryMutex);
        FT_Library lib = Library();
        // A failure here returns before the face is stored, so result's destructor sees null and
        // frees nothing.
        if (lib == nullptr || FT_New_Face(lib, match.file.c_str(), match.index, &ftFace) != 0) {
            return nullptr;
        }
    }
    result->face = ftFace;
    result->path = match.file;
    result->embolden = match.embolden;

    // A positive height is the cell (ascent + descent), a negative one the
    // em size. The cell is taken from the Windows metrics in the font's OS/2
    // table where it has them, as the fonts are designed for that.
    const double unitsPerEm = ftFace->units_per_EM > 0 ? ftFace->units_per_EM : 2048.0;
    double ascentUnits = ftFace->ascender;
    double descentUnits = -static_cast<double>(ftFace->descender);
    if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(ftFace, FT_SFNT_OS2));
        os2 != nullptr && os2->usWinAscent + os2->usWinDescent > 0) {
        ascentUnits = os2->usWinAscent;
        descentUnits = os2->usWinDescent;
    }
    // A font with no usable vertical metrics falls back to an 80/20 split of the em.
    if (ascentUnits + descentUnits <= 0) {
        ascentUnits = unitsPerEm * 0.8;
        descentUnits = unitsPerEm * 0.2;
    }
    // A height of zero means 16 pixels, and any other height is clamped to ±1000.
    const int requested =
        description.height == 0 ? 16 : std::clamp(description.height, -1000, 1000);
    double pixelsPerEm = 0;
    if (requested > 0) {
        // Example: 16 pixels with 2048 units per em and Win metrics 1854 + 434 = 2288 gives 14.32
        // pixels per em and ascent lround(12.97) = 13.
        pixelsPerEm = requested * unitsPerEm / (ascentUnits + descentUnits);
        result->ascent = static_cast<int>(std::lround(ascentUnits * pixelsPerEm / unitsPerEm));
        // Descent is the remainder, so ascent + descent equals the requested cell exactly (16 - 13
        // = 3).
        result->descent = requested - result->ascent;
    } else {
        // Example: -12 with the same metrics gives ascent lround(10.86) = 11 and descent
        // lround(2.54) = 3.
        pixelsPerEm = -requested;
        result->ascent = static_cast<int>(std::lround(ascentUnits * pixelsPerEm / unitsPerEm));
        result->descent = static_cast<int>(std::lround(descentUnits * pixelsPerEm / unitsPerEm));
    }
    // The size is given in 26.6 fixed point at 72 dpi, so points equal pixels: 14.32 × 64 rounds
    // to 917. On failure, result's destructor frees the face.
    if (FT_Set_Char_Size(ftFace, 0, static_cast<FT_F26Dot6>(std::lround(pixelsPerEm * 64)), 72,
                         72) != 0) {
        return nullptr;
    }
    {
        std::lock_guard lock(result->mutex);
        // GlyphFor fills the cache, so it runs under the face mutex.
        result->averageCharWidth = result->GlyphFor(U'x').advance;
    }
    return result;
}

std::shared_ptr<FontFace> FontFace::Default() {
    static std::mutex mutex;
    static std::shared_ptr<FontFace> face;
    // `tried` is set before Open, so a failed open is never retried; every later call returns the
    // same pointer, which is null after a failure.
    static bool tried = false;
    std::lock_guard lock(mutex);
    if (!tried) {
        tried = true;
        LogicalFont description;
        description.height = 16;
        description.face = "sans-serif";
        face = Open(description);
    }
    return face;
}

const Glyph& FontFace::GlyphFor(char32_t codePoint) {
    // Elements of an unordered_map stay at the same address when later inserts rehash, so the
    // returned reference stays valid while the face holds the entry.
    auto found = glyphs.find(codePoint);
    if (found != glyphs.end()) {
        return found->second;
    }
    // A code point that fails to load is cached as an empty glyph with zero advance, so it is not
    // loaded again.
    Glyph glyph;
    FT_Face ftFace = AsFace(face);
    if (FT_Load_Char(ftFace, codePoint, FT_LOAD_DEFAULT) == 0) {
        FT_GlyphSlot slot = ftFace->glyph;
        if (embolden) {
            // The outline is emboldened before rendering, so the bitmap and the advance include
            // the extra weight.
            FT_GlyphSlot_Embolden(slot);
        }
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) == 0) {
            const FT_Bitmap& bitmap = slot->bitmap;
            glyph.width = static_cast<int>(bitmap.width);
            glyph.height = static_cast<int>(bitmap.rows);
            glyph.left = slot->bitmap_left;
            glyph.top = slot->bitmap_top;
            glyph.coverage.resize(static_cast<std::size_t>(glyph.width) * glyph.height);
            for (int y = 0; y < glyph.height; ++y) {
                const unsigned char* row =
                    bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
                if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
                    std::copy(row, row + glyph.width,
                              glyph.coverage.begin() +
                                  static_cast<std::ptrdiff_t>(y) * glyph.width);
                } else if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
                    for (int x = 0; x < glyph.width; ++x) {
                        // Mono bits are read most significant first and expanded to 0 or 255.
                        // Example: x = 10 reads byte 1 and shifts it right by 5.
                        glyph.coverage[static_cast<std::size_t>(y) * glyph.width + x] =
                            (row[x >> 3] >> (7 - (x & 7))) & 1 ? 255 : 0;
                    }
                }
            }
        }
        // Rounds the 26.6 advance to whole pixels: 600 gives (600 + 32) >> 6 = 9.
        glyph.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    }
    return glyphs.emplace(codePoint, std::move(glyph)).first->second;
}

Font::Font(std::shared_ptr<FontFace> face) : face(std::move(face)) {}

// The list is emptied under the lock and the contexts are told afterwards, so usersMutex is not
// held while ForgetFont runs.
Font::~Font() {
    std::vector<DeviceContext*> current;
    {
        std::lock_guard lock(usersMutex);
        current.swap(users);
    }
    for (DeviceContext* dc : current) {
        dc->ForgetFont(this);
    }
}

void Font::AddUser(DeviceContext* dc) {
    std::lock_guard lock(usersMutex);
    users.push_back(dc);
}

// Removes only the first entry for `dc`, so a context added twice stays listed once. A context
// that is not listed is ignored.
void Font::RemoveUser(DeviceContext* dc) {
    std::lock_guard lock(usersMutex);
    auto it = std::find(users.begin(), users.end(), dc);
    if (it != users.end()) {
        users.erase(it);
    }
}

TextMetrics Font::Metrics() const {
    return {face->ascent + face->descent, face->ascent, face->descent, face->averageCharWidth};
}

std::string Font::FilePath() const {
    return face->path;
}

// Returns null when matching, loading or sizing fails.
std::unique_ptr<Font> CreateFont(const LogicalFont& description) {
    auto face = FontFace::Open(description);
    if (!face) {
        return nullptr;
    }
    return std::make_unique<Font>(std::move(face));
}

} // namespace platform
