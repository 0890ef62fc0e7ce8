// Bytes from a file, such as a chunk's name, made fit for a message: each byte that is not
// printable ASCII is written as \xNN, and a backslash as \\.
#pragma once

#include <string>
#include <string_view>

namespace floater::frames {

[[nodiscard]] std::string Printable(std::string_view bytes);

}  // namespace floater::frames
