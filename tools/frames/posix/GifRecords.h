// A GIF's records read one at a time with giflib, the way lenient viewers read them: frame
// headers with the graphics control before them, each frame's rows or its data skipped, and
// whatever else lies between frames passed over (other extensions, extensions whose first
// sub-block is empty, stray bytes). Only the rows asked for are decoded.
#pragma once

#include <gif_lib.h>

#include <vector>

#include "Decoders.h"

namespace floater::frames {

class GifRecords {
  public:
    explicit GifRecords(GifFileType* gif) : gif_(gif) {}

    // Reads up to the next frame's data. False at the trailer (ended() is then true) or when
    // the file cannot be read further (error() says why).
    [[nodiscard]] bool NextFrame(GifFrameHeader& header);
    // The frame's next row as stored (interlaced frames store theirs in four passes).
    [[nodiscard]] bool ReadRow(std::vector<GifPixelType>& row);
    // Passes over the rest of the frame's data without decoding it; gives the LZW code size
    // (its pixels are below 2 to that power) when asked.
    [[nodiscard]] bool SkipData(int* codeSize = nullptr);

    [[nodiscard]] bool ended() const { return ended_; }
    // giflib's error code of the last failure; 0 where giflib gave none.
    [[nodiscard]] int error() const { return error_; }

  private:
    [[nodiscard]] bool ReadExtension(GraphicsControlBlock& control);
    void Describe(const GraphicsControlBlock& control, GifFrameHeader& header) const;
    [[nodiscard]] bool Failed();

    GifFileType* gif_;
    bool ended_ = false;
    int error_ = 0;
};

// The frame row that each stored row is, in the order they are stored.
[[nodiscard]] std::vector<int> StoredRowOrder(int height, bool interlaced);

}  // namespace floater::frames
