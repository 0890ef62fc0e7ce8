#include "WineDpi.h"

#include <gtest/gtest.h>

#include <exception>
#include <string>
#include <vector>

#include "WineCommand.h"
#include "xharness/TempDir.h"

namespace floater::winetest {

namespace {

using namespace std::chrono_literals;

constexpr char kDesktopKey[] = R"(HKCU\Control Panel\Desktop)";

// `reg` under Wine (tools/wine-run.sh), with no display to show anything on, then the end of
// the Wine processes it started.
void runReg(std::vector<std::string> arguments) {
    const xharness::TempDir logs;
    arguments.insert(arguments.begin(), {"env", "-u", "DISPLAY", FLOATER_WINE_RUN, "reg"});
    runToEnd(std::move(arguments), logs.path(), 60s);
    endWine();
}

}  // namespace

PrefixDpi::PrefixDpi(unsigned dpi) {
    runReg({"add", kDesktopKey, "/v", "LogPixels", "/t", "REG_DWORD", "/d", std::to_string(dpi),
            "/f"});
}

PrefixDpi::~PrefixDpi() {
    try {
        endWine();  // the program's own Wine processes, which hold the registry
        runReg({"delete", kDesktopKey, "/v", "LogPixels", "/f"});
    } catch (const std::exception& error) {
        ADD_FAILURE() << "LogPixels stays set in the prefix: " << error.what();
    }
}

}  // namespace floater::winetest
