/*
 * Steps through the frame numbers in a cycle and builds the number text and the path made from it.
 */
#include "core/FrameSequence.h"

#include <array>
#include <charconv>

namespace floater::core {

std::int32_t NextFrameIndex(std::int32_t index) {
    return index >= FrameCount ? FirstFrame : index + 1;
}

void FrameNumberText(std::int32_t value, std::string& text) {
    // The longest value, -2147483648, takes 11 characters, so the conversion always fits.
    std::array<char, 12> digits{};
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    text.assign(digits.data(), result.ptr);
}

void FramePath(const std::string& numberText, std::string& path) {
    path.assign("gif\\");
    path.append(numberText);
    path.append(".bmp");
}

}  // namespace floater::core
