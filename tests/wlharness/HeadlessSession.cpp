/*
 * Brings up a session in two steps. The constructor starts the bus and writes the session script;
 * the subclass then starts its compositor with that script and calls awaitReady. Script and
 * waiting code communicate through files in the user's folder, which are polled until they show
 * that the session is up.
 */
#include "wlharness/HeadlessSession.h"

#include <fstream>
#include <stdexcept>

#include "xharness/PollUntil.h"

namespace floater::wlharness {

namespace fs = std::filesystem;

namespace {

constexpr auto kStartTimeout = 60s;

}  // namespace

HeadlessSession::HeadlessSession(const fs::path& root, std::string waylandDisplay)
    : UserCompositor(root, std::move(waylandDisplay)) {
    const fs::path busSocket = userFile("bus");
    bus_.emplace(user().start(
        {"dbus-daemon", "--session", "--nofork", "--address=unix:path=" + busSocket.string()}, {},
        {{"XDG_RUNTIME_DIR", runtimeDir().string()}}, logDir()));
    // The wait also ends when the daemon dies, so running() is asked again to tell that from
    // success.
    if (!xharness::pollUntil([&] { return fs::exists(busSocket) || !bus_->running(); },
                             kStartTimeout) ||
        !bus_->running()) {
        throw std::runtime_error("no session bus: " + bus_->readStderr());
    }
    shareVariable("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + busSocket.string());
    const fs::path script = sessionScript();
    std::ofstream out(script);
    // The display is written to a second file and renamed, so x-display never appears
    // half-written. Streaming a path puts it in quotes, which keeps spaces intact for the shell.
    out << "#!/bin/sh\n"
        << "printenv DISPLAY > " << userFile("x-display.part") << " && mv "
        << userFile("x-display.part") << " " << userFile("x-display") << "\n"
        << "exec " << wlprobeBinary() << " devices > " << userFile("devices") << "\n";
    // Closing flushes the script before a compositor can run it.
    out.close();
    fs::permissions(script, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec |
                                fs::perms::group_read | fs::perms::group_exec);
}

// The compositor first: the session program ends with it; then the bus.
HeadlessSession::~HeadlessSession() {
    // Empty when the subclass's constructor threw before it started the compositor.
    if (compositor_) compositor_->stop();
    if (bus_) bus_->stop();
}

fs::path HeadlessSession::sessionScript() const { return root() / "session.sh"; }

void HeadlessSession::awaitReady(const std::string& name) {
    const bool up = xharness::pollUntil(
        [&] {
            // A dead compositor ends the wait at once. compositor_ must be set before this runs.
            return !compositor_->running() ||
                   (fs::exists(userFile(waylandDisplay())) && fs::exists(userFile("x-display")) &&
                    firstLine(userFile("devices")) == "ready");
        },
        kStartTimeout);
    if (!up || !compositor_->running()) {
        throw std::runtime_error(name + " did not come up: " + compositor_->readStderr());
    }
    setXDisplay(firstLine(userFile("x-display")));
}

}  // namespace floater::wlharness
