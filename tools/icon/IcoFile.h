// The Windows icon file (.ico) that windres puts into floater.exe: one image per size,
// those under 256 px as 32-bit bitmaps with their AND mask, 256 px as a PNG, as Windows Vista
// and later read it (and Windows 7's Explorer shows it).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "IconPicture.h"

namespace floater::icon {

[[nodiscard]] std::vector<std::uint8_t> EncodeIco(std::span<const IconPicture> pictures);

}  // namespace floater::icon
