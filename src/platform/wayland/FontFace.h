// The report's font without an X server: fontconfig picks it as Xft would ("sans-serif",
// 10 points at 96 dpi, the hinting fontconfig asks for) and FreeType measures and draws it,
// so the box's layout and text come out as the X11 box's. On a scaled screen the same font
// at a multiple of 96 dpi draws the text in as many screen pixels.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "core/ReportLayout.h"
#include "core/TextWrap.h"
#include "platform/base/NonCopyable.h"

namespace floater::platform::wayland {

// Pixels of a canvas, 0xAARRGGBB, `width` to a row.
struct Canvas {
    std::span<std::uint32_t> pixels;
    int width = 0;
    int height = 0;
};

class FontFace : NonCopyable {
  public:
    static constexpr double kDpi = 96;  // what Xft takes on the test servers and most desktops

    // Throws EDisplayError when no font matches or FreeType cannot open it.
    explicit FontFace(const char* pattern, double dpi = kDpi);
    ~FontFace();

    [[nodiscard]] core::FontMetrics Metrics() const;
    // The advance of `text`: where the next text would start.
    [[nodiscard]] core::TextWidth Width() const;
    // Draws `text` (UTF-8) with its baseline at y = `baseline`, starting at x = `x`.
    void Draw(Canvas canvas, int x, int baseline, std::string_view text, std::uint32_t rgb) const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace floater::platform::wayland
