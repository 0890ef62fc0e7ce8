/*
 * Turns raw figures into the short texts of the report, all of them through Fixed, which sets the
 * number of decimals.
 */
#include "Format.h"

#include <iomanip>
#include <sstream>

namespace floater::bench {

std::string Fixed(double value, int decimals) {
    std::ostringstream text;
    text << std::fixed << std::setprecision(decimals) << value;
    return text.str();
}

std::string Microseconds(double nanoseconds) {
    const double us = nanoseconds / 1000.0;
    // The limit is tested before rounding, so 9996 ns prints as "10.00 µs" while 10000 ns prints
    // as "10.0 µs".
    return Fixed(us, us < 10.0 ? 2 : 1) + " µs";
}

std::string Times(double ratio) { return "×" + Fixed(ratio, ratio < 10.0 ? 2 : 1); }

std::string TimeAndRatio(double nanoseconds, double floorNanoseconds) {
    // This also keeps the division below from a zero floor.
    if (floorNanoseconds <= 0) return Microseconds(nanoseconds);
    return Microseconds(nanoseconds) + " (" + Times(nanoseconds / floorNanoseconds) + ")";
}

std::string Percent(double fractionOfCore) { return Fixed(fractionOfCore * 100.0, 3) + " %"; }

std::string MiB(long kib) { return Fixed(static_cast<double>(kib) / 1024.0, 2) + " MiB"; }

}  // namespace floater::bench
