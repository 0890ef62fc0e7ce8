// The table's last section: each target, whether this run met it, and the figure that decides.
#include <algorithm>
#include <limits>

#include "Format.h"
#include "Report.h"

namespace floater::bench {

namespace {

constexpr const char* kPeerNames[] = {"stb", "stbfile", "sdl", "sdlfile"};
constexpr double kMaxCoreFraction = 0.0015;
constexpr double kMaxServerCoreFraction = 0.005;
constexpr long kMaxResidentKiB = 5 * 1024;
constexpr double kWakeUpSlack = 1.05;  // timer rounding; anything more is an extra wake-up

std::string Verdict(bool met) { return met ? "met" : "**not met**"; }

bool Missing(double value) { return value != value; }  // NaN: a benchmark did not run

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
            if (!ours || !theirs || theirs->nanoseconds / ours->nanoseconds >= lead) continue;
            lead = theirs->nanoseconds / ours->nanoseconds;
            where = c.form.label + " against " + peer;
        }
    }
    const char* label =
        "loading a frame faster than stb_image and SDL2 + conversion on every form each reads";
    if (lead == std::numeric_limits<double>::infinity()) return {label, "not run"};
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
    return {
        "image and shape sent only when they changed", Verdict(changed > 0 && same == 0),
        Fixed(changed, 2) + " requests a changed tick, " + Fixed(same, 2) + " an unchanged one"};
}

MarkdownTable::Row AllocatesNothing(const ReportInput& input) {
    double most = 0;
    for (const char* name : {"tick/changed", "tick/same"}) {
        for (const char* counter : {"news", "mallocs"}) {
            const double count = Counter(input, name, counter);
            if (Missing(count))
                return {"a tick allocates nothing (frame size unchanged)", "not run"};
            most = std::max(most, count);
        }
    }
    return {"a tick allocates nothing (frame size unchanged)", Verdict(most == 0),
            "at most " + Fixed(most, 2) + " allocations a tick"};
}

void AddProcessTargets(const ReportInput& input, MarkdownTable& table) {
    if (!input.play) return;
    const PlayResult& play = *input.play;
    const double wakeUps = PerSecond(play.program.before.voluntarySwitches,
                                     play.program.after.voluntarySwitches, play.seconds);
    table.Add({"between ticks the process sleeps (about 14.29 wake-ups/s, no more)",
               Verdict(wakeUps <= kWakeUpSlack / kTickSeconds), Fixed(wakeUps, 2) + " /s"});
    const double program = CoreFraction(play.program, play.seconds, false);
    table.Add({"process ≤ 0.15 % of one core", Verdict(program <= kMaxCoreFraction),
               Percent(program) + " (run time " +
                   Percent(CoreFraction(play.program, play.seconds, true)) +
                   "); on this machine the floor process takes " +
                   Percent(CoreFraction(play.floorWork, play.seconds, false)) + ", waking alone " +
                   Percent(CoreFraction(play.floorSleep, play.seconds, false))});
    const double server = CoreFraction(play.server, play.seconds, false);
    table.Add(
        {"X server ≤ 0.5 % of one core on its behalf", Verdict(server <= kMaxServerCoreFraction),
         Percent(server) + " (run time " + Percent(CoreFraction(play.server, play.seconds, true)) +
             "); an Xvfb with no client " +
             Percent(CoreFraction(play.idleServer, play.seconds, false))});
    const long peak = play.program.after.peakResidentKiB;
    table.Add({"process ≤ 5 MiB resident", Verdict(peak > 0 && peak <= kMaxResidentKiB),
               MiB(peak) + " peak"});
}

}  // namespace

void AddTargetRows(const ReportInput& input, MarkdownTable& table) {
    table.Add({"**4. targets**", "**this run**", "**figure**"});
    table.Add(FasterThanPeers(input));
    table.Add(NearFloor(input));
    table.Add(SentOnlyWhenChanged(input));
    table.Add(AllocatesNothing(input));
    AddProcessTargets(input, table);
}

}  // namespace floater::bench
