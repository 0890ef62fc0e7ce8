// The window's description: its settings, its two components and its handlers.
#include "ui/Unit1.h"

using namespace floater::platform;

void TForm1::ReadDescription() {
    Name = "Form1";
    SetLeft(0);
    SetTop(0);
    BorderStyle = bsNone;
    BorderIcons = 0;
    ClientWidth = 200;
    ClientHeight = 200;
    Caption = "Анимация";
    Color = clWhite;
    // TransparentColorValue equals Color, so the bare window background drops out and the figure
    // appears to float.
    TransparentColor = true;
    TransparentColorValue = clWhite;
    FormStyle = fsStayOnTop;
    Position = poMainFormCenter;
    Visible = true;
    OldCreateOrder = false;
    Font = TFont{"Tahoma", -11, DEFAULT_CHARSET, clWindowText, 0};
    PixelsPerInch = 96;
    OnCreate = [this](TObject* sender) { FormCreate(sender); };

    Image1 = Own<TImage>();
    Image1->Name = "Image1";
    Image1->SetParent(this);
    // The image covers the whole 200 x 200 client area set above, and its mouse handlers are what
    // drag the window.
    Image1->SetBounds(0, 0, 200, 200);
    // The handlers capture this, so they must not run after the form is gone.
    Image1->OnMouseDown = [this](TObject* sender, TMouseButton button, TShiftState shift, int x,
                                 int y) { Image1MouseDown(sender, button, shift, x, y); };
    Image1->OnMouseMove = [this](TObject* sender, TShiftState shift, int x, int y) {
        Image1MouseMove(sender, shift, x, y);
    };

    Timer1 = Own<TTimer>();
    Timer1->Name = "Timer1";
    // In milliseconds: about 14 frames a second.
    Timer1->SetInterval(70);
    Timer1->SetOnTimer([this](TObject* sender) { Timer1Timer(sender); });
}
