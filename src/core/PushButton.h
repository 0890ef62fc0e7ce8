// The report box's OK button as the left mouse button works it, like a real button: a
// release over it after a press on it clicks it, and it shows pressed while a press that
// began on it is over it.
#pragma once

namespace floater::core {

class PushButton {
  public:
    // The left button went down, over the button or not.
    void Down(bool over) {
        holding_ = over;
        shownPressed_ = over;
    }
    // The pointer moved with the left button held.
    void Moved(bool over) {
        if (holding_) shownPressed_ = over;
    }
    // The left button came up; true when that clicked the button.
    bool Up(bool over) {
        const bool clicked = holding_ && over;
        holding_ = false;
        shownPressed_ = false;
        return clicked;
    }
    [[nodiscard]] bool ShownPressed() const { return shownPressed_; }

  private:
    bool holding_ = false;  // the left button went down on the button and is still down
    bool shownPressed_ = false;
};

}  // namespace floater::core
