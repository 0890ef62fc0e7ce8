#include <X11/extensions/shape.h>

#include "xharness/XClient.h"

namespace floater::xharness {

std::optional<Bitmap> XClient::shapeRegion(Window window, int kind, int width, int height) const {
    XErrorCount errors(display());
    int count = 0;
    int ordering = 0;
    XRectangle* rects = XShapeGetRectangles(display(), window, kind, &count, &ordering);
    // No rectangles and an empty region look alike; only an error tells them apart.
    if (errors.failed()) {
        if (rects != nullptr) XFree(rects);
        return std::nullopt;
    }
    Bitmap region(width, height);
    for (int i = 0; i < count; ++i) {
        region.fill({rects[i].x, rects[i].y, rects[i].width, rects[i].height});
    }
    if (rects != nullptr) XFree(rects);
    return region;
}

}  // namespace floater::xharness
