/*
 * Connects to the compositor, binds the globals the backend needs and lends them to its other
 * parts, together with the loop's socket steps and lists of observers. Open() listens to the
 * registry, whose events reach Impl::Global(), and makes round trips until the bound objects have
 * told their first state. In the loop, HasQueuedEvents() prepares a read and DispatchPending()
 * completes or cancels it before the listeners run; the `reading` flag ties the two together, and
 * Roundtrip() and the destructor respect it too. A connection that cannot be made throws, while
 * one that breaks later ends the process.
 */
#include "platform/wayland/Connection.h"

#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/base/Exceptions.h"
#include "platform/wayland/Output.h"
#include "platform/wayland/Proxy.h"
#include "platform/wayland/Seat.h"
#include "platform/wayland/SurfaceScale.h"
#include "platform/wayland/SurfaceTarget.h"
#include "relative-pointer-unstable-v1-client-protocol.h"
#include "wlr-layer-shell-unstable-v1-client-protocol.h"
#include "xdg-output-unstable-v1-client-protocol.h"

namespace floater::platform::wayland {

namespace {

constexpr std::uint32_t kCompositorVersion = 4;  // damage in buffer coordinates
constexpr std::uint32_t kSeatVersion = 5;        // wl_pointer.release and frames
constexpr std::uint32_t kOutputVersion = 2;      // wl_output.scale
constexpr std::uint32_t kLayerShellVersion = 2;  // a surface's layer changes

void DisconnectDisplay(wl_display* display) { wl_display_disconnect(display); }
void DestroyRegistry(wl_registry* registry) { wl_registry_destroy(registry); }
void DestroyCompositor(wl_compositor* compositor) { wl_compositor_destroy(compositor); }
void DestroyShm(wl_shm* shm) { wl_shm_destroy(shm); }
void DestroyLayerShell(zwlr_layer_shell_v1* shell) { zwlr_layer_shell_v1_destroy(shell); }
void DestroyXdgOutputManager(zxdg_output_manager_v1* manager) {
    zxdg_output_manager_v1_destroy(manager);
}
void DestroyRelativePointerManager(zwp_relative_pointer_manager_v1* manager) {
    zwp_relative_pointer_manager_v1_destroy(manager);
}

using DisplayOwner = Proxy<wl_display, DisconnectDisplay>;

// Empty when the variable is unset or empty, which callers take as no Wayland session.
std::string NameOfDisplay() {
    const char* name = std::getenv("WAYLAND_DISPLAY");
    return name != nullptr && *name != '\0' ? name : "";
}

// Binds the lower of the two versions: asking for more than is offered is a protocol error, and
// more than `wanted` could bring events this code was not written for. Offered 6 and wanted 4 bind
// 4; offered 1 and wanted 2 bind 1. The cast is unchecked, so T has to be the type `interface`
// describes.
template <class T>
T* Bind(wl_registry* registry, std::uint32_t name, const wl_interface* interface,
        std::uint32_t offered, std::uint32_t wanted) {
    return static_cast<T*>(wl_registry_bind(registry, name, interface, std::min(offered, wanted)));
}

}  // namespace

// Members are destroyed in reverse order, so display stands before every proxy made on it. That
// order alone counts when Open() throws, as no Connection exists yet to run its destructor.
struct Connection::Impl {
    std::string name;
    DisplayOwner display;
    Proxy<wl_registry, DestroyRegistry> registry;
    Proxy<wl_compositor, DestroyCompositor> compositor;
    Proxy<wl_shm, DestroyShm> shm;
    Proxy<zwlr_layer_shell_v1, DestroyLayerShell> layerShell;
    Proxy<zwp_relative_pointer_manager_v1, DestroyRelativePointerManager> relativePointers;
    std::unique_ptr<Seat> seat;
    std::vector<std::unique_ptr<Output>> outputs;
    // The pointers in this list, scaleWatchers and reportNeighbours are not owned: an object has
    // to be removed before it is destroyed.
    std::vector<FlushHook*> flushHooks;
    std::vector<SurfaceScale*> scaleWatchers;
    std::uint32_t logicalSizesName = 0;  // the registry's zxdg_output_manager_v1, 0 if none
    Proxy<zxdg_output_manager_v1, DestroyXdgOutputManager> logicalSizes;
    std::vector<ReportNeighbour*> reportNeighbours;
    wl_output* entered = nullptr;  // the output a surface of the program entered first
    bool reading = false;          // prepared to read; the next dispatch reads or cancels

