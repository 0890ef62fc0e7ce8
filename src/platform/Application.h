// The application object: opens the window system, creates the forms it owns, runs the
// one-threaded event loop and reports the errors handlers raise.
//
// Start reading at Run(): the backend handles what came (window events, timer ticks), each
// handler guarded here, the forms repaint, and the backend waits for more.
#pragma once

#include <exception>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/backend/Backend.h"
#include "platform/base/NonCopyable.h"
#include "platform/base/Types.h"

namespace floater::platform {

class TForm;

class TApplication : public TComponent, private backend::LoopListener {
  public:
    TApplication();
    ~TApplication() override;

    // Opens the window system. Throws EDisplayError when it cannot.
    void Initialize();

    // Creates a form of class T owned by the application. `reference` is set before T's
    // constructor runs; the first form created becomes the main form. Its creation event
    // runs after its whole description is built, and its native window exists on return.
    template <class T>
    void CreateForm(T*& reference);

    // The application's own window. It is never mapped; hiding it with ShowWindow takes
    // the program off taskbars and pagers.
    [[nodiscard]] HWND Handle() const;

    // Shows the main form and handles events until Terminate().
    void Run();
    // Handles events, timers included, until `done` returns true or the application is
    // terminated. Modal windows (the error report) run their loop with it.
    template <class Done>
    void ProcessMessagesUntil(Done&& done);
    // True while a modal window is open: the forms then take no mouse input.
    [[nodiscard]] bool InModalLoop() const { return modalLevel_ > 0; }
    void Terminate();
    [[nodiscard]] bool Terminated() const { return terminated_; }

    // The executable's file name before its first ".", letters after the first lower-cased.
    [[nodiscard]] const std::string& Title() const;

    // The default error report for an error that escaped a handler.
    void HandleException(const std::exception& error);
    void ShowException(const std::exception& error);

    [[nodiscard]] TForm* MainForm() const { return mainForm_; }

    // Runs a handler; an error it raises goes to the default error report. True when the
    // handler went through.
    template <class Action>
    bool Guarded(Action&& action);

    // Used by the platform's classes.
    [[nodiscard]] backend::Backend& Backend() const;
    // Counts as a modal loop while it lives (a system box that runs its own).
    class ModalScope : platform::NonCopyable {
      public:
        explicit ModalScope(TApplication& application) : application_(application) {
            ++application_.modalLevel_;
        }
        ~ModalScope() { --application_.modalLevel_; }

      private:
        TApplication& application_;
    };
    void SetTaskbarButtonShown(bool shown);
    [[nodiscard]] bool TaskbarButtonShown() const { return taskbarButtonShown_; }
    void RegisterForm(TForm* form) { forms_.push_back(form); }
    void UnregisterForm(TForm* form);

  private:
    template <class T>
    T* ConstructForm(T*& reference);
    void FinishCreation(TForm* form);
    void AdoptForm(std::unique_ptr<TComponent> form);
    void RunOnce();
    void PaintInvalidForms();
    void OnQuitRequest() override;

    std::unique_ptr<backend::Backend> backend_;
    std::vector<TForm*> forms_;
    TForm* mainForm_ = nullptr;
    bool terminated_ = false;
    bool taskbarButtonShown_ = true;
    bool reporting_ = false;
    int modalLevel_ = 0;
    mutable std::string title_;  // worked out once, at start-up
};

extern TApplication Application;

template <class T>
T* TApplication::ConstructForm(T*& reference) {
    // The reference is published before construction, as handlers run during it may use it.
    void* storage = ::operator new(sizeof(T));
    reference = static_cast<T*>(storage);
    try {
        return new (storage) T(this);
    } catch (...) {
        reference = nullptr;
        ::operator delete(storage);
        throw;
    }
}

template <class T>
void TApplication::CreateForm(T*& reference) {
    T* form = ConstructForm(reference);
    AdoptForm(std::unique_ptr<TComponent>(form));
    FinishCreation(form);
}

template <class Done>
void TApplication::ProcessMessagesUntil(Done&& done) {
    const ModalScope modal(*this);
    while (!terminated_ && !done()) RunOnce();
}

template <class Action>
bool TApplication::Guarded(Action&& action) {
    try {
        action();
        return true;
    } catch (const std::exception& error) {
        HandleException(error);
        return false;
    }
}

}  // namespace floater::platform
