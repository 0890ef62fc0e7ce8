/*
 * Allocates the bitmap and exposes its memory as a span, so what is written through Pixels() is
 * what a BitBlt from Dc() copies.
 */
#include "platform/win32/DibPicture.h"

#include <algorithm>

#include "platform/base/Exceptions.h"

namespace floater::platform::win32 {

DibPicture::DibPicture(int width, int height, TColor background)
    : dc_(CreateCompatibleDC(nullptr)) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    bitmap_.reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    // On a throw the destructor does not run, but the handle members still free whatever was made.
    if (!dc_ || !bitmap_ || bits == nullptr) {
        throw EDisplayError("cannot create the form's picture");
    }
    previous_ = SelectObject(dc_.get(), bitmap_.get());
    // Rows of 32-bit pixels have no padding, so 100 by 50 is exactly 5000 elements.
    const auto count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    pixels_ = {static_cast<std::uint32_t*>(bits), count};
    std::fill(pixels_.begin(), pixels_.end(), background);
}

// The bitmap can be deleted only once the DC no longer holds it.
DibPicture::~DibPicture() {
    if (previous_ != nullptr) SelectObject(dc_.get(), previous_);
}

}  // namespace floater::platform::win32
