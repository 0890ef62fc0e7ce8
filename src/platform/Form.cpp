/*
 * Ties a form's settings and controls to a native window that is made on first need. Until then
 * the position lives in left_ and top_; afterwards the window is asked. Events arrive through
 * WindowEvents, and presses and moves go on to a control in its own coordinates. Invalidate only
 * marks the form and requests a paint; PaintIfInvalid composes and presents the pixels later, so
 * several changes can share one paint.
 */
#include "platform/Form.h"

#include <algorithm>

#include "core/Placement.h"
#include "platform/Application.h"
#include "platform/Control.h"
#include "platform/backend/Backend.h"

namespace floater::platform {

// Turns the native window's events into the form's, each one handler under the guard.
class TForm::WindowEvents final : public backend::WindowListener {
  public:
    explicit WindowEvents(TForm& form) : form_(form) {}
    void OnCloseRequest() override {
        Application.Guarded([this] { form_.Close(); });
    }
    void OnMouseDown(TMouseButton button, TShiftState shift, int x, int y) override {
        Application.Guarded([&] { form_.MouseDown(button, shift, x, y); });
    }
    void OnMouseUp(TMouseButton button) override {
        Application.Guarded([&] { form_.MouseUp(button); });
    }
    void OnMouseMove(TShiftState shift, int x, int y) override {
        Application.Guarded([&] { form_.MouseMove(shift, x, y); });
    }
    void OnPaint() override {
        Application.Guarded([this] { form_.PaintIfInvalid(); });
    }

