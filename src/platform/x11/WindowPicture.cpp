#include "platform/x11/WindowPicture.h"

#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>
#include <vector>

#include "core/BlockScale.h"
#include "platform/base/NonCopyable.h"
#include "platform/x11/ErrorTrap.h"
#include "platform/x11/PixelEncoder.h"
#include "platform/x11/Resource.h"

namespace floater::platform::x11 {

namespace {

using Pixels = std::span<const std::uint32_t>;

// Brings `kept` up to date with `pixels` in the form the visual keeps them in.
core::Rect CopyChanges(std::span<std::uint32_t> kept, Pixels pixels, int width, int height,
                       bool alpha, core::KeyedMask* mask) {
    if (mask == nullptr) return core::CopyChanges(kept, pixels, width, height);
    if (!alpha) return core::CopyChanges(kept, pixels, width, height, *mask);
    core::KeyedAlphaRows rows(*mask);
    return core::CopyChangedRows(kept, pixels, width, height, rows);
}

std::size_t PixelCount(int width, int height) {
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
}

// What a scaled picture keeps of its own pixels, apart from the blocks the server gets;
// unscaled, the pixels the server gets are what is kept, and this holds nothing.
std::vector<std::uint32_t> OwnPixelsOf(const PictureFormat& format) {
    if (format.scale == 1) return {};
    return std::vector<std::uint32_t>(PixelCount(format.width, format.height), format.fill);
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
          height_(format.height),
          scale_(format.scale),
          alpha_(format.visual.alpha),
          own_(OwnPixelsOf(format)),
          segment_(PixelCount(width_ * scale_, height_ * scale_) * 4) {
        const auto width = static_cast<unsigned>(width_ * scale_);
        const auto height = static_cast<unsigned>(height_ * scale_);
        const auto depth = static_cast<unsigned>(format.visual.depth);
        if (!segment_.Mapped()) return;
        XShmSegmentInfo& info = segment_.Info();
        pixels_ = {reinterpret_cast<std::uint32_t*>(info.shmaddr),
                   PixelCount(width_ * scale_, height_ * scale_)};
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
        Send({0, 0, width_ * scale_, height_ * scale_});
    }

    [[nodiscard]] Pixmap Handle() const override { return shown_.get(); }

    core::Rect Update(Pixels pixels, core::KeyedMask* mask) override {
        const std::span<std::uint32_t> kept = own_.empty() ? pixels_ : std::span(own_);
        const core::Rect changed = CopyChanges(kept, pixels, width_, height_, alpha_, mask);
        if (changed.Empty()) return changed;
        if (!own_.empty()) core::ExpandBlocks(own_, width_, changed, scale_, pixels_);
        const core::Rect area = core::ScaledRect(changed, scale_);
        Send(area);
        return area;
    }

  private:
    void Send(core::Rect area) {
        XCopyArea(display_, pixmap_.get(), shown_.get(), gc_.get(), area.x, area.y,
                  static_cast<unsigned>(area.width), static_cast<unsigned>(area.height), area.x,
                  area.y);
    }

    Display* display_;
    int width_;
    int height_;
    int scale_;
    bool alpha_;
    std::vector<std::uint32_t> own_;
    SharedSegment segment_;
    std::optional<SegmentAttachment> attachment_;
    std::span<std::uint32_t> pixels_;
    PixmapResource pixmap_;  // the segment's
    PixmapResource shown_;   // the window's background
    GcResource gc_;
};

// How the server lays out pixels of `depth` in an image: bits a pixel and a row's padding.
XPixmapFormatValues ImageFormatOf(Display* display, int depth) {
    int count = 0;
    XMemory<XPixmapFormatValues> formats(XListPixmapFormats(display, &count));
    for (int i = 0; i < count; ++i) {
        if (formats.get()[i].depth == depth) return formats.get()[i];
    }
    return {depth, 32, 32};
}

// The pixels a visual that does not take colour words gets, in the server's own layout where
// it is 8, 16 or 32 bits a pixel (else 32, which Xlib converts).
class EncodedImage : NonCopyable {
  public:
    EncodedImage(Display* display, const PictureFormat& format)
        : encoder_(display, format.visual, DefaultColormap(display, DefaultScreen(display))),
          width_(format.width),
          scale_(format.scale) {
        XPixmapFormatValues layout = ImageFormatOf(display, format.visual.depth);
        if (layout.bits_per_pixel != 8 && layout.bits_per_pixel != 16) layout = {0, 32, 32};
        bytesPerPixel_ = layout.bits_per_pixel / 8;
        const int padBytes = layout.scanline_pad / 8;
        rowBytes_ = (width_ * scale_ * bytesPerPixel_ + padBytes - 1) / padBytes * padBytes;
        bytes_.resize(static_cast<std::size_t>(rowBytes_) *
                      static_cast<std::size_t>(format.height * scale_));
        image_.bits_per_pixel = layout.bits_per_pixel;
        image_.bitmap_pad = layout.scanline_pad;
        image_.bytes_per_line = rowBytes_;
    }

    [[nodiscard]] std::uint32_t Pixel(std::uint32_t rgb) const { return encoder_.Pixel(rgb); }
    [[nodiscard]] char* Data() { return reinterpret_cast<char*>(bytes_.data()); }
    // The image's layout, for the XImage that shows these bytes.
    [[nodiscard]] const XImage& Layout() const { return image_; }

