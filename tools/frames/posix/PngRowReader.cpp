/*
 * Decodes a PNG from memory with libpng, one row per call. The constructor reads the header and
 * sets up the conversions, and ReadRow then takes the rows from top to bottom, once for each pass.
 * libpng reports errors by longjmp, so its calls sit in Start and Row, which turn a jump into
 * false; Fail then throws the InputError with the message OnError kept.
 */
#include "PngRowReader.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "InputError.h"

namespace floater::frames {

PngRowReader::PngRowReader(std::span<const std::uint8_t> file, std::string name)
    : unread_(file), name_(std::move(name)) {
    png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, this, &OnError, &OnWarning);
    if (png_ != nullptr) info_ = png_create_info_struct(png_);
    if (info_ == nullptr) {
        // Reached when either struct could not be made; libpng does nothing here when png_ itself
        // is null.
        png_destroy_read_struct(&png_, nullptr, nullptr);
        throw InputError(name_ + ": not a readable PNG (out of memory)");
    }
    png_set_read_fn(png_, this, &ReadData);
    if (!Start()) {
        // The destructor does not run for a constructor that throws, so the structs are freed here
        // first.
        png_destroy_read_struct(&png_, &info_, nullptr);
        Fail();
    }
}

PngRowReader::~PngRowReader() { png_destroy_read_struct(&png_, &info_, nullptr); }

void PngRowReader::OnError(png_structp png, png_const_charp message) {
    // The text is copied into the reader before the jump, so that Fail can still use it
    // afterwards.
    static_cast<PngRowReader*>(png_get_error_ptr(png))->error_ = message;
    png_longjmp(png, 1);
}

void PngRowReader::ReadData(png_structp png, png_bytep into, std::size_t length) {
    auto& self = *static_cast<PngRowReader*>(png_get_io_ptr(png));
    // png_error does not return, so the copy below never runs past the end of the bytes.
    if (length > self.unread_.size()) png_error(png, "the file is cut short");
    std::copy_n(self.unread_.begin(), length, into);
    self.unread_ = self.unread_.subspan(length);
}

// The conversions of libpng's simplified reader to 8-bit RGBA: palettes and low bit depths
// expanded, tRNS made alpha, 16 bits scaled, grey made RGB, opaque pictures given alpha, the
// file's gamma taken to sRGB.
bool PngRowReader::Start() noexcept {
    // The jump target is valid only while the function that called setjmp is running, so Row sets
    // its own instead of relying on this one.
    if (setjmp(png_jmpbuf(png_)) != 0) return false;
    png_read_info(png_, info_);
    png_set_alpha_mode(png_, PNG_ALPHA_PNG, PNG_DEFAULT_sRGB);
    png_set_expand(png_);
    png_set_scale_16(png_);
    png_set_gray_to_rgb(png_);
    png_set_add_alpha(png_, 0xFF, PNG_FILLER_AFTER);
    // Gives 7 for an interlaced picture and 1 for others. It has to come before
    // png_read_update_info, which puts the requested conversions into effect.
    passes_ = png_set_interlace_handling(png_);
    png_read_update_info(png_, info_);
    width_ = static_cast<int>(png_get_image_width(png_, info_));
    height_ = static_cast<int>(png_get_image_height(png_, info_));
    return true;
}

bool PngRowReader::Row(png_bytep row) noexcept {
    if (setjmp(png_jmpbuf(png_)) != 0) return false;
    png_read_row(png_, row, nullptr);
    return true;
}

// The row must have room for width() pixels and, from the second pass on, still hold what the
// earlier passes left in it.
void PngRowReader::ReadRow(Rgba* row) {
    static_assert(sizeof(Rgba) == 4);
    if (!Row(reinterpret_cast<png_bytep>(row))) Fail();
}

void PngRowReader::Fail() const {
    throw InputError(name_ + ": not a readable PNG (" + error_ + ")");
}

std::unique_ptr<PngRows> OpenPng(std::span<const std::uint8_t> file, const std::string& name) {
    return std::make_unique<PngRowReader>(file, name);
}

}  // namespace floater::frames
