/*
 * Asks the backend for the pointer on each call, so no position is stored here.
 */
#include "platform/Mouse.h"

#include "platform/Application.h"
#include "platform/backend/Backend.h"

namespace floater::platform {

TMouse Mouse;

TPoint TMouse::CursorPos() const {
    TPoint position;
    if (!Application.Backend().CursorPos(position)) return {0, 0};
    return position;
}

}  // namespace floater::platform
