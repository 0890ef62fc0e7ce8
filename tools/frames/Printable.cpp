/*
 * Escapes bytes one at a time, so a line feed comes out as \x0a and cannot break up a message.
 */
#include "Printable.h"

namespace floater::frames {

std::string Printable(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (const char c : bytes) {
        // Unsigned, so that bytes from 0x80 up are not negative when compared and shifted: 0xE9
        // becomes \xe9.
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '\\') {
            out += "\\\\";
        } else if (byte >= 0x20 && byte < 0x7F) {
            out += c;
        } else {
            out += {'\\', 'x', kDigits[byte >> 4], kDigits[byte & 0xF]};
        }
    }
    return out;
}

}  // namespace floater::frames
