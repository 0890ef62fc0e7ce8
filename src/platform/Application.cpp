#include "platform/Application.h"

#include "core/ReportText.h"
#include "platform/ErrorReport.h"
#include "platform/Form.h"
#include "platform/backend/System.h"
#include "platform/base/Exceptions.h"
#include "platform/base/ScopedFlag.h"

namespace floater::platform {

TApplication Application;

TApplication::TApplication() : TComponent(nullptr) {}

// The forms' windows need the backend, so they go first.
TApplication::~TApplication() { DestroyComponents(); }

void TApplication::Initialize() {
    (void)Title();  // named now: once the executable is replaced on disk its link reads "(deleted)"
    backend_ = backend::OpenBackend(*this);
}

backend::Backend& TApplication::Backend() const {
    if (!backend_) throw Exception("the application is not initialised");
    return *backend_;
}

HWND TApplication::Handle() const { return Backend().ApplicationHandle(); }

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
    Backend().ShowApplicationWindow(shown);
    for (TForm* form : forms_) form->UpdateTaskbarEntry();
}

void TApplication::Run() {
    if (mainForm_ != nullptr && !mainForm_->Showing()) mainForm_->Show();
    while (!terminated_) RunOnce();
}

void TApplication::Terminate() {
    terminated_ = true;
    if (backend_) backend_->Quit();
}

void TApplication::RunOnce() {
    Guarded([this] { backend_->HandleEvents(); });
    if (terminated_) return;
    PaintInvalidForms();
    backend_->WaitForEvents();
}

void TApplication::PaintInvalidForms() {
    for (TForm* form : forms_) Guarded([form] { form->PaintIfInvalid(); });
}

// A terminal's Ctrl+C, a kill or the user logging out closes the main form.
void TApplication::OnQuitRequest() {
    if (mainForm_ != nullptr) Guarded([this] { mainForm_->Close(); });
}

const std::string& TApplication::Title() const {
    if (title_.empty()) title_ = core::ApplicationTitle(backend::ExecutableFileName());
    return title_;
}

void TApplication::HandleException(const std::exception& error) { ShowException(error); }

// One report at a time: errors raised while one is open are not reported again, so
// reports never pile up when every tick fails.
void TApplication::ShowException(const std::exception& error) {
    if (reporting_) return;
    const ScopedFlag reporting(reporting_);
    ShowErrorReport(Title(), core::ReportText(error.what()));
}

}  // namespace floater::platform
