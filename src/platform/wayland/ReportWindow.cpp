#include "platform/wayland/ReportWindow.h"

#include <linux/input-event-codes.h>
#include <wayland-client.h>

#include <cmath>

#include "core/PushButton.h"
#include "core/ReportLayout.h"
#include "platform/base/Exceptions.h"
#include "platform/wayland/Connection.h"
#include "platform/wayland/FontFace.h"
#include "platform/wayland/Proxy.h"
#include "platform/wayland/ReportCanvas.h"
#include "platform/wayland/ShmBuffers.h"
#include "platform/wayland/SurfaceScale.h"
#include "platform/wayland/SurfaceTarget.h"
#include "xdg-shell-client-protocol.h"

namespace floater::platform::wayland {

namespace {

constexpr const char* kFontPattern = "sans-serif:size=10";  // the X11 box's
constexpr const char* kButtonLabel = "OK";
constexpr const char* kAppId = "floater";

void DestroySurface(wl_surface* surface) { wl_surface_destroy(surface); }
void DestroyXdgSurface(xdg_surface* surface) { xdg_surface_destroy(surface); }
void DestroyToplevel(xdg_toplevel* toplevel) { xdg_toplevel_destroy(toplevel); }

bool IsOkKey(std::uint32_t key) {
    return key == KEY_ENTER || key == KEY_KPENTER || key == KEY_SPACE || key == KEY_ESC;
}

bool Contains(const core::Rect& rect, double x, double y) {
    return x >= rect.x && y >= rect.y && x < rect.x + rect.width && y < rect.y + rect.height;
}

wl_surface* CreateSurface(Connection& connection) {
    if (connection.WmBase() == nullptr) {
        throw EDisplayError("the Wayland compositor offers no xdg_wm_base for the report box");
    }
    return wl_compositor_create_surface(connection.Compositor());
}

}  // namespace

// Members are built in the order each needs the one before, and freed the other way.
struct ReportWindow::Impl final : SurfaceTarget {
    Connection& connection;
    FontFace font;
    core::ReportLayout layout;
    Proxy<wl_surface, DestroySurface> surface;
    SurfaceScale scale;
    std::int32_t bufferScale;
    std::unique_ptr<FontFace> sharpFont;  // the text's at a bufferScale above 1
    ShmBuffers buffers;
    Proxy<xdg_surface, DestroyXdgSurface> xdg;
    Proxy<xdg_toplevel, DestroyToplevel> toplevel;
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

void OnSurfaceConfigure(void* data, xdg_surface* /*surface*/, std::uint32_t serial) {
    Of(data).Configure(serial);
}
constexpr xdg_surface_listener kXdgSurfaceListener{OnSurfaceConfigure};

void OnToplevelConfigure(void* /*data*/, xdg_toplevel* /*toplevel*/, std::int32_t /*width*/,
                         std::int32_t /*height*/, wl_array* /*states*/) {}
void OnToplevelClose(void* data, xdg_toplevel* /*toplevel*/) { Of(data).dismissed = true; }
void OnConfigureBounds(void* /*data*/, xdg_toplevel* /*toplevel*/, std::int32_t /*width*/,
                       std::int32_t /*height*/) {}
void OnWmCapabilities(void* /*data*/, xdg_toplevel* /*toplevel*/, wl_array* /*capabilities*/) {}
constexpr xdg_toplevel_listener kToplevelListener{OnToplevelConfigure, OnToplevelClose,
                                                  OnConfigureBounds, OnWmCapabilities};

void OnBuffersReleased(void* data) {
    if (Of(data).repaint) Of(data).Paint();
}
void OnScaleChanged(void* data) { Of(data).Rescale(); }

std::unique_ptr<FontFace> SharpFont(std::int32_t scale) {
    if (scale == 1) return nullptr;
    return std::make_unique<FontFace>(kFontPattern, FontFace::kDpi * scale);
}

}  // namespace

ReportWindow::Impl::Impl(Connection& c, const std::string& caption, const std::string& text)
    : connection(c),
      font(kFontPattern),
      layout(core::LayOutReport(text, kButtonLabel, font.Metrics(), font.Width())),
      surface(CreateSurface(c)),
      scale(c, OnScaleChanged, this),
      bufferScale(scale.Value()),
      sharpFont(SharpFont(bufferScale)),
      buffers(c.Shm(), layout.width * bufferScale, layout.height * bufferScale, OnBuffersReleased,
              this),
      xdg(xdg_wm_base_get_xdg_surface(c.WmBase(), surface.get())),
      toplevel(xdg_surface_get_toplevel(xdg.get())) {
    scale.Listen(surface.get());
    if (bufferScale != 1) wl_surface_set_buffer_scale(surface.get(), bufferScale);
    xdg_surface_add_listener(xdg.get(), &kXdgSurfaceListener, this);
    xdg_toplevel_add_listener(toplevel.get(), &kToplevelListener, this);
    xdg_toplevel_set_title(toplevel.get(), caption.c_str());
    xdg_toplevel_set_app_id(toplevel.get(), kAppId);
    // A fixed size: tiling compositors float such a window, as a dialog.
    xdg_toplevel_set_min_size(toplevel.get(), layout.width, layout.height);
    xdg_toplevel_set_max_size(toplevel.get(), layout.width, layout.height);
    wl_surface_commit(surface.get());
}

void ReportWindow::Impl::Configure(std::uint32_t serial) {
    xdg_surface_ack_configure(xdg.get(), serial);
    configured = true;
    if (repaint) Paint();
}

// The same logical size at another scale: the text in a font of that many times the dpi.
void ReportWindow::Impl::Rescale() {
    const std::int32_t n = scale.Value();
    if (n == bufferScale) return;
    std::unique_ptr<FontFace> nextFont = SharpFont(n);
    buffers.Resize(layout.width * n, layout.height * n);
    sharpFont = std::move(nextFont);
    bufferScale = n;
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
    wl_surface_damage_buffer(surface.get(), 0, 0, width, height);
    wl_surface_commit(surface.get());
    buffer->busy = true;
    repaint = false;
}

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
        ok.Down(onButton);
    } else if (ok.Up(onButton)) {
        dismissed = true;
    }
    ShowPressed();
}

ReportWindow::ReportWindow(Connection& connection, const std::string& caption,
                           const std::string& text)
    : impl_(std::make_unique<Impl>(connection, caption, text)) {
    connection.Register(impl_->surface.get(), impl_.get());
}

ReportWindow::~ReportWindow() { impl_->connection.Unregister(impl_->surface.get()); }

bool ReportWindow::Dismissed() const { return impl_->dismissed; }

}  // namespace floater::platform::wayland
