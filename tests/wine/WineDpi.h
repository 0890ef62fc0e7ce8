// The desktop's DPI of the Wine programs a test starts: LogPixels in the prefix's
// HKCU\Control Panel\Desktop, which every Wine process reads when it starts. Set for the
// owner's life, then removed again, so the prefix's other tests see Wine's 96.
#pragma once

#include "platform/base/NonCopyable.h"

namespace floater::winetest {

class PrefixDpi : platform::NonCopyable {
  public:
    // Sets it, then ends the Wine processes that the registry tool brought up without a
    // display, so the program under test starts them afresh on the test's own.
    explicit PrefixDpi(unsigned dpi);
    ~PrefixDpi();
};

}  // namespace floater::winetest