    // Encodes `area` of `colours` (width_ a row), each pixel a block of scale_ x scale_.
    void Encode(const std::vector<std::uint32_t>& colours, core::Rect area) {
        const auto blockRows = static_cast<std::size_t>(scale_);
        const auto rowBytes = static_cast<std::size_t>(rowBytes_);
        const std::size_t blockBytes = blockRows * static_cast<std::size_t>(bytesPerPixel_);
        const std::size_t start = static_cast<std::size_t>(area.x) * blockBytes;
        const std::size_t length = static_cast<std::size_t>(area.width) * blockBytes;
        for (int y = area.y; y < area.y + area.height; ++y) {
            const std::uint32_t* from = colours.data() + static_cast<std::size_t>(y) * width_;
            std::uint8_t* row = bytes_.data() + static_cast<std::size_t>(y) * blockRows * rowBytes;
            for (int x = area.x; x < area.x + area.width; ++x) {
                const std::uint32_t pixel = encoder_.Pixel(from[x]);
                for (int i = 0; i < scale_; ++i) Put(row, x * scale_ + i, pixel);
            }
            for (std::size_t copy = 1; copy < blockRows; ++copy) {
                std::memcpy(row + copy * rowBytes + start, row + start, length);
            }
        }
    }

  private:
    void Put(std::uint8_t* row, int x, std::uint32_t pixel) const {
        std::uint8_t* at = row + static_cast<std::size_t>(x) * bytesPerPixel_;
        if (bytesPerPixel_ == 1) {
            *at = static_cast<std::uint8_t>(pixel);
        } else if (bytesPerPixel_ == 2) {
            const auto narrow = static_cast<std::uint16_t>(pixel);
            std::memcpy(at, &narrow, sizeof narrow);
        } else {
            std::memcpy(at, &pixel, sizeof pixel);
        }
    }

    PixelEncoder encoder_;
    int width_;
    int scale_;
    int bytesPerPixel_ = 4;
    int rowBytes_ = 0;
    std::vector<std::uint8_t> bytes_;
    XImage image_{};
};

// A pixmap filled by XPutImage, with the program's copy of what it holds to compare with.
class SentPicture final : public WindowPicture {
  public:
    SentPicture(Display* display, const PictureFormat& format)
        : display_(display),
          width_(format.width),
          height_(format.height),
          scale_(format.scale),
          visual_(format.visual),
          shown_(PixelCount(width_, height_), format.fill) {
        const auto pixmapWidth = static_cast<unsigned>(width_ * scale_);
        const auto pixmapHeight = static_cast<unsigned>(height_ * scale_);
        if (!visual_.alpha && !TakesColourWords(visual_)) {
            encoded_.emplace(display, format);
        } else if (scale_ > 1) {
            blocks_.assign(PixelCount(width_ * scale_, height_ * scale_), format.fill);
        }
        pixmap_ = PixmapResource(
            display, XCreatePixmap(display, DefaultRootWindow(display), pixmapWidth, pixmapHeight,
                                   static_cast<unsigned>(visual_.depth)));
        gc_ = GcResource(display, XCreateGC(display, pixmap_.get(), 0, nullptr));
        XSetForeground(display, gc_.get(), encoded_ ? encoded_->Pixel(format.fill) : format.fill);
        XFillRectangle(display, pixmap_.get(), gc_.get(), 0, 0, pixmapWidth, pixmapHeight);
        if (encoded_) encoded_->Encode(shown_, {0, 0, width_, height_});
        InitImage();
    }

    [[nodiscard]] Pixmap Handle() const override { return pixmap_.get(); }

    core::Rect Update(Pixels pixels, core::KeyedMask* mask) override {
        const core::Rect changed =
            CopyChanges(shown_, pixels, width_, height_, visual_.alpha, mask);
        if (changed.Empty()) return changed;
        if (encoded_) {
            encoded_->Encode(shown_, changed);
        } else if (!blocks_.empty()) {
            core::ExpandBlocks(shown_, width_, changed, scale_, blocks_);
        }
        const core::Rect area = core::ScaledRect(changed, scale_);
        XPutImage(display_, pixmap_.get(), gc_.get(), &image_, area.x, area.y, area.x, area.y,
                  static_cast<unsigned>(area.width), static_cast<unsigned>(area.height));
        return area;
    }

  private:
    void InitImage() {
        const Visual* visual = visual_.visual;
        image_.width = width_ * scale_;
        image_.height = height_ * scale_;
        image_.format = ZPixmap;
        image_.byte_order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
        image_.bitmap_unit = 32;
        image_.bitmap_bit_order = image_.byte_order;
        image_.depth = visual_.depth;
        image_.red_mask = visual->red_mask;
        image_.green_mask = visual->green_mask;
        image_.blue_mask = visual->blue_mask;
        if (encoded_) {
            image_.data = encoded_->Data();
            image_.bitmap_pad = encoded_->Layout().bitmap_pad;
            image_.bytes_per_line = encoded_->Layout().bytes_per_line;
            image_.bits_per_pixel = encoded_->Layout().bits_per_pixel;
        } else {
            std::vector<std::uint32_t>& sent = blocks_.empty() ? shown_ : blocks_;
            image_.data = reinterpret_cast<char*>(sent.data());
            image_.bitmap_pad = 32;
            image_.bytes_per_line = width_ * scale_ * 4;
            image_.bits_per_pixel = 32;
        }
        XInitImage(&image_);
    }

    Display* display_;
    int width_;
    int height_;
    int scale_;
    PictureVisual visual_;
    std::vector<std::uint32_t> shown_;
    std::vector<std::uint32_t> blocks_;  // scaled colour words; encoded images scale themselves
    std::optional<EncodedImage> encoded_;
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
