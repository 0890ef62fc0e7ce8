/*
 * Turns a font pattern into measured and drawn text in two stages. The constructor lets fontconfig
 * choose a file, pixel size and hinting, then has FreeType open that file at that size. Afterwards
 * measuring and drawing both walk the UTF-8 text one code point at a time and load each glyph with
 * the same flags. Every load overwrites the face's single glyph slot, which even the const methods
 * share, so a glyph must be used up before the next is loaded.
 */
#include "platform/wayland/FontFace.h"

#include <algorithm>
#include <string>

#include "platform/base/Exceptions.h"
#include "platform/base/UniqueHandle.h"
#include "platform/wayland/FontLibrary.h"

namespace floater::platform::wayland {

namespace {

// Frees with a function of the loaded library, which the owner is given when it is made.
template <class Function>
struct FreeThrough {
    Function function = nullptr;
    template <class Handle>
    void operator()(Handle handle) const noexcept {
        function(handle);
    }
};

using PatternOwner = UniqueHandle<FcPattern*, FreeThrough<decltype(&::FcPatternDestroy)>>;
using LibraryOwner = UniqueHandle<FT_Library, FreeThrough<decltype(&::FT_Done_FreeType)>>;
using FaceOwner = UniqueHandle<FT_Face, FreeThrough<decltype(&::FT_Done_Face)>>;
static_assert(kMoveOnly<PatternOwner>);
static_assert(kMoveOnly<LibraryOwner>);
static_assert(kMoveOnly<FaceOwner>);

PatternOwner OwnPattern(FcPattern* pattern) {
    return PatternOwner(pattern, {Fonts().FcPatternDestroy});
}

// 26.6 fixed point as Xft rounds it.
int Ceil26(FT_Pos value) { return static_cast<int>((value + 63) >> 6); }
// Halves go up: 95 (1.48 pixels) gives 127 >> 6 = 1, and 96 (1.5 pixels) gives 128 >> 6 = 2.
int Round26(FT_Pos value) { return static_cast<int>((value + 32) >> 6); }

// The next code point of `text` from `at` on (malformed bytes stand for themselves).
char32_t NextCodePoint(std::string_view text, std::size_t& at) {
    // `at` must be inside the text. At least this byte is consumed, which is what makes the
    // callers' loops end.
    const auto byte = static_cast<unsigned char>(text[at++]);
    int extra = 0;
    char32_t code = byte;
    if ((byte & 0xE0U) == 0xC0U) {
        extra = 1;
        code = byte & 0x1FU;
    } else if ((byte & 0xF0U) == 0xE0U) {
        extra = 2;
        code = byte & 0x0FU;
    } else if ((byte & 0xF8U) == 0xF0U) {
        extra = 3;
        code = byte & 0x07U;
    }
    // Each following byte adds six bits: C3 A9 starts as 3 and becomes (3 << 6) | 0x29 = 0xE9. A
    // sequence cut short by the end of the text stops there instead of reading past it.
    for (; extra > 0 && at < text.size(); --extra) {
        code = (code << 6U) | (static_cast<unsigned char>(text[at++]) & 0x3FU);
    }
    return code;
}

// Rounds a positive size to the nearest whole 26.6 unit without std::lround, which would
// bring libm into the program for this alone.
FT_F26Dot6 RoundedPositive(double value) {
    // NOLINTNEXTLINE(bugprone-incorrect-roundings): the value is never negative
    return static_cast<FT_F26Dot6>(value + 0.5);
}

FT_Int32 LoadFlags(FcPattern* pattern) {
    // The values set beforehand are the defaults: fontconfig leaves them alone when the pattern
    // lacks the property.
    FcBool hinting = FcTrue;
    Fonts().FcPatternGetBool(pattern, FC_HINTING, 0, &hinting);
    int style = FC_HINT_FULL;
    Fonts().FcPatternGetInteger(pattern, FC_HINT_STYLE, 0, &style);
    FcBool autohint = FcFalse;
    Fonts().FcPatternGetBool(pattern, FC_AUTOHINT, 0, &autohint);
    FT_Int32 flags = FT_LOAD_DEFAULT;
    if (hinting == FcFalse || style == FC_HINT_NONE) {
        flags |= FT_LOAD_NO_HINTING;
    } else if (style == FC_HINT_SLIGHT) {
        flags |= FT_LOAD_TARGET_LIGHT;
    }
    if (autohint == FcTrue) flags |= FT_LOAD_FORCE_AUTOHINT;
    return flags;
}

// Mixes each colour channel by `alpha` (0 keeps `under`, 255 gives `over`) and makes the result
// opaque. Adding 127 rounds to nearest: 200 under 0 at alpha 128 is (25400 + 127) / 255 = 100.
std::uint32_t Blend(std::uint32_t under, std::uint32_t over, unsigned alpha) {
    std::uint32_t out = 0xFF000000U;
    for (unsigned shift = 0; shift < 24; shift += 8) {
        const unsigned a = (under >> shift) & 0xFFU;
        const unsigned b = (over >> shift) & 0xFFU;
        out |= ((b * alpha + a * (255 - alpha) + 127) / 255) << shift;
    }
    return out;
}

}  // namespace

struct FontFace::Impl {
    LibraryOwner library{nullptr, {Fonts().FT_Done_FreeType}};
    // FT_Done_FreeType also frees the faces still open, so the opposite order would free this one
    // twice.
    FaceOwner face{nullptr, {Fonts().FT_Done_Face}};  // freed before the library
    FT_Int32 loadFlags = FT_LOAD_DEFAULT;

