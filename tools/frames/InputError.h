// The one kind of error floater-frames reports: its text says what is wrong with which file.
#pragma once

#include <stdexcept>

namespace floater::frames {

class InputError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace floater::frames
