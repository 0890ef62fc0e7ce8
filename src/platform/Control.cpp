/*
 * Links a control to the form that draws it and hands mouse events to handlers, which may be
 * unset. The link changes only in SetParent, and the destructor goes through it too, so the form
 * drops its pointer before the control is gone.
 */
#include "platform/Control.h"

#include "platform/Form.h"

namespace floater::platform {

TControl::TControl(TComponent* owner) : TComponent(owner) {}

TControl::~TControl() { SetParent(nullptr); }

void TControl::SetParent(TForm* parent) {
    if (parent_ == parent) return;
    if (parent_ != nullptr) parent_->RemoveControl(this);
    parent_ = parent;
    if (parent_ != nullptr) parent_->InsertControl(this);
}

void TControl::Invalidate() {
    if (parent_ != nullptr) parent_->Invalidate();
}

bool TControl::Contains(int x, int y) const {
    // Right and bottom edges are exclusive: Left 10 with Width 5 covers x from 10 to 14.
    return x >= Left && y >= Top && x < Left + Width && y < Top + Height;
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y) {
    if (OnMouseMove) OnMouseMove(this, shift, x, y);
}

}  // namespace floater::platform
