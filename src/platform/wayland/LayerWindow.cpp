#include "platform/wayland/LayerWindow.h"

#include <wayland-client.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "core/ChangedArea.h"
#include "core/Geometry.h"
#include "core/KeyedMask.h"
#include "core/Placement.h"
#include "platform/wayland/AppliedMoves.h"
#include "platform/wayland/Connection.h"
#include "platform/wayland/InputRegion.h"
#include "platform/wayland/Proxy.h"
#include "platform/wayland/ShmBuffers.h"
#include "platform/wayland/SurfaceScale.h"
#include "platform/wayland/SurfaceTarget.h"
#include "wlr-layer-shell-unstable-v1-client-protocol.h"

namespace floater::platform::wayland {

namespace {

constexpr const char* kNamespace = "floater";
constexpr std::uint32_t kOpaque = 0xFF000000;

void DestroySurface(wl_surface* surface) { wl_surface_destroy(surface); }
void DestroyLayerSurface(zwlr_layer_surface_v1* layer) { zwlr_layer_surface_v1_destroy(layer); }

int Floor(double value) { return static_cast<int>(std::floor(value)); }

}  // namespace

struct LayerWindow::Impl final : SurfaceTarget, FlushHook, ReportNeighbour {
    Connection& connection;
    backend::WindowListener& listener;
    backend::WindowSettings settings;
    Proxy<wl_surface, DestroySurface> surface;
    Proxy<zwlr_layer_surface_v1, DestroyLayerSurface> layer;
    SurfaceScale scale;
    std::int32_t bufferScale;  // the buffers' pixels per logical unit
    bool scaleSent = false;    // the surface has been told bufferScale
    ShmBuffers buffers;
    InputRegion input;
    std::vector<std::uint32_t> picture;   // what is to be seen, 0x00RRGGBB
    std::optional<core::KeyedMask> mask;  // with a transparent colour only
    core::Rect damage;                    // changed since the last commit
    bool regionChanged = true;
    bool marginsChanged = false;  // moved since the last commit
    TPoint position;
    AppliedMoves moves;
    std::optional<TPoint> firstPlacement;  // where Show() put it, until it is moved
    bool visible = false;
    bool configured = false;
    bool held = false;  // the left button went down on it and is not up yet

    Impl(Connection& c, const backend::WindowSettings& s, backend::WindowListener& l);

    void Configure(std::uint32_t serial);
    void Submit();
    void Rescale();
    void Write(ShmBuffer& buffer);
    void ApplyInputRegion();
    void Hold(bool pressed);
    [[nodiscard]] bool MayMove() const { return marginsChanged && !moves.Full(); }
    void SendMargins();
    void Commit(bool moved);
    void FirstOutputEntered();
    void BeforeFlush() override;
    void ReportOpen(bool open) override;

