// The virtual pointer of the test client: absolute moves to pixel centres of the output and
// button presses, each ended with a frame.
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
    void moveTo(int x, int y);
    // `button` is an evdev code (BTN_LEFT, BTN_RIGHT, BTN_MIDDLE).
    void button(std::uint32_t button, bool pressed);

  private:
    ProbeClient& client_;
    zwlr_virtual_pointer_v1* pointer_;
    std::uint32_t time_ = 1;
};

}  // namespace floater::wlprobe
