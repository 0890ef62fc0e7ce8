// The GIF decoder on Windows: WIC's, which gives each frame as it is stored (its own size,
// its colour indices and its colour table) and their header fields through the metadata
// query reader; the screen's size is read from the file's header. WIC takes a file whole or
// not at all: one cut short is handed over as its whole frames (GifLayout.h), which then end
// with the same warning as giflib's; a file damaged inside its data is refused as a whole,
// where giflib gives the frames before the damage.
#include <propidl.h>

#include <array>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "CanvasLimit.h"
#include "Decoders.h"
#include "GifLayout.h"
#include "InputError.h"
#include "PathText.h"
#include "Wic.h"

namespace floater::frames {
namespace {

using wic::ComPtr;

// A value read from the metadata, cleared by its owner.
class Property {
  public:
    Property() { PropVariantInit(&value_); }
    Property(const Property&) = delete;
    Property& operator=(const Property&) = delete;
    ~Property() { PropVariantClear(&value_); }

    PROPVARIANT* out() { return &value_; }
    // The whole number held, or `otherwise` where it holds none.
    [[nodiscard]] int Number(int otherwise) const {
        switch (value_.vt) {
            case VT_UI1:
                return value_.bVal;
            case VT_UI2:
                return value_.uiVal;
            case VT_UI4:
                return static_cast<int>(value_.ulVal);
            case VT_BOOL:
                return value_.boolVal != VARIANT_FALSE ? 1 : 0;
            default:
                return otherwise;
        }
    }

  private:
    PROPVARIANT value_;
};

// The number at `name` ("/grctlext/Delay"), or `otherwise` where the metadata has none.
int NumberAt(IWICMetadataQueryReader* query, const wchar_t* name, int otherwise) {
    Property value;
    if (query == nullptr || FAILED(query->GetMetadataByName(name, value.out()))) return otherwise;
    return value.Number(otherwise);
}

// The frame's own colour table or the file's; none where it has neither.
void ReadColours(IWICBitmapFrameDecode& frame, GifFrameHeader& h) {
    ComPtr<IWICPalette> palette;
    if (FAILED(wic::Factory().CreatePalette(palette.out()))) return;
    if (FAILED(frame.CopyPalette(palette.get()))) return;
    std::array<WICColor, 256> colours{};
    UINT count = 0;
    if (FAILED(palette->GetColors(static_cast<UINT>(colours.size()), colours.data(), &count))) {
        return;
    }
    h.colourCount = static_cast<int>(count);
    for (UINT i = 0; i < count; ++i) {
        const WICColor c = colours[i];  // 0xAARRGGBB; WIC may clear the transparent one's alpha
        h.colours[i] = {static_cast<std::uint8_t>(c >> 16), static_cast<std::uint8_t>(c >> 8),
                        static_cast<std::uint8_t>(c), 255};
    }
}

// The GIF's bytes, read from its file (by its UTF-16 name) where it has one.
std::vector<std::uint8_t> BytesOf(const GifSource& source) {
    if (source.path.empty()) return {source.bytes.begin(), source.bytes.end()};
    const std::filesystem::path& path = source.path;
    std::ifstream file(path, std::ios::binary);
    if (!file) throw InputError(PathText(path) + ": cannot be opened");
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file),
                                    std::istreambuf_iterator<char>()};
    if (file.bad()) throw InputError(PathText(path) + ": cannot be read");
    return bytes;
}

