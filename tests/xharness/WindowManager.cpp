#include "xharness/WindowManager.h"

#include <X11/Xatom.h>

#include <fstream>
#include <stdexcept>

#include "xharness/ManagerConfigs.h"
#include "xharness/ManagerHome.h"
#include "xharness/OpenboxConfig.h"
#include "xharness/PollUntil.h"
#include "xharness/XClient.h"

namespace floater::xharness {

namespace {

// EWMH: the root names a window whose own _NET_SUPPORTING_WM_CHECK names itself.
bool wmCheckIsSet(const XClient& x) {
    const std::vector<long> fromRoot = x.cardinals(x.root(), "_NET_SUPPORTING_WM_CHECK");
    // Exactly one value is accepted, so a missing property ends the check here. If the root holds
    // 0x400001, window 0x400001 must hold that same single value.
    if (fromRoot.size() != 1) return false;
    const std::vector<long> fromChild =
        x.cardinals(static_cast<Window>(fromRoot.front()), "_NET_SUPPORTING_WM_CHECK");
    return fromChild == fromRoot;
}

// Openbox sets its check window before it is done starting, and drops the map requests
// it gets until then (others run their start-up scripts after it). A manager is really at
// work once it manages a window: map a probe until it
// is reparented into a frame, destroy it, and wait until openbox has removed the frame too
// (a later client may be given the probe's window id).
bool managesAProbeWindow(const XClient& x, std::chrono::milliseconds timeout) {
    XSetWindowAttributes attributes{};
    // The probe asks for one pixel at -50,-50, outside the visible screen. The value mask is 0, so
    // the server ignores `attributes`.
    const Window probe = XCreateWindow(x.display(), x.root(), -50, -50, 1, 1, 0, CopyFromParent,
                                       InputOutput, CopyFromParent, 0, &attributes);
    std::optional<Window> frame;
    const bool managed = pollUntil(
        [&] {
            // Sent again on each round, because an earlier request may have been dropped; mapping
            // a window that is already mapped does nothing.
            XMapWindow(x.display(), probe);
            x.sync();
            frame = x.topLevelOf(probe);
            // Until the manager reparents it, the probe is its own top-level window, so a
            // different one is the frame.
            return frame && *frame != probe;
        },
        timeout);
    // Runs after a timeout too, so the probe does not stay behind in either case.
    XDestroyWindow(x.display(), probe);
    x.sync();
    // `managed` guards the dereference: it is true only when the last round stored a frame. Each
    // of the two waits has the full timeout, so the whole check can take twice as long.
    return managed && pollUntil([&] { return !x.attributes(*frame); }, timeout);
}

// A compositing manager claims one selection per screen, named by the screen number: _NET_WM_CM_S0
// for screen 0.
bool compositorSelectionOwned(const XClient& x) {
    const std::string name = "_NET_WM_CM_S" + std::to_string(DefaultScreen(x.display()));
    return XGetSelectionOwner(x.display(), x.atom(name)) != None;
}

// Waits until `ready` holds while `process` runs; throws with its stderr otherwise.
void awaitReady(Process& process, const std::function<bool()>& ready,
                std::chrono::milliseconds timeout) {
    bool exited = false;
    // The exit of the process ends the poll as well, so `ok` alone does not mean ready. It is
    // tested first, so that `ready` is not asked on behalf of a program that has ended.
    const bool ok = pollUntil(
        [&] {
            exited = !process.running();
            return exited || ready();
        },
        timeout);
    if (ok && !exited) return;
    // running() has already reaped the process when `exited` is set, so waitExit() has a stored
    // code to give and the dereference holds.
    const std::string why = exited ? " exited (" + std::to_string(*process.waitExit(0ms)) + ")"
                                   : " did not become ready";
    throw std::runtime_error(process.name() + why + ": " + process.readStderr());
}

}  // namespace

// With NoWm both processes stay empty. Should a later step throw, the members already built are
// destroyed, which stops whatever was started; a compositor that fails therefore takes the manager
// down with it.
WindowManager::WindowManager(WmKind kind, const std::string& displayName,
                             const std::filesystem::path& workDir,
                             std::chrono::milliseconds startTimeout)
    : kind_(kind) {
    switch (kind) {
        case WmKind::NoWm:
            return;
        case WmKind::Openbox:
        case WmKind::OpenboxWithCompositor:
        case WmKind::OpenboxWithPicom:
            startOpenbox(displayName, workDir, startTimeout);
            break;
        // All kinds not named above go through writeManagerConfig(), which supplies their command
        // line.
        default:
            startOtherManager(displayName, workDir, startTimeout);
            break;
    }
    // The manager has passed its checks by now, so a compositor starts on a display that is
    // already managed.
    if (kind == WmKind::OpenboxWithCompositor || kind == WmKind::OpenboxWithPicom) {
        startCompositor(displayName, workDir, startTimeout);
    }
}

void WindowManager::startOpenbox(const std::string& displayName,
                                 const std::filesystem::path& workDir,
                                 std::chrono::milliseconds startTimeout) {
    manager_.emplace(openboxLaunch(displayName, workDir / "wm-home", workDir));
    awaitManager(displayName, {}, startTimeout);
}

// No session bus unless the manager cannot run without one (kwin_x11): awesome and metacity
// would otherwise start one or wait for it.
void WindowManager::startOtherManager(const std::string& displayName,
                                      const std::filesystem::path& workDir,
                                      std::chrono::milliseconds startTimeout) {
    const std::filesystem::path home = workDir / "wm-home";
    std::filesystem::create_directories(home);
    std::filesystem::permissions(home, std::filesystem::perms::owner_all);  // XDG_RUNTIME_DIR
    const ManagerLaunch launch = writeManagerConfig(kind_, home);
    const std::string bus = launch.sessionBus ? startSessionBus(home, workDir, startTimeout)
                                              : "unix:path=" + (home / "no-bus").string();
    ProcessOptions options{.argv = launch.argv,
                           .workDir = home,
                           .env = managerEnvironment(displayName, home),
                           .logDir = workDir,
                           .name = launch.argv.front()};
    options.env.insert({{"XDG_RUNTIME_DIR", home.string()},
                        {"DBUS_SESSION_BUS_ADDRESS", bus},
                        {"QT_QPA_PLATFORM", "xcb"},
                        {"GSETTINGS_BACKEND", "memory"},
                        {"NO_AT_BRIDGE", "1"}});
    manager_.emplace(std::move(options));
    awaitManager(displayName, launch.readyFile, startTimeout);
}

// The bus starts no services (kwin_x11 would have it start kglobalaccel5, a process the
// test could not stop by its pid).
std::string WindowManager::startSessionBus(const std::filesystem::path& home,
                                           const std::filesystem::path& workDir,
                                           std::chrono::milliseconds startTimeout) {
    const std::filesystem::path socket = home / "session-bus";
    std::string address = "unix:path=" + socket.string();
    const std::filesystem::path config = home / "session-bus.conf";
    std::ofstream(config) << "<busconfig>\n  <type>session</type>\n  <listen>" << address
                          << "</listen>\n  <auth>EXTERNAL</auth>\n  <policy context=\"default\">\n"
                          << "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
                          << "    <allow eavesdrop=\"true\"/>\n    <allow own=\"*\"/>\n"
                          << "  </policy>\n</busconfig>\n";
    bus_.emplace(ProcessOptions{
        .argv = {"dbus-daemon", "--config-file=" + config.string(), "--nofork", "--nopidfile"},
        .workDir = home,
        .logDir = workDir,
        .name = "dbus-daemon"});
    awaitReady(
        *bus_, [&] { return std::filesystem::exists(socket); }, startTimeout);
    return address;
}

void WindowManager::awaitManager(const std::string& displayName,
                                 const std::filesystem::path& readyFile,
                                 std::chrono::milliseconds startTimeout) {
    // A connection just for these checks, closed on return, so the probe leaves nothing on the
    // test's own connection.
    const XClient x(displayName);
    awaitReady(
        *manager_,
        [&] {
            // A ready file, when one is given, must exist in addition to the announcement; the
            // probe runs only after both.
            return wmCheckIsSet(x) && (readyFile.empty() || std::filesystem::exists(readyFile));
        },
        startTimeout);
    if (!managesAProbeWindow(x, startTimeout)) {
        throw std::runtime_error(manager_->name() +
                                 " does not manage windows: " + manager_->readStderr());
    }
}

void WindowManager::startCompositor(const std::string& displayName,
                                    const std::filesystem::path& workDir,
                                    std::chrono::milliseconds startTimeout) {
    // picom without a config file of its own, and on XRender: Xvfb has no GL.
    const bool picom = kind_ == WmKind::OpenboxWithPicom;
    std::vector<std::string> argv = {"xcompmgr"};
    if (picom) argv = {"picom", "--backend", "xrender", "--config", "/dev/null"};
    // No working folder is given, so the compositor runs in the test's own, unlike the managers.
    compositor_.emplace(ProcessOptions{.argv = std::move(argv),
                                       .env = {{"DISPLAY", displayName}},
                                       .logDir = workDir,
                                       .name = picom ? "picom" : "xcompmgr"});
    const XClient x(displayName);
    // A successful start only proves that the exec worked; owning the selection shows that the
    // compositor has taken over the screen.
    awaitReady(
        *compositor_, [&] { return compositorSelectionOwned(x); }, startTimeout);
}

std::vector<const Process*> WindowManager::processes() const {
    std::vector<const Process*> running;
    if (bus_) running.push_back(&*bus_);
    if (manager_) running.push_back(&*manager_);
    if (compositor_) running.push_back(&*compositor_);
    return running;
}

}  // namespace floater::xharness
