// The X server and window manager of the harness: started on a display of their own,
// ready when the constructor returns, gone (by pid) after the destructor.
// GoogleTest first: Xlib defines None and Bool as macros, which break its headers.
#include <gtest/gtest.h>
// The rest after it.
#include <sys/types.h>

#include <cerrno>
#include <csignal>

#include "xharness/TempDir.h"
#include "xharness/WindowManager.h"
#include "xharness/XClient.h"
#include "xharness/XServer.h"

namespace floater::xharness {
namespace {

bool pidIsGone(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

TEST(XServer, ServesTheAskedScreenSizeOnADisplayOfItsOwn) {
    TempDir temp;
    XServer small(160, 120, temp.subdir("small"));
    XServer large(1025, 769, temp.subdir("large"));
    EXPECT_NE(small.displayName(), large.displayName());
    EXPECT_EQ(XClient(small.displayName()).screenRect(), (Rect{0, 0, 160, 120}));
    EXPECT_EQ(XClient(large.displayName()).screenRect(), (Rect{0, 0, 1025, 769}));
}

TEST(XServer, IsGoneAfterItsDestructor) {
    TempDir temp;
    pid_t pid = 0;
    {
        XServer server(320, 200, temp.path());
        pid = server.process().pid();
    }
    EXPECT_TRUE(pidIsGone(pid));
}

struct WmCase {
    WmKind kind;
    bool wmCheck;          // _NET_SUPPORTING_WM_CHECK on the root
    bool compositorOwned;  // _NET_WM_CM_S0 has an owner
};

class WindowManagerKinds : public ::testing::TestWithParam<WmCase> {};

TEST_P(WindowManagerKinds, AreRunningWhenConstructedAndStoppedByPidAfterwards) {
    TempDir temp;
    XServer server(640, 480, temp.path());
    std::vector<pid_t> pids;
    {
        WindowManager wm(GetParam().kind, server.displayName(), temp.path());
        const XClient x(server.displayName());
        EXPECT_EQ(x.cardinals(x.root(), "_NET_SUPPORTING_WM_CHECK").size() == 1,
                  GetParam().wmCheck);
        EXPECT_EQ(XGetSelectionOwner(x.display(), x.atom("_NET_WM_CM_S0")) != None,
                  GetParam().compositorOwned);
        for (const Process* p : wm.processes()) pids.push_back(p->pid());
    }
    for (const pid_t pid : pids) EXPECT_TRUE(pidIsGone(pid));
}

INSTANTIATE_TEST_SUITE_P(Kinds, WindowManagerKinds,
                         ::testing::Values(WmCase{WmKind::NoWm, false, false},
                                           WmCase{WmKind::Openbox, true, false},
                                           WmCase{WmKind::OpenboxWithCompositor, true, true}),
                         [](const auto& info) { return wmKindName(info.param.kind); });

}  // namespace
}  // namespace floater::xharness
