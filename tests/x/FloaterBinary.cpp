/*
 * Gives the path that the FLOATER_BINARY macro holds at compile time.
 */
#include "Floater.h"

namespace floater::xtest {

std::string floaterBinary() { return FLOATER_BINARY; }

}  // namespace floater::xtest
