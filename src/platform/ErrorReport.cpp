#include "platform/ErrorReport.h"

#include <cstdio>
#include <exception>
#include <memory>

#include "platform/Application.h"
#include "platform/Form.h"
#include "platform/x11/MessageBox.h"

namespace floater::platform {

namespace {

HWND OwnerWindow() {
    TForm* form = Application.MainForm();
    return form != nullptr ? form->Handle() : Application.Handle();
}

// No box when there is no display yet or it cannot draw one: the line on standard error
// is then the whole report, and an error here must not become another report.
std::unique_ptr<x11::MessageBox> OpenBox(const std::string& title, const std::string& text) {
    try {
        auto box = std::make_unique<x11::MessageBox>(
            Application.Connection(), x11::MessageBoxSettings{title, text, OwnerWindow()});
        box->Show();
        return box;
    } catch (const std::exception&) {
        return nullptr;
    }
}

}  // namespace

void ShowErrorReport(const std::string& title, const std::string& text) {
    std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
    std::fflush(stderr);
    const std::unique_ptr<x11::MessageBox> box = OpenBox(title, text);
    if (!box) return;
    // Returns early when the application is terminated; the box closes with it.
    Application.ProcessMessagesUntil([&box] { return box->Dismissed(); });
}

}  // namespace floater::platform