  private:
    TForm& form_;
};

TForm::TForm(TComponent* owner) : TComponent(owner) { Application.RegisterForm(this); }

// Controls unregister from the form, so they are freed while it is whole.
TForm::~TForm() {
    DestroyComponents();
    Application.UnregisterForm(this);
}

int TForm::Left() const { return window_ ? window_->Position().X : left_; }
int TForm::Top() const { return window_ ? window_->Position().Y : top_; }

void TForm::SetLeft(int left) {
    left_ = left;
    // Move takes both coordinates, so the other one is read back from the window rather than from
    // top_, which may be out of date.
    if (window_) window_->Move({left, Top()});
}

void TForm::SetTop(int top) {
    top_ = top;
    if (window_) window_->Move({Left(), top});
}

HWND TForm::Handle() {
    if (!window_) CreateHandle();
    return window_->Handle();
}

void TForm::AfterConstruction() {
    // The handler runs before CreateHandle reads the settings, so a caption or size it sets still
    // reaches the window, unless it asks for Handle() first.
    if (OnCreate) OnCreate(this);
    CreateHandle();
}

void TForm::CreateHandle() {
    if (window_) return;
    backend::WindowSettings settings;
    settings.width = ClientWidth;
    settings.height = ClientHeight;
    settings.caption = Caption;
    settings.frameless = BorderStyle == bsNone;
    settings.stayOnTop = FormStyle == fsStayOnTop;
    settings.background = TransparentColor ? TransparentColorValue : Color;
    if (TransparentColor) settings.transparentColour = TransparentColorValue;
    // Made before the window, which is given a reference to it.
    events_ = std::make_unique<WindowEvents>(*this);
    window_ = Application.Backend().CreateWindow(settings, *events_);
    window_->Move({left_, top_});
    UpdateTaskbarEntry();
    // A new window has no pixels yet, so the first PaintIfInvalid must paint even if nothing
    // called Invalidate.
    invalid_ = true;
}

void TForm::UpdateTaskbarEntry() {
    // Does nothing before the window exists; CreateHandle calls it again, so an earlier change is
    // not lost.
    if (window_) window_->SetTaskbarEntry(Application.TaskbarButtonShown());
}

// The first placement: centred on the primary monitor for the centring positions, else
// where the description puts the form.
TPoint TForm::FirstPosition() const {
    switch (Position) {
        case poScreenCenter:
        case poDesktopCenter:
        case poMainFormCenter:
        case poOwnerFormCenter: {
            const backend::Backend& system = Application.Backend();
            // The client size counts the form's own pixels: 200 at scale 2 takes up 400 on the
            // desktop. Needs the window, which Show creates first.
            const std::int32_t scale = window_->Scale();
            return core::FirstPlacement(system.PrimaryMonitor(), ClientWidth * scale,
                                        ClientHeight * scale, system.DesktopOrigin());
        }
        default:
            return {left_, top_};
    }
}

void TForm::Show() {
    CreateHandle();
    Visible = true;
    if (window_->Visible()) return;
    // Painted before it is shown, so that the window has its pixels when it appears.
    PaintIfInvalid();
    window_->Show(FirstPosition());
}

bool TForm::Showing() const { return window_ && window_->Visible(); }

void TForm::Close() {
    if (Application.MainForm() == this) Application.Terminate();
}

void TForm::Invalidate() {
    invalid_ = true;
    if (window_) window_->RequestPaint();
}

void TForm::PaintIfInvalid() {
    if (!invalid_ || !window_) return;
    // Cleared before painting, so an Invalidate made during Paint leads to another paint, and a
    // Paint that throws is not repeated on every turn of the loop.
    invalid_ = false;
    Paint();
}

void TForm::Paint() { window_->Present(Compose()); }

// The window's pixels: those of the topmost control where it stands for the whole window
// (a picture that covers it), else the background with every control painted over it.
std::span<const std::uint32_t> TForm::Compose() {
    if (!controls_.empty()) {
        // pixels_ may be empty or of an old size here, as it is sized only further down; width and
        // height hold the size wanted.
        const PaintTarget whole{pixels_, ClientWidth, ClientHeight};
        if (const auto own = controls_.back()->PixelsCovering(whole); !own.empty()) {
            GiveBackPixelsOnce();
            return own;
        }
    }
    const auto size =
        static_cast<std::size_t>(ClientWidth) * static_cast<std::size_t>(ClientHeight);
    // Only the count matters: going from 200 x 100 to 100 x 200 keeps the 20000 old pixels, which
    // the fill or a covering control overwrites.
    if (pixels_.size() != size) pixels_.assign(size, Color);
    const PaintTarget target{pixels_, ClientWidth, ClientHeight};
    // One covering control at any depth is enough: it hides what was painted before it, and those
    // above are painted after it.
    const bool covered = std::any_of(controls_.begin(), controls_.end(),
                                     [&](const TControl* c) { return c->Covers(target); });
    if (!covered) std::fill(pixels_.begin(), pixels_.end(), Color);
    for (TControl* control : controls_) control->Paint(target);
    return pixels_;
}

void TForm::GiveBackPixelsOnce() {
    // Done once only: if a later paint needs the buffer again it is kept, so a form that
    // alternates between the two ways does not allocate at each change.
    if (pixelsGivenBack_) return;
    pixelsGivenBack_ = true;
    // Swapping with an empty vector releases the memory; clear() would keep the capacity.
    std::vector<std::uint32_t>().swap(pixels_);
}

void TForm::InsertControl(TControl* control) {
    controls_.push_back(control);
    Invalidate();
}

void TForm::RemoveControl(TControl* control) {
    std::erase(controls_, control);
    // capture_ does not own the control, so the next move would otherwise reach one that may be
    // freed.
    if (capture_ == control) capture_ = nullptr;
    Invalidate();
}

// The topmost control under the point: controls added later lie above earlier ones.
TControl* TForm::ControlAt(int x, int y) const {
    const auto found = std::find_if(controls_.rbegin(), controls_.rend(),
                                    [x, y](const TControl* c) { return c->Contains(x, y); });
    return found == controls_.rend() ? nullptr : *found;
}

// A left press on a control captures the mouse for it until the left button is released.
void TForm::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (Application.InModalLoop()) return;
    TControl* control = ControlAt(x, y);
    if (control == nullptr) return;
    if (button == mbLeft) capture_ = control;
    control->MouseDown(button, shift, x - control->Left, y - control->Top);
}

void TForm::MouseUp(TMouseButton button) {
    // Not held back by a modal loop, unlike presses and moves: a release while a report is open
    // must still end the capture.
    if (button == mbLeft) capture_ = nullptr;
}

void TForm::MouseMove(TShiftState shift, int x, int y) {
    if (Application.InModalLoop()) return;
    // A captured control gets moves from outside its area too, so its coordinates can be negative:
    // x 10 with Left 30 arrives as -20.
    TControl* control = capture_ != nullptr ? capture_ : ControlAt(x, y);
    if (control != nullptr) control->MouseMove(shift, x - control->Left, y - control->Top);
}

}  // namespace floater::platform
