// The GIF decoder on Linux: giflib, record by record (GifRecords.h).
#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

#include "Decoders.h"
#include "GifFile.h"
#include "GifRecords.h"

namespace floater::frames {
namespace {

// Joins the open GIF to its record reader. Both work on one giflib handle with one position in the
// data, so calls go in file order: NextFrame first, then ReadIndices or SkipData for that frame,
// then NextFrame again.
class GiflibDecoder final : public GifDecoder {
  public:
    explicit GiflibDecoder(const GifSource& source) : gif_(source), records_(gif_.get()) {}

    [[nodiscard]] int screenWidth() const override { return gif_->SWidth; }
    [[nodiscard]] int screenHeight() const override { return gif_->SHeight; }
    [[nodiscard]] bool NextFrame(GifFrameHeader& header) override {
        return records_.NextFrame(header);
    }
    [[nodiscard]] bool SkipData(int* codeSize) override { return records_.SkipData(codeSize); }
    [[nodiscard]] bool ReadIndices(const GifFrameHeader& h, const Region& part,
                                   std::vector<std::uint8_t>& indices) override;
    [[nodiscard]] bool ended() const override { return records_.ended(); }
    [[nodiscard]] GifFailure failure() const override {
        const int error = records_.error();
        return {error == D_GIF_ERR_READ_FAILED, GifErrorText(error)};
    }

  private:
    // Declared before records_, which is built from this member's handle and must not outlive it.
    GifFile gif_;
    GifRecords records_;
};

// The rows are read as stored up to the last one on the screen; interlaced, rows outside
// the part come in between.
bool GiflibDecoder::ReadIndices(const GifFrameHeader& h, const Region& part,
                                std::vector<std::uint8_t>& indices) {
    const int screenBottom = std::min(h.top + h.height, screenHeight());
    const std::vector<int> order = StoredRowOrder(h.height, h.interlaced);
    std::size_t last = 0;
    // Finds the last stored position, not the lowest row, that is on the screen. An interlaced
    // frame of 8 rows at top 0 is stored as 0, 4, 2, 6, 1, 3, 5, 7; on a screen 4 high, row 3 is
    // the last one needed, so last is 5 and six rows are read.
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (h.top + order[i] < screenBottom) last = i;
    }
    indices.resize(static_cast<std::size_t>(part.width) * static_cast<std::size_t>(part.height));
    std::vector<GifPixelType> row(static_cast<std::size_t>(h.width));
    for (std::size_t i = 0; i <= last; ++i) {
        if (!records_.ReadRow(row)) return false;
        const int y = h.top + order[i];
        if (y < part.y || y >= part.bottom()) continue;
        // The part is in screen coordinates and the row in the frame's: with the frame at left 10
        // and the part at x 12, copying starts at index 2. The part must lie within the frame's
        // width.
        std::copy_n(row.begin() + (part.x - h.left), part.width,
                    indices.begin() + static_cast<std::ptrdiff_t>(y - part.y) * part.width);
    }
    // Stored rows that were not read still have to be passed over, or NextFrame would start in the
    // middle of the frame's data.
    return last + 1 == order.size() || records_.SkipData();
}

}  // namespace

std::unique_ptr<GifDecoder> OpenGif(const GifSource& source) {
    return std::make_unique<GiflibDecoder>(source);
}

}  // namespace floater::frames
