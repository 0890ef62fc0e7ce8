/*
 * Loads bitmaps through two objects: the file is read into the spare one, and the two change
 * places only after the read succeeds, so an exception leaves the shown picture alone.
 */
#include "platform/Picture.h"

#include <utility>

#include "core/AsciiCase.h"
#include "platform/base/Exceptions.h"

namespace floater::platform {

namespace {

bool HasBitmapExtension(const std::string& path) {
    return core::EndsWithIgnoringAsciiCase(path, ".bmp");
}

std::string ExtensionOf(const std::string& path) {
    const auto dot = path.find_last_of('.');
    const auto slash = path.find_last_of("\\/");
    // A dot before the last separator belongs to a directory: "a.b\\7" has its dot at 1 and
    // separator at 3, so no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    return path.substr(dot + 1);
}

}  // namespace

void TPicture::LoadFromFile(const std::string& path) {
    if (!HasBitmapExtension(path)) {
        throw EInvalidGraphic("Unknown picture file extension (." + ExtensionOf(path) + ")");
    }
    if (!spare_) spare_ = std::make_unique<TBitmap>();
    spare_->SetVisibleLimit(limitWidth_, limitHeight_);
    spare_->LoadFromFile(path);
    std::swap(current_, spare_);
    if (OnChange) OnChange();
}

void TPicture::SetVisibleLimit(int width, int height) {
    limitWidth_ = width;
    limitHeight_ = height;
}

}  // namespace floater::platform
