// A bitmap read from a BMP file. Only the part that can be shown is kept in memory: the
// top-left corner up to the size set with SetVisibleLimit.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/Component.h"
#include "platform/bmp/BmpReader.h"

namespace floater::platform {

class TBitmap : public TObject {
  public:
    // Reads the file; on an error the bitmap's earlier content is no longer meaningful and
    // the caller (TPicture) keeps its old bitmap instead.
    void LoadFromFile(const std::string& path);
    // Reads a BMP file held in memory.
    void LoadFromBytes(std::span<const std::uint8_t> bytes);

    void SetVisibleLimit(int width, int height);

    [[nodiscard]] int Width() const { return image_.width; }
    [[nodiscard]] int Height() const { return image_.height; }
    [[nodiscard]] bool Empty() const { return image_.empty(); }
    [[nodiscard]] const bmp::Image& Pixels() const { return image_; }

  private:
    bmp::Image image_;
    int maxWidth_ = 200;
    int maxHeight_ = 200;
};

}  // namespace floater::platform
