/*
 * Has windres turn an executable's resources into a .res file, splits that into entries, and picks
 * versions and icon sizes out of their bytes. ReadResources yields the list; FindEntry looks up
 * one entry in it, and the version and icon readers work on the raw bytes. Multi-byte reads go
 * through helpers that check the bounds first, so truncated data throws std::runtime_error instead
 * of reading past the end.
 */
#include "ResourceFile.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "Package.h"
#include "xharness/Process.h"

namespace floater::winpackage {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Little-endian: the bytes 34 12 give 0x1234.
std::uint32_t U16(const Bytes& b, std::size_t at) {
    if (at + 2 > b.size()) throw std::runtime_error("resource data cut short");
    return b[at] | static_cast<std::uint32_t>(b[at + 1]) << 8U;
}

std::uint32_t U32(const Bytes& b, std::size_t at) { return U16(b, at) | U16(b, at + 2) << 16U; }

// PNG stores its numbers with the highest byte first, unlike the resource formats around it.
std::uint32_t BigEndian32(const Bytes& b, std::size_t at) {
    if (at + 4 > b.size()) throw std::runtime_error("PNG header cut short");
    return static_cast<std::uint32_t>(b[at]) << 24U | static_cast<std::uint32_t>(b[at + 1]) << 16U |
           static_cast<std::uint32_t>(b[at + 2]) << 8U | b[at + 3];
}

// A type or name: 0xFFFF and a number, or a NUL-ended UTF-16 name (-1 here). `at` moves on.
int Ordinal(const Bytes& b, std::size_t& at) {
    // The bytes FF FF 18 00 give 24, a manifest's type, and move `at` on by 4. A name is skipped
    // up to and including its NUL.
    if (U16(b, at) == 0xFFFF) {
        const auto id = static_cast<int>(U16(b, at + 2));
        at += 4;
        return id;
    }
    while (U16(b, at) != 0) at += 2;
    at += 2;
    return -1;
}

// Rounds up to a multiple of four: 13 becomes 16, and 16 stays 16.
std::size_t Aligned4(std::size_t at) { return (at + 3) & ~std::size_t{3}; }

// The .res entries: DataSize, HeaderSize, the type and name, then the data, each on a
// four-byte boundary. The first is empty and marks the file as 32-bit.
std::vector<Resource> ParseRes(const Bytes& res) {
    std::vector<Resource> all;
    // An entry needs at least its two size fields; fewer than 8 bytes left over end the loop.
    for (std::size_t at = 0; at + 8 <= res.size();) {
        const std::uint32_t dataSize = U32(res, at);
        const std::uint32_t headerSize = U32(res, at + 4);
        std::size_t field = at + 8;
        Resource r;
        // The type comes before the name, and each call moves `field` past what it read, so these
        // two lines must keep their order.
        r.type = Ordinal(res, field);
        r.id = Ordinal(res, field);
        // The header size counts from the start of the entry, so the fields after the name are
        // skipped unread.
        const std::size_t data = at + headerSize;
        if (data + dataSize > res.size()) throw std::runtime_error("a resource is cut short");
        r.bytes.assign(res.begin() + static_cast<std::ptrdiff_t>(data),
                       res.begin() + static_cast<std::ptrdiff_t>(data + dataSize));
        // The empty first entry has type 0 and is dropped here.
        if (r.type != 0) all.push_back(std::move(r));
        // Data at 64 with 5 bytes ends at 69, so the next entry starts at 72.
        at = Aligned4(data + dataSize);
    }
    return all;
}

// `text` in UTF-16LE, as the version's keys and values are.
Bytes Utf16(const std::string& text) {
    Bytes out;
    // A zero high byte is right for ASCII only, which the keys must therefore be.
    for (const char c : text) {
        out.push_back(static_cast<std::uint8_t>(c));
        out.push_back(0);
    }
    return out;
}

}  // namespace

