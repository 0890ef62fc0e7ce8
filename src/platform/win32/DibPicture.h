// The form's pixels: a top-down 32-bit DIB section selected into a memory DC, so that WM_PAINT
// copies from it and the front's 0x00RRGGBB rows are its rows as they are.
#pragma once

#include <cstdint>
#include <span>

#include "platform/base/NonCopyable.h"
#include "platform/base/Types.h"
#include "platform/win32/Handles.h"

namespace floater::platform::win32 {

class DibPicture : NonCopyable {
  public:
    // Filled with `background`. Throws EDisplayError when the system cannot make it.
    DibPicture(int width, int height, TColor background);
    ~DibPicture();

    [[nodiscard]] HDC Dc() const { return dc_.get(); }
    [[nodiscard]] std::span<std::uint32_t> Pixels() const { return pixels_; }

  private:
    MemoryDc dc_;
    BitmapHandle bitmap_;
    HGDIOBJ previous_ = nullptr;  // what the DC held before the bitmap, put back at the end
    std::span<std::uint32_t> pixels_;
};

}  // namespace floater::platform::win32
