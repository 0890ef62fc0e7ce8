/*
 * Refuses canvases with an empty or oversized side, and splits a canvas into bands of rows.
 * BandsOf divides by the width, so a width of 0 must be refused before it is called.
 */
#include "CanvasLimit.h"

#include <algorithm>

#include "InputError.h"

namespace floater::frames {

void CheckCanvasSize(const std::string& name, const std::string& what, std::uint32_t width,
                     std::uint32_t height) {
    const std::string size = std::to_string(width) + " x " + std::to_string(height);
    if (width < 1 || height < 1) throw InputError(name + ": " + what + " is empty (" + size + ")");
    if (width > kLargestCanvasSide || height > kLargestCanvasSide) {
        const std::string limit =
            std::to_string(kLargestCanvasSide) + " x " + std::to_string(kLargestCanvasSide);
        throw InputError(name + ": " + what + " of " + size +
                         " is too large to compose (floater-frames takes at most " + limit + ")");
    }
}

std::vector<Band> BandsOf(int width, int height) {
    // A canvas 8192 wide gets 16777216 / 8192 = 2048 rows a band, so 8192 rows make four bands. At
    // least one row keeps the loop moving.
    const auto rows = static_cast<int>(std::max<std::int64_t>(1, kBandPixels / width));
    std::vector<Band> bands;
    for (int top = 0; top < height; top += rows)
        bands.push_back({top, std::min(rows, height - top)});
    return bands;
}

}  // namespace floater::frames
