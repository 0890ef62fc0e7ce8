// The one connection to the Wayland compositor: the globals the program binds, the outputs,
// the seat's pointer and keyboard, and routing their events to the surface they belong to.
//
// Callers outside the backend see no Wayland type; surfaces of the backend register a
// SurfaceTarget and get their input from DispatchPending().
#pragma once

#include <memory>
#include <string>

#include "core/Placement.h"
#include "platform/backend/Backend.h"
#include "platform/base/Types.h"

struct wl_compositor;
struct wl_display;
struct wl_output;
struct wl_shm;
struct wl_surface;
struct zwlr_layer_shell_v1;

namespace floater::platform::wayland {

class FlushHook;
class SurfaceScale;
class ReportNeighbour;
class SurfaceTarget;

class Connection : NonCopyable {
  public:
    // Connects to the compositor named by $WAYLAND_DISPLAY. Throws EDisplayError naming it
    // and the cause when it cannot, or when it lacks what the program needs.
    static std::unique_ptr<Connection> Open();
    // Whether $WAYLAND_DISPLAY names a compositor that offers layer surfaces.
    static bool CompositorOffersLayerShell();

    ~Connection();

    [[nodiscard]] int Fd() const;
    [[nodiscard]] const std::string& DisplayName() const;

    // Runs the flush hooks, then sends buffered requests. Call before waiting on Fd().
    void Flush();
    // Events already read that the fd will not announce; when there are none, the
    // connection is ready to read what the next wait finds.
    [[nodiscard]] bool HasQueuedEvents();
    // Reads what came (when the last wait saw the fd readable) and handles it.
    void DispatchPending(bool socketReadable = true);
    // Sends everything and handles every event the compositor sent in answer.
    void Roundtrip();

    // The output that stands for the primary monitor: the one the program's surfaces
    // entered first, else the first one announced; origin (0, 0).
    [[nodiscard]] core::Rect PrimaryMonitor() const;
    // The pointer's position on the screen, from its position on one of the program's
    // surfaces; false while it is on none.
    bool PointerPosition(TPoint& position) const;

    // Backend-internal.
    void Register(wl_surface* surface, SurfaceTarget* target);
    void Unregister(wl_surface* surface);
    void AddFlushHook(FlushHook* hook);
    void RemoveFlushHook(FlushHook* hook);
    void AddReportNeighbour(ReportNeighbour* neighbour);
    void RemoveReportNeighbour(ReportNeighbour* neighbour);
    // Tells the neighbours that a report box opened or closed.
    void ReportOpen(bool open);
    // Records the first output a surface of the program entered; true the first time.
    bool SurfaceEntered(wl_output* output);
    // Screen pixels per logical unit of `output` (1 for one the connection does not know),
    // and of the output that stands for the primary monitor.
    [[nodiscard]] std::int32_t ScaleOf(wl_output* output) const;
    [[nodiscard]] std::int32_t PrimaryScale() const;
    // Told when an output's scale changes or an output goes.
    void AddScaleWatcher(SurfaceScale* watcher);
    void RemoveScaleWatcher(SurfaceScale* watcher);
    [[nodiscard]] wl_display* Display() const;
    [[nodiscard]] wl_compositor* Compositor() const;
    [[nodiscard]] wl_shm* Shm() const;
    [[nodiscard]] zwlr_layer_shell_v1* LayerShell() const;

    struct Impl;  // the backend's own, public for its listeners

  private:
    explicit Connection(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace floater::platform::wayland
