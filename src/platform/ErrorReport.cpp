#include "platform/ErrorReport.h"

#include <cstdio>
#include <exception>
#include <memory>

#include "core/UnshownReports.h"
#include "platform/Application.h"
#include "platform/Form.h"
#include "platform/backend/Backend.h"

namespace floater::platform {

namespace {

HWND OwnerWindow() {
    TForm* form = Application.MainForm();
    return form != nullptr ? form->Handle() : Application.Handle();
}

// No box when there is no window system yet or it cannot show one: the line on standard
// error is then the whole report, and an error here must not become another report. A
// system box runs its own loop inside OpenReport, which counts as a modal loop.
std::unique_ptr<backend::ReportBox> OpenBox(const std::string& title, const std::string& text) {
    try {
        const TApplication::ModalScope modal(Application);
        return Application.Backend().OpenReport({title, text, OwnerWindow()});
    } catch (const std::exception&) {
        return nullptr;
    }
}

core::UnshownReports& Unshown() {
    static core::UnshownReports reports;
    return reports;
}

}  // namespace

// The line goes out before the box opens: a system box is dismissed before OpenReport returns.
void ShowErrorReport(const std::string& title, const std::string& text) {
    if (!Unshown().Written(text)) {
        std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
        std::fflush(stderr);
    }
    const std::unique_ptr<backend::ReportBox> box = OpenBox(title, text);
    if (!box) {
        Unshown().NoteWritten(text);
        return;
    }
    // Returns early when the application is terminated; the box closes with it.
    Application.ProcessMessagesUntil([&box] { return box->Dismissed(); });
}

void ReportsMayRepeat() { Unshown().Forget(); }

}  // namespace floater::platform
