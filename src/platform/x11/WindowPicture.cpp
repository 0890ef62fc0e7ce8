#include "platform/x11/WindowPicture.h"

#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <bit>
#include <optional>
#include <vector>

#include "platform/base/NonCopyable.h"
#include "platform/x11/ErrorTrap.h"
#include "platform/x11/Resource.h"

namespace floater::platform::x11 {

namespace {

using Pixels = std::span<const std::uint32_t>;

// Brings `kept` up to date with `pixels` in the form the visual keeps them in.
core::Rect CopyChanges(std::span<std::uint32_t> kept, Pixels pixels, int width, int height,
                       bool alpha, core::KeyedMask* mask) {
    if (!alpha) return core::CopyChanges(kept, pixels, width, height, mask);
    core::KeyedAlphaRows rows(*mask);
    return core::CopyChangedRows(kept, pixels, width, height, rows);
}

// The server's pixels must be the program's 32-bit 0x00RRGGBB (or 0xAARRGGBB) words as they
// lie in memory.
bool ServerTakesOurPixels(Display* display, const PictureVisual& pictureVisual) {
    const Visual* visual = pictureVisual.visual;
    if (visual->red_mask != 0xFF0000 || visual->green_mask != 0x00FF00 ||
        visual->blue_mask != 0x0000FF) {
        return false;
    }
    const int hostOrder = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
    if (ImageByteOrder(display) != hostOrder) return false;
    int count = 0;
    XMemory<XPixmapFormatValues> formats(XListPixmapFormats(display, &count));
    const int depth = pictureVisual.depth;
    for (int i = 0; i < count; ++i) {
        const XPixmapFormatValues& f = formats.get()[i];
        if (f.depth == depth) return f.bits_per_pixel == 32 && f.scanline_pad == 32;
    }
    return false;
}

// A segment of shared memory mapped into the program, marked for removal at once: it goes
// when both sides have let go of it, however the program ends.
class SharedSegment : NonCopyable {
  public:
    explicit SharedSegment(std::size_t bytes) {
        info_.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
        if (info_.shmid < 0) return;
        void* memory = shmat(info_.shmid, nullptr, 0);
        shmctl(info_.shmid, IPC_RMID, nullptr);
        // shmat's failure value is the address -1.
        // NOLINTNEXTLINE(performance-no-int-to-ptr)
        if (memory != reinterpret_cast<void*>(-1)) info_.shmaddr = static_cast<char*>(memory);
        info_.readOnly = False;
    }
    ~SharedSegment() {
        if (info_.shmaddr != nullptr) shmdt(info_.shmaddr);
    }

    [[nodiscard]] bool Mapped() const { return info_.shmaddr != nullptr; }
    [[nodiscard]] XShmSegmentInfo& Info() { return info_; }

  private:
    XShmSegmentInfo info_{};
};

// The server's hold on a segment; once it has let go (XShmDetach and a round trip), the
// program may unmap it.
class SegmentAttachment : NonCopyable {
  public:
    SegmentAttachment(Display* display, XShmSegmentInfo& info) : display_(display), info_(info) {
        ErrorTrap trap(display_);
        XShmAttach(display_, &info_);
        attached_ = trap.Succeeded();  // fails for a server on another machine
    }
    ~SegmentAttachment() {
        if (!attached_) return;
        XShmDetach(display_, &info_);
        XSync(display_, False);
    }

    [[nodiscard]] bool Attached() const { return attached_; }

  private:
    Display* display_;
    XShmSegmentInfo& info_;
    bool attached_ = false;
};

// Pixels written into a segment of shared memory that is a pixmap's storage, and copied on
// the server into the window's background pixmap. The server reads the segment whenever it
// paints from it, so the window's background is a pixmap of its own: it changes only where
// the program's requests say, after the shape that goes with it, and a manager's late
// exposure of the window never shows the next frame's pixels in the last frame's shape.
// Members go in reverse: the pixmaps, the server's hold on the segment, the segment.
class SharedPicture final : public WindowPicture {
  public:
    SharedPicture(Display* display, const PictureFormat& format)
        : display_(display),
          width_(format.width),
          alpha_(format.visual.alpha),
          segment_(static_cast<std::size_t>(format.width) * format.height * 4) {
        const auto width = static_cast<unsigned>(format.width);
        const auto height = static_cast<unsigned>(format.height);
        const auto depth = static_cast<unsigned>(format.visual.depth);
        if (!segment_.Mapped()) return;
        XShmSegmentInfo& info = segment_.Info();
        pixels_ = {reinterpret_cast<std::uint32_t*>(info.shmaddr),
                   static_cast<std::size_t>(width) * height};
        attachment_.emplace(display_, info);
        if (!attachment_->Attached()) return;
        ErrorTrap trap(display_);
        const Pixmap segmentPixmap = XShmCreatePixmap(display_, DefaultRootWindow(display_),
                                                      info.shmaddr, &info, width, height, depth);
        if (!trap.Succeeded()) return;
        pixmap_ = PixmapResource(display_, segmentPixmap);
        shown_ = PixmapResource(
            display_, XCreatePixmap(display_, DefaultRootWindow(display_), width, height, depth));
        XGCValues values{};
        values.graphics_exposures = False;
        gc_ = GcResource(display_, XCreateGC(display_, shown_.get(), GCGraphicsExposures, &values));
    }

