/*
 * Opens a GIF through giflib, by path when the source names one and otherwise from its bytes,
 * which ReadMemory hands over piece by piece from the front of unread_. An InputError ends the
 * opening when giflib refuses the data or the canvas check fails.
 */
#include "GifFile.h"

#include <algorithm>

#include "CanvasLimit.h"
#include "InputError.h"

namespace floater::frames {

std::string GifErrorText(int error) {
    const char* text = GifErrorString(error);  // null for codes giflib has no text for
    return text != nullptr ? text : "damaged or cut short";
}

GifFile::GifFile(const GifSource& source) : unread_(source.bytes) {
    int error = 0;
    if (source.path.empty()) {
        gif_.reset(DGifOpen(this, &GifFile::ReadMemory, &error));
    } else {
        gif_.reset(DGifOpenFileName(source.path.c_str(), &error));
    }
    if (!gif_) {
        throw InputError(source.name + ": not a readable GIF (" + GifErrorText(error) + ")");
    }
    // If this throws, gif_ is already a finished member, so its deleter still closes the GIF.
    CheckCanvasSize(source.name, "the GIF's canvas", static_cast<std::uint32_t>(gif_->SWidth),
                    static_cast<std::uint32_t>(gif_->SHeight));
}

int GifFile::ReadMemory(GifFileType* gif, GifByteType* into, int length) {
    auto& self = *static_cast<GifFile*>(gif->UserData);
    // A short count tells giflib that the bytes have run out: with 3 left and 10 asked for, 3 are
    // handed over, and 0 the next time.
    const std::size_t count = std::min(self.unread_.size(), static_cast<std::size_t>(length));
    std::copy_n(self.unread_.begin(), count, into);
    self.unread_ = self.unread_.subspan(count);
    return static_cast<int>(count);
}

}  // namespace floater::frames
