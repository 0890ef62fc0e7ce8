/*
 * Turns benchmark results and play measurements into the report's text: one wide table with a
 * column per bitmap form, then the process table. RenderReport builds the header from input.cases
 * and hands the same table to each part, so the order of those calls is the order of the sections.
 * The decoding rows go through FormRow, which walks input.cases in the header's order and so keeps
 * cells under their form. Results are looked up by prefix, slash and form id; one that is not
 * found ends as text in the cell or as a floor of zero, not as an error.
 */
#include "Report.h"

#include <functional>
#include <limits>

#include "Format.h"

namespace floater::bench {

namespace {

using Row = MarkdownTable::Row;

struct Peer {
    const char* name;   // benchmark name prefix
    const char* label;  // for the table
    // Which of a form's checks speaks for this library; its in-memory and from-file runs share
    // one.
    ReaderCheck FormCheck::*check;
};

constexpr Peer kPeers[] = {
    {"stb", "stb_image, in memory (stbi_load_from_memory, 4 channels)", &FormCheck::stb},
    {"stbfile", "stb_image, from the file (stbi_load)", &FormCheck::stb},
    {"sdl", "SDL2, in memory (SDL_LoadBMP_RW + SDL_ConvertSurfaceFormat ARGB8888)",
     &FormCheck::sdl},
    {"sdlfile", "SDL2, from the file (SDL_LoadBMP + conversion)", &FormCheck::sdl},
};

Row FormRow(const ReportInput& input, const std::string& label,
            const std::function<std::string(const FormCase&)>& cell) {
    Row row{label};
    for (const FormCase& c : input.cases) row.push_back(cell(c));
    return row;
}

// The check is asked before the result, so a form the library cannot read says so even if nothing
// was timed. Wrong pixels still show their time, with the mark after it.
std::string MeasuredCell(const ReportInput& input, const std::string& prefix, const FormCase& c,
                         const ReaderCheck& check) {
    if (!check.reads) return "does not read it";
    const auto measured = input.results.Find(prefix + "/" + c.form.id);
    if (!measured) return "not run";
    std::string cell =
        TimeAndRatio(measured->nanoseconds, FloorNanoseconds(input.results, c.form.id));
    return check.rightPixels ? cell : cell + ", wrong pixels";
}

std::string AllocationCell(const ReportInput& input, const FormCase& c) {
    const auto measured = input.results.Find("load/" + c.form.id);
    if (!measured) return "not run";
    return Fixed(measured->Counter("news"), 2) + " / " + Fixed(measured->Counter("mallocs"), 2);
}

// How the program's load of a frame from its file compares with the fastest library run.
std::string AgainstPeersCell(const ReportInput& input, const FormCase& c) {
    const auto ours = input.results.Find("load/" + c.form.id);
    double best = std::numeric_limits<double>::infinity();
    const char* bestName = nullptr;
    for (const Peer& peer : kPeers) {
        const auto measured = input.results.Find(std::string(peer.name) + "/" + c.form.id);
        // Strictly less, so on a tie the peer listed first in kPeers keeps its place.
        if (measured && measured->nanoseconds < best) {
            best = measured->nanoseconds;
            bestName = peer.name;
        }
    }
    if (!ours || bestName == nullptr) return "no library reads it";
    // Above 1 the library took longer: 300 ns against our 200 gives 1.5, faster. Below 1 the
    // fraction is turned over, so 200 against 300 is shown as 1.5 slower, not 0.67.
    const double ratio = best / ours->nanoseconds;
    return ratio >= 1.0 ? Times(ratio) + " faster than " + bestName
                        : Times(1.0 / ratio) + " slower than " + bestName;
}

std::string ReferenceCell(const ReportInput& input, const FormCase& c) {
    // The empty string still fills a cell, so the one figure of this row stays under its own form.
    if (c.form.id != "24") return "";
    const auto measured = input.results.Find("convert24");
    return measured ? TimeAndRatio(measured->nanoseconds, FloorNanoseconds(input.results, "24"))
                    : "not run";
}

}  // namespace

double FloorNanoseconds(const ResultCollector& results, const std::string& id) {
    const auto floor = results.Find("floor/" + id);
    return floor ? floor->nanoseconds : 0.0;
}

double FloorCoreFraction(const ResultCollector& results) {
    // Nanoseconds become seconds, then a share of the tick: a floor of 35,000 ns is 0.000035 s,
    // and over 0.070 s that is 0.0005, or 0.05 % of a core.
    return FloorNanoseconds(results, "24") * 1e-9 / kTickSeconds;
}

void AddDecodeRows(const ReportInput& input, MarkdownTable& table) {
    table.Add(
        FormRow(input, "**1. decoding one 200×200 frame**", [](const FormCase&) { return ""; }));
    table.Add(FormRow(input, "file size",
                      [](const FormCase& c) { return std::to_string(c.form.file.size()) + " B"; }));
    table.Add(FormRow(input,
                      "floor: open + read + close the file, one copy of 200×200 32-bit pixels",
                      [&](const FormCase& c) {
                          return Microseconds(FloorNanoseconds(input.results, c.form.id));
                      }));
    table.Add(
        FormRow(input, "ours, in memory (ReadBmp into a reused Image)",
                [&](const FormCase& c) { return MeasuredCell(input, "ours", c, c.check.ours); }));
    table.Add(FormRow(input, "ours, loading a frame (FrameFile + ReadBmp)", [&](const FormCase& c) {
        return MeasuredCell(input, "load", c, c.check.ours);
    }));
    table.Add(FormRow(input, "ours, heap allocations per load (operator new / malloc)",
                      [&](const FormCase& c) { return AllocationCell(input, c); }));
    for (const Peer& peer : kPeers) {
        // Capturing peer by reference works because FormRow calls the cell function before it
        // returns.
        table.Add(FormRow(input, peer.label, [&](const FormCase& c) {
            return MeasuredCell(input, peer.name, c, c.check.*peer.check);
        }));
    }
    table.Add(FormRow(input, "loading a frame against the fastest library run above",
                      [&](const FormCase& c) { return AgainstPeersCell(input, c); }));
    table.Add(FormRow(input, "reference: a plain loop from 24-bit rows to 32-bit pixels",
                      [&](const FormCase& c) { return ReferenceCell(input, c); }));
}

std::string RenderReport(const ReportInput& input) {
    Row header{"measure"};
    for (const FormCase& c : input.cases) header.push_back(c.form.label);
    MarkdownTable table(header);
    AddDecodeRows(input, table);
    AddTickRows(input, table);
    AddTargetRows(input, table);
    return table.Render() + "\n" + RenderProcessTable(input);
}

}  // namespace floater::bench
