#include "GifRecords.h"

#include <algorithm>

namespace floater::frames {

bool GifRecords::Failed() {
    error_ = gif_->Error;
    return false;
}

bool GifRecords::NextFrame(GifFrameHeader& header) {
    GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
    for (;;) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        gif_->Error = 0;
        if (DGifGetRecordType(gif_, &type) == GIF_ERROR) {
            // A stray byte between records: passed over, as GIF87a asks, to the next record.
            if (gif_->Error == D_GIF_ERR_WRONG_RECORD) continue;
            return Failed();
        }
        if (type == TERMINATE_RECORD_TYPE) {
            ended_ = true;
            return false;
        }
        if (type == EXTENSION_RECORD_TYPE) {
            if (!ReadExtension(control)) return false;
            continue;
        }
        if (DGifGetImageDesc(gif_) == GIF_ERROR) return Failed();
        Describe(control, header);
        return true;
    }
}

void GifRecords::Describe(const GraphicsControlBlock& control, GifFrameHeader& header) const {
    const GifImageDesc& d = gif_->Image;
    header = {};
    header.left = d.Left;
    header.top = d.Top;
    header.width = d.Width;
    header.height = d.Height;
    header.interlaced = d.Interlace;
    const ColorMapObject* table = d.ColorMap != nullptr ? d.ColorMap : gif_->SColorMap;
    if (table != nullptr) {
        header.colourCount = std::min(table->ColorCount, 256);
        for (int i = 0; i < header.colourCount; ++i) {
            const GifColorType& c = table->Colors[i];
            header.colours[static_cast<std::size_t>(i)] = {c.Red, c.Green, c.Blue, 255};
        }
    }
    header.disposal = control.DisposalMode;
    header.delayCs = control.DelayTime;
    header.transparent = control.TransparentColor;
}

// Every sub-block is read, so an extension whose first sub-block is empty ends right there.
bool GifRecords::ReadExtension(GraphicsControlBlock& control) {
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(gif_, &code, &block) == GIF_ERROR) return Failed();
    // A control block of another size than 4 is damaged: the frame keeps the defaults.
    if (code == GRAPHICS_EXT_FUNC_CODE && block != nullptr && block[0] == 4) {
        DGifExtensionToGCB(4, block + 1, &control);
    }
    while (block != nullptr) {
        if (DGifGetExtensionNext(gif_, &block) == GIF_ERROR) return Failed();
    }
    return true;
}

bool GifRecords::ReadRow(std::vector<GifPixelType>& row) {
    gif_->Error = 0;
    if (DGifGetLine(gif_, row.data(), static_cast<int>(row.size())) == GIF_ERROR) return Failed();
    return true;
}

// Only for a frame whose rows were not all read: after the last row, giflib itself reads up
// to the frame's end.
bool GifRecords::SkipData(int* codeSize) {
    gif_->Error = 0;
    GifByteType* block = nullptr;
    int size = 0;
    if (DGifGetCode(gif_, &size, &block) == GIF_ERROR) return Failed();
    if (codeSize != nullptr) *codeSize = size;
    while (block != nullptr) {
        if (DGifGetCodeNext(gif_, &block) == GIF_ERROR) return Failed();
    }
    return true;
}

std::vector<int> StoredRowOrder(int height, bool interlaced) {
    std::vector<int> rows;
    if (!interlaced) {
        for (int y = 0; y < height; ++y) rows.push_back(y);
        return rows;
    }
    const int starts[] = {0, 4, 2, 1};
    const int steps[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass) {
        for (int y = starts[pass]; y < height; y += steps[pass]) rows.push_back(y);
    }
    return rows;
}

}  // namespace floater::frames
