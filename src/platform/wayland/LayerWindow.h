// The form's native window on Wayland: a layer surface on the overlay layer (above ordinary
// windows), anchored to the output's top-left corner with its position as the margins, that
// takes no keyboard focus and reserves no space. Pixels of the transparent colour are
// written fully transparent and left out of the input region, so they are neither seen nor
// clicked (but while the left button holds the window, all of it takes the pointer). While a
// report box is open it steps down to the top layer, below the box. On a scaled output the
// surface keeps its size in logical units, and its buffers have the output's pixels, each form
// pixel a block of the scale (SurfaceScale).
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "platform/backend/Backend.h"
#include "platform/base/Types.h"

namespace floater::platform::wayland {

class Connection;

// Layer surfaces are never toplevels: no taskbar lists them, whatever the form asks. The
// front paints after every HandleEvents(), so a paint request needs nothing here.
class LayerWindow final : public backend::Window {
  public:
    // Of the settings only the size, the background and the transparent colour matter: a
    // layer surface has no frame, no title and is always above ordinary windows.
    LayerWindow(Connection& connection, const backend::WindowSettings& settings,
                backend::WindowListener& listener);
    ~LayerWindow() override;

    [[nodiscard]] HWND Handle() const override { return reinterpret_cast<HWND>(this); }
    void SetTaskbarEntry(bool /*listed*/) override {}
    // Maps the surface; the first time at `position`.
    void Show(TPoint position) override;
    [[nodiscard]] bool Visible() const override;
    void Move(TPoint position) override;
    [[nodiscard]] TPoint Position() const override;
    // The compositor scales logical units itself: positions and sizes stay form pixels.
    [[nodiscard]] std::int32_t Scale() const override { return 1; }
    // Only a change is committed: the changed rectangle as damage, and the input region
    // when it changed.
    void Present(std::span<const std::uint32_t> pixels) override;
    void RequestPaint() override {}

    struct Impl;  // the backend's own, public for its listeners

  private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace floater::platform::wayland
