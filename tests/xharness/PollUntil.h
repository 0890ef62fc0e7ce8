// Waiting for a state on the screen: ask again and again, never sleep a fixed time.
#pragma once

#include <chrono>
#include <functional>

namespace floater::xharness {

using namespace std::chrono_literals;

inline constexpr std::chrono::milliseconds kDefaultPollTimeout = 10s;
inline constexpr std::chrono::milliseconds kPollInterval = 10ms;

// Calls `done` until it returns true (then true) or `timeout` has passed (then false).
// `done` is always called at least once, and once more after the deadline.
bool pollUntil(const std::function<bool()>& done,
               std::chrono::milliseconds timeout = kDefaultPollTimeout);

}  // namespace floater::xharness
