/*
 * Turns the checked forms into benchmarks: RegisterForm wraps the measuring functions in lambdas
 * and hands them to Register, and nothing is timed until the registered benchmarks are run. The
 * lambdas keep references to the cases and the workspace, not copies. Paths, buffers and first
 * decodes are set up outside the timed loops. Functions that read files enter the workspace first,
 * so that their paths resolve there.
 */
#include "DecodeBenchmarks.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

#include "BenchSettings.h"
#include "Peers.h"
#include "platform/bmp/BmpReader.h"
#include "platform/files/FrameFile.h"

namespace floater::bench {

namespace {

constexpr int kSide = 200;

// The least any program can do to show a frame from a file: open, read, close, and put
// 200 x 200 32-bit pixels where they will be shown.
void Floor(benchmark::State& state, const FormCase& c, const Workspace& workspace) {
    EnterDirectory(workspace.Root());
    const std::string path = Workspace::FormPath(c.form);
    Bytes buffer(c.form.file.size());
    std::vector<std::uint32_t> shown(c.form.shows.size());
    for (auto _ : state) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        ::close(fd);
        // A failed open ends up here too: read on descriptor -1 returns -1, which is never the
        // file's size.
        if (got != static_cast<ssize_t>(buffer.size())) state.SkipWithError("cannot read the file");
        std::copy(c.form.shows.begin(), c.form.shows.end(), shown.begin());
        benchmark::ClobberMemory();
    }
}

void OursInMemory(benchmark::State& state, const FormCase& c) {
    platform::bmp::Image image;
    // An untimed first decode, so that what the image allocates for its first picture is not
    // counted; the loop then decodes over the same image.
    platform::bmp::ReadBmp(c.form.file, kSide, kSide, image);
    AllocationMeter meter;
    meter.Start();
    for (auto _ : state) {
        platform::bmp::ReadBmp(c.form.file, kSide, kSide, image);
        benchmark::DoNotOptimize(image.pixels.data());
    }
    meter.Stop();
    meter.Report(state);
}

// What the program does per frame: a FrameFile reading into a kept buffer, ReadBmp into a
// kept image.
void OursFromFile(benchmark::State& state, const FormCase& c, const Workspace& workspace) {
    EnterDirectory(workspace.Root());
    const std::string path = Workspace::FormWindowsPath(c.form);
    std::vector<std::uint8_t> buffer;
    platform::bmp::Image image;
    // The FrameFile is made and destroyed inside the lambda, so a fresh one is part of every timed
    // load, while the buffer and the image live on outside it.
    const auto load = [&] {
        platform::FrameFile file(path, buffer);
        platform::bmp::ReadBmp(file, kSide, kSide, image);
    };
    load();
    AllocationMeter meter;
    meter.Start();
    for (auto _ : state) {
        load();
        benchmark::DoNotOptimize(image.pixels.data());
    }
    meter.Stop();
    meter.Report(state);
}

template <class Decode>
void PeerInMemory(benchmark::State& state, const FormCase& c, Decode decode) {
    // No AllocationMeter here, so the libraries' results carry times but no "news" or "mallocs"
    // counters.
    for (auto _ : state) {
        if (!decode(c.form.file, nullptr)) state.SkipWithError("the library did not read it");
    }
}

template <class Load>
void PeerFromFile(benchmark::State& state, const FormCase& c, const Workspace& workspace,
                  Load load) {
    EnterDirectory(workspace.Root());
    const std::string path = Workspace::FormPath(c.form);
    for (auto _ : state) {
        if (!load(path.c_str(), nullptr)) state.SkipWithError("the library did not read it");
    }
}

// For reference: the plainest loop that turns the 24-bit file's rows into 32-bit pixels.
void Convert24(benchmark::State& state, const FormCase& c) {
    const Bytes& file = c.form.file;
    const std::uint32_t offset = file[10] | file[11] << 8 | file[12] << 16 | file[13] << 24;
    // BMP rows are padded to a multiple of four bytes: 200 pixels give 603 / 4 * 4 = 600, so no
    // padding, where 201 would give 604.
    constexpr std::size_t kRowBytes = std::size_t{kSide * 3 + 3} / 4 * 4;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kSide) * kSide);
    for (auto _ : state) {
        for (int y = 0; y < kSide; ++y) {
            // Rows are stored bottom-up: y = 0 reads the last stored row, 199 * 600 = 119400 bytes
            // after the offset.
            const std::uint8_t* in = file.data() + offset + (kSide - 1 - y) * kRowBytes;
            std::uint32_t* out = pixels.data() + static_cast<std::size_t>(y) * kSide;
            for (int x = 0; x < kSide; ++x, in += 3) {
                // The file holds blue, green, red: bytes 0x10, 0x20, 0x30 become 0x00302010.
                out[x] =
                    std::uint32_t{in[0]} | std::uint32_t{in[1]} << 8 | std::uint32_t{in[2]} << 16;
            }
        }
        // Both calls make the compiler treat the pixels as read, so it cannot drop the loop's
        // stores.
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
    }
}

void RegisterForm(const FormCase& c, const Workspace& w) {
    const std::string& id = c.form.id;
    Register("floor/" + id, [&c, &w](benchmark::State& s) { Floor(s, c, w); });
    Register("ours/" + id, [&c](benchmark::State& s) { OursInMemory(s, c); });
    Register("load/" + id, [&c, &w](benchmark::State& s) { OursFromFile(s, c, w); });
    // Reading is enough to be timed; rightPixels is not looked at here.
    if (c.check.stb.reads) {
        Register("stb/" + id, [&c](benchmark::State& s) { PeerInMemory(s, c, &StbDecode); });
        Register("stbfile/" + id,
                 [&c, &w](benchmark::State& s) { PeerFromFile(s, c, w, &StbLoad); });
    }
    if (c.check.sdl.reads) {
        Register("sdl/" + id, [&c](benchmark::State& s) { PeerInMemory(s, c, &SdlDecode); });
        Register("sdlfile/" + id,
                 [&c, &w](benchmark::State& s) { PeerFromFile(s, c, w, &SdlLoad); });
    }
}

}  // namespace

void RegisterDecodeBenchmarks(const std::vector<FormCase>& cases, const Workspace& workspace) {
    for (const FormCase& c : cases) RegisterForm(c, workspace);
    // Convert24 takes the 24-bit layout for granted, so it gets that form alone, and is left out
    // when the form is missing.
    const auto rgb24 = std::find_if(cases.begin(), cases.end(),
                                    [](const FormCase& c) { return c.form.id == "24"; });
    if (rgb24 != cases.end()) {
        // The capture refers to the element in `cases`, not to the local iterator, so it stays
        // valid after this function returns.
        Register("convert24", [&c = *rgb24](benchmark::State& s) { Convert24(s, c); });
    }
}

}  // namespace floater::bench