std::vector<Resource> ReadResources(const std::filesystem::path& exe) {
    const xharness::TempDir temp;
    const std::filesystem::path res = temp.path() / "resources.res";
    // The result is in the file, so the tool's output is dropped; a failed run throws before the
    // file is read.
    static_cast<void>(RunTool(
        {FLOATER_WINDRES, "-J", "coff", "-i", exe.string(), "-O", "res", "-o", res.string()}));
    const std::string text = xharness::readFile(res);
    return ParseRes(Bytes(text.begin(), text.end()));
}

// The result points into `all` and is valid only as long as that vector lives unchanged. With
// several matches the first one wins.
const Resource* FindEntry(const std::vector<Resource>& all, int type, int id) {
    const auto found = std::find_if(
        all.begin(), all.end(), [&](const Resource& r) { return r.type == type && r.id == id; });
    return found == all.end() ? nullptr : &*found;
}

std::optional<std::vector<int>> FixedFileVersion(const Resource& version) {
    constexpr std::array<std::uint8_t, 4> kSignature{0xBD, 0x04, 0xEF, 0xFE};  // 0xFEEF04BD
    const auto& b = version.bytes;
    // Searching for the signature finds the structure without parsing the header and key before
    // it.
    const auto found = std::search(b.begin(), b.end(), kSignature.begin(), kSignature.end());
    if (found == b.end()) return std::nullopt;
    const auto at = static_cast<std::size_t>(found - b.begin());
    const std::uint32_t high = U32(b, at + 8);  // dwFileVersionMS
    const std::uint32_t low = U32(b, at + 12);
    return std::vector<int>{static_cast<int>(high >> 16U), static_cast<int>(high & 0xFFFFU),
                            static_cast<int>(low >> 16U), static_cast<int>(low & 0xFFFFU)};
}

// A String entry: its key, NUL, padding to four bytes, then the value, NUL-ended.
std::string VersionString(const Resource& version, const std::string& key) {
    // The NUL belongs to the search, so a longer key that merely starts with `key` does not match.
    const Bytes wanted = Utf16(key + '\0');
    const auto& b = version.bytes;
    const auto found = std::search(b.begin(), b.end(), wanted.begin(), wanted.end());
    if (found == b.end()) return "";
    // Padding counts from the start of the resource. "FileVersion" and its NUL take 24 bytes, so a
    // key found at 150 ends at 174 and its value starts at 176.
    std::size_t at = Aligned4(static_cast<std::size_t>(found - b.begin()) + wanted.size());
    std::string value;
    // Checking the size first ends a value without a NUL at the end of the data, where U16 would
    // throw.
    for (; at + 2 <= b.size() && U16(b, at) != 0; at += 2) {
        value.push_back(static_cast<char>(U16(b, at)));
    }
    return value;
}

// GRPICONDIR: reserved, type, count; then 14-byte entries: width, height, colours,
// reserved, planes, bits, size, and the RT_ICON's id.
std::vector<IconSize> IconSizes(const std::vector<Resource>& all, int groupId) {
    const Resource* group = FindEntry(all, kRtGroupIcon, groupId);
    if (group == nullptr) return {};
    constexpr std::array<std::uint8_t, 8> kPng{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<IconSize> sizes;
    const std::uint32_t count = U16(group->bytes, 4);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t entry = 6 + 14 * static_cast<std::size_t>(i);
        // U16 reads width and height together, and the mask keeps the width, which is the lower
        // byte.
        IconSize size{static_cast<int>(U16(group->bytes, entry) & 0xFFU), 0, false};
        const Resource* image =
            FindEntry(all, kRtIcon, static_cast<int>(U16(group->bytes, entry + 12)));
        // A missing image still gets its place in the list, with `own` 0 and `png` false.
        if (image != nullptr) {
            const auto& b = image->bytes;
            size.png = b.size() >= kPng.size() && std::equal(kPng.begin(), kPng.end(), b.begin());
            // A PNG's width is at 16, after the 8-byte signature, the chunk's length and its type.
            // A bitmap header has its width at 4, after its own size.
            size.own =
                static_cast<int>(size.png ? BigEndian32(b, 16) : U32(b, 4));  // IHDR, biWidth
        }
        sizes.push_back(size);
    }
    return sizes;
}

}  // namespace floater::winpackage
