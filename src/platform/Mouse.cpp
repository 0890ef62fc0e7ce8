#include "platform/Mouse.h"

#include "platform/Application.h"
#include "platform/x11/Connection.h"

namespace floater::platform {

TMouse Mouse;

TPoint TMouse::CursorPos() const {
    TPoint position;
    if (!Application.Connection().PointerPosition(position)) return {0, 0};
    return position;
}

}  // namespace floater::platform
