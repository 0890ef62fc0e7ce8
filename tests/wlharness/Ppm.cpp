/*
 * Turns a binary PPM file into an image of 0xRRGGBB pixels. The whole file is read into memory,
 * then one offset moves through it: headerNumber steps it past width, height and maxval in that
 * order, and the pixel bytes are taken from where it ends up.
 */
#include "wlharness/Ppm.h"

#include <cctype>
#include <stdexcept>
#include <string>

#include "xharness/Process.h"

namespace floater::wlharness {

namespace {

// The next header number, past blanks and comments.
int headerNumber(const std::string& data, std::size_t& at) {
    while (at < data.size() &&
           (std::isspace(static_cast<unsigned char>(data[at])) != 0 || data[at] == '#')) {
        // Stops at the line break, which the outer loop then skips as a blank.
        if (data[at] == '#') {
            while (at < data.size() && data[at] != '\n') ++at;
        } else {
            ++at;
        }
    }
    const std::size_t start = at;
    while (at < data.size() && std::isdigit(static_cast<unsigned char>(data[at])) != 0) ++at;
    if (start == at) throw std::runtime_error("PPM: a header number is missing");
    return std::stoi(data.substr(start, at - start));
}

}  // namespace

xharness::Image readPpm(const std::filesystem::path& path) {
    const std::string data = xharness::readFile(path);
    if (data.rfind("P6", 0) != 0) throw std::runtime_error("not a P6 PPM: " + path.string());
    std::size_t at = 2;
    const int width = headerNumber(data, at);
    const int height = headerNumber(data, at);
    if (headerNumber(data, at) != 255) throw std::runtime_error("PPM: maxval is not 255");
    ++at;  // the one blank before the pixels
    const auto count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // For a 200x100 image count is 20000, so 60000 bytes must follow the header; extra bytes after
    // them are ignored.
    if (data.size() < at + 3 * count) throw std::runtime_error("PPM: pixels cut short");
    xharness::Image image(width, height);
    for (std::size_t i = 0; i < count; ++i) {
        const auto* p = reinterpret_cast<const unsigned char*>(data.data() + at + 3 * i);
        // Bytes 2E 8B 57 become 0x2E8B57.
        image.pixels[i] =
            static_cast<std::uint32_t>(p[0]) << 16U | static_cast<std::uint32_t>(p[1]) << 8U | p[2];
    }
    return image;
}

}  // namespace floater::wlharness
