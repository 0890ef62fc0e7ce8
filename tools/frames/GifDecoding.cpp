/*
 * Decodes GIF frames, either one at a time with DecodeFrame or ahead of the caller on several
 * threads with GifDecodeAhead. Each worker has its own decoder, waits for room, decodes its share
 * of the needed frames and publishes them; Take waits for a frame, hands it over and so makes room
 * for the next. The mutex guards the ready frames, the count taken and the earliest failure, and
 * one condition variable announces their changes. Needed frames must be taken in file order, or
 * the workers may never get room for the one awaited.
 */
#include "GifDecoding.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <memory>
#include <utility>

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
        if (h.colourCount < 0) {
            c = {level, level, level, 255};
        } else if (i < h.colourCount) {
            c = h.colours[static_cast<std::size_t>(i)];
        }
    }
    // This comes after the table is filled, so the transparent index wins over the colour the
    // table gives it.
    if (h.transparent >= 0 && h.transparent < 256) {
        colours[static_cast<std::size_t>(h.transparent)] = kTransparent;
    }
    return colours;
}

}  // namespace

DecodedFrame DecodeFrame(GifDecoder& gif, const GifFrameHeader& h, const Region& wanted,
                         int screenWidth, int screenHeight) {
    DecodedFrame out{h, ColoursOf(h), {}, {}, false, {}};
    const Region onScreen = OnCanvas(h.left, h.top, h.width, h.height, screenWidth, screenHeight);
    // The frame is clipped in the coordinates of the wanted part and then moved back to the
    // screen's. With wanted.y = 2048, a frame at top 2000 and 100 high starts at -48, keeps 52
    // rows and ends up at y = 2048.
    const Region part = OnCanvas(h.left - wanted.x, h.top - wanted.y, h.width, h.height,
                                 wanted.width, wanted.height);
    out.region = {part.x + wanted.x, part.y + wanted.y, part.width, part.height};
    // A frame wholly off the screen still has data to pass over, or the decoder would not reach
    // the next header.
    out.decoded = onScreen.empty() ? gif.SkipData() : gif.ReadIndices(h, out.region, out.indices);
    if (!out.decoded) out.failure = gif.failure();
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
    // A rank counts the needed frames before this one: needed, not, needed, needed gives 0, 1, 1,
    // 2. With two workers, the first decodes ranks 0 and 2 and the second rank 1.
    for (std::size_t i = 0; i < needed_.size(); ++i) rank_[i] = needed_[i] ? rank++ : rank;
    try {
        for (int w = 0; w < threads_; ++w) {
            // Each thread holds its own copy of source, but the span in it still points at the
            // caller's bytes, which must outlive the workers.
            workers_.emplace_back([this, source, w] { Work(source, w); });
        }
    } catch (...) {
        // The destructor does not run when the constructor throws, and destroying a thread that is
        // still joinable would end the program.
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
    // The lock is released before joining, because a waiting worker needs it to wake and see
    // stop_.
    for (std::thread& worker : workers_) {
        if (worker.joinable()) worker.join();
    }
}

// Each worker reads the whole file, decoding every threads-th needed frame and passing over
// the others' data, and keeps at most one frame ready ahead of what it has decoded before.
void GifDecodeAhead::Work(const GifSource& source, int worker) {
    // Declared outside the try so that the handler can say which frame an exception belongs to; it
    // is 0 when opening fails.
    std::size_t i = 0;
    try {
        const std::unique_ptr<GifDecoder> gif = OpenGif(source);
        for (; i < needed_.size() && !stop_; ++i) {
            GifFrameHeader h;
            if (!gif->NextFrame(h)) return Fail(i, gif->failure());
            const bool mine =
                needed_[i] && rank_[i] % static_cast<std::size_t>(threads_) == std::size_t(worker);
            if (!mine) {
                if (!gif->SkipData()) return Fail(i, gif->failure());
                continue;
            }
            // Waiting before decoding, not after, bounds the pixels held in memory.
            if (!WaitForRoom(rank_[i])) return;
            const Region screen{0, 0, screenWidth_, screenHeight_};
            DecodedFrame frame = DecodeFrame(*gif, h, screen, screenWidth_, screenHeight_);
            if (!frame.decoded) return Fail(i, frame.failure);
            Publish(i, std::move(frame));
        }
    } catch (const std::exception& e) {
        Fail(i, {false, e.what()});
    }
}

bool GifDecodeAhead::WaitForRoom(std::size_t rank) {
    std::unique_lock lock(mutex_);
    // With three threads and nothing taken, ranks 0 to 2 may go on and rank 3 waits for the first
    // Take.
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

void GifDecodeAhead::Fail(std::size_t index, GifFailure failure) {
    {
        const std::lock_guard lock(mutex_);
        // Several workers can fail at different frames; the earliest is kept, with its own reason,
        // whatever order they report in.
        if (index < failedAt_) {
            failedAt_ = index;
            failure_ = std::move(failure);
        }
    }
    changed_.notify_all();
}

DecodedFrame GifDecodeAhead::Take(std::size_t index) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return ready_.count(index) > 0 || failedAt_ <= index; });
    // A frame that is ready is handed over even if a failure is recorded at or before it.
    const auto found = ready_.find(index);
    if (found == ready_.end()) {
        DecodedFrame failed;
        failed.failure = failure_;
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
    // hardware_concurrency may return 0 when the number is unknown, which also gives no threads
    // here.
    if (neededFrames < 2 || processors < 2) return 0;
    // The workers share a budget of 67108864 screen pixels: 5000 x 5000 leaves room for two, 8192
    // x 8192 for one.
    const std::int64_t room = std::max<std::int64_t>(1, (std::int64_t{64} << 20) / screenPixels);
    return static_cast<int>(std::min({std::int64_t{4}, processors, room}));
}

// Without a table all 256 indices have a colour, the greys of ColoursOf.
int ColourCount(const GifFrameHeader& h) { return h.colourCount < 0 ? 256 : h.colourCount; }

}  // namespace floater::frames