    void OnPointerButton(TMouseButton button, bool pressed, const PointerEvent& event) override {
        if (button == mbLeft) Hold(pressed);
        if (pressed) {
            listener.OnMouseDown(button, event.shift, Floor(event.x), Floor(event.y));
        } else {
            listener.OnMouseUp(button);
        }
    }
    void OnPointerMotion(const PointerEvent& event) override {
        listener.OnMouseMove(event.shift, Floor(event.x), Floor(event.y));
    }
    void OnPointerLeave() override { Hold(false); }
    [[nodiscard]] TPoint ScreenOrigin() const override { return moves.Applied(); }
};

namespace {

LayerWindow::Impl& Of(void* data) { return *static_cast<LayerWindow::Impl*>(data); }

void OnConfigure(void* data, zwlr_layer_surface_v1* /*layer*/, std::uint32_t serial,
                 std::uint32_t /*width*/, std::uint32_t /*height*/) {
    Of(data).Configure(serial);
}
void OnClosed(void* data, zwlr_layer_surface_v1* /*layer*/) { Of(data).listener.OnCloseRequest(); }
constexpr zwlr_layer_surface_v1_listener kLayerListener{OnConfigure, OnClosed};

void OnEnter(void* data, wl_surface* /*surface*/, wl_output* output) {
    LayerWindow::Impl& impl = Of(data);
    if (impl.connection.SurfaceEntered(output)) impl.FirstOutputEntered();
    impl.scale.Entered(output);
}
void OnLeave(void* data, wl_surface* /*surface*/, wl_output* output) {
    Of(data).scale.Left(output);
}
constexpr wl_surface_listener kSurfaceListener{OnEnter, OnLeave};

void OnBuffersReleased(void* data) { Of(data).Submit(); }
void OnScaleChanged(void* data) { Of(data).Rescale(); }

}  // namespace

LayerWindow::Impl::Impl(Connection& c, const backend::WindowSettings& s, backend::WindowListener& l)
    : connection(c),
      listener(l),
      settings(s),
      surface(wl_compositor_create_surface(c.Compositor())),
      scale(c, OnScaleChanged, this),
      bufferScale(scale.Value()),
      scaleSent(bufferScale == 1),
      buffers(c.Shm(), s.width * bufferScale, s.height * bufferScale, OnBuffersReleased, this),
      input(c.Compositor(), s.width, s.height),
      picture(static_cast<std::size_t>(s.width) * static_cast<std::size_t>(s.height),
              s.background) {
    const core::Rect whole{0, 0, s.width, s.height};
    buffers.MarkStale(whole);
    damage = whole;
    if (s.transparentColour) mask.emplace(s.width, s.height, *s.transparentColour, s.background);
    wl_surface_add_listener(surface.get(), &kSurfaceListener, this);
}

void LayerWindow::Impl::Configure(std::uint32_t serial) {
    zwlr_layer_surface_v1_ack_configure(layer.get(), serial);
    configured = true;
    Submit();
}

// Commits the picture when something changed and the compositor holds a buffer free; if it
// holds both, the release of one commits what piled up meanwhile.
void LayerWindow::Impl::Submit() {
    const bool regionDue = regionChanged && !held;
    if (!configured || (damage.Empty() && !regionDue)) return;
    ShmBuffer* buffer = buffers.Free();
    if (buffer == nullptr) return;
    Write(*buffer);
    wl_surface* s = surface.get();
    if (!scaleSent) {
        wl_surface_set_buffer_scale(s, bufferScale);
        scaleSent = true;
    }
    wl_surface_attach(s, buffer->handle.get(), 0, 0);
    const std::int32_t n = bufferScale;
    wl_surface_damage_buffer(s, damage.x * n, damage.y * n, damage.width * n, damage.height * n);
    if (regionDue) ApplyInputRegion();
    const bool moved = MayMove();
    if (moved) SendMargins();
    Commit(moved);
    buffer->busy = true;
    damage = {};
    if (regionDue) regionChanged = false;
}

// Buffers of a new scale, the whole picture to be drawn in them. The surface stays the
// same size in logical units, and so do its input region and margins.
void LayerWindow::Impl::Rescale() {
    const std::int32_t n = scale.Value();
    if (n == bufferScale) return;
    buffers.Resize(settings.width * n, settings.height * n);
    bufferScale = n;
    scaleSent = false;
    damage = {0, 0, settings.width, settings.height};
    buffers.MarkStale(damage);
    Submit();
}

// Buffers are premultiplied: a see-through pixel is all zero, not white with alpha 0. Each
// picture pixel is a block of bufferScale x bufferScale: no smoothing, whatever the
// compositor's filter.
void LayerWindow::Impl::Write(ShmBuffer& buffer) {
    const core::Rect area = buffer.stale;
    const auto n = static_cast<std::size_t>(bufferScale);
    const auto width = static_cast<std::size_t>(settings.width);
    const bool keyed = settings.transparentColour.has_value();
    const TColor key = settings.transparentColour.value_or(0);
    const auto left = static_cast<std::size_t>(area.x);
    const std::size_t right = left + static_cast<std::size_t>(area.width);
    for (int y = area.y; y < area.y + area.height; ++y) {
        const std::uint32_t* from = picture.data() + static_cast<std::size_t>(y) * width;
        std::uint32_t* to = buffer.pixels.data() + static_cast<std::size_t>(y) * n * n * width;
        for (std::size_t x = left; x < right; ++x) {
            const std::uint32_t pixel = from[x];
            std::fill_n(to + x * n, n, keyed && pixel == key ? 0 : (pixel | kOpaque));
        }
        for (std::size_t copy = 1; copy < n; ++copy) {
            std::copy(to + left * n, to + right * n, to + copy * n * width + left * n);
        }
    }
    buffer.stale = {};
}

void LayerWindow::Impl::ApplyInputRegion() {
    if (!mask) return;  // the default region: the whole surface
    if (mask->Empty()) {
        input.ApplyEmpty(surface.get());
    } else {
        input.Apply(surface.get(), mask->Bits());
    }
}

// While the left button holds the figure, all of it takes the pointer: a compositor that
// lets a held pointer leave a surface (phoc does) would otherwise end a drag that outran the
// moves on the first see-through pixel.
void LayerWindow::Impl::Hold(bool pressed) {
    if (!mask || pressed == held) return;
    held = pressed;
    if (held) {
        wl_surface_set_input_region(surface.get(), nullptr);
    } else {
        ApplyInputRegion();
        regionChanged = false;
    }
    wl_surface_commit(surface.get());
}

void LayerWindow::Impl::SendMargins() {
    zwlr_layer_surface_v1_set_margin(layer.get(), position.Y, 0, 0, position.X);
    marginsChanged = false;
}

void LayerWindow::Impl::Commit(bool moved) {
    wl_surface_commit(surface.get());
    if (moved) moves.Committed(connection.Display(), position);
}

// The moves the handlers made since the loop last waited go in one commit, so the
// compositor never places the window half-way (moved down but not yet across). Before the
// first configure the margins go with the first buffer.
void LayerWindow::Impl::BeforeFlush() {
    if (!MayMove() || !layer || !configured) return;
    SendMargins();
    Commit(true);
}

// A compositor without layer changes (version 1) keeps the figure where it stacks it.
void LayerWindow::Impl::ReportOpen(bool open) {
    if (!layer || zwlr_layer_surface_v1_get_version(layer.get()) <
                      ZWLR_LAYER_SURFACE_V1_SET_LAYER_SINCE_VERSION) {
        return;
    }
    zwlr_layer_surface_v1_set_layer(
        layer.get(), open ? ZWLR_LAYER_SHELL_V1_LAYER_TOP : ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY);
    wl_surface_commit(surface.get());
}

// The first placement was made before the compositor said which output it chose (the
// primary monitor stood for by the first output announced). Once it is known, a window
// still at that placement is centred on the output it is on, as on the primary monitor.
void LayerWindow::Impl::FirstOutputEntered() {
    if (!firstPlacement || *firstPlacement != position) return;
    const core::Point centred =
        core::FirstPlacement(connection.PrimaryMonitor(), settings.width, settings.height, {0, 0});
    if (centred == core::Point{position.X, position.Y}) return;
    position = {centred.X, centred.Y};
    firstPlacement = position;
    marginsChanged = true;
}

LayerWindow::LayerWindow(Connection& connection, const backend::WindowSettings& settings,
                         backend::WindowListener& listener)
    : impl_(std::make_unique<Impl>(connection, settings, listener)) {
    connection.Register(impl_->surface.get(), impl_.get());
    connection.AddFlushHook(impl_.get());
    connection.AddReportNeighbour(impl_.get());
}

LayerWindow::~LayerWindow() {
    impl_->connection.RemoveReportNeighbour(impl_.get());
    impl_->connection.RemoveFlushHook(impl_.get());
    impl_->connection.Unregister(impl_->surface.get());
    impl_->layer.reset();
}

// The compositor answers the first commit, which has no buffer, with the configure that
// lets the first buffer go.
void LayerWindow::Show(TPoint position) {
    Impl& impl = *impl_;
    if (impl.visible) return;
    impl.visible = true;
    impl.position = position;
    impl.firstPlacement = position;
    impl.moves.Reset(position);
    impl.layer.reset(zwlr_layer_shell_v1_get_layer_surface(
        impl.connection.LayerShell(), impl.surface.get(), nullptr,
        ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY, kNamespace));
    zwlr_layer_surface_v1* layer = impl.layer.get();
    zwlr_layer_surface_v1_add_listener(layer, &kLayerListener, &impl);
    zwlr_layer_surface_v1_set_size(layer, static_cast<std::uint32_t>(impl.settings.width),
                                   static_cast<std::uint32_t>(impl.settings.height));
    zwlr_layer_surface_v1_set_anchor(
        layer, ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP | ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT);
    zwlr_layer_surface_v1_set_exclusive_zone(layer, 0);
    zwlr_layer_surface_v1_set_keyboard_interactivity(
        layer, ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_NONE);
    zwlr_layer_surface_v1_set_margin(layer, position.Y, 0, 0, position.X);
    wl_surface_commit(impl.surface.get());
}

bool LayerWindow::Visible() const { return impl_->visible; }

void LayerWindow::Move(TPoint position) {
    if (position == impl_->position) return;
    impl_->position = position;
    impl_->marginsChanged = true;
}

TPoint LayerWindow::Position() const { return impl_->position; }

void LayerWindow::Present(std::span<const std::uint32_t> pixels) {
    Impl& impl = *impl_;
    const int width = impl.settings.width;
    const int height = impl.settings.height;
    const core::Rect changed =
        impl.mask ? core::CopyChanges(impl.picture, pixels, width, height, *impl.mask)
                  : core::CopyChanges(impl.picture, pixels, width, height);
    if (changed.Empty()) return;
    impl.damage = core::Union(impl.damage, changed);
    impl.buffers.MarkStale(changed);
    if (impl.mask && impl.mask->TakeChanged()) impl.regionChanged = true;
    impl.Submit();
}

}  // namespace floater::platform::wayland