    void Global(std::uint32_t id, const char* interface, std::uint32_t version);
    void GlobalRemove(std::uint32_t id);
    void OutputScaleChanged();
    [[nodiscard]] core::Rect PrimaryMonitor() const;
    [[noreturn]] void Lost() const;
};

namespace {

void OnGlobal(void* data, wl_registry* /*registry*/, std::uint32_t id, const char* interface,
              std::uint32_t version) {
    static_cast<Connection::Impl*>(data)->Global(id, interface, version);
}
void OnGlobalRemove(void* data, wl_registry* /*registry*/, std::uint32_t id) {
    static_cast<Connection::Impl*>(data)->GlobalRemove(id);
}
constexpr wl_registry_listener kRegistryListener{OnGlobal, OnGlobalRemove};

void OnOutputScale(void* data) { static_cast<Connection::Impl*>(data)->OutputScaleChanged(); }

DisplayOwner ConnectDisplay(const std::string& name) {
    if (name.empty()) {
        throw EDisplayError("cannot connect to the Wayland compositor: WAYLAND_DISPLAY is not set");
    }
    // Null makes libwayland read the environment itself, and fall back to wayland-0 when
    // WAYLAND_DISPLAY is unset; the check above keeps that default from being tried.
    DisplayOwner display(wl_display_connect(nullptr));
    if (!display) {
        throw EDisplayError("cannot connect to the Wayland compositor \"" + name +
                            "\": " + std::strerror(errno));
    }
    return display;
}

}  // namespace

// Runs during dispatch, for the globals announced at start and for those that appear later. The
// compositor chooses their order, so the seat and the relative pointer manager are joined by
// whichever branch comes second. Interfaces not named here are ignored.
void Connection::Impl::Global(std::uint32_t id, const char* interface, std::uint32_t version) {
    wl_registry* r = registry.get();
    if (std::strcmp(interface, wl_compositor_interface.name) == 0) {
        compositor.reset(
            Bind<wl_compositor>(r, id, &wl_compositor_interface, version, kCompositorVersion));
    } else if (std::strcmp(interface, wl_shm_interface.name) == 0) {
        shm.reset(Bind<wl_shm>(r, id, &wl_shm_interface, version, 1));
    } else if (std::strcmp(interface, wl_seat_interface.name) == 0 && !seat) {
        // The first seat is the one used: for a further one the condition fails and it stays
        // unbound.
        seat =
            std::make_unique<Seat>(Bind<wl_seat>(r, id, &wl_seat_interface, version, kSeatVersion),
                                   [this] { return PrimaryMonitor(); });
        if (relativePointers) seat->UseRelativePointer(relativePointers.get());
    } else if (std::strcmp(interface, wl_output_interface.name) == 0) {
        outputs.push_back(std::make_unique<Output>(
            Bind<wl_output>(r, id, &wl_output_interface, version, kOutputVersion), id,
            OnOutputScale, this));
        // An output that appears after the manager was bound asks here, as OutputScaleChanged()
        // asks only for those present at the bind.
        if (logicalSizes) outputs.back()->AskLogicalSize(logicalSizes.get());
    } else if (std::strcmp(interface, zxdg_output_manager_v1_interface.name) == 0) {
        // Only noted: OutputScaleChanged() binds it once an output is scaled.
        logicalSizesName = id;
    } else if (std::strcmp(interface, zwlr_layer_shell_v1_interface.name) == 0) {
        layerShell.reset(Bind<zwlr_layer_shell_v1>(r, id, &zwlr_layer_shell_v1_interface, version,
                                                   kLayerShellVersion));
    } else if (std::strcmp(interface, zwp_relative_pointer_manager_v1_interface.name) == 0) {
        relativePointers.reset(Bind<zwp_relative_pointer_manager_v1>(
            r, id, &zwp_relative_pointer_manager_v1_interface, version, 1));
        if (seat) seat->UseRelativePointer(relativePointers.get());
    }
}

void Connection::Impl::GlobalRemove(std::uint32_t id) {
    const auto gone = std::find_if(outputs.begin(), outputs.end(),
                                   [id](const auto& output) { return output->Name() == id; });
    // The registry reports the removal of any kind of global here; those that are not outputs are
    // passed over.
    if (gone == outputs.end()) return;
    // Read before the erase, which destroys the Output. The watchers hear of it afterwards, when
    // ScaleOf() no longer knows the handle and answers 1.
    wl_output* const handle = (*gone)->Handle();
    // Lets the next SurfaceEntered() choose again; until then PrimaryMonitor() uses the first
    // output left.
    if (handle == entered) entered = nullptr;
    outputs.erase(gone);
    for (SurfaceScale* watcher : scaleWatchers) watcher->Left(handle);
}

// A scaled output's size in logical units is asked for once one is scaled: the compositor
// may tell a fractional scale rounded up (1.5 as 2), and then the mode divided by it is not
// the size the compositor places surfaces in.
void Connection::Impl::OutputScaleChanged() {
    const bool scaled = std::any_of(outputs.begin(), outputs.end(),
                                    [](const auto& output) { return output->Scale() > 1; });
    // Passes at most once, since logicalSizes stays set afterwards. For a mode 2880 pixels wide at
    // scale 1.5, the compositor lays out 1920 units, where dividing by the reported 2 would give
    // 1440.
    if (scaled && !logicalSizes && logicalSizesName != 0) {
        logicalSizes.reset(static_cast<zxdg_output_manager_v1*>(wl_registry_bind(
            registry.get(), logicalSizesName, &zxdg_output_manager_v1_interface, 1)));
        for (const auto& output : outputs) output->AskLogicalSize(logicalSizes.get());
    }
    // The vector is walked directly, so a watcher must not add or remove watchers from inside
    // Update().
    for (SurfaceScale* watcher : scaleWatchers) watcher->Update();
}

// As on X: losing the compositor ends the program at once, with one line saying so.
void Connection::Impl::Lost() const {
    const int error = wl_display_get_error(display.get());
    std::fprintf(stderr, "%s: lost the connection to the Wayland compositor \"%s\": %s\n",
                 program_invocation_short_name, name.c_str(), std::strerror(error));
    std::fflush(stderr);
    // No destructors or exit handlers run, so nothing sends requests over the dead connection.
    _exit(1);
}

std::unique_ptr<Connection> Connection::Open() {
    auto impl = std::make_unique<Impl>();
    impl->name = NameOfDisplay();
    impl->display = ConnectDisplay(impl->name);
    impl->registry.reset(wl_display_get_registry(impl->display.get()));
    // The listener keeps this raw address. It stays valid when the unique_ptr moves into the
    // Connection, because the Impl itself stays where it is on the heap.
    wl_registry_add_listener(impl->registry.get(), &kRegistryListener, impl.get());
    // The globals, then the first events of what was bound (outputs' modes, capabilities),
    // then the logical sizes of scaled outputs.
    for (int round = 0; round < 2; ++round) {
        // The bind requests are sent while the first round's events are dispatched, so the answers
        // to them are certain to be here only after the second.
        if (wl_display_roundtrip(impl->display.get()) < 0) impl->Lost();
    }
    // OutputScaleChanged() sets logicalSizes while a round is being dispatched, so the replies to
    // its requests need one more.
    if (impl->logicalSizes && wl_display_roundtrip(impl->display.get()) < 0) impl->Lost();
    // Tested only now, as globals come in any order. A seat and outputs are not required: without
    // them the pointer position is unknown, the monitor empty and the scale 1.
    if (!impl->compositor || !impl->shm || !impl->layerShell) {
        throw EDisplayError("the Wayland compositor \"" + impl->name +
                            "\" lacks wl_compositor, wl_shm or zwlr_layer_shell_v1");
    }
    return std::unique_ptr<Connection>(new Connection(std::move(impl)));
}

// Asks over a short connection of its own, closed on return. Every failure, from an unset variable
// to a broken round trip, gives false and does not throw.
bool Connection::CompositorOffersLayerShell() {
    if (NameOfDisplay().empty()) return false;
    const DisplayOwner display(wl_display_connect(nullptr));
    if (!display) return false;
    bool offered = false;
    // Declared after display and `offered`, so it is destroyed before the connection it uses and
    // the flag its listener writes to.
    const Proxy<wl_registry, DestroyRegistry> registry(wl_display_get_registry(display.get()));
    static constexpr wl_registry_listener kListener{
        [](void* data, wl_registry*, std::uint32_t, const char* interface, std::uint32_t) {
            if (std::strcmp(interface, zwlr_layer_shell_v1_interface.name) == 0) {
                *static_cast<bool*>(data) = true;
            }
        },
        [](void*, wl_registry*, std::uint32_t) {}};
    wl_registry_add_listener(registry.get(), &kListener, &offered);
    return wl_display_roundtrip(display.get()) >= 0 && offered;
}

Connection::Connection(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// What was bound goes before the display it was bound on.
Connection::~Connection() {
    // libwayland wants each prepared read either carried out or cancelled.
    if (impl_->reading) wl_display_cancel_read(impl_->display.get());
    // The seat and the outputs were handed the raw pointers of relativePointers and logicalSizes,
    // so they go before those managers.
    impl_->seat.reset();
    impl_->outputs.clear();
    impl_->logicalSizes.reset();
    impl_->relativePointers.reset();
    impl_->layerShell.reset();
    impl_->shm.reset();
    impl_->compositor.reset();
    impl_->registry.reset();
}

// Poll it only after HasQueuedEvents() returned false: events already taken off the socket do not
// make it readable again.
int Connection::Fd() const { return wl_display_get_fd(impl_->display.get()); }
const std::string& Connection::DisplayName() const { return impl_->name; }

void Connection::Flush() {
    // Hooks run first, so that the requests they make leave with this flush.
    for (FlushHook* hook : impl_->flushHooks) hook->BeforeFlush();
    // EAGAIN means the socket's buffer is full: the rest stays queued in libwayland for a later
    // Flush().
    if (wl_display_flush(impl_->display.get()) < 0 && errno != EAGAIN) impl_->Lost();
}

// True means events wait and the loop should dispatch without sleeping. False means a read is now
// prepared, so the loop may sleep on Fd() and then has to call DispatchPending().
bool Connection::HasQueuedEvents() {
    // Preparing twice would count a second reader, and wl_display_read_events would wait for it
    // forever.
    if (impl_->reading) return false;
    if (wl_display_prepare_read(impl_->display.get()) != 0) return true;
    impl_->reading = true;
    return false;
}

void Connection::DispatchPending(bool socketReadable) {
    wl_display* display = impl_->display.get();
    if (impl_->reading) {
        // Cleared before any listener runs, so that one calling Roundtrip() does not cancel a read
        // that is already over.
        impl_->reading = false;
        if (socketReadable) {
            if (wl_display_read_events(display) < 0) impl_->Lost();
        } else {
            wl_display_cancel_read(display);
        }
    }
    // Reading only moves events into the queue; the listeners are called here. It is needed
    // without a prepared read too, when HasQueuedEvents() found events waiting.
    if (wl_display_dispatch_pending(display) < 0) impl_->Lost();
}

void Connection::Roundtrip() {
    // wl_display_roundtrip prepares reads of its own and would wait for ours to finish, so ours is
    // given up first; the next HasQueuedEvents() prepares a new one.
    if (impl_->reading) {
        impl_->reading = false;
        wl_display_cancel_read(impl_->display.get());
    }
    if (wl_display_roundtrip(impl_->display.get()) < 0) impl_->Lost();
}

core::Rect Connection::PrimaryMonitor() const { return impl_->PrimaryMonitor(); }

core::Rect Connection::Impl::PrimaryMonitor() const {
    // While `entered` is null no output matches, and the earliest announced of those still present
    // stands in. With no outputs at all the result is an empty Rect.
    const auto found = std::find_if(outputs.begin(), outputs.end(), [this](const auto& output) {
        return output->Handle() == entered;
    });
    if (found != outputs.end()) return (*found)->Area();
    if (!outputs.empty()) return outputs.front()->Area();
    return {};
}

std::int32_t Connection::ScaleOf(wl_output* output) const {
    const auto& outputs = impl_->outputs;
    const auto found = std::find_if(outputs.begin(), outputs.end(), [output](const auto& known) {
        return known->Handle() == output;
    });
    // An output that is null or already removed counts as unscaled.
    return found != outputs.end() ? (*found)->Scale() : 1;
}

// Of the output PrimaryMonitor() stands for.
std::int32_t Connection::PrimaryScale() const {
    if (impl_->entered != nullptr) return ScaleOf(impl_->entered);
    return impl_->outputs.empty() ? 1 : impl_->outputs.front()->Scale();
}

// Duplicates are not checked: a watcher added twice is called twice, and one removal takes out
// both entries. Removing one that is not listed does nothing.
void Connection::AddScaleWatcher(SurfaceScale* watcher) { impl_->scaleWatchers.push_back(watcher); }

void Connection::RemoveScaleWatcher(SurfaceScale* watcher) {
    std::erase(impl_->scaleWatchers, watcher);
}

bool Connection::PointerPosition(TPoint& position) const {
    // Without a seat this is false and `position` is left as it was.
    return impl_->seat && impl_->seat->PointerPosition(position);
}

void Connection::Register(wl_surface* surface, SurfaceTarget* target) {
    // Input arrives through the seat, so without one there is nothing to route and the call does
    // nothing.
    if (impl_->seat) impl_->seat->Register(surface, target);
}

void Connection::Unregister(wl_surface* surface) {
    if (impl_->seat) impl_->seat->Unregister(surface);
}

void Connection::AddFlushHook(FlushHook* hook) { impl_->flushHooks.push_back(hook); }

void Connection::RemoveFlushHook(FlushHook* hook) { std::erase(impl_->flushHooks, hook); }

void Connection::AddReportNeighbour(ReportNeighbour* neighbour) {
    impl_->reportNeighbours.push_back(neighbour);
}

void Connection::RemoveReportNeighbour(ReportNeighbour* neighbour) {
    std::erase(impl_->reportNeighbours, neighbour);
}

void Connection::ReportOpen(bool open) {
    // Neighbours are called in the order they were added, and must not change the list meanwhile.
    for (ReportNeighbour* neighbour : impl_->reportNeighbours) neighbour->ReportOpen(open);
}

bool Connection::SurfaceEntered(wl_output* output) {
    // The first output entered stays the primary one, even when surfaces enter others, until it is
    // removed. True tells the caller that this call set it.
    if (impl_->entered != nullptr) return false;
    impl_->entered = output;
    return true;
}

// This and the getters below lend pointers the Connection owns: callers must not destroy them.
// None is null once Open() has returned, since it throws when a required global is absent.
wl_display* Connection::Display() const { return impl_->display.get(); }
wl_compositor* Connection::Compositor() const { return impl_->compositor.get(); }
wl_shm* Connection::Shm() const { return impl_->shm.get(); }
zwlr_layer_shell_v1* Connection::LayerShell() const { return impl_->layerShell.get(); }

}  // namespace floater::platform::wayland
