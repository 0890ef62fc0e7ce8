// floater_bench: what the program's work costs, against the least that work can cost and
// against common libraries. Prints one Markdown table on stdout (progress on stderr).
//
// Options besides Google Benchmark's own (--benchmark_filter=... and so on):
//   --play-seconds=N   how long the whole program is measured (default 20; 0 skips it)
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>

#include "DecodeBenchmarks.h"
#include "Report.h"
#include "TickBenchmarks.h"
#include "platform/bmp/BmpReader.h"
#include "xharness/TempDir.h"
#include "xharness/XServer.h"

namespace floater::bench {

namespace {

int PlaySeconds(int argc, char** argv) {
    const std::string option = "--play-seconds=";
    int seconds = 20;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.starts_with(option)) {
            seconds = std::stoi(arg.substr(option.size()));
        } else {
            throw std::runtime_error("unknown option " + arg);
        }
    }
    return seconds;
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

std::optional<PlayResult> MeasureProgram(int seconds) {
    if (seconds <= 0) return std::nullopt;
    std::cerr << "playing the demo with " FLOATER_EXECUTABLE " for " << seconds << " s...\n";
    return PlayAndMeasure({.executable = FLOATER_EXECUTABLE,
                           .floorExecutable = FLOATER_FLOOR_EXECUTABLE,
                           .playDir = FLOATER_DEMO_DIR,
                           .measured = std::chrono::seconds(seconds)});
}

int Run(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const int playSeconds = PlaySeconds(argc, argv);
    const std::vector<Bytes> demo = ReadDemoFrames(FLOATER_DEMO_DIR);
    const std::vector<FrameForm> forms = WriteFrameForms(FirstDemoFrame(demo.front()));
    const Workspace workspace(forms, demo);
    const std::vector<FormCase> cases = CheckForms(forms, workspace);
    // Before the platform starts in this process: it blocks SIGINT and SIGTERM for itself.
    const std::optional<PlayResult> play = MeasureProgram(playSeconds);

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
