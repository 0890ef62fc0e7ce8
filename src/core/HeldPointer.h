// The pointer's position on screen while a button is held, followed from its relative
// motion: the cursor moves by each motion's delta and stops at the edges of the area it is
// confined to, as the compositor moves it.
#pragma once

#include "core/Geometry.h"

namespace floater::core {

class HeldPointer {
  public:
    // From `x`, `y` (screen coordinates, fractional), within `area`.
    void Start(double x, double y, const Rect& area);
    void Move(double dx, double dy);
    // The pixel the cursor is on.
    [[nodiscard]] Point Position() const;

  private:
    double x_ = 0;
    double y_ = 0;
    Rect area_;
};

}  // namespace floater::core
