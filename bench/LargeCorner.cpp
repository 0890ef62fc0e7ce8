// floater_large_corner: the program's load of one frame from a 100 MB picture, of which only
// the 200 x 200 corner shows. For each form it prints, as Markdown table rows, the median time
// of a load and the peak resident memory of a fresh process that made the loads.
//
// The files are sparse (see tests/support/LargeBmp.h), so making them costs neither time
// nor disk; reading them still goes through the file system like any other file.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "platform/bmp/BmpReader.h"
#include "platform/files/FrameFile.h"
#include "support/LargeBmp.h"
#include "xharness/TempDir.h"

namespace {

using Clock = std::chrono::steady_clock;
using floater::testing::LargeForm;

constexpr std::uint64_t kBytes = std::uint64_t{100} << 20;
constexpr int kLoads = 9;

struct Form {
    const char* label;
    LargeForm form;
};

const Form kForms[] = {{"24-bit, bottom-up", LargeForm::Rgb24BottomUp},
                       {"8-bit RLE", LargeForm::Rle8}};

double MedianLoadMs(const std::string& path) {
    std::vector<std::uint8_t> buffer;
    floater::platform::bmp::Image image;
    std::vector<double> times;
    for (int i = 0; i < kLoads; ++i) {
        const auto start = Clock::now();
        floater::platform::FrameFile file(path, buffer);
        floater::platform::bmp::ReadBmp(file, 200, 200, image);
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::nth_element(times.begin(), times.begin() + kLoads / 2, times.end());
    return times[kLoads / 2];
}

// In a child, so the peak is that of a process that did nothing else.
int MeasureInChild(const Form& form, const std::string& path) {
    const pid_t child = ::fork();
    if (child == 0) {
        const double ms = MedianLoadMs(path);
        rusage usage{};
        ::getrusage(RUSAGE_SELF, &usage);
        std::printf("| 100 MB picture (%s): loading its 200×200 corner | %.2f ms |\n", form.label,
                    ms);
        std::printf(
            "| 100 MB picture (%s): peak resident memory of the loading process | "
            "%.1f MiB |\n",
            form.label, static_cast<double>(usage.ru_maxrss) / 1024.0);
        std::fflush(stdout);
        ::_exit(0);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
                   WEXITSTATUS(status) == 0
               ? 0
               : 1;
}

}  // namespace

int main() {
    try {
        const floater::xharness::TempDir dir("floater-large");
        int failures = 0;
        std::printf("| measure | this run |\n|---|---|\n");
        std::fflush(stdout);
        for (const Form& form : kForms) {
            const std::string path = (dir.path() / "large.bmp").string();
            (void)floater::testing::WriteLargeBmp(path, form.form, kBytes);
            failures += MeasureInChild(form, path);
        }
        return failures == 0 ? 0 : 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "floater_large_corner: %s\n", error.what());
        return 1;
    }
}
