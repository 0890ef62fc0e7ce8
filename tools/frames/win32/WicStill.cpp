// The decoder of other still pictures on Windows (BMP with or without alpha, JPEG, TIFF, ICO
// ...): whichever of WIC's decoders knows the file, its first frame converted to straight
// 8-bit RGBA.
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Decoders.h"
#include "InputError.h"
#include "Wic.h"

namespace floater::frames {
namespace {

using wic::ComPtr;

[[noreturn]] void NotAPicture(const std::string& name, HRESULT result) {
    throw InputError(name + ": not a picture floater-frames reads (" + wic::ReasonOf(result) + ")");
}

// Both public functions come through here, so a file that one refuses at this stage the other
// refuses with the same InputError. Each failure throws, so the frame returned can be used without
// a null test.
ComPtr<IWICBitmapFrameDecode> FirstFrame(const std::string& name,
                                         std::span<const std::uint8_t> file) {
    // WIC refuses an empty stream as a wrong argument: no decoder knows an empty file.
    if (file.empty()) NotAPicture(name, WINCODEC_ERR_COMPONENTNOTFOUND);
    // The null format leaves the choice of container to WIC, where the PNG reader names one.
    wic::Opened opened = wic::OpenDecoder(nullptr, file);
    if (!opened.decoder) NotAPicture(name, opened.result);
    ComPtr<IWICBitmapFrameDecode> frame;
    const HRESULT result = opened.decoder->GetFrame(0, frame.out());
    if (FAILED(result)) NotAPicture(name, result);
    return frame;
}

// Asks for the dimensions alone and copies no pixels, which is all ReadStillSize needs.
StillSize SizeOf(const std::string& name, IWICBitmapSource& source) {
    UINT width = 0;
    UINT height = 0;
    const HRESULT result = source.GetSize(&width, &height);
    if (FAILED(result)) NotAPicture(name, result);
    return {static_cast<int>(width), static_cast<int>(height)};
}

// The stored pixels carry alpha (an indexed picture's palette alpha does not count, as
// stb_image does not count it on Linux).
bool HasAlpha(IWICBitmapSource& source) {
    WICPixelFormatGUID format{};
    // A frame that can't name its format counts as opaque instead of failing: by then DecodeStill
    // already has its pixels.
    if (FAILED(source.GetPixelFormat(&format))) return false;
    static const WICPixelFormatGUID kAlphaFormats[] = {
        GUID_WICPixelFormat32bppBGRA,      GUID_WICPixelFormat32bppPBGRA,
        GUID_WICPixelFormat32bppRGBA,      GUID_WICPixelFormat32bppPRGBA,
        GUID_WICPixelFormat64bppRGBA,      GUID_WICPixelFormat64bppBGRA,
        GUID_WICPixelFormat64bppPRGBA,     GUID_WICPixelFormat64bppPBGRA,
        GUID_WICPixelFormat8bppAlpha,      GUID_WICPixelFormat128bppRGBAFloat,
        GUID_WICPixelFormat40bppCMYKAlpha, GUID_WICPixelFormat80bppCMYKAlpha};
    // The match is exact, so a format outside the list, such as 24-bit BGR, counts as opaque.
    return std::any_of(std::begin(kAlphaFormats), std::end(kAlphaFormats),
                       [&](const WICPixelFormatGUID& f) { return IsEqualGUID(f, format); });
}

class WicPixels final : public StillPixels {
  public:
    WicPixels(StillSize size, bool transparent, std::vector<std::uint8_t> rgba)
        : size_(size), transparent_(transparent), rgba_(std::move(rgba)) {}

    [[nodiscard]] StillSize size() const override { return size_; }
    [[nodiscard]] bool transparent() const override { return transparent_; }
    // The buffer stays owned by this object, so the pointer is good only while the object lives.
    // Rows follow each other without padding, width * 4 bytes each.
    [[nodiscard]] const std::uint8_t* rgba() const override { return rgba_.data(); }

  private:
    StillSize size_;
    bool transparent_;
    std::vector<std::uint8_t> rgba_;
};

}  // namespace

StillSize ReadStillSize(const std::string& name, std::span<const std::uint8_t> file) {
    // The temporary ComPtr lives until the end of the full expression, so the reference stays
    // valid throughout SizeOf.
    return SizeOf(name, *FirstFrame(name, file).get());
}

std::unique_ptr<StillPixels> DecodeStill(const std::string& name,
                                         std::span<const std::uint8_t> file) {
    const ComPtr<IWICBitmapFrameDecode> frame = FirstFrame(name, file);
    const StillSize size = SizeOf(name, *frame.get());
    HRESULT result = S_OK;
    // The frame is kept beside its converted form because HasAlpha has to ask about the stored
    // format; after conversion every pixel has an alpha byte, whatever the file held.
    const ComPtr<IWICBitmapSource> bgra = wic::AsBgra(*frame.get(), result);
    if (!bgra) NotAPicture(name, result);
    const auto stride = static_cast<UINT>(size.width) * 4;
    // Rows are packed: a 3 x 2 picture has a stride of 12 and takes 24 bytes.
    std::vector<std::uint8_t> pixels(std::size_t{stride} * static_cast<std::size_t>(size.height));
    // A null rectangle means the whole picture, so one call fills the buffer.
    result = bgra->CopyPixels(nullptr, stride, static_cast<UINT>(pixels.size()), pixels.data());
    if (FAILED(result)) NotAPicture(name, result);
    // Swaps blue and red in each group of four: 10, 20, 30, 40 becomes 30, 20, 10, 40. The bound
    // also lets an empty buffer pass untouched.
    for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) std::swap(pixels[i], pixels[i + 2]);
    return std::make_unique<WicPixels>(size, HasAlpha(*frame.get()), std::move(pixels));
}

}  // namespace floater::frames
