// Changes the program's frame files under it while it plays them, the ways files in a folder
// anyone writes to change: whole replacement by rename, rewrites in place (at once or
// slowly), partial overwrites, truncation, deletion, a directory or a FIFO where a frame was,
// garbage. A damaged frame is given back a valid picture (of any form) a little later, so
// most frames stay playable.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <random>
#include <stop_token>
#include <string>
#include <thread>

#include "platform/base/NonCopyable.h"

namespace floater::xtest {

class FrameRewriter : platform::NonCopyable {
  public:
    // Starts rewriting the frames 1.bmp .. 20.bmp in `gifDir` at once.
    FrameRewriter(std::filesystem::path gifDir, std::uint32_t seed);
    ~FrameRewriter();  // stops and joins

    // Empty while every file operation did what it meant to; else the first failure.
    [[nodiscard]] std::string trouble() const;
    // How many changes have been made so far.
    [[nodiscard]] long changes() const;

  private:
    using Clock = std::chrono::steady_clock;

    void run(const std::stop_token& stop);
    void step();
    bool restoreOneDue();
    void damage(int number);
    void restore(int number);
    void note(const std::string& failure);

    std::filesystem::path dir_;
    std::mt19937 random_;
    std::map<int, Clock::time_point> damaged_;  // frame number -> when to give it back
    mutable std::mutex mutex_;
    std::string trouble_;
    long changes_ = 0;
    std::jthread thread_;  // last: runs once the rest is set up
};

}  // namespace floater::xtest
