// One test's phoc (the Phosh compositor): headless wlroots with pixman rendering, no input
// devices, XWayland, one output of 800 x 600, run as an unprivileged user. Screenshots
// come from grim, pointer and keys from wlprobe's virtual pointer and keyboard.
#pragma once

#include <filesystem>

#include "wlharness/HeadlessSession.h"

namespace floater::wlharness {

class PhocSession final : public HeadlessSession {
  public:
    // `root` is a fresh folder of the test's. Throws std::runtime_error when phoc does not
    // come up.
    explicit PhocSession(const std::filesystem::path& root);

    // phoc's own background colour, with no shell drawing one.
    [[nodiscard]] std::uint32_t background() const override { return background_; }
    [[nodiscard]] xharness::Image screenshot(
        std::optional<xharness::Rect> area = {}) const override;

  private:
    std::uint32_t background_ = 0;
};

}  // namespace floater::wlharness
