// The form's native window: a managed, frameless top-level window whose visible and
// clickable area is a 1-bit shape (the pixels that are not the transparent colour), with
// the picture kept in a server-side pixmap.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/base/Types.h"

namespace floater::platform::x11 {

class Connection;

class FormWindowListener {
  public:
    FormWindowListener() = default;
    FormWindowListener(const FormWindowListener&) = delete;
    FormWindowListener& operator=(const FormWindowListener&) = delete;
    FormWindowListener(FormWindowListener&&) = delete;
    FormWindowListener& operator=(FormWindowListener&&) = delete;
    virtual ~FormWindowListener() = default;

    virtual void OnCloseRequest() = 0;
    virtual void OnMouseDown(TMouseButton button, TShiftState shift, int x, int y) = 0;
    virtual void OnMouseUp(TMouseButton button) = 0;
    virtual void OnMouseMove(TShiftState shift, int x, int y) = 0;
};

struct FormWindowSettings {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::string caption;
    bool frameless = false;
    bool stayOnTop = false;
    TColor background = clWhite;
    // Pixels of this colour are neither drawn nor take the pointer; none: all are.
    std::optional<TColor> transparentColour;
};

class FormWindow {
  public:
    FormWindow(Connection& connection, const FormWindowSettings& settings,
               FormWindowListener& listener);
    FormWindow(const FormWindow&) = delete;
    FormWindow& operator=(const FormWindow&) = delete;
    FormWindow(FormWindow&&) = delete;
    FormWindow& operator=(FormWindow&&) = delete;
    ~FormWindow();

    [[nodiscard]] HWND Handle() const;

    // Whether taskbars and pagers list the window. Takes effect at once, mapped or not.
    void SetTaskbarEntry(bool listed);

    // Maps the window; the first time at `position`, told to the window manager as the
    // program's own choice.
    void Show(TPoint position);
    [[nodiscard]] bool Visible() const;

    void Move(TPoint position);
    // Where the window is on the root: as last moved, or where the window manager put it.
    [[nodiscard]] TPoint Position() const;

    // Shows `pixels` (width x height, 0x00RRGGBB, top row first). Only what differs from
    // what the server already has is sent: the changed area, and the shape if it changed.
    void Present(std::span<const std::uint32_t> pixels);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace floater::platform::x11
