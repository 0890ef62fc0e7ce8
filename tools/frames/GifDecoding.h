// A GIF frame's colour indices decoded from its records, for the part of it that is wanted
// (its rows and columns on the screen, or on one band of it); and the frames of a file
// decoded ahead by worker threads, each with its own reader of the file, so that decoding
// runs beside composing.
#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "CanvasRegion.h"
#include "Decoders.h"
#include "Image.h"
#include "platform/base/NonCopyable.h"

namespace floater::frames {

struct DecodedFrame {
    GifFrameHeader header;
    std::array<Rgba, 256> colours{};    // by index; alpha 0 where the canvas shows through
    Region region;                      // the part decoded, on the screen
    std::vector<std::uint8_t> indices;  // region.width x region.height, rows top-down
    bool decoded = false;               // false: the data is damaged (`failure` says how)
    GifFailure failure;
};

// Reads the frame's rows up to the last on a screen of screenWidth x screenHeight, keeps
// those in `wanted` (a part of the screen) and passes over the rest undecoded.
[[nodiscard]] DecodedFrame DecodeFrame(GifDecoder& gif, const GifFrameHeader& h,
                                       const Region& wanted, int screenWidth, int screenHeight);

class GifDecodeAhead : platform::NonCopyable {
  public:
    // Decodes the `needed` frames of the first needed.size() with `threads` workers.
    GifDecodeAhead(const GifSource& source, std::vector<bool> needed, int screenWidth,
                   int screenHeight, int threads);
    ~GifDecodeAhead();

    // Frame `index` (a needed one, asked for in order), once decoded. Not decoded when the
    // file cannot be read up to it: then failedAt() is where it could not.
    [[nodiscard]] DecodedFrame Take(std::size_t index);
    [[nodiscard]] std::size_t failedAt() const { return failedAt_; }

  private:
    void Work(const GifSource& source, int worker);
    void Stop();
    bool WaitForRoom(std::size_t rank);
    void Publish(std::size_t index, DecodedFrame frame);
    void Fail(std::size_t index, GifFailure failure);

    std::vector<bool> needed_;
    std::vector<std::size_t> rank_;  // of each needed frame among them
    int screenWidth_, screenHeight_, threads_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::map<std::size_t, DecodedFrame> ready_;
    std::size_t taken_ = 0;  // needed frames handed out so far
    std::size_t failedAt_;   // the first frame that cannot be read; needed.size() if none
    GifFailure failure_;
    std::atomic<bool> stop_{false};
    std::vector<std::thread> workers_;  // last: they start once the rest is there
};

// How many workers decode `neededFrames` frames of a screen of `screenPixels` ahead: none for
// one frame or where there is but one processor, and no more than keep 64 MiB of decoded
// frames waiting (each worker has at most one ready and one in hand).
[[nodiscard]] int DecodingThreads(std::size_t neededFrames, std::int64_t screenPixels);

// The colours a frame's indices can name: its table's, or 256 greys where it has none.
[[nodiscard]] int ColourCount(const GifFrameHeader& h);

}  // namespace floater::frames
