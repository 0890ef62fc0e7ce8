#include "RaggedFigure.h"

#include <cmath>
#include <numbers>

#include "bmpfile/Bmp24.h"

namespace floater::bench {

namespace {

constexpr int kSize = 200;
constexpr int kMargin = 4;  // plain white along every edge
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr double kPi = std::numbers::pi;

struct Vec {
    double x;
    double y;
};

// Everything that moves, for one frame.
struct Pose {
    Vec centre;
    double phase;  // 0 ... 2 pi over the 20 frames
};

// Frame 5 has t = pi/2 and its centre at (110, 100). The phase enters the other formulas in whole
// multiples inside sines and cosines, so a frame 20 would repeat frame 0 and the animation loops
// without a jump.
Pose PoseAt(int frame) {
    const double t = 2.0 * kPi * frame / kFigureFrames;
    return {{100.0 + 10.0 * std::sin(t), 100.0 + 7.0 * std::sin(2.0 * t)}, t};
}

// A body whose edge waves at two frequencies that drift against each other.
bool InBody(const Pose& pose, Vec d) {
    const double r = std::hypot(d.x, d.y);
    const double a = std::atan2(d.y, d.x);
    // The edge stays between 37 and 55 pixels from the centre. The angle is multiplied by whole
    // numbers so that the outline closes where atan2 jumps from pi to -pi.
    const double edge = 46.0 + 6.0 * std::sin(7.0 * a + 3.0 * pose.phase) +
                        3.0 * std::sin(13.0 * a - 2.0 * pose.phase);
    return r < edge;
}

// Three arms that swing, each thicker and thinner along its length.
bool InArm(const Pose& pose, Vec d) {
    for (int k = 0; k < 3; ++k) {
        const double angle = 2.0 * kPi * k / 3.0 + 0.5 * std::sin(pose.phase + k) + 0.3;
        // Turns the offset into the arm's own axes. An arm starts 20 from the centre, well inside
        // the body, so it is joined to it, and its half width varies from 3 to 9.
        const double along = d.x * std::cos(angle) + d.y * std::sin(angle);
        const double across = -d.x * std::sin(angle) + d.y * std::cos(angle);
        const double half = 6.0 + 3.0 * std::sin(along / 5.0 + 2.0 * pose.phase + k);
        if (along > 20.0 && along < 88.0 && std::abs(across) < half) return true;
    }
    return false;
}

// Two holes that circle the centre.
bool InHole(const Pose& pose, Vec d) {
    const double a = pose.phase;
    // The holes reach at most 18 + 9 = 27 and 22 + 6 = 28 from the centre, less than the body's
    // smallest radius of 37, so they never break the outer outline.
    const Vec first{18.0 * std::cos(a), 18.0 * std::sin(a)};
    const Vec second{-22.0 * std::cos(2.0 * a), 12.0 * std::sin(2.0 * a)};
    return std::hypot(d.x - first.x, d.y - first.y) < 9.0 ||
           std::hypot(d.x - second.x, d.y - second.y) < 6.0;
}

// Colours that shift with the frame and never come near white.
std::uint32_t Ink(int x, int y, int frame) {
    // The remainders bound red to 60-179, green to 40-139 and blue to 120-219. Pixel (10, 20) of
    // frame 2 gets 104, 86 and 145.
    const auto red = static_cast<std::uint32_t>(60 + (x * 3 + frame * 7) % 120);
    const auto green = static_cast<std::uint32_t>(40 + (y * 2 + frame * 3) % 100);
    const auto blue = static_cast<std::uint32_t>(120 + ((x + y) / 2 + frame * 5) % 100);
    return red << 16 | green << 8 | blue;
}

bool InFigure(const Pose& pose, int x, int y) {
    // Comes before the shape tests, so the margin stays white however far an arm swings: only
    // coordinates 4 to 195 can be inked.
    if (x < kMargin || y < kMargin || x >= kSize - kMargin || y >= kSize - kMargin) return false;
    // The added 0.5 tests the middle of the pixel, not its corner.
    const Vec d{x + 0.5 - pose.centre.x, y + 0.5 - pose.centre.y};
    return (InBody(pose, d) || InArm(pose, d)) && !InHole(pose, d);
}

Picture Blank() {
    return {kSize, kSize,
            std::vector<std::uint32_t>(static_cast<std::size_t>(kSize) * kSize, kWhite)};
}

Picture Draw(int outlineFrame, int colourFrame) {
    const Pose pose = PoseAt(outlineFrame);
    Picture picture = Blank();
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            if (InFigure(pose, x, y)) {
                picture.pixels[static_cast<std::size_t>(y) * kSize + x] = Ink(x, y, colourFrame);
            }
        }
    }
    return picture;
}

// Every pixel differs from the one before it in each frame, the last frame's too: the colour
// of every ink pixel moves on, and the see-through stripes move on by more than their width,
// so no pixel is white twice in a row and the outline changes in every row.
Picture DrawStripes(int frame) {
    constexpr int kPeriod = 64;
    constexpr int kStripe = 8;
    constexpr int kStep = 9;  // a frame: more than kStripe, and 20 steps are no multiple of kPeriod
    Picture picture = Blank();
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const bool seeThrough = (x + y / 2 + kStep * frame) % kPeriod < kStripe;
            if (!seeThrough)
                picture.pixels[static_cast<std::size_t>(y) * kSize + x] = Ink(x, y, frame);
        }
    }
    return picture;
}

}  // namespace

Picture DrawRaggedFigure(int frame) { return Draw(frame, frame); }

std::vector<FrameSet> MakeFrameSets() {
    std::vector<FrameSet> sets{
        {"changing", "changing silhouette", true, {}},
        {"recoloured", "fixed silhouette, colours change", false, {}},
        {"identical", "20 identical frames", false, {}},
        {"everypixel", "every pixel and the outline change", true, {}},
    };
    for (int frame = 0; frame < kFigureFrames; ++frame) {
        sets[0].frames.push_back(Draw(frame, frame));
        sets[1].frames.push_back(Draw(0, frame));
        sets[2].frames.push_back(Draw(0, 0));
        sets[3].frames.push_back(DrawStripes(frame));
    }
    return sets;
}

Bytes WriteTrueColourBmp(const Picture& picture) {
    return bmpfile::EncodeBmp24(picture.width, picture.height, picture.pixels);
}

}  // namespace floater::bench
