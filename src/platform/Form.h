// A form: a top-level window with settings, the controls drawn in it, and its events.
// Settings are read when the native window is created; Left and Top act at once.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Timer.h"
#include "platform/base/Types.h"

namespace floater::platform {

class TControl;
namespace backend {
class Window;
}

enum class TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
using enum TFormBorderStyle;

enum TBorderIcon : std::uint8_t {
    biSystemMenu = 1U << 0U,
    biMinimize = 1U << 1U,
    biMaximize = 1U << 2U,
    biHelp = 1U << 3U,
};
using TBorderIcons = std::uint8_t;  // a set of TBorderIcon

enum class TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
using enum TFormStyle;

enum class TPosition {
    poDesigned,
    poDefault,
    poDefaultPosOnly,
    poDefaultSizeOnly,
    poScreenCenter,
    poDesktopCenter,
    poMainFormCenter,
    poOwnerFormCenter,
};
using enum TPosition;

inline constexpr int DEFAULT_CHARSET = 1;

// The form draws no text; the font is kept for its description only.
struct TFont {
    std::string Name = "Tahoma";
    int Height = -11;
    int Charset = DEFAULT_CHARSET;
    TColor Color = clWindowText;
    std::uint8_t Style = 0;
};

class TForm : public TComponent {
  public:
    explicit TForm(TComponent* owner);
    ~TForm() override;

    TFormBorderStyle BorderStyle = bsSizeable;
    TBorderIcons BorderIcons = biSystemMenu | biMinimize | biMaximize;
    int ClientWidth = 0;
    int ClientHeight = 0;
    std::string Caption;
    TColor Color = 0xF0F0F0;
    bool TransparentColor = false;
    TColor TransparentColorValue = 0;
    TFormStyle FormStyle = fsNormal;
    TPosition Position = poDefaultPosOnly;
    bool Visible = false;
    bool OldCreateOrder = false;
    TFont Font;
    int PixelsPerInch = 96;
    TNotifyEvent OnCreate;

    [[nodiscard]] int Left() const;
    void SetLeft(int left);
    [[nodiscard]] int Top() const;
    void SetTop(int top);

    [[nodiscard]] HWND Handle();
    void Show();
    [[nodiscard]] bool Showing() const;
    // Closing the main form ends the application.
    void Close();
    void Invalidate();

    // Used by the platform.
    void AfterConstruction();
    void PaintIfInvalid();
    void UpdateTaskbarEntry();
    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);

  private:
    class WindowEvents;
    void CreateHandle();
    [[nodiscard]] TPoint FirstPosition() const;
    void Paint();
    [[nodiscard]] std::span<const std::uint32_t> Compose();
    void GiveBackPixelsOnce();
    [[nodiscard]] TControl* ControlAt(int x, int y) const;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    void MouseUp(TMouseButton button);
    void MouseMove(TShiftState shift, int x, int y);

    int left_ = 0;
    int top_ = 0;
    bool invalid_ = true;
    std::vector<TControl*> controls_;
    TControl* capture_ = nullptr;
    // The window's pixels where no control stands for the whole form (before the first
    // frame, as a rule): made when first needed, given back the first time a control covers
    // the form, and kept from then on if needed again, so frames that cover the form only now
    // and then allocate nothing a tick.
    std::vector<std::uint32_t> pixels_;
    bool pixelsGivenBack_ = false;
    std::unique_ptr<WindowEvents> events_;
    std::unique_ptr<backend::Window> window_;
};

}  // namespace floater::platform
