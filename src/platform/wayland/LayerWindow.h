// The form's native window on Wayland: a layer surface on the overlay layer (above ordinary
// windows), anchored to the output's top-left corner with its position as the margins, that
// takes no keyboard focus and reserves no space. Pixels of the transparent colour are
// written fully transparent and left out of the input region, so they are neither seen nor
// clicked.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/base/Types.h"

namespace floater::platform::wayland {

class Connection;

class LayerWindowListener {
  public:
    LayerWindowListener() = default;
    LayerWindowListener(const LayerWindowListener&) = delete;
    LayerWindowListener& operator=(const LayerWindowListener&) = delete;
    LayerWindowListener(LayerWindowListener&&) = delete;
    LayerWindowListener& operator=(LayerWindowListener&&) = delete;
    virtual ~LayerWindowListener() = default;

    virtual void OnCloseRequest() = 0;
    virtual void OnMouseDown(TMouseButton button, TShiftState shift, int x, int y) = 0;
    virtual void OnMouseUp(TMouseButton button) = 0;
    virtual void OnMouseMove(TShiftState shift, int x, int y) = 0;
};

struct LayerWindowSettings {
    std::int32_t width = 0;
    std::int32_t height = 0;
    TColor background = clWhite;
    // Pixels of this colour are neither drawn nor take the pointer; none: all are.
    std::optional<TColor> transparentColour;
};

class LayerWindow {
  public:
    LayerWindow(Connection& connection, const LayerWindowSettings& settings,
                LayerWindowListener& listener);
    LayerWindow(const LayerWindow&) = delete;
    LayerWindow& operator=(const LayerWindow&) = delete;
    LayerWindow(LayerWindow&&) = delete;
    LayerWindow& operator=(LayerWindow&&) = delete;
    ~LayerWindow();

    // Maps the surface; the first time at `position`.
    void Show(TPoint position);
    [[nodiscard]] bool Visible() const;

    void Move(TPoint position);
    [[nodiscard]] TPoint Position() const;

    // Shows `pixels` (width x height, 0x00RRGGBB, top row first). Only a change is
    // committed: the changed rectangle as damage, and the input region when it changed.
    void Present(std::span<const std::uint32_t> pixels);

    struct Impl;  // the backend's own, public for its listeners

  private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace floater::platform::wayland
