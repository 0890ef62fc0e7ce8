/*
 * Plays the figure's frames and lets the mouse drag its window. Each timer tick advances
 * FrameIndex, turns it into FrameText, then into a path, and loads that picture. A button press
 * stores the distance from cursor to window edges, and later moves apply it, so the press has to
 * come first.
 */
#include "ui/Unit1.h"

#include "core/Drag.h"
#include "core/FrameSequence.h"
#include "platform/Mouse.h"

using namespace floater::platform;

TForm1* Form1 = nullptr;
std::int32_t FrameIndex = 0;
std::string FrameText;
std::int32_t DragOffsetX = 0;
std::int32_t DragOffsetY = 0;

namespace {
std::string framePath;  // kept between ticks so a tick allocates nothing
}

TForm1::TForm1(TComponent* Owner) : TForm(Owner) { ReadDescription(); }

void TForm1::FormCreate(TObject* /*Sender*/) { FrameIndex = floater::core::FirstFrame; }

void TForm1::Timer1Timer(TObject* /*Sender*/) {
    FrameIndex = floater::core::NextFrameIndex(FrameIndex);
    floater::core::FrameNumberText(FrameIndex, FrameText);
    floater::core::FramePath(FrameText, framePath);
    Image1->Picture()->LoadFromFile(framePath);
}

void TForm1::Image1MouseDown(TObject* /*Sender*/, TMouseButton /*Button*/, TShiftState /*Shift*/,
                             int /*X*/, int /*Y*/) {
    // Both handlers read the cursor from Mouse, which keeps the offset and the dragged edge in the
    // same coordinates.
    DragOffsetY = floater::core::DragOffset(Mouse.CursorPos().Y, Form1->Top());
    DragOffsetX = floater::core::DragOffset(Mouse.CursorPos().X, Form1->Left());
}

void TForm1::Image1MouseMove(TObject* /*Sender*/, TShiftState Shift, int /*X*/, int /*Y*/) {
    if (!Shift.Contains(ssLeft)) return;
    Form1->SetTop(floater::core::DraggedEdge(Mouse.CursorPos().Y, DragOffsetY));
    Form1->SetLeft(floater::core::DraggedEdge(Mouse.CursorPos().X, DragOffsetX));
}
