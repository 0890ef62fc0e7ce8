// How figures are written in the table.
#pragma once

#include <string>

namespace floater::bench {

std::string Fixed(double value, int decimals);
std::string Microseconds(double nanoseconds);  // "12.3 µs", "4.56 µs"
std::string Times(double ratio);               // "×1.43"
// "12.3 µs (×1.43 floor)"; the ratio is left out when there is no floor.
std::string TimeAndRatio(double nanoseconds, double floorNanoseconds);
std::string Percent(double fractionOfCore);  // "0.123 %"
std::string MiB(long kib);                   // "3.81 MiB"

}  // namespace floater::bench
