/*
 * Shows the error report as a layer surface and notes when the user has dismissed it. The
 * constructor commits the surface without a buffer, and painting starts once the compositor has
 * answered with a configure. From then on a change of the button's look or of the scale sets
 * `repaint` and calls Paint(), which leaves the flag set if no buffer is free, so that the next
 * release tries again. Input and the compositor's close event set `dismissed`, which the owner
 * reads through Dismissed(); the window does not close itself.
 */
#include "platform/wayland/ReportWindow.h"

#include <linux/input-event-codes.h>
#include <wayland-client.h>

#include <cmath>

#include "core/PushButton.h"
#include "core/ReportLayout.h"
#include "platform/wayland/Connection.h"
#include "platform/wayland/FontFace.h"
#include "platform/wayland/Proxy.h"
#include "platform/wayland/ReportCanvas.h"
#include "platform/wayland/ShmBuffers.h"
#include "platform/wayland/SurfaceScale.h"
#include "platform/wayland/SurfaceTarget.h"
#include "wlr-layer-shell-unstable-v1-client-protocol.h"

namespace floater::platform::wayland {

namespace {

constexpr const char* kFontPattern = "sans-serif:size=10";  // the X11 box's
constexpr const char* kButtonLabel = "OK";

void DestroySurface(wl_surface* surface) { wl_surface_destroy(surface); }
void DestroyLayerSurface(zwlr_layer_surface_v1* layer) { zwlr_layer_surface_v1_destroy(layer); }

bool IsOkKey(std::uint32_t key) {
    return key == KEY_ENTER || key == KEY_KPENTER || key == KEY_SPACE || key == KEY_ESC;
}

// The right and bottom edges are outside: a rectangle at x 10, 80 wide, takes 10 up to but not
// including 90. Pointer positions are compared with the unscaled layout, so they must be in
// logical units.
bool Contains(const core::Rect& rect, double x, double y) {
    return x >= rect.x && y >= rect.y && x < rect.x + rect.width && y < rect.y + rect.height;
}

}  // namespace

// Members are built in the order each needs the one before, and freed the other way.
struct ReportWindow::Impl final : SurfaceTarget {
    Connection& connection;
    FontFace font;
    core::ReportLayout layout;
    Proxy<wl_surface, DestroySurface> surface;
    SurfaceScale scale;
    // The scale the buffers and the sharp font were made for; it differs from scale.Value() until
    // Rescale() has caught up.
    std::int32_t bufferScale;
    std::unique_ptr<FontFace> sharpFont;  // the text's at a bufferScale above 1
    ShmBuffers buffers;
    Proxy<zwlr_layer_surface_v1, DestroyLayerSurface> layer;
    bool configured = false;
    bool dismissed = false;
    core::PushButton ok;
    bool shownPressed = false;  // as painted last
    bool repaint = true;        // what is on screen is not what is to be shown

    Impl(Connection& c, const std::string& caption, const std::string& text);

    void Configure(std::uint32_t serial);
    void Rescale();
    void Paint();
    void ShowPressed();

