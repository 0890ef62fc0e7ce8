/*
 * Brings up a private desktop under another user, hands out connections, programs and screenshots
 * on it, and takes it down again. The constructor prepares the folders, starts a system bus if the
 * shell needs one, launches the compositor under dbus-run-session and then polls until the
 * display, cookie and bus address are known. Those values are kept in members that the later calls
 * build their environments from, so nothing else can run before that wait has ended. Failures on
 * the way up are thrown with the failing process's standard error. Teardown runs roughly
 * backwards, with the media processes going before the compositor and the buses last.
 */
#include "GnomeSession.h"

#include <signal.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

#include "wlharness/Ppm.h"
#include "xharness/PollUntil.h"

namespace floater::wlharness {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// Anyone may own names and call methods: the bus serves the one session only.
constexpr const char* kSystemBusPolicy = R"(<!DOCTYPE busconfig PUBLIC
 "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow own="*"/>
    <allow send_type="method_call"/>
    <allow send_type="signal"/>
    <allow send_requested_reply="true" send_type="method_return"/>
    <allow send_requested_reply="true" send_type="error"/>
    <allow receive_type="method_call"/>
    <allow receive_type="method_return"/>
    <allow receive_type="error"/>
    <allow receive_type="signal"/>
  </policy>
)";

// The same name serves as the command to launch and as the command name that childRunning looks
// for in /proc.
const char* programOf(GnomeShell shell) {
    return shell == GnomeShell::Mutter ? "mutter" : "gnome-shell";
}

// mutter names its XWayland display in its log: "Using public X11 display :1, ...".
std::string xDisplayIn(const std::string& log) {
    // The group holds only the colon and digits, so "Using public X11 display :1, ..." gives ":1".
    // An empty result means not announced yet, and awaitReady asks again.
    static const std::regex announced("Using public X11 display (:[0-9]+)");
    std::smatch found;
    return std::regex_search(log, found, announced) ? found[1].str() : "";
}

// mutter writes its XWayland's cookie to $XDG_RUNTIME_DIR/.mutter-Xwaylandauth.XXXXXX.
fs::path cookieFileIn(const fs::path& runtimeDir) {
    for (const fs::directory_entry& entry : fs::directory_iterator(runtimeDir)) {
        if (entry.path().filename().string().starts_with(".mutter-Xwaylandauth.")) {
            return entry.path();
        }
    }
    // An empty path means there is no cookie yet, which awaitReady takes as a reason to look
    // again.
    return {};
}

// The child of `parent` that runs `program` (by its command name), else -1.
pid_t childRunning(pid_t parent, const std::string& program) {
    std::ifstream children("/proc/" + std::to_string(parent) + "/task/" + std::to_string(parent) +
                           "/children");
    pid_t child = -1;
    while (children >> child) {
        std::string name;
        // getline drops the newline that ends comm. A child that has gone meanwhile leaves the
        // name empty and so does not match.
        std::getline(std::ifstream("/proc/" + std::to_string(child) + "/comm"), name);
        if (name == program) return child;
    }
    return -1;
}

// The value of `name` in the environment `pid` started with ("" when it has none).
std::string environmentOf(pid_t pid, const std::string& name) {
    std::ifstream environ("/proc/" + std::to_string(pid) + "/environ");
    // The "=" belongs to the prefix so that a longer variable name starting with `name` does not
    // match.
    const std::string prefix = name + "=";
    // Entries in environ are separated by NUL bytes, not newlines, so a value may itself hold a
    // newline.
    for (std::string entry; std::getline(environ, entry, '\0');) {
        if (entry.starts_with(prefix)) return entry.substr(prefix.size());
    }
    return "";
}

// Signal 0 delivers nothing and only checks that the pid exists. An error other than ESRCH, such
// as EPERM for another user's process, still means it is there.
bool alive(pid_t pid) { return kill(pid, 0) == 0 || errno != ESRCH; }

// The test's environment's XAUTHORITY set to `path` while it lives, as Xlib reads it when
// a display is opened.
class XAuthorityChange {
  public:
    explicit XAuthorityChange(const fs::path& path) {
        // The value is copied because setenv may invalidate the pointer getenv gave. No value in
        // before_ means the variable was unset, which the destructor restores differently from an
        // empty one.
        if (const char* before = std::getenv("XAUTHORITY")) before_ = before;
        setenv("XAUTHORITY", path.c_str(), 1);
    }
    XAuthorityChange(const XAuthorityChange&) = delete;
    XAuthorityChange& operator=(const XAuthorityChange&) = delete;
    ~XAuthorityChange() {
        if (before_) {
            setenv("XAUTHORITY", before_->c_str(), 1);
        } else {
            unsetenv("XAUTHORITY");
        }
    }

  private:
    std::optional<std::string> before_;
};

}  // namespace

