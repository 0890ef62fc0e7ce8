// The program's one window: the floating figure. Its description builds the image area
// and the frame timer; its handlers play the frames and let the user drag the figure.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Form.h"
#include "platform/Image.h"
#include "platform/Timer.h"

class TForm1 : public floater::platform::TForm {
  public:
    explicit TForm1(floater::platform::TComponent* Owner);

    floater::platform::TImage* Image1 = nullptr;
    floater::platform::TTimer* Timer1 = nullptr;

    void FormCreate(floater::platform::TObject* Sender);
    void Image1MouseDown(floater::platform::TObject* Sender, floater::platform::TMouseButton Button,
                         floater::platform::TShiftState Shift, int X, int Y);
    void Image1MouseMove(floater::platform::TObject* Sender, floater::platform::TShiftState Shift,
                         int X, int Y);
    void Timer1Timer(floater::platform::TObject* Sender);

  private:
    void ReadDescription();
};

extern TForm1* Form1;
extern std::int32_t FrameIndex;
extern std::string FrameText;
extern std::int32_t DragOffsetX;
extern std::int32_t DragOffsetY;