    void OnPointerButton(TMouseButton button, bool pressed, const PointerEvent& event) override;
    void OnPointerMotion(const PointerEvent& event) override {
        ok.Moved(Contains(layout.button, event.x, event.y));
        ShowPressed();
    }
    void OnKey(std::uint32_t key) override {
        if (IsOkKey(key)) dismissed = true;
    }
};

namespace {

ReportWindow::Impl& Of(void* data) { return *static_cast<ReportWindow::Impl*>(data); }

void OnConfigure(void* data, zwlr_layer_surface_v1* /*layer*/, std::uint32_t serial,
                 std::uint32_t /*width*/, std::uint32_t /*height*/) {
    // The size the compositor suggests is ignored: the box keeps the size of its layout.
    Of(data).Configure(serial);
}
void OnClosed(void* data, zwlr_layer_surface_v1* /*layer*/) { Of(data).dismissed = true; }
constexpr zwlr_layer_surface_v1_listener kLayerListener{OnConfigure, OnClosed};

void OnBuffersReleased(void* data) {
    // Without the test every release would paint and commit again, and that buffer's release would
    // start the next round.
    if (Of(data).repaint) Of(data).Paint();
}
void OnScaleChanged(void* data) { Of(data).Rescale(); }

std::unique_ptr<FontFace> SharpFont(std::int32_t scale) {
    // At scale 1 the layout's own font is already right, and Paint() falls back to it on null.
    if (scale == 1) return nullptr;
    return std::make_unique<FontFace>(kFontPattern, FontFace::kDpi * scale);
}

}  // namespace

// Not anchored: the compositor centres it on the output. The namespace is the only name a
// layer surface has; compositors show no title for it.
ReportWindow::Impl::Impl(Connection& c, const std::string& caption, const std::string& text)
    : connection(c),
      font(kFontPattern),
      layout(core::LayOutReport(text, kButtonLabel, font.Metrics(), font.Width())),
      surface(wl_compositor_create_surface(c.Compositor())),
      scale(c, OnScaleChanged, this),
      bufferScale(scale.Value()),
      sharpFont(SharpFont(bufferScale)),
      buffers(c.Shm(), layout.width * bufferScale, layout.height * bufferScale, OnBuffersReleased,
              this),
      layer(zwlr_layer_shell_v1_get_layer_surface(c.LayerShell(), surface.get(), nullptr,
                                                  ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY,
                                                  caption.c_str())) {
    scale.Listen(surface.get());
    if (bufferScale != 1) wl_surface_set_buffer_scale(surface.get(), bufferScale);
    zwlr_layer_surface_v1_add_listener(layer.get(), &kLayerListener, this);
    // A surface that is not anchored must give its own size; the protocol refuses a zero one. The
    // size is in logical units, so the scale does not enter.
    zwlr_layer_surface_v1_set_size(layer.get(), static_cast<std::uint32_t>(layout.width),
                                   static_cast<std::uint32_t>(layout.height));
    zwlr_layer_surface_v1_set_exclusive_zone(layer.get(), 0);
    // Gives the box the keyboard without a click, so that OnKey() can dismiss it.
    zwlr_layer_surface_v1_set_keyboard_interactivity(
        layer.get(), ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_EXCLUSIVE);
    // The protocol wants this first commit without a buffer; attaching one before the configure is
    // acknowledged is an error.
    wl_surface_commit(surface.get());
}

void ReportWindow::Impl::Configure(std::uint32_t serial) {
    // The acknowledgement has to precede the commit made by Paint(). A later configure with
    // nothing to repaint is only acknowledged.
    zwlr_layer_surface_v1_ack_configure(layer.get(), serial);
    configured = true;
    if (repaint) Paint();
}

// The same logical size at another scale: the text in a font of that many times the dpi.
void ReportWindow::Impl::Rescale() {
    const std::int32_t n = scale.Value();
    if (n == bufferScale) return;
    // The font is made before anything is changed, so an exception here leaves the buffers, the
    // font and bufferScale agreeing on the old scale.
    std::unique_ptr<FontFace> nextFont = SharpFont(n);
    buffers.Resize(layout.width * n, layout.height * n);
    sharpFont = std::move(nextFont);
    bufferScale = n;
    // Takes effect with the next commit, the one in Paint(), together with a buffer of the
    // matching size. If Paint() has to wait, the new scale waits with it.
    wl_surface_set_buffer_scale(surface.get(), n);
    repaint = true;
    Paint();
}

// The whole box each time: it changes only when OK is pressed or let go.
void ReportWindow::Impl::Paint() {
    ShmBuffer* buffer = configured ? buffers.Free() : nullptr;
    if (buffer == nullptr) return;  // the release or the configure paints it
    const std::int32_t width = layout.width * bufferScale;
    const std::int32_t height = layout.height * bufferScale;
    PaintReport({buffer->pixels, width, height}, layout, sharpFont ? *sharpFont : font,
                shownPressed, bufferScale);
    wl_surface_attach(surface.get(), buffer->handle.get(), 0, 0);
    // Damage is given in buffer pixels here, hence the scaled width and height.
    wl_surface_damage_buffer(surface.get(), 0, 0, width, height);
    wl_surface_commit(surface.get());
    // From the commit on the compositor may read these pixels, so they must not be drawn into
    // until it releases the buffer.
    buffer->busy = true;
    repaint = false;
}

// The new look is recorded even when no buffer is free, so a delayed Paint() shows the latest
// state and skips those between.
void ReportWindow::Impl::ShowPressed() {
    if (shownPressed == ok.ShownPressed()) return;
    shownPressed = ok.ShownPressed();
    repaint = true;
    Paint();
}

void ReportWindow::Impl::OnPointerButton(TMouseButton button, bool pressed,
                                         const PointerEvent& event) {
    if (button != mbLeft) return;
    const bool onButton = Contains(layout.button, event.x, event.y);
    if (pressed) {
        // A press beside the button is passed on too, so the button's state knows where the press
        // began.
        ok.Down(onButton);
    } else if (ok.Up(onButton)) {
        dismissed = true;
    }
    ShowPressed();
}

ReportWindow::ReportWindow(Connection& connection, const std::string& caption,
                           const std::string& text)
    : impl_(std::make_unique<Impl>(connection, caption, text)) {
    // The connection gets a plain pointer to the Impl for its input events, so this waits until
    // the Impl is fully built.
    connection.Register(impl_->surface.get(), impl_.get());
    connection.ReportOpen(true);
}

ReportWindow::~ReportWindow() {
    // Both calls come before impl_ is freed: they need its connection and surface, and afterwards
    // the connection must not hold a pointer to it.
    impl_->connection.ReportOpen(false);
    impl_->connection.Unregister(impl_->surface.get());
}

bool ReportWindow::Dismissed() const { return impl_->dismissed; }

}  // namespace floater::platform::wayland
