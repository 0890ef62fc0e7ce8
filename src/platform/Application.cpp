#include "platform/Application.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "core/ReportText.h"
#include "platform/ErrorReport.h"
#include "platform/Exceptions.h"
#include "platform/Form.h"
#include "platform/SignalWatch.h"
#include "platform/x11/Connection.h"

namespace floater::platform {

TApplication Application;

namespace {

// Milliseconds until `due`, rounded up so the loop never wakes just before a deadline.
int MillisecondsUntil(std::chrono::steady_clock::time_point due) {
    const auto left = due - std::chrono::steady_clock::now();
    if (left <= std::chrono::steady_clock::duration::zero()) return 0;
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(left).count();
    return static_cast<int>(std::min<long long>(ms, INT_MAX));
}

std::string ExecutableFileName() {
    std::error_code error;
    const auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) return path.filename().string();
    return program_invocation_short_name;
}

}  // namespace

TApplication::TApplication() : TComponent(nullptr) {}

// The forms' windows need the connection, so they go first.
TApplication::~TApplication() { DestroyComponents(); }

void TApplication::Initialize() {
    (void)Title();  // named now: once the executable is replaced on disk its link reads "(deleted)"
    connection_ = x11::Connection::Open();
    signals_ = std::make_unique<SignalWatch>();
}

x11::Connection& TApplication::Connection() const {
    if (!connection_) throw Exception("the application is not initialised");
    return *connection_;
}

HWND TApplication::Handle() const { return Connection().LeaderWindow(); }

void TApplication::AdoptForm(std::unique_ptr<TComponent> form) { Adopt(std::move(form)); }

void TApplication::FinishCreation(TForm* form) {
    if (mainForm_ == nullptr) mainForm_ = form;
    form->AfterConstruction();
}

void TApplication::UnregisterForm(TForm* form) {
    std::erase(forms_, form);
    if (mainForm_ == form) mainForm_ = nullptr;
}

void TApplication::SetTaskbarButtonShown(bool shown) {
    taskbarButtonShown_ = shown;
    for (TForm* form : forms_) form->UpdateTaskbarEntry();
}

void TApplication::Run() {
    if (mainForm_ != nullptr && !mainForm_->Showing()) mainForm_->Show();
    while (!terminated_) RunOnce();
}

void TApplication::RunOnce() {
    DispatchEvents();
    FireTimers();
    if (terminated_) return;
    PaintInvalidForms();
    WaitForWork();
}

void TApplication::DispatchEvents() {
    Guarded([this] { connection_->DispatchPending(serverSentSomething_); });
}

void TApplication::FireTimers() {
    const auto now = std::chrono::steady_clock::now();
    timers_.FireDue(now, [this](auto&& fire) { Guarded(fire); });
}

void TApplication::PaintInvalidForms() {
    for (TForm* form : forms_) Guarded([form] { form->PaintIfInvalid(); });
}

// Sleeps until the X server sends something, a signal arrives or the next timer is due.
void TApplication::WaitForWork() {
    connection_->Flush();
    serverSentSomething_ = true;
    if (connection_->HasQueuedEvents()) return;
    std::array<pollfd, 2> fds{{{connection_->Fd(), POLLIN, 0}, {signals_->Fd(), POLLIN, 0}}};
    const auto due = timers_.NextDue();
    const int timeout = due ? MillisecondsUntil(*due) : -1;
    if (poll(fds.data(), fds.size(), timeout) < 0 && errno != EINTR) {
        throw Exception(std::string("waiting for events failed: ") + std::strerror(errno));
    }
    serverSentSomething_ = fds[0].revents != 0;
    if ((fds[1].revents & POLLIN) != 0 && signals_->Drain() && mainForm_ != nullptr) {
        Guarded([this] { mainForm_->Close(); });
    }
}

const std::string& TApplication::Title() const {
    if (title_.empty()) title_ = core::ApplicationTitle(ExecutableFileName());
    return title_;
}

void TApplication::HandleException(const std::exception& error) { ShowException(error); }

// One report at a time: errors raised while one is open are not reported again, so
// reports never pile up when every tick fails.
void TApplication::ShowException(const std::exception& error) {
    if (reporting_) return;
    reporting_ = true;
    try {
        ShowErrorReport(Title(), core::ReportText(error.what()));
    } catch (...) {
        reporting_ = false;
        throw;
    }
    reporting_ = false;
}

}  // namespace floater::platform
