// The form's native window: a borderless popup owned by the application window, topmost,
// layered with the colour key as soon as it exists, so the window system itself hides the
// key colour and lets the mouse through there. Its pixels live in a DibPicture that
// WM_PAINT copies to the screen, each as a block of Scale() x Scale() screen pixels: the
// window is that many times the form's size, and mouse positions are divided by it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "platform/backend/Backend.h"
#include "platform/win32/DibPicture.h"
#include "platform/win32/ErrorSlot.h"
#include "platform/win32/Handles.h"

namespace floater::platform::win32 {

class FormWindow final : public backend::Window {
  public:
    // Registers the window class on first use. Throws EDisplayError when the window or its
    // picture cannot be made.
    FormWindow(::HWND owner, const backend::WindowSettings& settings,
               backend::WindowListener& listener, ErrorSlot& errors);
    ~FormWindow() override;

    [[nodiscard]] HWND Handle() const override;
    void SetTaskbarEntry(bool listed) override;
    void Show(TPoint position) override;
    [[nodiscard]] bool Visible() const override;
    void Move(TPoint position) override;
    [[nodiscard]] TPoint Position() const override;
    [[nodiscard]] std::int32_t Scale() const override { return scale_; }
    void Present(std::span<const std::uint32_t> pixels) override;
    void RequestPaint() override;

  private:
    static LRESULT CALLBACK Procedure(::HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
    void Paint();
    // Gives the window the size of the form at scale_, and puts it at `corner` if given.
    void Resize(std::optional<POINT> corner);
    void DpiChanged(UINT dpi, const RECT& suggested);
    [[nodiscard]] int FormPixel(int screenPixel) const;
    void MouseDown(TMouseButton button, WPARAM wParam, LPARAM lParam, bool twice);
    void MouseUp(TMouseButton button);

    backend::WindowSettings settings_;
    backend::WindowListener& listener_;
    ErrorSlot& errors_;
    DibPicture picture_;
    WindowHandle window_;
    std::int32_t scale_ = 1;
    bool everShown_ = false;
    bool paintRequested_ = false;
};

}  // namespace floater::platform::win32
