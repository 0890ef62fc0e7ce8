/*
 * Finds the frame on show at each output moment by adding up the delays. The delays must not be
 * empty, and their sum must be above 0 when `sampleMs` is set, as it is then a divisor.
 */
#include "Timeline.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

namespace floater::frames {
namespace {

std::size_t FrameAt(const std::vector<int>& delaysMs, std::int64_t moment) {
    std::int64_t end = 0;
    for (std::size_t i = 0; i < delaysMs.size(); ++i) {
        end += delaysMs[i];
        if (moment < end) return i;
    }
    return delaysMs.size() - 1;
}

}  // namespace

std::vector<std::size_t> PickFrames(const std::vector<int>& delaysMs, int count,
                                    std::optional<int> sampleMs) {
    const std::int64_t loop = std::accumulate(delaysMs.begin(), delaysMs.end(), std::int64_t{0});
    std::vector<std::size_t> picked;
    for (std::int64_t k = 0; k < count; ++k) {
        // With delays 100 and 300 and a count of 20, moments are 20 ms apart: k = 5 falls on 100,
        // the first to show frame 1.
        const std::int64_t moment = sampleMs ? (k * *sampleMs) % loop : k * loop / count;
        picked.push_back(FrameAt(delaysMs, moment));
    }
    return picked;
}

std::vector<std::size_t> DistinctFrames(std::vector<std::size_t> picked) {
    std::sort(picked.begin(), picked.end());
    // std::unique drops only neighbours that are equal, hence the sort.
    picked.erase(std::unique(picked.begin(), picked.end()), picked.end());
    return picked;
}

}  // namespace floater::frames
