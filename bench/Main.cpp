// floater_bench: what the program's work costs, against the least that work can cost and
// against common libraries. Prints one Markdown table on stdout (progress on stderr).
//
// Options besides Google Benchmark's own (--benchmark_filter=... and so on):
//   --play-seconds=N   how long each run of the whole program is measured (default 20; 0
//                      skips it)
//   --play-runs=N      how many runs the whole program's figures are the median of (default 3)
//   --write-frame-sets=DIR  only writes the frame sets the whole program plays, as
//                      DIR/<set>/gif/N.bmp, and exits (to play or profile them by hand)
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>

#include "DecodeBenchmarks.h"
#include "RaggedFigure.h"
#include "Report.h"
#include "TickBenchmarks.h"
#include "platform/bmp/BmpReader.h"
#include "xharness/TempDir.h"
#include "xharness/XServer.h"

namespace floater::bench {

namespace {

struct Options {
    int playSeconds = 20;
    int playRuns = 3;
    std::string frameSetDir;  // empty: run the benchmarks
};

Options ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto value = [&](const std::string& name) {
            return arg.starts_with(name) ? std::optional(arg.substr(name.size())) : std::nullopt;
        };
        if (const auto seconds = value("--play-seconds=")) {
            options.playSeconds = std::stoi(*seconds);
        } else if (const auto runs = value("--play-runs=")) {
            options.playRuns = std::stoi(*runs);
        } else if (const auto dir = value("--write-frame-sets=")) {
            options.frameSetDir = *dir;
        } else {
            throw std::runtime_error("unknown option " + arg);
        }
    }
    return options;
}

Picture FirstDemoFrame(const Bytes& file) {
    platform::bmp::Image image;
    platform::bmp::ReadBmp(file, 200, 200, image);
    return {image.visibleWidth, image.visibleHeight, image.pixels};
}

std::vector<FormCase> CheckForms(const std::vector<FrameForm>& forms, const Workspace& workspace) {
    std::vector<FormCase> cases;
    for (const FrameForm& form : forms) {
        const std::string path = (workspace.Root() / Workspace::FormPath(form)).string();
        cases.push_back({form, CheckForm(form, path)});
        if (!cases.back().check.ours.rightPixels) {
            std::cerr << "warning: the reader does not show the " << form.label << " frame right\n";
        }
    }
    return cases;
}

// Every frame set under every window-manager setup; then the shapes alone of the sets whose
// outline changes, under each, what they cost the server and the manager whoever sends them.
std::vector<PlayCase> PlayCases(const std::vector<FrameSet>& sets, const Workspace& workspace) {
    std::vector<PlayCase> cases;
    for (const FrameSet& set : sets) {
        for (const xharness::WmKind wm : xharness::kAllWmKinds) {
            cases.push_back({set.label + ", " + WmLabel(wm), workspace.Play(set), wm, {}});
        }
    }
    for (const FrameSet& set : sets) {
        if (!set.outlineChanges) continue;
        for (const xharness::WmKind wm : xharness::kAllWmKinds) {
            cases.push_back({ShapeFloorLabel(set.label) + ", " + WmLabel(wm), workspace.Play(set),
                             wm, FLOATER_SHAPE_FLOOR_EXECUTABLE});
        }
    }
    return cases;
}

std::optional<PlayResult> MeasureProgram(const Options& options, const std::vector<FrameSet>& sets,
                                         const Workspace& workspace) {
    if (options.playSeconds <= 0 || options.playRuns <= 0) return std::nullopt;
    std::cerr << "playing the frame sets with " FLOATER_EXECUTABLE ": " << options.playRuns
              << " runs of " << options.playSeconds << " s...\n";
    return PlayAndMeasure({.executable = FLOATER_EXECUTABLE,
                           .floorExecutable = FLOATER_FLOOR_EXECUTABLE,
                           .cases = PlayCases(sets, workspace),
                           .floorDir = workspace.Play(sets.front()),
                           .runs = options.playRuns,
                           .measured = std::chrono::seconds(options.playSeconds)});
}

int WriteFrameSets(const std::vector<FrameSet>& sets, const std::filesystem::path& dir) {
    for (const FrameSet& set : sets) WriteFrameSet(set, dir / set.id);
    return 0;
}

int Run(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const Options options = ParseOptions(argc, argv);
    const std::vector<FrameSet> sets = MakeFrameSets();
    if (!options.frameSetDir.empty()) return WriteFrameSets(sets, options.frameSetDir);
    const std::vector<Bytes> demo = ReadDemoFrames(FLOATER_DEMO_DIR);
    const std::vector<FrameForm> forms = WriteFrameForms(FirstDemoFrame(demo.front()));
    const Workspace workspace(forms, demo, sets);
    const std::vector<FormCase> cases = CheckForms(forms, workspace);
    // Before the platform starts in this process: it blocks SIGINT and SIGTERM for itself.
    const std::optional<PlayResult> play = MeasureProgram(options, sets, workspace);

    const xharness::TempDir logs("floater-bench-x");
    xharness::XServer server(1280, 1024, logs.path());
    StartProgramWindow(server.displayName());
    RegisterDecodeBenchmarks(cases, workspace);
    RegisterTickBenchmarks(workspace, server.process().pid());
    ResultCollector results;
    benchmark::RunSpecifiedBenchmarks(&results);
    std::cerr << results.Errors();
    std::cout << RenderReport({cases, results, play});
    return results.Errors().empty() ? 0 : 1;
}

}  // namespace

}  // namespace floater::bench

// The platform's application object is a global that still holds the connection to the
// benchmark's X server, which Run() stopped; the process ends without destroying it.
int main(int argc, char** argv) {
    int code = 1;
    try {
        code = floater::bench::Run(argc, argv);
    } catch (const std::exception& error) {
        std::cerr << "floater_bench: " << error.what() << "\n";
    }
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    std::_Exit(code);
}
