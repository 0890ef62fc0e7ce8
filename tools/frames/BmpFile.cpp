#include "BmpFile.h"

#include <cerrno>
#include <cstdint>
#include <fstream>
#include <system_error>
#include <vector>

namespace floater::frames {
namespace {

constexpr std::uint32_t kHeadersSize = 14 + 40;      // file header, BITMAPINFOHEADER
constexpr std::uint32_t kRowSize = kWindowSide * 3;  // a multiple of 4: no padding
constexpr std::uint32_t kPixelsSize = kRowSize * kWindowSide;

void Put(std::vector<char>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(value >> (8 * i)));
}

std::vector<char> Encode(const WindowFrame& frame) {
    std::vector<char> out{'B', 'M'};
    Put(out, kHeadersSize + kPixelsSize, 4);
    Put(out, 0, 4);  // reserved
    Put(out, kHeadersSize, 4);
    Put(out, 40, 4);
    Put(out, kWindowSide, 4);
    Put(out, kWindowSide, 4);  // positive height: bottom-up
    Put(out, 1, 2);            // planes
    Put(out, 24, 2);           // bits per pixel
    Put(out, 0, 4);            // BI_RGB
    Put(out, kPixelsSize, 4);
    Put(out, 2835, 4);  // 72 dpi
    Put(out, 2835, 4);
    Put(out, 0, 4);  // colours used
    Put(out, 0, 4);  // important colours
    for (int y = kWindowSide - 1; y >= 0; --y) {
        for (int x = 0; x < kWindowSide; ++x) {
            const Rgb p = frame[static_cast<std::size_t>(y) * kWindowSide + x];
            out.push_back(static_cast<char>(p.b));
            out.push_back(static_cast<char>(p.g));
            out.push_back(static_cast<char>(p.r));
        }
    }
    return out;
}

}  // namespace

void WriteBmp(const std::filesystem::path& path, const WindowFrame& frame) {
    const std::vector<char> bytes = Encode(frame);
    std::ofstream file(path, std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.close();
    if (!file) {
        throw std::filesystem::filesystem_error("cannot write", path,
                                                std::error_code(errno, std::generic_category()));
    }
}

}  // namespace floater::frames
