// A GIF's records read one at a time with giflib, the way lenient viewers read them: frame
// headers with the graphics control before them, each frame's rows or its data skipped, and
// whatever else lies between frames passed over (other extensions, extensions whose first
// sub-block is empty, stray bytes). Only the rows asked for are decoded.
#pragma once

#include <gif_lib.h>

#include <vector>

namespace floater::frames {

// A frame's header: where it lies and its colours (owned by giflib until the next frame),
// and what its graphics control block said, or the defaults where it had none.
struct GifFrameHeader {
    int left = 0, top = 0, width = 0, height = 0;
    bool interlaced = false;
    const ColorMapObject* colours = nullptr;  // the local table, else the global one; may be null
    GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
};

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
    [[nodiscard]] bool Failed();

    GifFileType* gif_;
    bool ended_ = false;
    int error_ = 0;
};

// The frame row that each stored row is, in the order they are stored.
[[nodiscard]] std::vector<int> StoredRowOrder(int height, bool interlaced);

}  // namespace floater::frames
