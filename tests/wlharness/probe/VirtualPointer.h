// The virtual pointer of the test client: absolute moves to pixel centres of the output and
// button presses, each ended with a frame. Where the compositor has no virtual pointers,
// through KWin's fake input (which sends clients no relative motion for absolute moves).
#pragma once

#include <cstdint>

#include "ProbeClient.h"
#include "platform/base/NonCopyable.h"

namespace floater::wlprobe {

class VirtualPointer : platform::NonCopyable {
  public:
    explicit VirtualPointer(ProbeClient& client);
    ~VirtualPointer();

    // To the centre of pixel (x, y): the extent is twice the output's, so the position is
    // x + 0.5 exactly however the compositor scales it.
    // `asMouse`: through fake input, relative to the last position (the first move is
    // absolute), so KWin sends the client relative motion as for a mouse.
    void moveTo(int x, int y, bool asMouse = false);
    // `button` is an evdev code (BTN_LEFT, BTN_RIGHT, BTN_MIDDLE).
    void button(std::uint32_t button, bool pressed);

  private:
    ProbeClient& client_;
    zwlr_virtual_pointer_v1* pointer_ = nullptr;
    std::uint32_t time_ = 1;
    bool placed_ = false;  // fake input: moved once, now at (x_, y_)
    int x_ = 0;
    int y_ = 0;
};

}  // namespace floater::wlprobe