class WicGif final : public GifDecoder {
  public:
    explicit WicGif(const GifSource& source) : file_(BytesOf(source)) {
        const GifLayout layout = WalkGif(file_);
        if (!layout.screenWhole) {
            throw InputError(source.name + ": not a readable GIF (damaged or cut short)");
        }
        width_ = layout.screenWidth;
        height_ = layout.screenHeight;
        CheckCanvasSize(source.name, "the GIF's canvas", static_cast<std::uint32_t>(width_),
                        static_cast<std::uint32_t>(height_));
        cut_ = !layout.ended;
        // WIC takes no GIF without a frame: one that has none, or is cut before its first,
        // is not handed over.
        if (layout.frameEnds.empty()) return;
        if (cut_) file_ = WholeFrames(file_, layout);
        wic::Opened opened = wic::OpenDecoder(&GUID_ContainerFormatGif, file_);
        if (!opened.decoder) {
            throw InputError(source.name + ": not a readable GIF (" + wic::ReasonOf(opened.result) +
                             ")");
        }
        decoder_ = std::move(opened.decoder);
        if (FAILED(decoder_->GetFrameCount(&frames_))) frames_ = 0;
    }

    [[nodiscard]] int screenWidth() const override { return width_; }
    [[nodiscard]] int screenHeight() const override { return height_; }

    [[nodiscard]] bool NextFrame(GifFrameHeader& h) override {
        if (next_ >= frames_) {
            ended_ = !cut_;
            if (cut_) failure_ = {true, "cut short"};
            return false;
        }
        const HRESULT result = decoder_->GetFrame(next_++, frame_.out());
        if (FAILED(result)) return Fail(result);
        Describe(h);
        return true;
    }

    // WIC does not tell the code size: 8 is never below it.
    [[nodiscard]] bool SkipData(int* codeSize) override {
        if (codeSize != nullptr) *codeSize = 8;
        return true;
    }

    [[nodiscard]] bool ReadIndices(const GifFrameHeader& h, const Region& part,
                                   std::vector<std::uint8_t>& indices) override {
        indices.resize(static_cast<std::size_t>(part.width) *
                       static_cast<std::size_t>(part.height));
        if (part.empty()) return true;
        const WICRect rect{part.x - h.left, part.y - h.top, part.width, part.height};
        const HRESULT result =
            frame_->CopyPixels(&rect, static_cast<UINT>(part.width),
                               static_cast<UINT>(indices.size()), indices.data());
        return SUCCEEDED(result) || Fail(result);
    }

    [[nodiscard]] bool ended() const override { return ended_; }
    [[nodiscard]] GifFailure failure() const override { return failure_; }

  private:
    bool Fail(HRESULT result) {
        failure_ = {false, wic::ReasonOf(result)};
        return false;
    }

    void Describe(GifFrameHeader& h) const {
        h = {};
        UINT width = 0;
        UINT height = 0;
        if (SUCCEEDED(frame_->GetSize(&width, &height))) {
            h.width = static_cast<int>(width);
            h.height = static_cast<int>(height);
        }
        ComPtr<IWICMetadataQueryReader> query;
        if (FAILED(frame_->GetMetadataQueryReader(query.out()))) query.reset();
        h.left = NumberAt(query.get(), L"/imgdesc/Left", 0);
        h.top = NumberAt(query.get(), L"/imgdesc/Top", 0);
        h.disposal = NumberAt(query.get(), L"/grctlext/Disposal", 0);
        h.delayCs = NumberAt(query.get(), L"/grctlext/Delay", 0);
        if (NumberAt(query.get(), L"/grctlext/TransparencyFlag", 0) != 0) {
            h.transparent = NumberAt(query.get(), L"/grctlext/TransparentColorIndex", -1);
        }
        ReadColours(*frame_.get(), h);
    }

    std::vector<std::uint8_t> file_;  // which WIC reads from while the decoder lives
    bool cut_ = false;
    ComPtr<IWICBitmapDecoder> decoder_;
    ComPtr<IWICBitmapFrameDecode> frame_;
    UINT frames_ = 0;
    UINT next_ = 0;
    int width_ = 0, height_ = 0;
    bool ended_ = false;
    GifFailure failure_;
};

}  // namespace

std::unique_ptr<GifDecoder> OpenGif(const GifSource& source) {
    return std::make_unique<WicGif>(source);
}

}  // namespace floater::frames
