#include "platform/x11/XftText.h"

#include <cstddef>

#include "platform/x11/XftLibrary.h"

namespace floater::platform::x11 {

namespace {

// Xft reports advances as shorts, which a long enough text overflows; it is measured in
// pieces of this many bytes (cut between characters) and the advances summed.
constexpr std::size_t kPieceBytes = 1024;

std::size_t PieceLength(std::string_view text) {
    if (text.size() <= kPieceBytes) return text.size();
    std::size_t length = kPieceBytes;
    while (length > 1 && (static_cast<unsigned char>(text[length]) & 0xC0U) == 0x80U) --length;
    return length;
}

std::int32_t PieceAdvance(Display* display, XftFont* font, std::string_view piece) {
    XGlyphInfo extents{};
    Xft().XftTextExtentsUtf8(display, font, reinterpret_cast<const FcChar8*>(piece.data()),
                             static_cast<int>(piece.size()), &extents);
    return extents.xOff;
}

}  // namespace

core::TextWidth TextWidthIn(Display* display, XftFont* font) {
    return [display, font](std::string_view text) {
        std::int32_t advance = 0;
        while (!text.empty()) {
            const std::size_t length = PieceLength(text);
            advance += PieceAdvance(display, font, text.substr(0, length));
            text.remove_prefix(length);
        }
        return advance;
    };
}

core::FontMetrics MetricsOf(const XftFont* font) { return {font->ascent, font->height}; }

}  // namespace floater::platform::x11
