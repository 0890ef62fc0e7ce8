// The tables bench.sh prints: decoding, one tick and the targets in one, the whole process
// in a second. Times carry their ratio to the floor: the same form's floor when
// decoding, the 24-bit frame's for the tick and the whole process.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "DecodeBenchmarks.h"
#include "MarkdownTable.h"
#include "ProcessUsage.h"
#include "Results.h"

namespace floater::bench {

inline constexpr double kTickSeconds = 0.070;

struct ReportInput {
    const std::vector<FormCase>& cases;
    const ResultCollector& results;
    const std::optional<PlayResult>& play;
};

std::string RenderReport(const ReportInput& input);

// The parts, each adding its rows to `table` (one column per form after the first).
void AddDecodeRows(const ReportInput& input, MarkdownTable& table);
void AddTickRows(const ReportInput& input, MarkdownTable& table);
// The whole process's table, after the first.
std::string RenderProcessTable(const ReportInput& input);
std::string WmLabel(xharness::WmKind wm);  // "no WM", "openbox", "openbox + xcompmgr"
// The label of the cases that play a frame set's shapes alone (floater_shape_floor), before
// the window-manager setup.
inline std::string ShapeFloorLabel(const std::string& setLabel) {
    return setLabel + ": its shapes alone (floater_shape_floor)";
}
void AddTargetRows(const ReportInput& input, MarkdownTable& table);

// Shared by the parts.
[[nodiscard]] double FloorNanoseconds(const ResultCollector& results, const std::string& id);
// The program's CPU time, per second, if it did only the floor's work once per tick.
[[nodiscard]] double FloorCoreFraction(const ResultCollector& results);

}  // namespace floater::bench
