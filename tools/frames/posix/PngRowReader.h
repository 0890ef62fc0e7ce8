// The PNG decoder on Linux: libpng, a row at a time, as 8-bit RGBA (straight alpha, sRGB), so that
// no more of a picture than the rows asked for is ever held. An interlaced picture comes in
// seven passes, each over every row, each adding its pixels to what the row holds.
#pragma once

#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <span>
#include <string>

#include "Decoders.h"
#include "Image.h"

namespace floater::frames {

class PngRowReader final : public PngRows {
  public:
    // Reads the header; throws InputError naming `name` when the file is no readable PNG.
    PngRowReader(std::span<const std::uint8_t> file, std::string name);
    ~PngRowReader() override;

    [[nodiscard]] int width() const override { return width_; }
    [[nodiscard]] int height() const override { return height_; }
    [[nodiscard]] int passes() const override { return passes_; }
    void ReadRow(Rgba* row) override;

  private:
    static void OnError(png_structp png, png_const_charp message);
    static void OnWarning(png_structp, png_const_charp) {}
    static void ReadData(png_structp png, png_bytep into, std::size_t length);

    // The libpng calls, where an error comes back by longjmp: nothing here has a destructor.
    bool Start() noexcept;
    bool Row(png_bytep row) noexcept;
    [[noreturn]] void Fail() const;

    std::span<const std::uint8_t> unread_;
    std::string name_;
    std::string error_;
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
    int width_ = 0, height_ = 0, passes_ = 1;
};

}  // namespace floater::frames
