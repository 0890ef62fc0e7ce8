// The form's native window: a managed, frameless top-level window whose visible and
// clickable area is a 1-bit shape (the pixels that are not the transparent colour), with
// the picture kept in a server-side pixmap. On a desktop scaled to 200 % or more each of the
// form's pixels is a block of Scale() x Scale() screen pixels.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "platform/backend/Backend.h"

namespace floater::platform::x11 {

class Connection;

class FormWindow final : public backend::Window {
  public:
    FormWindow(Connection& connection, const backend::WindowSettings& settings,
               backend::WindowListener& listener);
    ~FormWindow() override;

    [[nodiscard]] HWND Handle() const override;

    // Whether taskbars and pagers list the window. Takes effect at once, mapped or not.
    void SetTaskbarEntry(bool listed) override;

    // Maps the window; the first time at `position`, told to the window manager as the
    // program's own choice.
    void Show(TPoint position) override;
    [[nodiscard]] bool Visible() const override;

    void Move(TPoint position) override;
    // Where the window is on the root: as last moved, or where the window manager put it.
    [[nodiscard]] TPoint Position() const override;
    [[nodiscard]] std::int32_t Scale() const override;

    // Shows `pixels` (width x height, 0x00RRGGBB, top row first). Only what differs from
    // what the server already has is sent: the changed area, and the shape if it changed.
    void Present(std::span<const std::uint32_t> pixels) override;
    // The front paints after every HandleEvents(), so a paint request needs nothing here.
    void RequestPaint() override {}

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace floater::platform::x11
