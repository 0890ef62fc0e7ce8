#include "GifDecoding.h"

#include <algorithm>
#include <cstdint>
#include <exception>

namespace floater::frames {
namespace {

// A frame with no colour table of its own and none for the file shows its indices as greys,
// as Pillow shows them (GIF leaves such colours to the viewer). Indices past the table, and
// the transparent one, leave the canvas as it is.
std::array<Rgba, 256> ColoursOf(const GifFrameHeader& h) {
    std::array<Rgba, 256> colours{};
    for (int i = 0; i < 256; ++i) {
        const auto level = static_cast<std::uint8_t>(i);
        Rgba& c = colours[static_cast<std::size_t>(i)];
        if (h.colours == nullptr) {
            c = {level, level, level, 255};
        } else if (i < h.colours->ColorCount) {
            const GifColorType& g = h.colours->Colors[i];
            c = {g.Red, g.Green, g.Blue, 255};
        }
    }
    if (h.control.TransparentColor >= 0 && h.control.TransparentColor < 256) {
        colours[static_cast<std::size_t>(h.control.TransparentColor)] = kTransparent;
    }
    return colours;
}

}  // namespace

DecodedFrame DecodeFrame(GifRecords& records, const GifFrameHeader& h, const Region& wanted,
                         int screenWidth, int screenHeight) {
    DecodedFrame out{h, ColoursOf(h), {}, {}, false, 0};
    out.header.colours = nullptr;
    const Region onScreen = OnCanvas(h.left, h.top, h.width, h.height, screenWidth, screenHeight);
    const Region part = OnCanvas(h.left - wanted.x, h.top - wanted.y, h.width, h.height,
                                 wanted.width, wanted.height);
    out.region = {part.x + wanted.x, part.y + wanted.y, part.width, part.height};
    if (onScreen.empty()) {
        out.decoded = records.SkipData();
        out.error = records.error();
        return out;
    }
    out.indices.resize(static_cast<std::size_t>(part.width) *
                       static_cast<std::size_t>(part.height));
    const std::vector<int> order = StoredRowOrder(h.height, h.interlaced);
    std::size_t last = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (h.top + order[i] < onScreen.bottom()) last = i;
    }
    std::vector<GifPixelType> row(static_cast<std::size_t>(h.width));
    const Region& r = out.region;
    for (std::size_t i = 0; i <= last; ++i) {
        if (!records.ReadRow(row)) {
            out.error = records.error();
            return out;
        }
        // Interlaced, rows outside the part come in between.
        const int y = h.top + order[i];
        if (y < r.y || y >= r.bottom()) continue;
        std::copy_n(row.begin() + (r.x - h.left), r.width,
                    out.indices.begin() + static_cast<std::ptrdiff_t>(y - r.y) * r.width);
    }
    out.decoded = last + 1 == order.size() || records.SkipData();
    out.error = records.error();
    return out;
}

GifDecodeAhead::GifDecodeAhead(const GifSource& source, std::vector<bool> needed, int screenWidth,
                               int screenHeight, int threads)
    : needed_(std::move(needed)),
      rank_(needed_.size(), 0),
      screenWidth_(screenWidth),
      screenHeight_(screenHeight),
      threads_(threads),
      failedAt_(needed_.size()) {
    std::size_t rank = 0;
    for (std::size_t i = 0; i < needed_.size(); ++i) rank_[i] = needed_[i] ? rank++ : rank;
    try {
        for (int w = 0; w < threads_; ++w) {
            workers_.emplace_back([this, source, w] { Work(source, w); });
        }
    } catch (...) {
        Stop();  // a thread that could not start: the others are not left running
        throw;
    }
}

GifDecodeAhead::~GifDecodeAhead() { Stop(); }

void GifDecodeAhead::Stop() {
    {
        const std::lock_guard lock(mutex_);
        stop_ = true;
    }
    changed_.notify_all();
    for (std::thread& worker : workers_) {
        if (worker.joinable()) worker.join();
    }
}

// Each worker reads the whole file, decoding every threads-th needed frame and passing over
// the others' data, and keeps at most one frame ready ahead of what it has decoded before.
void GifDecodeAhead::Work(const GifSource& source, int worker) {
    std::size_t i = 0;
    try {
        const GifFile gif(source);
        GifRecords records(gif.get());
        for (; i < needed_.size() && !stop_; ++i) {
            GifFrameHeader h;
            if (!records.NextFrame(h)) return Fail(i, records.error());
            const bool mine =
                needed_[i] && rank_[i] % static_cast<std::size_t>(threads_) == std::size_t(worker);
            if (!mine) {
                if (!records.SkipData()) return Fail(i, records.error());
                continue;
            }
            if (!WaitForRoom(rank_[i])) return;
            const Region screen{0, 0, screenWidth_, screenHeight_};
            DecodedFrame frame = DecodeFrame(records, h, screen, screenWidth_, screenHeight_);
            if (!frame.decoded) return Fail(i, frame.error);
            Publish(i, std::move(frame));
        }
    } catch (const std::exception&) {
        Fail(i, D_GIF_ERR_NOT_ENOUGH_MEM);
    }
}

bool GifDecodeAhead::WaitForRoom(std::size_t rank) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock,
                  [&] { return stop_ || rank < taken_ + static_cast<std::size_t>(threads_); });
    return !stop_;
}

void GifDecodeAhead::Publish(std::size_t index, DecodedFrame frame) {
    {
        const std::lock_guard lock(mutex_);
        ready_.emplace(index, std::move(frame));
    }
    changed_.notify_all();
}

void GifDecodeAhead::Fail(std::size_t index, int error) {
    {
        const std::lock_guard lock(mutex_);
        if (index < failedAt_) {
            failedAt_ = index;
            error_ = error;
        }
    }
    changed_.notify_all();
}

DecodedFrame GifDecodeAhead::Take(std::size_t index) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return ready_.count(index) > 0 || failedAt_ <= index; });
    const auto found = ready_.find(index);
    if (found == ready_.end()) {
        DecodedFrame failed;
        failed.error = error_;
        return failed;
    }
    DecodedFrame frame = std::move(found->second);
    ready_.erase(found);
    ++taken_;
    lock.unlock();
    changed_.notify_all();
    return frame;
}

int DecodingThreads(std::size_t neededFrames, std::int64_t screenPixels) {
    const auto processors = static_cast<std::int64_t>(std::thread::hardware_concurrency());
    if (neededFrames < 2 || processors < 2) return 0;
    const std::int64_t room = std::max<std::int64_t>(1, (std::int64_t{64} << 20) / screenPixels);
    return static_cast<int>(std::min({std::int64_t{4}, processors, room}));
}

int ColourCount(const GifFrameHeader& h) {
    return h.colours == nullptr ? 256 : h.colours->ColorCount;
}

}  // namespace floater::frames
