// The program these tests run: floater.exe under Wine, through floater-under-wine.
#include "Floater.h"

namespace floater::xtest {

std::string floaterBinary() { return FLOATER_BINARY; }

}  // namespace floater::xtest
