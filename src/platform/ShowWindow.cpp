/*
 * Maps hiding and showing the application's own handle to its taskbar button; any other handle
 * changes nothing and returns false.
 */
#include "platform/ShowWindow.h"

#include "platform/Application.h"

namespace floater::platform {

bool ShowWindow(HWND window, int command) {
    if (window != Application.Handle()) return false;
    const bool wasShown = Application.TaskbarButtonShown();
    if (command == SW_HIDE) Application.SetTaskbarButtonShown(false);
    if (command == SW_SHOW) Application.SetTaskbarButtonShown(true);
    return wasShown;
}

}  // namespace floater::platform
