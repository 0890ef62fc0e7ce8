// The error report on screen: the program runs where there is no gif folder, so every tick
// fails, and the report's box must show, stay alone, and close the ways a dialog closes.
#include "Floater.h"
// After GoogleTest (see Floater.h).
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>

#include "DragFrames.h"
#include "ReportBoxes.h"
#include "xharness/Geometry.h"
#include "xharness/PollUntil.h"
#include "xharness/Process.h"
#include "xharness/TestWindow.h"

namespace floater::xtest {
namespace {

using namespace std::chrono_literals;

constexpr std::uint32_t kOkPressedBorder = 0x005499;  // while it is held down

// More than twenty ticks of 70 ms: time enough for every one of them to fail.
constexpr auto kManyTicks = 1500ms;

// True when `condition` holds at every look over `span`; false at the first look it fails.
bool holdsFor(const std::function<bool()>& condition, std::chrono::milliseconds span) {
    const auto end = std::chrono::steady_clock::now() + span;
    bool held = true;
    xh::pollUntil(
        [&] {
            held = condition();
            return !held || std::chrono::steady_clock::now() >= end;
        },
        span + 10s);
    return held;
}

bool hasAtom(const std::vector<std::string>& names, const std::string& wanted) {
    return std::find(names.begin(), names.end(), wanted) != names.end();
}

class ErrorReportTest : public xh::WmTest {
  protected:
    bool managed() const { return GetParam() != xh::WmKind::NoWm; }

    // The run folder is empty, so the first tick fails on frame 2.
    xh::Process& startFailing() { return desktop().start({floaterBinary()}); }

    std::string firstReportLine() {
        const auto frame = std::filesystem::canonical(desktop().runDir()) / "gif" / "2.bmp";
        return "floater: Cannot open file \"" + frame.string() + "\". No such file or directory.\n";
    }

    std::vector<Window> windowsOfType(xh::Process& p, const std::string& type) {
        std::vector<Window> found;
        for (const Window w : x().findWindowsByPid(p.pid())) {
            if (hasAtom(x().atomNames(w, "_NET_WM_WINDOW_TYPE"), type)) found.push_back(w);
        }
        return found;
    }

    // The report boxes that exist now; remembers the most ever seen at once.
    std::vector<Window> boxes(xh::Process& p) {
        std::vector<Window> found = windowsOfType(p, "_NET_WM_WINDOW_TYPE_DIALOG");
        mostBoxes_ = std::max(mostBoxes_, found.size());
        return found;
    }

    // A viewable box other than `previous`.
    std::optional<Window> awaitBox(xh::Process& p, Window previous = None) {
        std::optional<Window> box;
        xh::pollUntil([&] {
            for (const Window w : boxes(p)) {
                if (w != previous && x().isViewable(w)) box = w;
            }
            return box.has_value();
        });
        return box;
    }

    // The middle of the box with its frame, if the window manager gave it one.
    xh::Point framedCentre(Window box) {
        const auto top = x().topLevelOf(box);
        const auto geometry = top ? x().geometry(*top) : std::nullopt;
        return geometry ? geometry->outer().centre() : xh::Point{};
    }

    bool centred(Window box) {
        const xh::Point at = framedCentre(box);
        const xh::Point middle = x().screenRect().centre();
        return std::abs(at.x - middle.x) <= 1 && std::abs(at.y - middle.y) <= 1;
    }

    // The user acts once the box is there for good: focused, where it will stay.
    bool settled(Window box) { return focused(box) && centred(box); }

    bool gone(xh::Process& p, Window box) {
        const std::vector<Window> now = boxes(p);
        return std::find(now.begin(), now.end(), box) == now.end();
    }

    bool focused(Window window) {
        Window focus = None;
        int revert = 0;
        XGetInputFocus(x().display(), &focus, &revert);
        return focus == window;
    }

