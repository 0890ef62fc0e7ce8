// What a trapped X error tells: whether the server refused a request, and why in Xlib's own
// words, with the request and the resource, on a real Xvfb.
#include <gtest/gtest.h>
// After GoogleTest: Xlib defines None and Bool as macros, which break its headers.
#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <memory>
#include <string>

#include "platform/x11/ErrorTrap.h"
#include "xharness/TempDir.h"
#include "xharness/XServer.h"

namespace floater::platform::x11 {
namespace {

constexpr Window kNoSuchWindow = 0x3FFFFF;  // below any client's id range

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};

class ErrorTrapTest : public ::testing::Test {
  protected:
    void SetUp() override {
        display_.reset(XOpenDisplay(server_.displayName().c_str()));
        ASSERT_NE(display_, nullptr);
        InstallErrorHandlers(server_.displayName());
    }

    [[nodiscard]] Display* display() const { return display_.get(); }

  private:
    xharness::TempDir logs_{"error-trap"};
    xharness::XServer server_{640, 480, logs_.path()};
    std::unique_ptr<Display, DisplayCloser> display_;
};

TEST_F(ErrorTrapTest, AGrantedRequestLeavesNoFailure) {
    ErrorTrap trap(display());
    XMapWindow(display(), DefaultRootWindow(display()));
    EXPECT_TRUE(trap.Succeeded());
    EXPECT_EQ(trap.Failure(), "");
}

TEST_F(ErrorTrapTest, ARefusalIsToldAsXlibDescribesItWithItsRequestAndResource) {
    ErrorTrap trap(display());
    XMapWindow(display(), kNoSuchWindow);
    XUnmapWindow(display(), kNoSuchWindow);  // a second refusal: the first is the one told
    EXPECT_FALSE(trap.Succeeded());
    EXPECT_EQ(trap.Failure(), "BadWindow (invalid Window parameter) (request " +
                                  std::to_string(X_MapWindow) + ".0, resource 0x3fffff)");
}

TEST_F(ErrorTrapTest, AnInnerTrapKeepsItsRefusalFromTheOuterOne) {
    ErrorTrap outer(display());
    {
        ErrorTrap inner(display());
        XMapWindow(display(), kNoSuchWindow);
        EXPECT_FALSE(inner.Succeeded());
    }
    EXPECT_TRUE(outer.Succeeded());
    EXPECT_EQ(outer.Failure(), "");
}

}  // namespace
}  // namespace floater::platform::x11
