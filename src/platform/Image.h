// The image control: shows its picture at its top-left corner at the picture's own size,
// never stretched or centred, cut off at the control's edges.
#pragma once

#include <memory>

#include "platform/Control.h"
#include "platform/Picture.h"

namespace floater::platform {

class TImage : public TControl {
  public:
    explicit TImage(TComponent* owner);

    [[nodiscard]] TPicture* Picture() { return &picture_; }

    // Only the plain drawing is built; these stay off.
    bool Stretch = false;
    bool Center = false;
    bool Proportional = false;
    bool Transparent = false;
    bool AutoSize = false;

    void SetBounds(int left, int top, int width, int height);
    void Paint(const PaintTarget& target) override;
    [[nodiscard]] bool Covers(const PaintTarget& target) const override;
    [[nodiscard]] std::span<const std::uint32_t> PixelsCovering(
        const PaintTarget& target) const override;

  private:
    TPicture picture_;
};

}  // namespace floater::platform
