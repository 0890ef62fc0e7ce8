/*
 * A background thread changes one frame file at a time, with a short random sleep between changes.
 * Each step first looks for a damaged frame whose time is up and restores it; failing that, it
 * rewrites or damages a frame not listed in damaged_. The helpers come in two tables, ways to
 * write a whole file and ways to spoil one, and random picks from them decide what happens. Only
 * the thread touches damaged_ and random_ once it runs, so the mutex guards just the change count
 * and the first failure, which callers read meanwhile.
 */
#include "FrameRewriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <span>
#include <system_error>

#include "Figures.h"
#include "platform/base/UniqueFd.h"

namespace floater::xtest {
namespace {

namespace fs = std::filesystem;
using Random = std::mt19937;
using testing::Bytes;

constexpr std::size_t kMostDamaged = 6;  // of the 20 frames at once
constexpr std::size_t kHeadersEnd = 54;  // file header and a 40-byte info header
constexpr int kLongestGarbage = 100'000;

// Both ends are included, and low must not exceed high.
int uniform(Random& random, int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
}

// Throws with the text of the current errno, so the call being checked must be the last one to
// have set it.
void check(bool ok, const std::string& what) {
    if (!ok) throw std::system_error(errno, std::generic_category(), what);
}

// Creates the file if it is absent. Old content stays unless the flags hold O_TRUNC, which is what
// a partial overwrite relies on.
platform::UniqueFd openForWriting(const fs::path& path, int flags) {
    platform::UniqueFd fd(open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | flags, 0644));
    check(static_cast<bool>(fd), "open " + path.string());
    return fd;
}

// pwrite may take fewer bytes than asked, so the loop moves the span and the offset on by what was
// written until nothing is left.
void writeAt(int fd, std::span<const std::uint8_t> bytes, off_t offset) {
    while (!bytes.empty()) {
        const ssize_t done = pwrite(fd, bytes.data(), bytes.size(), offset);
        check(done > 0, "pwrite");
        bytes = bytes.subspan(static_cast<std::size_t>(done));
        offset += done;
    }
}

Bytes randomBytes(Random& random, std::size_t count) {
    Bytes bytes(count);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(uniform(random, 0, 255));
    return bytes;
}

// A reference into `choices`, which must outlive it (the tables here are static).
template <typename Choices>
const auto& pick(const Choices& choices, Random& random) {
    // The upper bound is included, hence the minus one: nine entries give an index from 0 to 8. An
    // empty table would have no valid index.
    return choices[static_cast<std::size_t>(uniform(random, 0, int(std::size(choices)) - 1))];
}

Bytes anyValidFrame(int number, Random& random) {
    return frameFile(number, pick(frameForms(), random));
}

// --- writing a whole file ---

void replaceByRename(const fs::path& path, const Bytes& bytes, Random& /*random*/) {
    // The new file, .3.bmp.new for frame 3, sits in the same folder so that the rename stays on
    // one file system. A reader then opens either the old picture or the whole new one.
    const fs::path fresh =
        path.parent_path() / std::string(".").append(path.filename().string()).append(".new");
    writeAt(openForWriting(fresh, O_TRUNC).get(), bytes, 0);
    fs::rename(fresh, path);
}

// Unlike a rename this keeps the same file, so a reader can meet it empty or partly written.
void rewriteInPlace(const fs::path& path, const Bytes& bytes, Random& /*random*/) {
    writeAt(openForWriting(path, O_TRUNC).get(), bytes, 0);
}

// The way a slow writer leaves the file: half of it there for a while.
void rewriteSlowly(const fs::path& path, const Bytes& bytes, Random& random) {
    const platform::UniqueFd fd = openForWriting(path, O_TRUNC);
    const std::span<const std::uint8_t> all(bytes);
    const std::size_t half = all.size() / 2;
    writeAt(fd.get(), all.first(half), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(uniform(random, 5, 100)));
    writeAt(fd.get(), all.subspan(half), static_cast<off_t>(half));
}

using Writer = void (*)(const fs::path&, const Bytes&, Random&);
constexpr std::array<Writer, 3> kWriters = {replaceByRename, rewriteInPlace, rewriteSlowly};

void writeSomehow(const fs::path& path, const Bytes& bytes, Random& random) {
    pick(kWriters, random)(path, bytes, random);
}

// --- damage done to a frame file holding a picture ---

void overwriteMiddle(const fs::path& path, Random& random) {
    // The damage stays inside the file. With 1000 bytes, at most 250 are written, starting between
    // 250 and 500, so they end by 750 and the size is unchanged.
    const auto size = static_cast<int>(fs::file_size(path));
    const Bytes bytes = randomBytes(random, static_cast<std::size_t>(uniform(random, 1, size / 4)));
    writeAt(openForWriting(path, 0).get(), bytes, uniform(random, size / 4, size / 2));
}

void truncateToNothing(const fs::path& path, Random& /*random*/) { fs::resize_file(path, 0); }

void truncateInsideTheHeaders(const fs::path& path, Random& random) {
    // Leaves 1 to 53 bytes, so at least the last header byte is missing.
    fs::resize_file(path, static_cast<std::uintmax_t>(uniform(random, 1, kHeadersEnd - 1)));
}

void truncateAnywhere(const fs::path& path, Random& random) {
    const auto size = static_cast<int>(fs::file_size(path));
    fs::resize_file(path, static_cast<std::uintmax_t>(uniform(random, 1, size - 1)));
}

void deleteFrame(const fs::path& path, Random& /*random*/) { fs::remove(path); }

void makeDirectory(const fs::path& path, Random& /*random*/) {
    fs::remove(path);
    fs::create_directory(path);
}

void makeFifo(const fs::path& path, Random& /*random*/) {
    fs::remove(path);
    check(mkfifo(path.c_str(), 0644) == 0, "mkfifo " + path.string());
}

void garbage(const fs::path& path, Random& random) {
    Bytes bytes =
        randomBytes(random, static_cast<std::size_t>(uniform(random, 0, kLongestGarbage)));
    // Half of the garbage gets the bitmap signature, so that a reader goes on to parse the random
    // bytes after it. Below two bytes there is no room for it.
    if (bytes.size() >= 2 && uniform(random, 0, 1) == 1) {
        bytes[0] = 'B';
        bytes[1] = 'M';
    }
    writeSomehow(path, bytes, random);
}

// A 30000x30000 picture with a few bytes of it.
void hugeHeader(const fs::path& path, Random& random) {
    testing::BmpFields fields;
    fields.width = 30'000;
    fields.height = 30'000;
    fields.pixels = randomBytes(random, 64);
    writeSomehow(path, testing::WriteBmp(fields), random);
}

struct Damage {
    const char* name;
    void (*apply)(const fs::path&, Random&);
};

// These expect a regular file holding a picture, which is why step passes over frames still listed
// as damaged.
constexpr std::array<Damage, 9> kDamages = {{
    {"overwritten in the middle", overwriteMiddle},
    {"truncated to nothing", truncateToNothing},
    {"truncated inside the headers", truncateInsideTheHeaders},
    {"truncated anywhere", truncateAnywhere},
    {"deleted", deleteFrame},
    {"made a directory", makeDirectory},
    {"made a FIFO", makeFifo},
    {"garbage", garbage},
    {"a header of a huge picture", hugeHeader},
}};

fs::path framePath(const fs::path& dir, int number) {
    return dir / (std::to_string(number) + ".bmp");
}

}  // namespace

