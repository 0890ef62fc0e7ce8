/*
 * Decodes the whole GIF first, then replays its frames in order on one canvas that persists
 * between them. For each frame ReadGif paints the pixels, hands the canvas to the sink, and only
 * then applies the disposal, so the sink sees the frame as shown and the next one starts from what
 * it leaves. GifFile closes the file on every way out, including a throw from the sink.
 */
#include "GifReader.h"

#include <gif_lib.h>

#include <algorithm>
#include <memory>
#include <string>

#include "Delays.h"
#include "InputError.h"

namespace floater::frames {
namespace {

struct GifCloser {
    void operator()(GifFileType* gif) const {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};
using GifFile = std::unique_ptr<GifFileType, GifCloser>;

constexpr int kLargestSide = 16384;

std::string NotReadable(const std::filesystem::path& path, int error) {
    const char* text = GifErrorString(error);  // null for codes giflib has no text for
    return path.string() + ": not a readable GIF (" +
           (text != nullptr ? text : "damaged or cut short") + ")";
}

GifFile OpenGif(const std::filesystem::path& path) {
    int error = 0;
    GifFile gif(DGifOpenFileName(path.c_str(), &error));
    if (!gif) throw InputError(NotReadable(path, error));
    // DGifSlurp fills SavedImages and the extension blocks that ControlOf and ReadGif read later.
    if (DGifSlurp(gif.get()) != GIF_OK) throw InputError(NotReadable(path, gif->Error));
    if (gif->ImageCount < 1) throw InputError(path.string() + ": the GIF holds no image");
    if (gif->SWidth < 1 || gif->SHeight < 1 || gif->SWidth > kLargestSide ||
        gif->SHeight > kLargestSide) {
        throw InputError(path.string() + ": the GIF's size " + std::to_string(gif->SWidth) + " x " +
                         std::to_string(gif->SHeight) + " is not supported");
    }
    return gif;
}

GraphicsControlBlock ControlOf(GifFileType* gif, int frame) {
    GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
    DGifSavedExtensionToGCB(gif, frame, &control);  // leaves the defaults where there is none
    return control;
}

// Paints one frame's opaque pixels onto the canvas; the part outside the canvas is dropped.
void Paint(const SavedImage& image, const ColorMapObject& colours, int transparent,
           RgbaImage& canvas) {
    const GifImageDesc& d = image.ImageDesc;
    // Frames may reach past the canvas: with Left 150, Width 100 and a canvas 200 wide, columns
    // 150 to 199 are painted.
    const int right = std::min(d.Left + d.Width, canvas.width);
    const int bottom = std::min(d.Top + d.Height, canvas.height);
    for (int y = std::max(d.Top, 0); y < bottom; ++y) {
        for (int x = std::max(d.Left, 0); x < right; ++x) {
            // Rows in RasterBits are d.Width long even when the frame is clipped.
            const int index = image.RasterBits[(y - d.Top) * d.Width + (x - d.Left)];
            // A skipped pixel keeps what earlier frames left there. The second test stops an index
            // beyond the colour table from reading past Colors.
            if (index == transparent || index >= colours.ColorCount) continue;
            const GifColorType c = colours.Colors[index];
            canvas.at(x, y) = Rgba{c.Red, c.Green, c.Blue, 255};
        }
    }
}

void Clear(const GifImageDesc& d, RgbaImage& canvas) {
    const int right = std::min(d.Left + d.Width, canvas.width);
    const int bottom = std::min(d.Top + d.Height, canvas.height);
    for (int y = std::max(d.Top, 0); y < bottom; ++y) {
        for (int x = std::max(d.Left, 0); x < right; ++x) canvas.at(x, y) = kTransparent;
    }
}

bool HasTransparentColour(GifFileType* gif) {
    for (int i = 0; i < gif->ImageCount; ++i) {
        if (ControlOf(gif, i).TransparentColor != NO_TRANSPARENT_COLOR) return true;
    }
    return false;
}

}  // namespace

InputSummary ReadGif(const std::filesystem::path& path, const FrameSink& sink) {
    const GifFile gif = OpenGif(path);
    // The background colour is not painted: viewers show the page behind the GIF instead.
    RgbaImage canvas(gif->SWidth, gif->SHeight);
    // Decided once for the file: a transparent colour in one frame is enough to keep white as a
    // real colour in all of them.
    const bool transparent = HasTransparentColour(gif.get());
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        const ColorMapObject* colours =
            image.ImageDesc.ColorMap != nullptr ? image.ImageDesc.ColorMap : gif->SColorMap;
        if (colours == nullptr) {
            throw InputError(path.string() + ": frame " + std::to_string(i + 1) +
                             " has no colours");
        }
        const GraphicsControlBlock control = ControlOf(gif.get(), i);
        // Must be copied before Paint; for other disposal modes the empty image avoids copying the
        // canvas.
        const RgbaImage before = control.DisposalMode == DISPOSE_PREVIOUS ? canvas : RgbaImage();
        Paint(image, *colours, control.TransparentColor, canvas);
        // WithWhiteCleared works on a copy, so the canvas keeps its white for later frames.
        // DelayTime counts hundredths of a second: 7 becomes 70 ms, while 1 becomes 10 ms and is
        // shown for 100.
        sink(transparent ? canvas : WithWhiteCleared(canvas), ShownDelayMs(control.DelayTime * 10));
        if (control.DisposalMode == DISPOSE_BACKGROUND) Clear(image.ImageDesc, canvas);
        if (control.DisposalMode == DISPOSE_PREVIOUS) canvas = before;
    }
    return {gif->ImageCount > 1 ? "animated GIF" : "GIF", gif->SWidth, gif->SHeight,
            gif->ImageCount};
}

}  // namespace floater::frames