    // As the server has handled the input so far, which may be later than it was sent.
    bool leftButtonDown() {
        Window root = None;
        Window child = None;
        int rootX = 0, rootY = 0, winX = 0, winY = 0;
        unsigned int mask = 0;
        XQueryPointer(x().display(), x().root(), &root, &child, &rootX, &rootY, &winX, &winY,
                      &mask);
        return (mask & Button1Mask) != 0;
    }

    void pressKey(KeySym key) {
        const KeyCode code = XKeysymToKeycode(x().display(), key);
        XTestFakeKeyEvent(x().display(), code, True, CurrentTime);
        XTestFakeKeyEvent(x().display(), code, False, CurrentTime);
        x().sync();
    }

    // What a window manager sends when its close button is used.
    void closeAsTheWmWould(Window window) {
        if (managed()) {
            x().requestClose(window);
            return;
        }
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = x().atom("WM_PROTOCOLS");
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(x().atom("WM_DELETE_WINDOW"));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(x().display(), window, False, NoEventMask, &event);
        x().sync();
    }

    xh::Image boxPixels(Window box) { return x().grabRoot(windowArea(x(), box)); }

    std::optional<xh::Rect> okButton(Window box) { return okButtonOf(x(), box); }

    bool okLooksPressed(Window box) { return boxPixels(box).countColour(kOkPressedBorder) > 0; }

    std::size_t mostBoxes() const { return mostBoxes_; }

