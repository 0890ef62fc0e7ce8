// The mouse as the program sees it: where the pointer is on the screen.
#pragma once

#include "platform/base/Types.h"

namespace floater::platform {

class TMouse {
  public:
    // The pointer's position on the root window; (0, 0) where the system cannot give it.
    [[nodiscard]] TPoint CursorPos() const;
};

extern TMouse Mouse;

}  // namespace floater::platform