    [[nodiscard]] bool Usable() const { return static_cast<bool>(pixmap_); }
    void Fill(std::uint32_t colour) {
        std::fill(pixels_.begin(), pixels_.end(), colour);
        const int height = static_cast<int>(pixels_.size()) / width_;
        Send({0, 0, width_, height});
    }

    [[nodiscard]] Pixmap Handle() const override { return shown_.get(); }

    core::Rect Update(Pixels pixels, core::KeyedMask* mask) override {
        const int height = static_cast<int>(pixels_.size()) / width_;
        const core::Rect changed = CopyChanges(pixels_, pixels, width_, height, alpha_, mask);
        if (!changed.Empty()) Send(changed);
        return changed;
    }

  private:
    void Send(core::Rect area) {
        XCopyArea(display_, pixmap_.get(), shown_.get(), gc_.get(), area.x, area.y,
                  static_cast<unsigned>(area.width), static_cast<unsigned>(area.height), area.x,
                  area.y);
    }

    Display* display_;
    int width_;
    bool alpha_;
    SharedSegment segment_;
    std::optional<SegmentAttachment> attachment_;
    std::span<std::uint32_t> pixels_;
    PixmapResource pixmap_;  // the segment's
    PixmapResource shown_;   // the window's background
    GcResource gc_;
};

// A pixmap filled by XPutImage, with the program's copy of what it holds to compare with.
class SentPicture final : public WindowPicture {
  public:
    SentPicture(Display* display, const PictureFormat& format)
        : display_(display),
          width_(format.width),
          height_(format.height),
          visual_(format.visual),
          shown_(static_cast<std::size_t>(format.width) * format.height, format.fill) {
        pixmap_ = PixmapResource(
            display,
            XCreatePixmap(display, DefaultRootWindow(display), static_cast<unsigned>(width_),
                          static_cast<unsigned>(height_), static_cast<unsigned>(visual_.depth)));
        gc_ = GcResource(display, XCreateGC(display, pixmap_.get(), 0, nullptr));
        XSetForeground(display, gc_.get(), format.fill);
        XFillRectangle(display, pixmap_.get(), gc_.get(), 0, 0, static_cast<unsigned>(width_),
                       static_cast<unsigned>(height_));
        InitImage();
    }

    [[nodiscard]] Pixmap Handle() const override { return pixmap_.get(); }

    core::Rect Update(Pixels pixels, core::KeyedMask* mask) override {
        const core::Rect changed =
            CopyChanges(shown_, pixels, width_, height_, visual_.alpha, mask);
        if (changed.Empty()) return changed;
        XPutImage(display_, pixmap_.get(), gc_.get(), &image_, changed.x, changed.y, changed.x,
                  changed.y, static_cast<unsigned>(changed.width),
                  static_cast<unsigned>(changed.height));
        return changed;
    }

  private:
    void InitImage() {
        const Visual* visual = visual_.visual;
        image_.width = width_;
        image_.height = height_;
        image_.format = ZPixmap;
        image_.data = reinterpret_cast<char*>(shown_.data());
        image_.byte_order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
        image_.bitmap_unit = 32;
        image_.bitmap_bit_order = image_.byte_order;
        image_.bitmap_pad = 32;
        image_.depth = visual_.depth;
        image_.bytes_per_line = width_ * 4;
        image_.bits_per_pixel = 32;
        image_.red_mask = visual->red_mask;
        image_.green_mask = visual->green_mask;
        image_.blue_mask = visual->blue_mask;
        XInitImage(&image_);
    }

    Display* display_;
    int width_;
    int height_;
    PictureVisual visual_;
    std::vector<std::uint32_t> shown_;
    PixmapResource pixmap_;
    GcResource gc_;
    XImage image_{};
};

bool HasSharedPixmaps(Display* display, const PictureVisual& visual) {
    int major = 0;
    int minor = 0;
    Bool pixmaps = False;
    return XShmQueryExtension(display) == True &&
           XShmQueryVersion(display, &major, &minor, &pixmaps) == True && pixmaps == True &&
           XShmPixmapFormat(display) == ZPixmap && ServerTakesOurPixels(display, visual);
}

}  // namespace

std::unique_ptr<WindowPicture> WindowPicture::Create(Display* display,
                                                     const PictureFormat& format) {
    if (HasSharedPixmaps(display, format.visual)) {
        auto shared = std::make_unique<SharedPicture>(display, format);
        if (shared->Usable()) {
            shared->Fill(format.fill);
            return shared;
        }
    }
    return std::make_unique<SentPicture>(display, format);
}

}  // namespace floater::platform::x11
