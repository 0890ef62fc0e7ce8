/*
 * Computes a pose from the frame number alone and paints it, so frames can be drawn in any order.
 * PoseAt gives the positions and angles, the Draw functions place shapes relative to the head on
 * white layers, and DrawGhost stamps those layers onto the picture, which is when the outline is
 * added. Later shapes overwrite earlier ones, so the order of calls decides what is in front.
 */
#include "Ghost.h"

#include <array>
#include <cmath>
#include <numbers>

namespace floater::demo {

namespace {

constexpr Rgb kOutline{44, 36, 78};
constexpr Rgb kInk{30, 24, 56};
constexpr Rgb kSheet{176, 192, 230};
constexpr Rgb kShade{140, 154, 208};
// main.cpp rejects a non-white pixel whose lowest channel is above 223, so the 212 here must not
// rise past that.
constexpr Rgb kShine{212, 220, 230};
constexpr Rgb kCheek{230, 138, 170};
constexpr int kOutlineWidth = 3;

constexpr double kHeadRadius = 46.0;
constexpr double kHemDrop = 62.0;  // from the head's centre to the hem
constexpr int kScallops = 4;

// Everything that moves, for one frame.
struct Pose {
    Point head;         // centre of the round top
    double drag = 0.0;  // sideways lag of the hem behind the sway
    double hemPhase = 0.0;
    double waveArm = 0.0;  // screen angles of the arms, radians
    double restArm = 0.0;
    double eyesOpen = 1.0;  // 1 open, 0 shut
    double look = 0.0;      // sideways shift of the face
};

double EyesOpen(int frame) {
    constexpr std::array<double, 3> kBlink{0.45, 0.0, 0.45};
    constexpr int kBlinkStart = 12;
    const int i = frame - kBlinkStart;
    return i >= 0 && i < 3 ? kBlink.at(static_cast<std::size_t>(i)) : 1.0;
}

Pose PoseAt(int frame) {
    // Apart from the blink, what moves depends on sines and cosines of t or 2t, so frame 20 would
    // equal frame 0 and the loop closes. The head is at (100, 77) in frame 0, (105, 84) in frame 5
    // and (100, 91) in frame 10.
    const double t = 2.0 * std::numbers::pi * frame / kFrameCount;
    Pose pose;
    pose.head = {100.0 + 5.0 * std::sin(t), 84.0 - 7.0 * std::cos(t)};
    // Opposite in sign to the head's sideways speed, which goes as cos(t), so the hem trails.
    pose.drag = -3.0 * std::cos(t);
    pose.hemPhase = 2.0 * t;
    pose.waveArm = std::numbers::pi + 0.6 + 0.5 * std::sin(2.0 * t);
    pose.restArm = 0.5 + 0.12 * std::sin(t);
    pose.eyesOpen = EyesOpen(frame);
    pose.look = 1.5 * std::cos(t);
    return pose;
}

void DrawSheet(Canvas& layer, const Pose& pose, Point shift, Rgb colour) {
    const double x = pose.head.x + shift.x;
    const double y = pose.head.y + shift.y;
    const double hem = y + kHemDrop;
    const double flare = kHeadRadius + 4.0;
    layer.FillCircle({x, y}, kHeadRadius, colour);
    const std::array<Point, 4> body{Point{x - kHeadRadius, y}, Point{x + kHeadRadius, y},
                                    Point{x + flare + pose.drag, hem},
                                    Point{x - flare + pose.drag, hem}};
    layer.FillPolygon(body, colour);
    // With flare at 50 the step is 25 and the circles have radius 14, so neighbours overlap by 3
    // pixels. The quarter-turn phase shift per scallop spreads one full wave over the four.
    const double step = 2.0 * flare / kScallops;
    for (int k = 0; k < kScallops; ++k) {
        const double ripple = 3.5 * std::sin(pose.hemPhase - k * std::numbers::pi / 2.0);
        const Point c{x - flare + pose.drag + step * (k + 0.5), hem + ripple};
        layer.FillCircle(c, step / 2.0 + 1.5, colour);
    }
}

void DrawBody(Canvas& layer, const Pose& pose) {
    DrawSheet(layer, pose, {0.0, 0.0}, kShade);
    Canvas lit(layer.width(), layer.height());
    // The lit copy sits up and to the left; PaintInside clips it to the shaded silhouette, leaving
    // a rim of kShade at the lower right.
    DrawSheet(lit, pose, {-7.0, -4.0}, kSheet);
    const Point h = pose.head;
    lit.FillEllipse({{h.x - 22.0, h.y - 25.0}, 10.0, 5.5, -0.7}, kShine);
    lit.FillCircle({h.x - 33.0, h.y - 11.0}, 2.8, kShine);
    layer.PaintInside(lit);
}

void DrawArm(Canvas& layer, Point shoulder, double angle) {
    const Point tip{shoulder.x + 15.0 * std::cos(angle), shoulder.y + 15.0 * std::sin(angle)};
    layer.FillEllipse({tip, 17.0, 9.5, angle}, kSheet);
    const Point shine{tip.x + 4.0 * std::cos(angle), tip.y + 4.0 * std::sin(angle) - 3.0};
    layer.FillEllipse({shine, 5.0, 2.2, angle}, kShine);
}

void DrawArms(Canvas& layer, const Pose& pose) {
    const Point h = pose.head;
    DrawArm(layer, {h.x - 42.0, h.y + 22.0}, pose.waveArm);
    DrawArm(layer, {h.x + 42.0, h.y + 24.0}, pose.restArm);
}

void DrawEye(Canvas& layer, Point centre, double open) {
    if (open < 0.2) {  // shut: a little downward curve
        layer.FillEllipse({{centre.x, centre.y + 2.0}, 7.0, 4.0, 0.0}, kInk);
        // Covers the upper part of the ink, leaving a crescent 2.5 pixels thick in the middle.
        // DrawFace makes the mouth the same way.
        layer.FillEllipse({{centre.x, centre.y - 0.5}, 8.5, 4.0, 0.0}, kSheet);
        return;
    }
    layer.FillEllipse({centre, 6.5, 9.5 * open, 0.0}, kInk);
    if (open > 0.6) {
        layer.FillCircle({centre.x - 2.0, centre.y - 3.5}, 2.6, kShine);
    }
}

void DrawFace(Canvas& layer, const Pose& pose) {
    const double x = pose.head.x + pose.look;
    const double y = pose.head.y;
    DrawEye(layer, {x - 16.0, y + 4.0}, pose.eyesOpen);
    DrawEye(layer, {x + 16.0, y + 4.0}, pose.eyesOpen);
    layer.FillEllipse({{x - 28.0, y + 17.0}, 7.0, 4.5, 0.0}, kCheek);
    layer.FillEllipse({{x + 28.0, y + 17.0}, 7.0, 4.5, 0.0}, kCheek);
    layer.FillEllipse({{x, y + 16.0}, 6.0, 5.0, 0.0}, kInk);
    layer.FillEllipse({{x, y + 13.5}, 7.5, 4.5, 0.0}, kSheet);
}

}  // namespace

Canvas DrawGhost(int frame) {
    const Pose pose = PoseAt(frame);
    Canvas picture(kFrameSize, kFrameSize);
    Canvas arms(kFrameSize, kFrameSize);
    DrawArms(arms, pose);
    picture.Stamp(arms, kOutline, kOutlineWidth);
    // The body goes on after the arms, so it and its outline cover their inner ends. The face lies
    // on the sheet in this same layer and so gets no ring of its own.
    Canvas body(kFrameSize, kFrameSize);
    DrawBody(body, pose);
    DrawFace(body, pose);
    picture.Stamp(body, kOutline, kOutlineWidth);
    return picture;
}

}  // namespace floater::demo
