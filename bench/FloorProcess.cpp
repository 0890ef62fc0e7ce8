// floater_floor: what the least a process can do costs on this machine, live.
//
//   floater_floor sleep   wakes every 70 ms and does nothing else
//   floater_floor work    wakes every 70 ms and does the floor's work once: open, read and
//                         close gif/<n>.bmp (n = 1 ... 20 in turn, under the current
//                         directory) and one copy of 200 x 200 32-bit pixels
//
// It waits for its deadlines the way floater does (poll with the time left to the next one)
// and runs until it is stopped.
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kTick = std::chrono::milliseconds(70);
constexpr int kFrames = 20;
constexpr std::size_t kPixels = 200 * 200;
constexpr std::size_t kLargestFile = 1 << 20;

void SleepUntil(Clock::time_point deadline) {
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) return;
        ::poll(nullptr, 0, static_cast<int>(left.count()));
    }
}

class FloorWork {
  public:
    FloorWork() : file_(kLargestFile), picture_(kPixels, 0x00808080), shown_(kPixels) {}

    bool Tick() {
        frame_ = frame_ % kFrames + 1;
        const std::string path = "gif/" + std::to_string(frame_) + ".bmp";
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return false;
        const ssize_t got = ::read(fd, file_.data(), file_.size());
        ::close(fd);
        std::copy(picture_.begin(), picture_.end(), shown_.begin());
        return got > 0;
    }

  private:
    int frame_ = 0;
    std::vector<std::uint8_t> file_;
    std::vector<std::uint32_t> picture_;
    std::vector<std::uint32_t> shown_;
};

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc == 2 ? argv[1] : "";
    if (mode != "sleep" && mode != "work") {
        std::fprintf(stderr, "usage: floater_floor sleep|work\n");
        return 2;
    }
    FloorWork work;
    auto deadline = Clock::now();
    for (;;) {
        deadline += kTick;
        SleepUntil(deadline);
        if (mode == "work" && !work.Tick()) {
            std::fprintf(stderr,
                         "floater_floor: cannot read the frames under the current folder\n");
            return 1;
        }
    }
}
