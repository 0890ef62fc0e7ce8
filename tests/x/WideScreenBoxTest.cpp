// The report box under kwin_x11 on a wide screen. kwin maps a new dialog in a frame it has
// not laid out yet (1x1 at the screen's corner) and then places it as asked, centred. The
// box must never be moved away from there: taken for its real frame, that 1x1 one sent it
// into the bottom-right corner, from which it came back only now and then.
#include "Floater.h"
// After GoogleTest (see Floater.h).
#include <optional>
#include <vector>

#include "ReportBoxes.h"
#include "xharness/PollUntil.h"

namespace floater::xtest {
namespace {

struct Placed {
    Window window;
    xh::Rect area;
};

// Every place the server tells for the root's children from now on, from a connection of
// its own that selects the root's substructure.
class RootWatch {
  public:
    explicit RootWatch(const std::string& display) : x_(display) {
        XSelectInput(x_.display(), x_.root(), SubstructureNotifyMask);
        x_.sync();
    }
    std::vector<Placed> placesOf(Window window) {
        while (XPending(x_.display()) > 0) {
            XEvent event;
            XNextEvent(x_.display(), &event);
            if (event.type != ConfigureNotify) continue;
            const XConfigureEvent& c = event.xconfigure;
            seen_.push_back(
                {c.window,
                 {c.x, c.y, c.width + 2 * c.border_width, c.height + 2 * c.border_width}});
        }
        std::vector<Placed> found;
        for (const Placed& p : seen_) {
            if (p.window == window) found.push_back(p);
        }
        return found;
    }

  private:
    xh::XClient x_;
    std::vector<Placed> seen_;
};

TEST(WideScreenBoxTest, KwinX11KeepsTheBoxCentredFromItsFirstPlaceOn) {
    xh::XDesktop desktop(
        xh::TestDisplayOptions{.wm = xh::WmKind::KwinX11, .width = 2560, .height = 1024});
    RootWatch watch(desktop.display().displayName());
    xh::Process& p = desktop.start({floaterBinary()});  // no gif folder: every tick fails
    const std::optional<Window> box = awaitReportBox(desktop.x(), p.pid());
    ASSERT_TRUE(box) << p.readStderr();
    const std::optional<Window> frame = desktop.x().topLevelOf(*box);
    ASSERT_TRUE(frame);
    const xh::Point middle = desktop.x().screenRect().centre();
    const auto centred = [&](const xh::Rect& area) {
        return std::abs(area.centre().x - middle.x) <= 1 &&
               std::abs(area.centre().y - middle.y) <= 1;
    };
    ASSERT_TRUE(xh::pollUntil([&] {
        const auto geometry = desktop.x().geometry(*frame);
        return geometry && centred(geometry->outer());
    }));
    const auto client = desktop.x().geometry(*box);
    ASSERT_TRUE(client);
    for (const Placed& place : watch.placesOf(*frame)) {
        if (place.area.width < client->inner.width) continue;  // not laid out yet
        EXPECT_TRUE(centred(place.area))
            << "framed box at (" << place.area.x << ", " << place.area.y << ") " << place.area.width
            << "x" << place.area.height;
    }
    EXPECT_EQ(p.stop(), 0);
}

}  // namespace
}  // namespace floater::xtest