  private:
    std::size_t mostBoxes_ = 0;
};

TEST_P(ErrorReportTest, FailingTicksShowOneCentredDialogNamedAfterTheProgram) {
    xh::Process& p = startFailing();
    const std::optional<Window> box = awaitBox(p);
    ASSERT_TRUE(box) << p.readStderr();
    ASSERT_TRUE(xh::pollUntil([&] { return !p.readStderr().empty(); }));
    EXPECT_EQ(p.readStderr(), firstReportLine());

    EXPECT_EQ(x().property(*box, "WM_NAME").value_or(xh::Property{}).bytes, "floater");
    const auto netName = x().property(*box, "_NET_WM_NAME");
    ASSERT_TRUE(netName);
    EXPECT_EQ(netName->bytes, "floater");
    EXPECT_EQ(x().atomName(netName->type), "UTF8_STRING");
    EXPECT_EQ(x().wmClass(*box), (xh::WmClass{"floater", "Floater"}));
    const std::vector<std::string> state = x().atomNames(*box, "_NET_WM_STATE");
    for (const char* wanted : {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER",
                               "_NET_WM_STATE_MODAL", "_NET_WM_STATE_ABOVE"}) {
        EXPECT_TRUE(hasAtom(state, wanted)) << wanted;
    }
    // A user time of the box's opening: managers that prevent focus stealing let it have
    // the focus instead of flagging it on the taskbar.
    const std::vector<long> userTime = x().cardinals(*box, "_NET_WM_USER_TIME");
    ASSERT_EQ(userTime.size(), 1U);
    EXPECT_NE(userTime.front(), 0);

    const std::vector<Window> forms = windowsOfType(p, "_NET_WM_WINDOW_TYPE_UTILITY");
    ASSERT_EQ(forms.size(), 1U);
    EXPECT_EQ(x().cardinals(*box, "WM_TRANSIENT_FOR"), std::vector<long>{long(forms[0])});

    EXPECT_TRUE(xh::pollUntil([&] { return centred(*box); })) << framedCentre(*box);

    // Later ticks fail too, while the box is open: no second box, no second line.
    EXPECT_TRUE(holdsFor([&] { return boxes(p) == std::vector<Window>{*box}; }, kManyTicks));
    EXPECT_EQ(p.readStderr(), firstReportLine());
}

// The figure stays on top; the box, which belongs to it, goes above it, also when some
// other window is raised over both.
TEST_P(ErrorReportTest, BoxStaysAboveTheFigureAndOtherWindows) {
    xh::Process& p = startFailing();
    const std::optional<Window> box = awaitBox(p);
    ASSERT_TRUE(box);
    const std::vector<Window> forms = windowsOfType(p, "_NET_WM_WINDOW_TYPE_UTILITY");
    ASSERT_EQ(forms.size(), 1U);
    EXPECT_TRUE(xh::pollUntil([&] { return x().isAbove(*box, forms[0]); }));

    xh::TestWindow other(x(),
                         {.area = windowArea(x(), *box), .colour = 0x00AA00, .title = "other"});
    other.map();
    ASSERT_TRUE(xh::pollUntil([&] { return other.isViewable(); }));
    other.raise();
    EXPECT_TRUE(xh::pollUntil(
        [&] { return x().isAbove(*box, other.id()) && x().isAbove(*box, forms[0]); }));
}

struct Dismissal {
    const char* what;
    KeySym key;  // NoSymbol: the button or the window manager instead
    bool clickOk;
};

TEST_P(ErrorReportTest, EveryWayOfPressingOkClosesTheBoxAndTheNextFailureOpensAnother) {
    const std::vector<Dismissal> dismissals = {
        {"Escape", XK_Escape, false},    {"Enter", XK_Return, false},
        {"Space", XK_space, false},      {"keypad Enter", XK_KP_Enter, false},
        {"click on OK", NoSymbol, true}, {"the window manager's close", NoSymbol, false},
    };
    xh::Process& p = startFailing();
    Window previous = None;
    for (const Dismissal& d : dismissals) {
        SCOPED_TRACE(d.what);
        const std::optional<Window> box = awaitBox(p, previous);
        ASSERT_TRUE(box) << p.readStderr();
        ASSERT_TRUE(xh::pollUntil([&] { return settled(*box); }));
        if (d.key != NoSymbol) {
            pressKey(d.key);
        } else if (d.clickOk) {
            std::optional<xh::Rect> ok;
            ASSERT_TRUE(xh::pollUntil([&] { return (ok = okButton(*box)).has_value(); }));
            x().click(ok->centre().x, ok->centre().y);
        } else {
            closeAsTheWmWould(*box);
        }
        EXPECT_TRUE(xh::pollUntil([&] { return gone(p, *box); }));
        previous = *box;
    }
    EXPECT_TRUE(awaitBox(p, previous));
    EXPECT_EQ(mostBoxes(), 1U);
}

// Like a real button: only a press on OK and a release over it press it.
TEST_P(ErrorReportTest, OkIsPressedByReleasingOverItAfterPressingOnIt) {
    xh::Process& p = startFailing();
    const std::optional<Window> box = awaitBox(p);
    ASSERT_TRUE(box);
    ASSERT_TRUE(xh::pollUntil([&] { return settled(*box); }));
    std::optional<xh::Rect> ok;
    ASSERT_TRUE(xh::pollUntil([&] { return (ok = okButton(*box)).has_value(); }));
    const xh::Point onOk = ok->centre();
    const xh::Point beside = windowArea(x(), *box).origin();
    const xh::Point offOk{beside.x + 4, beside.y + 4};

    x().click(offOk.x, offOk.y);
    // A window manager's click binding holds the pointer until it lets the click through.
    ASSERT_TRUE(xh::pollUntil([&] { return !leftButtonDown(); }));
    x().movePointer(onOk.x, onOk.y);
    x().pressButton(Button1);
    // Seen pressed: the click beside it has been handled too, and left the box open.
    ASSERT_TRUE(xh::pollUntil([&] { return okLooksPressed(*box); }));
    EXPECT_FALSE(gone(p, *box));

    x().movePointer(offOk.x, offOk.y);
    EXPECT_TRUE(xh::pollUntil([&] { return !okLooksPressed(*box); }));
    x().releaseButton(Button1);

    x().movePointer(onOk.x, onOk.y);
    x().pressButton(Button1);
    ASSERT_TRUE(xh::pollUntil([&] { return okLooksPressed(*box); }));
    EXPECT_FALSE(gone(p, *box)) << "released beside OK";
    x().releaseButton(Button1);
    EXPECT_TRUE(xh::pollUntil([&] { return gone(p, *box); }));
}

struct Ending {
    const char* what;
    bool signal;  // SIGTERM; else the window manager closes the figure
};

TEST_P(ErrorReportTest, ProgramEndsWhenToldToWhileTheBoxIsOpen) {
    for (const Ending e : {Ending{"SIGTERM", true}, Ending{"closing the figure", false}}) {
        SCOPED_TRACE(e.what);
        xh::Process& p = startFailing();
        ASSERT_TRUE(awaitBox(p));
        if (e.signal) {
            p.terminate();
        } else {
            const std::vector<Window> forms = windowsOfType(p, "_NET_WM_WINDOW_TYPE_UTILITY");
            ASSERT_EQ(forms.size(), 1U);
            closeAsTheWmWould(forms[0]);
        }
        EXPECT_EQ(p.waitExit(10s), std::optional<int>(0)) << p.readStderr();
    }
}

constexpr xh::WmKind kWms[] = {xh::WmKind::NoWm, xh::WmKind::Openbox};
INSTANTIATE_TEST_SUITE_P(Wms, ErrorReportTest, testing::ValuesIn(kWms), xh::wmKindTestName);

// Managers that frame and place a new dialog their own way: awesome where it overlaps
// nothing (after the map), i3 taking a move as the client's position.
class BoxPlacementTest : public ErrorReportTest {};

TEST_P(BoxPlacementTest, BoxEndsCentredWhereverTheManagerFirstPutsIt) {
    xh::Process& p = startFailing();
    const std::optional<Window> box = awaitBox(p);
    ASSERT_TRUE(box) << p.readStderr();
    ASSERT_TRUE(xh::pollUntil([&] { return centred(*box); })) << framedCentre(*box);
    EXPECT_TRUE(holdsFor([&] { return centred(*box); }, 1s)) << framedCentre(*box);
}

constexpr xh::WmKind kPlacingWms[] = {xh::WmKind::Awesome, xh::WmKind::I3};
INSTANTIATE_TEST_SUITE_P(PlacingWms, BoxPlacementTest, testing::ValuesIn(kPlacingWms),
                         xh::wmKindTestName);

// A box that opens while another program's window is active. icewm focuses a new dialog by
// itself only while the window it belongs to is active; else it flags it as demanding
// attention and lists it on its taskbar, whatever its skip-taskbar state.
class BoxFocusTest : public ErrorReportTest {};

TEST_P(BoxFocusTest, BoxOpeningWhileAnotherProgramIsActiveGetsTheFocus) {
    writeFrames(desktop().runDir(), FrameStyle::Opaque);
    xh::Process& p = desktop().start({floaterBinary()});
    ASSERT_TRUE(desktop().awaitWindowOf(p)) << p.readStderr();
    xh::TestWindow& other = desktop().createWindow({{20, 20, 200, 100}, 0x2E8B57, "other"});
    other.map();
    ASSERT_TRUE(xh::pollUntil([&] { return other.isViewable(); }));
    const xh::Rect otherArea = windowArea(x(), other.id());
    x().click(otherArea.x + 10, otherArea.y + 10);
    ASSERT_TRUE(xh::pollUntil([&] { return focused(other.id()); })) << "the other window";

    std::filesystem::rename(desktop().runDir() / "gif", desktop().runDir() / "gone");
    const std::optional<Window> box = awaitBox(p);
    ASSERT_TRUE(box) << p.readStderr();
    EXPECT_TRUE(xh::pollUntil([&] { return focused(*box); }));
    EXPECT_FALSE(hasAtom(x().atomNames(*box, "_NET_WM_STATE"), "_NET_WM_STATE_DEMANDS_ATTENTION"));
}

INSTANTIATE_TEST_SUITE_P(FocusPreventingWms, BoxFocusTest, testing::Values(xh::WmKind::Icewm),
                         xh::wmKindTestName);

}  // namespace
}  // namespace floater::xtest
