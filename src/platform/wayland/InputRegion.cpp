#include "platform/wayland/InputRegion.h"

#include <wayland-client.h>

#include <limits>

#include "core/MaskBands.h"
#include "platform/wayland/Proxy.h"

namespace floater::platform::wayland {

namespace {

void DestroyRegion(wl_region* region) { wl_region_destroy(region); }
using RegionOwner = Proxy<wl_region, DestroyRegion>;

}  // namespace

InputRegion::InputRegion(wl_compositor* compositor, int width, int height)
    : compositor_(compositor), width_(width), height_(height) {
    // Room for the worst case (every other pixel set), so no change allocates.
    bands_.reserve(static_cast<std::size_t>(height) * static_cast<std::size_t>(width / 2 + 1));
}

// The region is copied into the surface's pending state, so it goes at once.
void InputRegion::Apply(wl_surface* surface, std::span<const std::uint8_t> mask) {
    core::MaskBands(mask, width_, height_, std::numeric_limits<std::size_t>::max(), bands_);
    const RegionOwner region(wl_compositor_create_region(compositor_));
    for (const core::Rect& band : bands_) {
        wl_region_add(region.get(), band.x, band.y, band.width, band.height);
    }
    wl_surface_set_input_region(surface, region.get());
}

void InputRegion::ApplyEmpty(wl_surface* surface) {
    const RegionOwner region(wl_compositor_create_region(compositor_));
    wl_surface_set_input_region(surface, region.get());
}

}  // namespace floater::platform::wayland