GnomeSession::GnomeSession(const GnomeOptions& options, const fs::path& root)
    : options_(options), logDir_(root / "logs"), runtimeDir_(root / "gnome-run") {
    // The compositor's user is not the owner of `root`, so others need read and search permission
    // to reach the folders inside it.
    fs::permissions(root, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    fs::create_directories(logDir_);
    user_.makeRuntimeDir(runtimeDir_);
    // This must come before `env` is built, which takes systemBusAddress_ from it. For mutter
    // alone the address stays nullopt.
    if (options_.shell == GnomeShell::GnomeShell) startSystemBus(root);
    const std::string program = programOf(options_.shell);
    Environment env{{"XDG_RUNTIME_DIR", runtimeDir_.string()},
                    {"HOME", runtimeDir_.string()},
                    {"WAYLAND_DISPLAY", std::nullopt},
                    {"DISPLAY", std::nullopt},
                    {"XAUTHORITY", std::nullopt},
                    {"DBUS_SESSION_BUS_ADDRESS", std::nullopt},
                    {"DBUS_SYSTEM_BUS_ADDRESS", systemBusAddress_},
                    {"NO_AT_BRIDGE", "1"}};
    // session_ is dbus-run-session, not the compositor, whose own pid awaitReady has to find. With
    // the default options the monitor is "1024x768".
    session_.emplace(user_.start(
        {"dbus-run-session", "--", program, "--wayland", "--headless", "--virtual-monitor",
         std::to_string(options_.width) + "x" + std::to_string(options_.height),
         "--wayland-display", waylandDisplay_},
        {}, env, logDir_));
    awaitReady();
}

GnomeSession::~GnomeSession() {
    wireplumber_.reset();
    pipewire_.reset();
    stopCompositor();
    session_.reset();  // dbus-run-session ends with its child and stops its bus
    systemBus_.reset();
}

void GnomeSession::startSystemBus(const fs::path& root) {
    const fs::path socket = runtimeDir_ / "system_bus_socket";
    const fs::path config = root / "system-bus.conf";
    // The policy text leaves busconfig open, so the listen element with this session's socket path
    // and the closing tag are added here.
    std::ofstream(config) << kSystemBusPolicy << "  <listen>unix:path=" << socket.string()
                          << "</listen>\n</busconfig>\n";
    systemBus_.emplace(user_.start({"dbus-daemon", "--config-file=" + config.string(), "--nofork",
                                    "--nopidfile", "--nosyslog"},
                                   {}, {}, logDir_));
    // The wait also ends when the daemon dies, so the second check is what tells a running bus
    // from a dead one.
    if (!xharness::pollUntil([&] { return fs::exists(socket) || !systemBus_->running(); }) ||
        !systemBus_->running()) {
        throw std::runtime_error("the system bus did not come up: " + systemBus_->readStderr());
    }
    systemBusAddress_ = "unix:path=" + socket.string();
}

void GnomeSession::awaitReady() {
    const std::string program = programOf(options_.shell);
    const auto connects = [&] {
        try {
            // The probe is closed again at once; only whether it could be opened matters.
            const xharness::XClient probe = connectX();
            return true;
        } catch (const std::runtime_error&) {
            return false;
        }
    };
    const bool up = xharness::pollUntil(
        [&] {
            // A dead session ends the wait early instead of using up the 60 seconds; the check
            // after the poll turns it into an error.
            if (!session_->running()) return true;
            // Each value is looked up until found and then kept. The bus address depends on the
            // compositor's pid, so it is read from that process's environment only once the pid is
            // known.
            if (compositor_ < 0) compositor_ = childRunning(session_->pid(), program);
            if (compositor_ > 0 && sessionBusAddress_.empty()) {
                sessionBusAddress_ = environmentOf(compositor_, "DBUS_SESSION_BUS_ADDRESS");
            }
            if (xDisplay_.empty()) xDisplay_ = xDisplayIn(session_->readStderr());
            if (xAuthority_.empty()) xAuthority_ = cookieFileIn(runtimeDir_);
            // connects() stands last because it needs the display name and the cookie, and the
            // short circuit spares it until both are there.
            return !sessionBusAddress_.empty() && !xDisplay_.empty() && !xAuthority_.empty() &&
                   fs::exists(runtimeDir_ / waylandDisplay_) && connects();
        },
        60s);
    if (!up || !session_->running()) {
        throw std::runtime_error(program + " did not come up: " + session_->readStderr());
    }
    // Both steps talk over the session bus and so need the address found above.
    if (options_.shell == GnomeShell::GnomeShell) leaveOverview();
    startMediaServer();
}

void GnomeSession::leaveOverview() {
    const std::vector<std::string> property{
        "call",          "--session",        "--dest",  "org.gnome.Shell",
        "--object-path", "/org/gnome/Shell", "--method"};
    const auto call = [&](const std::string& method, const std::vector<std::string>& args) {
        std::vector<std::string> all = property;
        all.push_back("org.freedesktop.DBus.Properties." + method);
        all.insert(all.end(), args.begin(), args.end());
        return gdbus(all);
    };
    const bool left = xharness::pollUntil(
        [&] {
            // The property is set again on every pass and then read back, so a request that had no
            // effect yet is repeated for up to 30 seconds.
            call("Set", {"org.gnome.Shell", "OverviewActive", "<false>"});
            return call("Get", {"org.gnome.Shell", "OverviewActive"}).find("false") !=
                   std::string::npos;
        },
        30s);
    if (!left) throw std::runtime_error("GNOME Shell stays in its overview");
}

std::string GnomeSession::gdbus(const std::vector<std::string>& args) const {
    std::vector<std::string> argv{"gdbus"};
    argv.insert(argv.end(), args.begin(), args.end());
    xharness::Process call =
        user_.start(argv, {}, {{"DBUS_SESSION_BUS_ADDRESS", sessionBusAddress_}}, logDir_);
    if (call.waitExit(20s) != 0) throw std::runtime_error("gdbus failed: " + call.readStderr());
    return call.readStdout();
}

// mutter hands a screen cast's frames to PipeWire, whose session manager links them to the
// reader; both run as the desktop's user and are stopped by their pids before the compositor.
void GnomeSession::startMediaServer() {
    const Environment env{{"XDG_RUNTIME_DIR", runtimeDir_.string()},
                          {"HOME", runtimeDir_.string()},
                          {"DBUS_SESSION_BUS_ADDRESS", sessionBusAddress_},
                          {"DBUS_SYSTEM_BUS_ADDRESS", std::nullopt}};
    pipewire_.emplace(user_.start({"pipewire"}, {}, env, logDir_));
    // The socket must exist before wireplumber starts, since it connects to PipeWire as a client.
    if (!xharness::pollUntil(
            [&] { return fs::exists(runtimeDir_ / "pipewire-0") || !pipewire_->running(); }) ||
        !pipewire_->running()) {
        throw std::runtime_error("pipewire did not come up: " + pipewire_->readStderr());
    }
    wireplumber_.emplace(user_.start({"wireplumber"}, {}, env, logDir_));
}

xharness::Image GnomeSession::screenshot() const {
    const fs::path file = runtimeDir_ / "shot.ppm";
    xharness::Process shot = user_.start({MUTTER_SCREENSHOT_SCRIPT, file.string()}, {},
                                         {{"XDG_RUNTIME_DIR", runtimeDir_.string()},
                                          {"HOME", runtimeDir_.string()},
                                          {"DBUS_SESSION_BUS_ADDRESS", sessionBusAddress_}},
                                         logDir_);
    // The file name is the same for every shot, so a failed run has to throw here, or an earlier
    // picture could be read as the new one.
    if (shot.waitExit(60s) != 0) {
        throw std::runtime_error("no screenshot: " + shot.readStderr());
    }
    return readPpm(file);
}

// The compositor is dbus-run-session's child, not the test's: it is signalled by its pid
// and watched until it is gone (its XWayland ends with it).
void GnomeSession::stopCompositor() {
    // With -1, kill would signal every process it may, so an unfound compositor must stop here.
    if (compositor_ < 0) return;
    kill(compositor_, SIGTERM);
    // SIGTERM gets 10 seconds to work before SIGKILL, after which the wait is again at most 10
    // seconds.
    if (!xharness::pollUntil([&] { return !alive(compositor_); }, 10s)) {
        kill(compositor_, SIGKILL);
        xharness::pollUntil([&] { return !alive(compositor_); }, 10s);
    }
    compositor_ = -1;
}

xharness::XClient GnomeSession::connectX() const {
    // Both guards must live while the client opens the display. The result is built before they
    // are destroyed, in reverse order: first XAUTHORITY is put back, then the acting user ends.
    const SessionUser::Acting acting(user_);
    const XAuthorityChange cookie(xAuthority_);
    return xharness::XClient(xDisplay_);
}

xharness::Process GnomeSession::start(std::vector<std::string> argv, const fs::path& workDir,
                                      const Environment& env) const {
    Environment all{{"XDG_RUNTIME_DIR", runtimeDir_.string()},
                    {"HOME", runtimeDir_.string()},
                    {"WAYLAND_DISPLAY", waylandDisplay_},
                    {"DISPLAY", xDisplay_},
                    {"XAUTHORITY", xAuthority_.string()}};
    // The caller's entries win over the desktop's: {"XAUTHORITY", "/nowhere"} replaces the cookie
    // path, while names not set above are added.
    for (const auto& [name, value] : env) all[name] = value;
    return user_.start(std::move(argv), workDir, all, logDir_);
}

}  // namespace floater::wlharness
