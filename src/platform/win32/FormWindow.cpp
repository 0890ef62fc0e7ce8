#include "platform/win32/FormWindow.h"

#include "core/BlockScale.h"
#include "core/ChangedArea.h"
#include "platform/base/Exceptions.h"
#include "platform/win32/Dpi.h"
#include "platform/win32/Wide.h"

namespace floater::platform::win32 {

namespace {

constexpr wchar_t kClassName[] = L"TForm";
// Posted by RequestPaint, so that painting waits for the handler that asked for it to end.
constexpr UINT kPaintRequest = WM_APP + 1;

// A TColor has red in the high byte and a COLORREF has it in the low one: 0x00FF8000 gives
// RGB(255, 128, 0), which is 0x000080FF.
COLORREF ColourRef(TColor colour) {
    return RGB((colour >> 16U) & 0xFFU, (colour >> 8U) & 0xFFU, colour & 0xFFU);
}

void RegisterClassOnce() {
    static const bool registered = [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        // Without CS_DBLCLKS the system sends no WM_LBUTTONDBLCLK and its like, and a second press
        // would look like any other, without ssDouble.
        windowClass.style = CS_DBLCLKS;
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.lpszClassName = kClassName;
        return RegisterClassExW(&windowClass) != 0;
    }();
    if (!registered) throw EDisplayError("cannot register the form's window class");
}

TShiftState ShiftFromKeys(WPARAM keys, bool twice) {
    std::uint8_t bits = 0;
    if ((keys & MK_SHIFT) != 0) bits |= ssShift;
    if ((keys & MK_CONTROL) != 0) bits |= ssCtrl;
    // The message's key flags do not include Alt, so it is read from the keyboard state, where a
    // negative value means held down.
    if (GetKeyState(VK_MENU) < 0) bits |= ssAlt;
    if ((keys & MK_LBUTTON) != 0) bits |= ssLeft;
    if ((keys & MK_RBUTTON) != 0) bits |= ssRight;
    if ((keys & MK_MBUTTON) != 0) bits |= ssMiddle;
    if (twice) bits |= ssDouble;
    return TShiftState(bits);
}

// Client coordinates are signed: with the mouse captured they run outside the window.
int XOf(LPARAM lParam) { return static_cast<short>(LOWORD(static_cast<DWORD_PTR>(lParam))); }
// The cast to short restores the sign: a high word of 0xFFFB is -5, five pixels above the client
// area, and not 65531.
int YOf(LPARAM lParam) { return static_cast<short>(HIWORD(static_cast<DWORD_PTR>(lParam))); }

DWORD StyleFor(const backend::WindowSettings& settings) {
    return settings.frameless ? WS_POPUP | WS_CLIPSIBLINGS : WS_OVERLAPPEDWINDOW | WS_CLIPSIBLINGS;
}

DWORD ExtendedStyleFor(const backend::WindowSettings& settings) {
    DWORD style = 0;
    if (settings.stayOnTop) style |= WS_EX_TOPMOST;
    return style;
}

// The window's outer size around a client area of the form's size times `scale`.
SIZE OuterSize(const backend::WindowSettings& settings, std::int32_t scale) {
    RECT frame{0, 0, settings.width * scale, settings.height * scale};
    AdjustWindowRectEx(&frame, StyleFor(settings), FALSE, ExtendedStyleFor(settings));
    return {frame.right - frame.left, frame.bottom - frame.top};
}

}  // namespace

FormWindow::FormWindow(::HWND owner, const backend::WindowSettings& settings,
                       backend::WindowListener& listener, ErrorSlot& errors)
    : settings_(settings),
      listener_(listener),
      errors_(errors),
      picture_(settings.width, settings.height, settings.background) {
    RegisterClassOnce();
    const SIZE size = OuterSize(settings, 1);
    window_.reset(CreateWindowExW(
        ExtendedStyleFor(settings), kClassName, Widen(settings.caption).c_str(), StyleFor(settings),
        0, 0, size.cx, size.cy, owner, nullptr, GetModuleHandleW(nullptr), nullptr));
    if (!window_) throw EDisplayError("cannot create the form's window");
    // Only a window tells its monitor's DPI: it is made at the form's size, then scaled.
    scale_ = ScaleOf(window_.get());
    if (scale_ != 1) Resize(std::nullopt);
    SetWindowLongPtrW(window_.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(window_.get(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Procedure));
    // Layered at once, before it is ever shown, so no frame of it is drawn without the key.
    if (settings.transparentColour) {
        SetWindowLongPtrW(window_.get(), GWL_EXSTYLE,
                          GetWindowLongPtrW(window_.get(), GWL_EXSTYLE) | WS_EX_LAYERED);
        SetLayeredWindowAttributes(window_.get(), ColourRef(*settings.transparentColour), 255,
                                   LWA_COLORKEY);
    }
}

FormWindow::~FormWindow() {
    // The window outlives this body, as its handle is a member. With the pointer cleared, the
    // messages sent while it is destroyed no longer reach the listener.
    if (window_) SetWindowLongPtrW(window_.get(), GWLP_USERDATA, 0);
}

HWND FormWindow::Handle() const { return reinterpret_cast<HWND>(window_.get()); }

// Owned windows never get a taskbar button of their own: the owner's is the program's.
void FormWindow::SetTaskbarEntry(bool /*listed*/) {}

void FormWindow::Show(TPoint position) {
    if (Visible()) return;
    // The position counts for the first showing only; later the window comes back where it was
    // last.
    if (!everShown_) Move(position);
    everShown_ = true;
    ShowWindow(window_.get(), SW_SHOW);
}

bool FormWindow::Visible() const { return IsWindowVisible(window_.get()) != FALSE; }

void FormWindow::Move(TPoint position) {
    // The zero size and the null window to insert after are ignored because of the flags; the move
    // does not activate the window either.
    SetWindowPos(window_.get(), nullptr, position.X, position.Y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

TPoint FormWindow::Position() const {
    RECT rect{};
    GetWindowRect(window_.get(), &rect);
    return {rect.left, rect.top};
}

void FormWindow::Resize(std::optional<POINT> corner) {
    const SIZE size = OuterSize(settings_, scale_);
    const POINT place = corner.value_or(POINT{});
    SetWindowPos(window_.get(), nullptr, place.x, place.y, size.cx, size.cy,
                 SWP_NOZORDER | SWP_NOACTIVATE | (corner ? 0U : UINT{SWP_NOMOVE}));
}

// Moved onto a monitor of another DPI. The suggested rect is the old one scaled by the ratio
// of the DPIs (300 x 300 for 200 x 200 going from 96 to 144), which is no whole number of
// blocks: the size comes from the new scale, and only the suggested corner, which the system
// chose on the new monitor, is taken. A drag goes on from there: its next move puts the
// corner at the cursor's recorded offset again. Where the scale stays (100 % and 150 % are
// both 1) the window stays as it is.
void FormWindow::DpiChanged(UINT dpi, const RECT& suggested) {
    const std::int32_t scale = ScaleAtDpi(dpi);
    if (scale == scale_) return;
    scale_ = scale;
    Resize(POINT{suggested.left, suggested.top});
    InvalidateRect(window_.get(), nullptr, FALSE);
}

int FormWindow::FormPixel(int screenPixel) const {
    return core::PicturePixelOf(screenPixel, scale_);
}

// The DIB takes the new pixels; only the area that changed is given to WM_PAINT.
void FormWindow::Present(std::span<const std::uint32_t> pixels) {
    const core::Rect changed =
        core::CopyChanges(picture_.Pixels(), pixels, settings_.width, settings_.height);
    if (changed.Empty()) return;
    const RECT area{changed.x * scale_, changed.y * scale_, (changed.x + changed.width) * scale_,
                    (changed.y + changed.height) * scale_};
    InvalidateRect(window_.get(), &area, FALSE);
}

void FormWindow::RequestPaint() {
    if (paintRequested_ || !window_) return;
    // At most one request is in the queue at a time. The flag takes PostMessageW's result, so
    // after a failed post the next call tries again.
    paintRequested_ = PostMessageW(window_.get(), kPaintRequest, 0, 0) != FALSE;
}

// The form presents what is new first, so one WM_PAINT shows it. Every form pixel that
// touches the area is drawn as a whole block; COLORONCOLOR copies pixels and mixes none, so
// the edges stay sharp and white stays exactly the key.
void FormWindow::Paint() {
    errors_.Run([this] { listener_.OnPaint(); });
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(window_.get(), &paint);
    const RECT& area = paint.rcPaint;
    const LONG left = area.left / scale_;
    const LONG top = area.top / scale_;
    const LONG width = (area.right + scale_ - 1) / scale_ - left;
    const LONG height = (area.bottom + scale_ - 1) / scale_ - top;
    SetStretchBltMode(dc, COLORONCOLOR);
    StretchBlt(dc, left * scale_, top * scale_, width * scale_, height * scale_, picture_.Dc(),
               left, top, width, height, SRCCOPY);
    EndPaint(window_.get(), &paint);
}

// A left press captures the mouse until the left button is released, as a form does.
void FormWindow::MouseDown(TMouseButton button, WPARAM wParam, LPARAM lParam, bool twice) {
    if (button == mbLeft) SetCapture(window_.get());
    errors_.Run([&] {
        listener_.OnMouseDown(button, ShiftFromKeys(wParam, twice), FormPixel(XOf(lParam)),
                              FormPixel(YOf(lParam)));
    });
}

void FormWindow::MouseUp(TMouseButton button) {
    // The capture may have passed to another window since the press, so it is released only while
    // this one holds it.
    if (button == mbLeft && GetCapture() == window_.get()) ReleaseCapture();
    errors_.Run([&] { listener_.OnMouseUp(button); });
}

LRESULT CALLBACK FormWindow::Procedure(::HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<FormWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self == nullptr) return DefWindowProcW(window, message, wParam, lParam);
    return self->Dispatch(message, wParam, lParam);
}

LRESULT FormWindow::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT:
            Paint();
            return 0;
        case WM_ERASEBKGND:
            return 1;  // the picture covers the whole window
        case kPaintRequest:
            paintRequested_ = false;
            errors_.Run([this] { listener_.OnPaint(); });
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            MouseDown(mbLeft, wParam, lParam, message == WM_LBUTTONDBLCLK);
            return 0;
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
            MouseDown(mbRight, wParam, lParam, message == WM_RBUTTONDBLCLK);
            return 0;
        case WM_MBUTTONDOWN:
        case WM_MBUTTONDBLCLK:
            MouseDown(mbMiddle, wParam, lParam, message == WM_MBUTTONDBLCLK);
            return 0;
        case WM_LBUTTONUP:
            MouseUp(mbLeft);
            return 0;
        case WM_RBUTTONUP:
            MouseUp(mbRight);
            return 0;
        case WM_MBUTTONUP:
            MouseUp(mbMiddle);
            return 0;
        case WM_MOUSEMOVE:
            errors_.Run([&] {
                listener_.OnMouseMove(ShiftFromKeys(wParam, false), FormPixel(XOf(lParam)),
                                      FormPixel(YOf(lParam)));
            });
            return 0;
        case WM_DPICHANGED:
            DpiChanged(LOWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
            return 0;
        case WM_CLOSE:  // the form decides; the window goes when the form does
            errors_.Run([this] { listener_.OnCloseRequest(); });
            return 0;
        default:
            return DefWindowProcW(window_.get(), message, wParam, lParam);
    }
}

}  // namespace floater::platform::win32
