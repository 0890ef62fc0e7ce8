// What the window tells the window manager, read back under openbox once it manages it.
#include <gmock/gmock.h>

#include <algorithm>

#include "Floater.h"
#include "xharness/PollUntil.h"

namespace floater::xtest {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsSupersetOf;

// The bit in the flags word that makes the decorations field count; without it a manager ignores
// that field.
constexpr long kMwmHintsDecorations = 1L << 1;
// ICCCM's NormalState, the first value of WM_STATE on a window that is neither withdrawn nor
// iconic.
constexpr long kNormalState = 1;

// Starts a fresh program for each test. The base SetUp() must run first because startFloater()
// needs its desktop, which is why floater_ is an optional filled in later; window() and process()
// dereference it and are valid only after that.
class PropertiesTest : public xh::WmTest {
  protected:
    void SetUp() override {
        WmTest::SetUp();
        floater_.emplace(startFloater(desktop()));
    }
    Window window() const { return floater_->window; }
    xh::Process& process() const { return floater_->process; }

  private:
    std::optional<Floater> floater_;
};

TEST_P(PropertiesTest, IsTheOneManagedWindowOfTheProcess) {
    EXPECT_FALSE(x().attributes(window())->override_redirect);
    std::vector<Window> managed;
    for (const Window w : x().findWindowsByPid(process().pid())) {
        // The manager writes WM_STATE on the windows it manages, so the process's helper windows,
        // which lack it, drop out here.
        const std::vector<long> state = x().cardinals(w, "WM_STATE");
        if (!state.empty() && state.front() == kNormalState) managed.push_back(w);
    }
    EXPECT_THAT(managed, ElementsAre(window()));
}

TEST_P(PropertiesTest, IsAUtilityWindowWithoutDecorations) {
    // The order is part of the check: a manager takes the first type it knows, so NORMAL is only
    // the fallback.
    EXPECT_THAT(x().atomNames(window(), "_NET_WM_WINDOW_TYPE"),
                ElementsAre("_NET_WM_WINDOW_TYPE_UTILITY", "_NET_WM_WINDOW_TYPE_NORMAL"));
    const std::vector<long> motif = x().cardinals(window(), "_MOTIF_WM_HINTS");
    // Must stop the test when it fails, since motif[2] is read below.
    ASSERT_GE(motif.size(), 3U) << "_MOTIF_WM_HINTS: flags, functions, decorations, ...";
    EXPECT_NE(motif[0] & kMwmHintsDecorations, 0) << "the decorations field is not in use";
    EXPECT_EQ(motif[2], 0) << "decorations";
}

TEST_P(PropertiesTest, StaysAboveOutOfTheTaskbarAndThePager) {
    // A superset, so that other states on the window do not fail the test.
    EXPECT_THAT(x().atomNames(window(), "_NET_WM_STATE"),
                IsSupersetOf({"_NET_WM_STATE_ABOVE", "_NET_WM_STATE_SKIP_TASKBAR",
                              "_NET_WM_STATE_SKIP_PAGER"}));
}

// Equal minimum and maximum sizes are how a client tells the manager its size is fixed. The flags
// are checked first because a size field means nothing unless its bit is set.
TEST_P(PropertiesTest, CannotBeResized) {
    const std::optional<XSizeHints> hints = x().normalHints(window());
    ASSERT_TRUE(hints) << "no WM_NORMAL_HINTS";
    ASSERT_NE(hints->flags & PMinSize, 0) << "no minimum size";
    ASSERT_NE(hints->flags & PMaxSize, 0) << "no maximum size";
    EXPECT_EQ(hints->min_width, kWindowSize);
    EXPECT_EQ(hints->min_height, kWindowSize);
    EXPECT_EQ(hints->max_width, kWindowSize);
    EXPECT_EQ(hints->max_height, kWindowSize);
}

TEST_P(PropertiesTest, NamesItselfAndItsProcess) {
    EXPECT_EQ(x().wmClass(window()), (xh::WmClass{"floater", "Floater"}));
    const std::optional<xh::Property> name = x().property(window(), "_NET_WM_NAME");
    ASSERT_TRUE(name) << "no _NET_WM_NAME";
    // The type matters as well as the bytes: EWMH requires UTF8_STRING here, not the older STRING.
    EXPECT_EQ(x().atomName(name->type), "UTF8_STRING");
    EXPECT_EQ(name->bytes, "\xD0\x90\xD0\xBD\xD0\xB8\xD0\xBC\xD0\xB0\xD1\x86\xD0\xB8\xD1\x8F")
        << "the title is not \"Анимация\" in UTF-8";
    EXPECT_THAT(x().cardinals(window(), "_NET_WM_PID"), ElementsAre(process().pid()));
}

TEST_P(PropertiesTest, AcceptsDeleteWindow) {
    // Without this protocol a manager can close the window only by cutting off the client, so the
    // program would get no chance to quit by itself.
    EXPECT_THAT(x().atomNames(window(), "WM_PROTOCOLS"), Contains("WM_DELETE_WINDOW"));
}

INSTANTIATE_TEST_SUITE_P(Openbox, PropertiesTest, ::testing::Values(xh::WmKind::Openbox),
                         xh::wmKindTestName);

}  // namespace
}  // namespace floater::xtest
