// The virtual keyboard of the test client, with the default XKB keymap (evdev rules): keys
// are pressed and released by their evdev codes; through KWin's fake input where the
// compositor has no virtual keyboards.
#pragma once

#include <cstdint>

#include "ProbeClient.h"
#include "platform/base/NonCopyable.h"

namespace floater::wlprobe {

class VirtualKeyboard : platform::NonCopyable {
  public:
    explicit VirtualKeyboard(ProbeClient& client);
    ~VirtualKeyboard();

    void tap(std::uint32_t key);

  private:
    ProbeClient& client_;
    zwp_virtual_keyboard_v1* keyboard_ = nullptr;
    std::uint32_t time_ = 1;
};

}  // namespace floater::wlprobe
