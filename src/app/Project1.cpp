// The program's entry: bring up the application, create the window, take the program off
// the taskbar and run the loop until the window is closed.
#include "platform/Application.h"
#include "platform/ShowWindow.h"
#include "platform/Startup.h"
#include "ui/Unit1.h"

using namespace floater::platform;

namespace {

void Project1() {
    Application.Initialize();
    Application.CreateForm(Form1);
    ShowWindow(Application.Handle(), SW_HIDE);
    Application.Run();
}

}  // namespace

int main() { return RunProgram(Project1); }
