/*
 * Draws a picture's bitmap into the form's pixels, cut to the control and the target. Where the
 * bitmap fills the whole target, the form can skip its background (Covers) or present the bitmap's
 * own pixels without calling Paint (PixelsCovering).
 */
#include "platform/Image.h"

#include <algorithm>

namespace floater::platform {

TImage::TImage(TComponent* owner) : TControl(owner) {
    picture_.OnChange = [this] { Invalidate(); };
}

void TImage::SetBounds(int left, int top, int width, int height) {
    Left = left;
    Top = top;
    Width = width;
    Height = height;
    // The limit is used by the next load; a bitmap already loaded keeps its size.
    picture_.SetVisibleLimit(width, height);
    Invalidate();
}

bool TImage::Covers(const PaintTarget& target) const {
    const TBitmap* bitmap = picture_.Bitmap();
    if (bitmap == nullptr || Left != 0 || Top != 0) return false;
    const bmp::Image& image = bitmap->Pixels();
    return std::min(image.visibleWidth, Width) >= target.width &&
           std::min(image.visibleHeight, Height) >= target.height;
}

std::span<const std::uint32_t> TImage::PixelsCovering(const PaintTarget& target) const {
    // The widths must be equal because the rows are handed over without gaps: a row of 300 pixels
    // read as 200 would shift each following row.
    if (!Covers(target) || picture_.Bitmap()->Pixels().visibleWidth != target.width) return {};
    return {picture_.Bitmap()->Pixels().pixels.data(),
            static_cast<std::size_t>(target.width) * static_cast<std::size_t>(target.height)};
}

// Where the bitmap does not reach, the form's background stays.
void TImage::Paint(const PaintTarget& target) {
    const TBitmap* bitmap = picture_.Bitmap();
    if (bitmap == nullptr || bitmap->Empty()) return;
    const bmp::Image& image = bitmap->Pixels();
    const int left = std::max(Left, 0);
    const int top = std::max(Top, 0);
    // The smallest extent wins: with Left 150, a target 200 wide leaves at most 50 columns.
    const int columns = std::min({image.visibleWidth, Width, target.width - left});
    const int rows = std::min({image.visibleHeight, Height, target.height - top});
    if (columns <= 0 || rows <= 0) return;
    for (int y = 0; y < rows; ++y) {
        const auto* source = image.pixels.data() + static_cast<std::size_t>(y) * image.visibleWidth;
        auto* destination =
            target.pixels.data() + static_cast<std::size_t>(top + y) * target.width + left;
        std::copy_n(source, columns, destination);
    }
}

}  // namespace floater::platform
