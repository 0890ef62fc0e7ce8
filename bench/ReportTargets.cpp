// The table's last section: each target, whether this run met it, and the figure that decides.
#include <algorithm>
#include <limits>
#include <optional>
#include <string>

#include "Format.h"
#include "ProcessFigures.h"
#include "Report.h"

namespace floater::bench {

namespace {

// The same prefixes as kPeers in Report.cpp; a library added only there would get its rows but no
// part in the verdict below.
constexpr const char* kPeerNames[] = {"stb", "stbfile", "sdl", "sdlfile"};
// Shares of one core: 0.0030 is 0.30 %. The limits are also spelled out in the row labels, so a
// change here needs the same change in the text.
constexpr double kMaxServerBare = 0.0030;
constexpr double kMaxServerManaged = 0.0045;
constexpr double kMaxWm = 0.0005;
// Half of 0.01 %, the point from which a two-decimal percentage would no longer round to zero.
constexpr double kNothing = 0.00005;  // "0.00 %"
constexpr double kMaxFloorRatio = 1.4;
constexpr double kMaxServerOverShapes = 1.2;
constexpr double kMaxResidentKiB = 4.5 * 1024;
// With a tick of 0.070 s the limit is 1.05 / 0.070 = 15 wake-ups a second, against 14.29 for one
// per tick.
constexpr double kWakeUpSlack = 1.05;  // timer rounding; anything more is an extra wake-up

std::string Verdict(bool met) { return met ? "met" : "**not met**"; }

// NaN is the one value unequal to itself, so this test breaks if the compiler is told to assume
// there are no NaNs.
bool Missing(double value) { return value != value; }  // NaN: a benchmark did not run

// NaN passes through division, so a ratio of two lookups needs a single Missing test at the end.
double Ns(const ReportInput& input, const std::string& name) {
    const auto measured = input.results.Find(name);
    return measured ? measured->nanoseconds : std::numeric_limits<double>::quiet_NaN();
}

double Counter(const ReportInput& input, const std::string& name, const std::string& counter) {
    const auto measured = input.results.Find(name);
    return measured ? measured->Counter(counter) : std::numeric_limits<double>::quiet_NaN();
}

// The smallest lead of our load over any library run on any form a library reads.
MarkdownTable::Row FasterThanPeers(const ReportInput& input) {
    double lead = std::numeric_limits<double>::infinity();
    std::string where;
    for (const FormCase& c : input.cases) {
        const auto ours = input.results.Find("load/" + c.form.id);
        for (const char* peer : kPeerNames) {
            const auto theirs = input.results.Find(std::string(peer) + "/" + c.form.id);
            // Skips a pair when either side has no result or when it does not lower the lead; on a
            // tie the earlier form and library stay named.
            if (!ours || !theirs || theirs->nanoseconds / ours->nanoseconds >= lead) continue;
            lead = theirs->nanoseconds / ours->nanoseconds;
            where = c.form.label + " against " + peer;
        }
    }
    const char* label =
        "loading a frame faster than stb_image and SDL2 + conversion on every form each reads";
    // Still infinite means no form had both results, which would otherwise pass as an endless
    // lead.
    if (lead == std::numeric_limits<double>::infinity()) return {label, "not run"};
    // Every pair has to be won, so the smallest decides: leads of 3.0, 1.5 and 0.9 give 0.9, not
    // met. An equal time, exactly 1.0, is not met either.
    return {label, Verdict(lead > 1.0), "smallest lead " + Times(lead) + " (" + where + ")"};
}

MarkdownTable::Row NearFloor(const ReportInput& input) {
    const double ratio = Ns(input, "load/24") / Ns(input, "floor/24");
    const char* label = "loading a 24-bit frame within 2× of the floor";
    if (Missing(ratio)) return {label, "not run"};
    return {label, Verdict(ratio <= 2.0), Times(ratio)};
}

MarkdownTable::Row SentOnlyWhenChanged(const ReportInput& input) {
    const double changed = Counter(input, "tick/changed", "requests");
    const double same = Counter(input, "tick/same", "requests");
    if (Missing(changed) || Missing(same))
        return {"image and shape sent only when they changed", "not run"};
    // Both halves are needed: zero requests on an unchanged tick would prove nothing if a changed
    // tick sent none as well.
    return {
        "image and shape sent only when they changed", Verdict(changed > 0 && same == 0),
        Fixed(changed, 2) + " requests a changed tick, " + Fixed(same, 2) + " an unchanged one"};
}

MarkdownTable::Row AllocatesNothing(const ReportInput& input) {
    double most = 0;
    for (const char* name : {"tick/changed", "tick/same"}) {
        for (const char* counter : {"news", "mallocs"}) {
            const double count = Counter(input, name, counter);
            // Has to come before the maximum: std::max(most, NaN) returns most, so a missing
            // counter would vanish and the row could read as met.
            if (Missing(count))
                return {"a tick allocates nothing (frame size unchanged)", "not run"};
            most = std::max(most, count);
        }
    }
    return {"a tick allocates nothing (frame size unchanged)", Verdict(most == 0),
            "at most " + Fixed(most, 2) + " allocations a tick"};
}

// The median figures of the case whose label starts with `label` under `wm`, if it ran.
std::optional<CaseFigures> FindCase(const PlayResult& play, const std::string& label,
                                    xharness::WmKind wm) {
    for (std::size_t i = 0; i < play.cases.size(); ++i) {
        // Callers must pass enough of the label to tell the sets apart, since the first match in
        // play order wins.
        if (play.cases[i].wm == wm && play.cases[i].label.starts_with(label)) {
            return MedianCase(play, i);
        }
    }
    return std::nullopt;
}

// This and the next have to match the labels in MakeFrameSets: a case that is not found drops its
// row without an error.
const std::string kChanging = "changing silhouette";
const std::string kEveryPixel = "every pixel and the outline change";

void AddServerTargets(const PlayResult& play, MarkdownTable& table) {
    using xharness::WmKind;
    const std::string idle = "; an Xvfb with no client " + Percent(MedianIdleServer(play));
    // Gives an empty string when the shapes-only case was not played, so the row keeps its verdict
    // and just loses the comparison.
    const auto alone = [&](WmKind wm) {
        const auto floor = FindCase(play, ShapeFloorLabel(kChanging), wm);
        if (!floor) return std::string();
        return "; its shapes alone: Xvfb " + Percent(floor->server) +
               (wm == WmKind::NoWm ? "" : ", openbox " + Percent(floor->wm));
    };
    // The comma ends the set's label, which keeps out the shapes-only cases: theirs start with the
    // same words but go on with a colon.
    if (const auto bare = FindCase(play, kChanging + ", ", WmKind::NoWm)) {
        table.Add({"changing silhouette, no WM: Xvfb ≤ 0.30 % of one core",
                   Verdict(bare->server <= kMaxServerBare),
                   Percent(bare->server) + idle + alone(WmKind::NoWm)});
    }
    if (const auto managed = FindCase(play, kChanging + ", ", WmKind::Openbox)) {
        table.Add({"changing silhouette, openbox: Xvfb ≤ 0.45 %, openbox ≤ 0.05 %",
                   Verdict(managed->server <= kMaxServerManaged && managed->wm <= kMaxWm),
                   "Xvfb " + Percent(managed->server) + ", openbox " + Percent(managed->wm) +
                       alone(WmKind::Openbox)});
    }
    double most = 0;
    for (const WmKind wm : xharness::kAllWmKinds) {
        if (const auto same = FindCase(play, "20 identical", wm)) {
            // The idle server's share is taken off first: 0.00112 against 0.00110 leaves 0.00002,
            // below kNothing. A negative difference loses to the starting 0.
            most =
                std::max({most, same->server - MedianIdleServer(play), same->wm, same->compositor});
        }
    }
    table.Add({"identical frames: Xvfb, WM and compositor 0.00 % (beyond an idle Xvfb)",
               Verdict(most < kNothing), "at most " + Percent(most)});
}

// What the server spends showing a changing outline against what it spends on the same
// shapes sent alone: the target with no WM, each managed setup's figure beside it.
void AddServerAgainstShapes(const PlayResult& play, MarkdownTable& table) {
    double worstBare = 0;
    std::string figures;
    for (const std::string& set : {kChanging, kEveryPixel}) {
        for (const xharness::WmKind wm : xharness::kAllWmKinds) {
            const auto shown = FindCase(play, set + ", ", wm);
            const auto shapes = FindCase(play, ShapeFloorLabel(set), wm);
            // A setup counts only with both cases at hand, and a zero share for the shapes is left
            // out because it is the divisor.
            if (!shown || !shapes || shapes->server <= 0) continue;
            const double ratio = shown->server / shapes->server;
            if (wm == xharness::WmKind::NoWm) worstBare = std::max(worstBare, ratio);
            figures +=
                (figures.empty() ? "" : "; ") + set + ", " + WmLabel(wm) + " " + Times(ratio);
        }
    }
    if (figures.empty()) return;
    table.Add({"changing outlines, no WM: Xvfb ≤ ×1.2 of the same shapes sent alone",
               Verdict(worstBare <= kMaxServerOverShapes), figures});
}

void AddProcessTargets(const ReportInput& input, MarkdownTable& table) {
    if (!input.play || input.play->runs.empty()) return;
    const PlayResult& play = *input.play;
    AddServerTargets(play, table);
    AddServerAgainstShapes(play, table);
    // Each maximum is tracked by itself, so the ratio, the wake-ups and the memory may come from
    // different cases; worst names only the ratio's.
    double worstRatio = 0;
    double mostWakeUps = 0;
    double peak = 0;
    std::string worst;
    for (std::size_t i = 0; i < play.cases.size(); ++i) {
        if (!play.cases[i].executable.empty()) continue;  // not the program
        const CaseFigures f = MedianCase(play, i);
        if (f.program.ratio > worstRatio) {
            worstRatio = f.program.ratio;
            worst = play.cases[i].label;
        }
        mostWakeUps = std::max(mostWakeUps, f.program.wakeUps);
        peak = std::max(peak, f.program.peakKiB);
    }
    table.Add({"the process ≤ ×1.4 of the floor process in every case",
               Verdict(worstRatio <= kMaxFloorRatio),
               "at most " + Times(worstRatio) + " (" + worst + "); the floor process " +
                   Percent(MedianFloorWork(play).core) + ", waking alone " +
                   Percent(MedianFloorSleep(play).core)});
    table.Add({"between ticks the process sleeps (about 14.29 wake-ups/s, no more)",
               Verdict(mostWakeUps <= kWakeUpSlack / kTickSeconds),
               "at most " + Fixed(mostWakeUps, 2) + " /s"});
    // A peak of 0 means no memory figure was obtained, so it does not count as met; the limit is
    // 4.5 × 1024 = 4608 KiB.
    table.Add({"resident memory ≤ 4.5 MiB with no box shown",
               Verdict(peak > 0 && peak <= kMaxResidentKiB),
               MiB(static_cast<long>(peak)) + " peak (VmHWM), the largest of the cases"});
}

}  // namespace

// These rows reuse the first three columns of the form table for target, verdict and figure; one
// marked as not run stops after the second.
void AddTargetRows(const ReportInput& input, MarkdownTable& table) {
    table.Add({"**4. targets**", "**this run**", "**figure**"});
    table.Add(FasterThanPeers(input));
    table.Add(NearFloor(input));
    table.Add(SentOnlyWhenChanged(input));
    table.Add(AllocatesNothing(input));
    AddProcessTargets(input, table);
}

}  // namespace floater::bench
