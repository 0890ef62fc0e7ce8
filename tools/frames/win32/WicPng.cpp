// The PNG decoder on Windows: WIC's, its rows converted to straight 8-bit RGBA. WIC hands
// over the picture whole and deinterlaced, so it comes in one pass; it applies no gamma
// chunk, as most Windows viewers do not.
#include <memory>
#include <string>
#include <utility>

#include "Decoders.h"
#include "InputError.h"
#include "Wic.h"

namespace floater::frames {
namespace {

using wic::ComPtr;

// WIC's BGRA turned RGBA in place.
void SwapRedAndBlue(Rgba* pixels, int count) {
    for (int i = 0; i < count; ++i) std::swap(pixels[i].r, pixels[i].b);
}

class WicPngRows final : public PngRows {
  public:
    WicPngRows(std::span<const std::uint8_t> file, std::string name) : name_(std::move(name)) {
        wic::Opened opened = wic::OpenDecoder(&GUID_ContainerFormatPng, file);
        HRESULT result = opened.result;
        ComPtr<IWICBitmapFrameDecode> frame;
        if (opened.decoder) result = opened.decoder->GetFrame(0, frame.out());
        if (SUCCEEDED(result)) pixels_ = wic::AsBgra(*frame.get(), result);
        UINT width = 0;
        UINT height = 0;
        if (SUCCEEDED(result)) result = pixels_->GetSize(&width, &height);
        if (FAILED(result)) Fail(result);
        width_ = static_cast<int>(width);
        height_ = static_cast<int>(height);
    }

    [[nodiscard]] int width() const override { return width_; }
    [[nodiscard]] int height() const override { return height_; }
    [[nodiscard]] int passes() const override { return 1; }

    void ReadRow(Rgba* row) override {
        static_assert(sizeof(Rgba) == 4);
        const WICRect rect{0, next_++, width_, 1};
        const auto bytes = static_cast<UINT>(width_) * 4;
        const HRESULT result =
            pixels_->CopyPixels(&rect, bytes, bytes, reinterpret_cast<BYTE*>(row));
        if (FAILED(result)) Fail(result);
        SwapRedAndBlue(row, width_);
    }

  private:
    [[noreturn]] void Fail(HRESULT result) const {
        throw InputError(name_ + ": not a readable PNG (" + wic::ReasonOf(result) + ")");
    }

    std::string name_;
    ComPtr<IWICBitmapSource> pixels_;
    int width_ = 0, height_ = 0;
    int next_ = 0;
};

}  // namespace

std::unique_ptr<PngRows> OpenPng(std::span<const std::uint8_t> file, const std::string& name) {
    return std::make_unique<WicPngRows>(file, name);
}

}  // namespace floater::frames
