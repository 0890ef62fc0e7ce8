// Errors must not unwind through the system's frames of a window procedure: a procedure
// keeps what escaped its callback here, and the loop raises it once the dispatch returns.
#pragma once

#include <exception>

namespace floater::platform::win32 {

class ErrorSlot {
  public:
    template <class Action>
    void Run(Action&& action) noexcept {
        try {
            action();
        } catch (...) {
            if (!error_) error_ = std::current_exception();
        }
    }
    void RethrowIfAny() {
        if (!error_) return;
        std::exception_ptr error = error_;
        error_ = nullptr;
        std::rethrow_exception(error);
    }

  private:
    std::exception_ptr error_;
};

}  // namespace floater::platform::win32
