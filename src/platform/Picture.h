// What an image control shows: one picture at a time, or none.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/Bitmap.h"
#include "platform/Component.h"

namespace floater::platform {

class TPicture : public TObject {
  public:
    // Chooses the kind of picture by the extension (".bmp": a bitmap), reads the file into
    // a new picture and only then replaces the old one. On any error the old picture stays
    // and the error goes to the caller.
    void LoadFromFile(const std::string& path);

    // Nullptr before the first successful load.
    [[nodiscard]] const TBitmap* Bitmap() const { return current_.get(); }

    // Bitmaps read are cut to this size (the control's).
    void SetVisibleLimit(int width, int height);
    std::function<void()> OnChange;

  private:
    std::unique_ptr<TBitmap> current_;
    std::unique_ptr<TBitmap> spare_;  // the next load reads into it, so no load allocates
    int limitWidth_ = 0;
    int limitHeight_ = 0;
};

}  // namespace floater::platform