FrameRewriter::FrameRewriter(std::filesystem::path gifDir, std::uint32_t seed)
    : dir_(std::move(gifDir)),
      random_(seed),
      thread_([this](const std::stop_token& stop) { run(stop); }) {}

// A stop is noticed only between steps, so the join can last for the step under way and the sleep
// after it.
FrameRewriter::~FrameRewriter() {
    thread_.request_stop();
    thread_.join();
}

std::string FrameRewriter::trouble() const {
    const std::lock_guard lock(mutex_);
    return trouble_;
}

long FrameRewriter::changes() const {
    const std::lock_guard lock(mutex_);
    return changes_;
}

void FrameRewriter::run(const std::stop_token& stop) {
    while (!stop.stop_requested()) {
        // An exception leaving the thread's function would end the whole test program, so it is
        // noted and the loop goes on.
        try {
            step();
        } catch (const std::exception& e) {
            note(e.what());
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(uniform(random_, 10, 50)));
    }
}

// Gives back a damaged frame that is due, else replaces a sound one with another picture or
// damages it (while few are damaged).
void FrameRewriter::step() {
    if (!restoreOneDue()) {
        int number = 0;
        // This ends because at most 6 of the 20 frames are listed as damaged, leaving 14 or more
        // to hit.
        do {
            number = uniform(random_, 1, kFrameCount);
        } while (damaged_.contains(number));
        // Below the limit, one time in four the frame gets a sound picture and three times in four
        // it is damaged.
        if (damaged_.size() >= kMostDamaged || uniform(random_, 0, 3) == 0) {
            writeSomehow(framePath(dir_, number), anyValidFrame(number, random_), random_);
        } else {
            damage(number);
        }
    }
    const std::lock_guard lock(mutex_);
    ++changes_;
}

void FrameRewriter::damage(int number) {
    const Damage& d = pick(kDamages, random_);
    // Listed before the damage is done, so a frame whose damage fails halfway is still given back,
    // 150 to 1500 ms later.
    damaged_[number] = Clock::now() + std::chrono::milliseconds(uniform(random_, 150, 1500));
    try {
        d.apply(framePath(dir_, number), random_);
    } catch (const std::exception& e) {
        note(std::string(d.name) + ": " + e.what());
    }
}

bool FrameRewriter::restoreOneDue() {
    // Goes by frame number, not by due time, and restores one frame per call.
    for (const auto& [number, due] : damaged_) {
        if (due > Clock::now()) continue;
        // Copied because number refers into the map entry that the erase destroys. The loop must
        // not go on after it either, hence the return.
        const int restored = number;
        damaged_.erase(restored);  // a failure is noted, not retried
        restore(restored);
        return true;
    }
    return false;
}

// A directory or FIFO goes first: a rename cannot replace a directory.
void FrameRewriter::restore(int number) {
    const fs::path path = framePath(dir_, number);
    // symlink_status looks at the entry itself without opening it. A FIFO left here would block a
    // writer that opens it until some reader came.
    if (!fs::is_regular_file(fs::symlink_status(path))) fs::remove(path);
    writeSomehow(path, anyValidFrame(number, random_), random_);
}

void FrameRewriter::note(const std::string& failure) {
    const std::lock_guard lock(mutex_);
    // Later failures are dropped, as they may only follow from the first.
    if (trouble_.empty()) trouble_ = failure;
}

}  // namespace floater::xtest