    // The glyph of `code` loaded (and rendered if `render`); false when it cannot be.
    bool Load(char32_t code, bool render) const {
        // A character the font lacks has index 0, which loads the font's missing-glyph shape; no
        // other font is tried.
        const FT_UInt index = Fonts().FT_Get_Char_Index(face.get(), code);
        if (Fonts().FT_Load_Glyph(face.get(), index, loadFlags) != 0) return false;
        return !render || Fonts().FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) == 0;
    }
};

FontFace::FontFace(const char* pattern, double dpi) : impl_(std::make_unique<Impl>()) {
    const PatternOwner wanted =
        OwnPattern(Fonts().FcNameParse(reinterpret_cast<const FcChar8*>(pattern)));
    if (!wanted) throw EDisplayError(std::string("no font matches \"") + pattern + "\"");
    // Must precede the default substitution, which works out the pixel size from points and dpi:
    // 10 points at 96 dpi are 10 * 96 / 72 = 13.33 pixels.
    Fonts().FcPatternAddDouble(wanted.get(), FC_DPI, dpi);
    Fonts().FcConfigSubstitute(nullptr, wanted.get(), FcMatchPattern);
    Fonts().FcDefaultSubstitute(wanted.get());
    FcResult result = FcResultNoMatch;
    const PatternOwner match = OwnPattern(Fonts().FcFontMatch(nullptr, wanted.get(), &result));
    // Will point into `match`, which therefore has to live until the face is open and the error
    // text is built.
    FcChar8* file = nullptr;
    int index = 0;
    double pixels = 0;
    if (!match || Fonts().FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch ||
        Fonts().FcPatternGetDouble(match.get(), FC_PIXEL_SIZE, 0, &pixels) != FcResultMatch) {
        throw EDisplayError(std::string("no font matches \"") + pattern + "\"");
    }
    Fonts().FcPatternGetInteger(match.get(), FC_INDEX, 0, &index);
    // Read from the match, not the request, because fontconfig's rules for the chosen font are
    // applied there.
    impl_->loadFlags = LoadFlags(match.get());
    // Each call needs the one before it. At 72 dpi a point is a pixel, so the size passes as
    // pixels in 26.6 form: 13.33 becomes 853.
    if (Fonts().FT_Init_FreeType(impl_->library.out()) != 0 ||
        Fonts().FT_New_Face(impl_->library.get(), reinterpret_cast<const char*>(file), index,
                            impl_->face.out()) != 0 ||
        Fonts().FT_Set_Char_Size(impl_->face.get(), 0, RoundedPositive(pixels * 64), 72, 72) != 0) {
        throw EDisplayError(std::string("FreeType cannot open the font ") +
                            reinterpret_cast<const char*>(file));
    }
}

// Defined here because the unique_ptr needs the complete Impl to delete it.
FontFace::~FontFace() = default;

core::FontMetrics FontFace::Metrics() const {
    const FT_Size_Metrics& m = impl_->face->size->metrics;
    return {Ceil26(m.ascender), Round26(m.height)};
}

// The returned function holds a bare pointer to the Impl, so it must not outlive this FontFace.
core::TextWidth FontFace::Width() const {
    return [impl = impl_.get()](std::string_view text) {
        std::int32_t advance = 0;
        for (std::size_t at = 0; at < text.size();) {
            if (impl->Load(NextCodePoint(text, at), false)) {
                // Rounded per glyph, as the pen moves in Draw(): three advances of 474 (7.41
                // pixels) make 21, not 22.
                advance += Round26(impl->face->glyph->advance.x);
            }
        }
        return advance;
    };
}

void FontFace::Draw(Canvas canvas, int x, int baseline, std::string_view text,
                    std::uint32_t rgb) const {
    for (std::size_t at = 0; at < text.size();) {
        if (!impl_->Load(NextCodePoint(text, at), true)) continue;
        const FT_GlyphSlot glyph = impl_->face->glyph;
        const FT_Bitmap& bitmap = glyph->bitmap;
        for (unsigned row = 0; row < bitmap.rows; ++row) {
            // bitmap_top counts upwards from the baseline while y grows downwards: with baseline
            // 20 and top 9, row 0 lands on y = 11.
            const int y = baseline - glyph->bitmap_top + static_cast<int>(row);
            if (y < 0 || y >= canvas.height) continue;
            for (unsigned column = 0; column < bitmap.width; ++column) {
                const int px = x + glyph->bitmap_left + static_cast<int>(column);
                if (px < 0 || px >= canvas.width) continue;
                // One byte of coverage per pixel; rows are `pitch` bytes apart, which may be more
                // than the width.
                const unsigned alpha =
                    bitmap.buffer[row * static_cast<unsigned>(bitmap.pitch) + column];
                // Blending would leave the colour as it is but force the pixel opaque.
                if (alpha == 0) continue;
                std::uint32_t& pixel = canvas.pixels[static_cast<std::size_t>(y) *
                                                         static_cast<std::size_t>(canvas.width) +
                                                     static_cast<std::size_t>(px)];
                pixel = Blend(pixel, rgb, alpha);
            }
        }
        // Clipped glyphs move the pen too, so text starting left of the canvas still comes into
        // view at the right place.
        x += Round26(glyph->advance.x);
    }
}

}  // namespace floater::platform::wayland
