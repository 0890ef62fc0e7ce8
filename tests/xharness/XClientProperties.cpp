/*
 * Reads window properties and copies them out of Xlib's memory into plain C++ values. The atom and
 * number lists both go through property() and then filter by type or format, while the class and
 * size hints use Xlib's own readers. A missing property or a vanished window gives nullopt or an
 * empty list.
 */
#include <X11/Xatom.h>

#include "xharness/XClient.h"

namespace floater::xharness {

namespace {

// XGetWindowProperty counts its length in 32-bit units, so this asks for at most 4 MiB.
constexpr long kMaxPropertyLongs = 1L << 20;

// The items of 16- and 32-bit data; Xlib hands both out as arrays of C types (short, long).
std::vector<long> itemsOf(const unsigned char* data, int format, unsigned long count) {
    std::vector<long> items;
    items.reserve(count);
    for (unsigned long i = 0; i < count; ++i) {
        // On 64-bit Linux a long takes eight bytes though the property item has four; stepping
        // through this array as 32-bit integers would split every item in two.
        if (format == 32) items.push_back(reinterpret_cast<const long*>(data)[i]);
        if (format == 16) items.push_back(reinterpret_cast<const short*>(data)[i]);
    }
    return items;
}

}  // namespace

std::optional<Property> XClient::property(Window window, std::string_view name) const {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const int status =
        XGetWindowProperty(display(), window, atom(name), 0, kMaxPropertyLongs, False,
                           AnyPropertyType, &type, &format, &count, &after, &data);
    // A property that does not exist still returns Success, with type None; a failed request
    // returns another status.
    if (status != Success || type == None) {
        if (data != nullptr) XFree(data);
        return std::nullopt;
    }
    Property result{.type = type, .format = format, .bytes = {}, .items = {}};
    // The counted assign keeps embedded zero bytes: "a", 0, "B", 0 stays four characters long.
    if (format == 8) result.bytes.assign(reinterpret_cast<const char*>(data), count);
    if (format != 8) result.items = itemsOf(data, format, count);
    XFree(data);
    return result;
}

std::vector<std::string> XClient::atomNames(Window window, std::string_view name) const {
    const auto value = property(window, name);
    std::vector<std::string> names;
    if (!value || value->type != XA_ATOM || value->format != 32) return names;
    // An item that is no valid atom becomes a "<bad atom ...>" entry, so positions still match the
    // property.
    for (const long item : value->items) names.push_back(atomName(static_cast<Atom>(item)));
    return names;
}

std::vector<long> XClient::cardinals(Window window, std::string_view name) const {
    const auto value = property(window, name);
    if (!value || value->format != 32) return {};
    return value->items;
}

std::optional<WmClass> XClient::wmClass(Window window) const {
    XClassHint hint{};
    // Xlib allocates both strings for the caller, so they are copied into the result before being
    // freed.
    if (XGetClassHint(display(), window, &hint) == 0) return std::nullopt;
    WmClass result{.name = hint.res_name != nullptr ? hint.res_name : "",
                   .className = hint.res_class != nullptr ? hint.res_class : ""};
    if (hint.res_name != nullptr) XFree(hint.res_name);
    if (hint.res_class != nullptr) XFree(hint.res_class);
    return result;
}

std::optional<XSizeHints> XClient::normalHints(Window window) const {
    XSizeHints hints{};
    long supplied = 0;
    if (XGetWMNormalHints(display(), window, &hints, &supplied) == 0) return std::nullopt;
    return hints;
}

}  // namespace floater::xharness
