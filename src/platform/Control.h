// A control drawn inside a form: its place in the form, its mouse events and its paint.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "platform/Component.h"
#include "platform/base/Types.h"

namespace floater::platform {

class TForm;

using TMouseEvent =
    std::function<void(TObject* sender, TMouseButton button, TShiftState shift, int x, int y)>;
using TMouseMoveEvent = std::function<void(TObject* sender, TShiftState shift, int x, int y)>;

// Pixels of a form being painted: width x height, 0x00RRGGBB, top row first.
struct PaintTarget {
    std::span<std::uint32_t> pixels;
    int width = 0;
    int height = 0;
};

class TControl : public TComponent {
  public:
    explicit TControl(TComponent* owner);
    ~TControl() override;

    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;

    // The form the control is drawn in. Setting it adds the control to that form.
    void SetParent(TForm* parent);
    [[nodiscard]] TForm* Parent() const { return parent_; }

    void Invalidate();
    [[nodiscard]] bool Contains(int x, int y) const;

    // Called by the form.
    virtual void Paint(const PaintTarget& target) = 0;
    // True when Paint sets every pixel of `target`, so the form need not paint beneath.
    [[nodiscard]] virtual bool Covers(const PaintTarget& /*target*/) const { return false; }
    // Pixels of the control's own that are exactly what Paint would leave in `target`, laid
    // out as its rows, so the form can show them without painting; empty where there are none.
    [[nodiscard]] virtual std::span<const std::uint32_t> PixelsCovering(
        const PaintTarget& /*target*/) const {
        return {};
    }
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    void MouseMove(TShiftState shift, int x, int y);

  private:
    TForm* parent_ = nullptr;
};

}  // namespace floater::platform
