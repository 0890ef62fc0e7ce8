// The error texts written to standard error while no report box could be shown. Each is
// written once until the program works again: a failure that repeats on every tick, with
// nowhere to show it (no file descriptor left, say), would otherwise write a line each tick
// without end.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace floater::core {

class UnshownReports {
  public:
    // Whether `text` was written since the program last worked.
    [[nodiscard]] bool Written(std::string_view text) const;
    void NoteWritten(std::string_view text);
    // The program works again: every text is written once more when it fails again.
    void Forget() { texts_.clear(); }

  private:
    std::vector<std::string> texts_;  // a few: one per distinct failure
};

}  // namespace floater::core
