// A GIF opened with giflib to be read record by record, from a file or from bytes in memory,
// and closed by its owner. The logical screen is checked against the canvas limit at once.
#pragma once

#include <gif_lib.h>

#include <cstdint>
#include <span>
#include <string>

#include "Decoders.h"
#include "platform/base/NonCopyable.h"
#include "platform/base/UniqueHandle.h"

namespace floater::frames {

// The text of a giflib error code, or "damaged or cut short" where giflib has none.
[[nodiscard]] std::string GifErrorText(int error);

class GifFile : platform::NonCopyable {
  public:
    // Opens `source` from its start; throws InputError when it is no GIF or its screen is
    // larger than floater-frames composes.
    explicit GifFile(const GifSource& source);

    [[nodiscard]] GifFileType* get() const { return gif_.get(); }
    GifFileType* operator->() const { return gif_.get(); }

  private:
    static int ReadMemory(GifFileType* gif, GifByteType* into, int length);

    struct Close {
        void operator()(GifFileType* gif) const noexcept {
            int error = 0;
            DGifCloseFile(gif, &error);
        }
    };

    std::span<const std::uint8_t> unread_;  // what memory reading has not handed over yet
    platform::UniqueHandle<GifFileType*, Close> gif_;
};

}  // namespace floater::frames
