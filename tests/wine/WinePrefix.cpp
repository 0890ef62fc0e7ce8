// A test case's Wine processes must not outlive it: each case has its own X server, and a
// wineserver left running would keep Wine's desktop process on a display that is gone. So
// after every case `wineserver -k` ends them all and the next case starts them afresh (in
// about a second, with the prefix already made).
#include "WinePrefix.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "WineCommand.h"
#include "xharness/Process.h"
#include "xharness/TempDir.h"

namespace floater::winetest {

namespace {

namespace xh = floater::xharness;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

class PrefixEnvironment final : public ::testing::Environment {
  public:
    // Through ctest the prefix file is given; by hand a prefix is made for this process.
    // Without floater.exe (a Linux build alone) the tests are skipped; test.sh builds it.
    void SetUp() override {
        if (!fs::exists(FLOATER_WINDOWS_EXE)) {
            GTEST_SKIP() << FLOATER_WINDOWS_EXE << " is not built: cmake --preset windows && "
                         << "cmake --build --preset windows";
        }
        if (std::getenv("WINEPREFIX") != nullptr) return;
        if (const char* file = std::getenv("FLOATER_WINE_PREFIX_FILE"); file != nullptr) {
            ::setenv("WINEPREFIX", xh::readFile(file).c_str(), 1);
            trimPrefix();
            return;
        }
        own_.emplace();
        const fs::path file = own_->subdir("prefix") / "path";
        runToEnd({FLOATER_WINE_PREFIX_TOOL, "make", file.string()}, own_->subdir("logs"), 300s);
        ::setenv("FLOATER_WINE_PREFIX_FILE", file.c_str(), 1);
        ::setenv("WINEPREFIX", xh::readFile(file).c_str(), 1);
        trimPrefix();
    }
    void TearDown() override {
        if (!own_) return;
        const fs::path file = own_->path() / "prefix" / "path";
        runToEnd({FLOATER_WINE_PREFIX_TOOL, "remove", file.string()}, own_->subdir("logs"), 60s);
    }

  private:
    static void trimPrefix() {
        std::string prefix = std::getenv("WINEPREFIX");
        while (!prefix.empty() && (prefix.back() == '\n' || prefix.back() == ' ')) {
            prefix.pop_back();
        }
        ::setenv("WINEPREFIX", prefix.c_str(), 1);
    }
    std::optional<xh::TempDir> own_;
};

class EndWineAfterEachTest final : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo& /*info*/) override { endWine(); }
};

}  // namespace

void UseTheRunsWinePrefix() {
    ::testing::AddGlobalTestEnvironment(new PrefixEnvironment);
    ::testing::UnitTest::GetInstance()->listeners().Append(new EndWineAfterEachTest);
}

}  // namespace floater::winetest
