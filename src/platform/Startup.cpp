/*
 * Runs the program's entry and turns a standard exception that escapes it into a startup report
 * and exit code 1.
 */
#include "platform/Startup.h"

#include <exception>

#include "platform/Application.h"
#include "platform/backend/System.h"
#include "platform/base/Exceptions.h"

namespace floater::platform {

namespace {

void ReportStartupError(const std::exception& error, bool noDisplay) {
    // Only the platform's own exceptions carry a class name and an address; others are reported
    // with address 0.
    const auto* own = dynamic_cast<const Exception*>(&error);
    backend::StartupError report;
    report.title = Application.Title();
    report.kind = own != nullptr ? own->ClassName() : "Exception";
    report.text = error.what();
    report.address = own != nullptr ? own->RaisedAt() : 0;
    report.noDisplay = noDisplay;
    backend::ReportStartupError(report);
}

}  // namespace

int RunProgram(void (*entry)()) {
    try {
        entry();
        return 0;
    } catch (const EDisplayError& error) {
        // This handler must stand before the general one, because the first match is taken.
        ReportStartupError(error, true);
    } catch (const std::exception& error) {
        ReportStartupError(error, false);
    }
    return 1;
}

}  // namespace floater::platform
