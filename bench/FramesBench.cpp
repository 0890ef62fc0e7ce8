// floater_frames_bench: floater-frames on large animations and on small files that claim huge
// canvases. For each input it prints, as Markdown table rows, the file's size, the exit
// status, the wall time and the peak resident memory of the floater-frames process, and then
// how much longer 100 frames take than 20 of the same size: with opaque frames, of which only
// the picked ones need decoding, and with see-through ones, which all do.
//
// The inputs are written once into build-bench/frames-inputs/ and kept (the large GIFs take a
// while to encode); each run of the tool is a fresh process that writes into a scratch folder.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <map>
#include <string>
#include <vector>

#include "FramesInputs.h"
#include "xharness/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct RunFigures {
    int status = -1;
    double seconds = 0;
    double peakMiB = 0;
};

// floater-frames -f -o `output` `input`, its output thrown away.
RunFigures RunTool(const fs::path& input, const fs::path& output) {
    const auto start = Clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(null, 2);
        ::execl(FLOATER_FRAMES_EXECUTABLE, "floater-frames", "-f", "-o", output.c_str(),
                input.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    RunFigures figures;
    int status = 0;
    rusage usage{};
    if (child < 0 || ::wait4(child, &status, 0, &usage) != child) return figures;
    figures.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    figures.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    figures.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
    return figures;
}

std::string FileSize(const fs::path& path) {
    const double bytes = static_cast<double>(fs::file_size(path));
    char text[32];
    if (bytes < 1 << 20) {
        std::snprintf(text, sizeof text, "%.0f bytes", bytes);
    } else {
        std::snprintf(text, sizeof text, "%.1f MiB", bytes / (1 << 20));
    }
    return text;
}

}  // namespace

int main() {
    try {
        const fs::path folder = fs::path(FLOATER_BENCH_DIR) / "frames-inputs";
        const std::vector<floater::bench::FramesInput> inputs =
            floater::bench::WriteFramesInputs(folder);
        const floater::xharness::TempDir scratch("floater-frames-bench");
        std::map<std::string, RunFigures> byFile;
        std::printf("| floater-frames on | file | exit | time | peak resident |\n");
        std::printf("|---|---|---|---|---|\n");
        for (const auto& input : inputs) {
            const RunFigures run = RunTool(folder / input.file, scratch.path());
            byFile[input.file] = run;
            std::printf("| %s | %s | %d | %.2f s | %.1f MiB |\n", input.label.c_str(),
                        FileSize(folder / input.file).c_str(), run.status, run.seconds,
                        run.peakMiB);
            std::fflush(stdout);
        }
        const auto ratio = [&](const char* hundred, const char* twenty) {
            return byFile[hundred].seconds / byFile[twenty].seconds;
        };
        std::printf(
            "\n4000×4000 GIF: 100 frames take %.2f× the time of 20 (opaque frames), "
            "%.2f× (a quarter of each frame see-through).\n",
            ratio("large-100.gif", "large-20.gif"),
            ratio("see-through-100.gif", "see-through-20.gif"));
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "floater_frames_bench: %s\n", error.what());
        return 1;
    }
}
