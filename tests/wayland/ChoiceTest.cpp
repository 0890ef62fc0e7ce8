// Which window system the program takes when FLOATER_BACKEND does not say: natively a
// compositor that offers layer surfaces, else X11 (here sway's XWayland); and what a forced
// choice that cannot be had does.
#include "SwayTest.h"
#include "wlharness/WestonSession.h"
#include "xharness/FailureArtifacts.h"
#include "xharness/PollUntil.h"
#include "xharness/XClient.h"

namespace floater::wltest {
namespace {

struct Choice {
    const char* name;
    std::optional<std::string> waylandDisplay;  // nullopt: sway's own
    bool native;                                // else on X11
};

std::ostream& operator<<(std::ostream& out, const Choice& choice) { return out << choice.name; }

class ChoiceTest : public SwayTest, public ::testing::WithParamInterface<Choice> {
  protected:
    [[nodiscard]] bool needsXWayland() const override { return true; }

    // Whether the program has an X window on sway's XWayland.
    bool hasXWindow(const xh::Process& floater) {
        const wh::SessionUser::Acting acting(sway().user());
        const xh::XClient x(sway().xDisplay());
        for (const Window w : x.findWindowsByPid(floater.pid())) {
            if (x.isViewable(w)) return true;
        }
        return false;
    }
};

TEST_P(ChoiceTest, TakesTheWindowSystemItFinds) {
    const Choice& choice = GetParam();
    xtest::writeEveryFrame(gif(), testFigure());
    wh::Environment env{{"FLOATER_BACKEND", std::nullopt}, {"DISPLAY", sway().xDisplay()}};
    if (choice.waylandDisplay) env["WAYLAND_DISPLAY"] = *choice.waylandDisplay;
    xh::Process floater = sway().start({floaterBinary()}, runDir(), env);
    if (!choice.native) {
        EXPECT_TRUE(xh::pollUntil([&] { return hasXWindow(floater) || !floater.running(); }));
    }
    EXPECT_EQ(awaitPicture(testFigure(), centre(), kBackground), "");
    EXPECT_EQ(hasXWindow(floater), !choice.native);
    EXPECT_EQ(floater.stop(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Choices, ChoiceTest,
    ::testing::Values(Choice{"ACompositorWithLayerSurfacesNatively", std::nullopt, true},
                      Choice{"NoWaylandDisplayOnX11", "", false},
                      Choice{"AnAbsentCompositorOnX11", "wayland-absent", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Asked for by name, a window system that is not there ends the start with code 1 and one
// line naming it.
TEST_F(SwayTest, ForcedWaylandWithoutACompositorEndsWithOne) {
    xh::Process floater =
        sway().start({floaterBinary()}, runDir(),
                     {{"FLOATER_BACKEND", "wayland"}, {"WAYLAND_DISPLAY", "wayland-absent"}});
    EXPECT_EQ(floater.waitExit(10s), 1);
    const std::string err = floater.readStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("\"wayland-absent\""), std::string::npos) << err;
}

// weston offers no layer surfaces, as GNOME's compositor: the program goes to its XWayland.
class WestonTest : public ::testing::Test {
  protected:
    void TearDown() override {
        if (HasFailure()) xh::copyLogs(temp_.path() / "logs", xh::artifactDirForCurrentTest());
    }
    xh::TempDir temp_{"floater-wltest"};
    wh::WestonSession weston_{temp_.path()};
    std::filesystem::path work_ = temp_.subdir("work");
};

TEST_F(WestonTest, ACompositorWithoutLayerSurfacesGetsTheProgramOnX11) {
    xtest::writeEveryFrame(work_ / "gif", testFigure());
    xh::Process floater =
        weston_.start({floaterBinary()}, work_, {{"FLOATER_BACKEND", std::nullopt}});
    const auto viewable = [&] {
        const wh::SessionUser::Acting acting(weston_.user());
        const xh::XClient x(weston_.xDisplay());
        for (const Window w : x.findWindowsByPid(floater.pid())) {
            if (x.isViewable(w)) return true;
        }
        return false;
    };
    EXPECT_TRUE(xh::pollUntil([&] { return viewable() || !floater.running(); }));
    EXPECT_TRUE(floater.running()) << floater.readStderr();
    EXPECT_EQ(floater.stop(), 0);
}

TEST_F(WestonTest, ForcedWaylandThereEndsWithOneNamingWhatIsMissing) {
    xh::Process floater = weston_.start({floaterBinary()}, work_, {{"FLOATER_BACKEND", "wayland"}});
    EXPECT_EQ(floater.waitExit(10s), 1);
    EXPECT_NE(floater.readStderr().find("zwlr_layer_shell_v1"), std::string::npos)
        << floater.readStderr();
}

}  // namespace
}  // namespace floater::wltest
