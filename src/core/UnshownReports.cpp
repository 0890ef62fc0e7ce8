/*
 * Looks texts up by exact match in a plain list, adding one only if it is absent.
 */
#include "core/UnshownReports.h"

#include <algorithm>

namespace floater::core {

bool UnshownReports::Written(std::string_view text) const {
    return std::find(texts_.begin(), texts_.end(), text) != texts_.end();
}

void UnshownReports::NoteWritten(std::string_view text) {
    if (!Written(text)) texts_.emplace_back(text);
}

}  // namespace floater::core
