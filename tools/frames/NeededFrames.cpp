#include "NeededFrames.h"

#include "Image.h"

namespace floater::frames {

// From the last frame back: a frame is needed when it is picked, or when a picked frame
// follows with no covering frame up to and including it.
std::vector<bool> NeededFrames(const std::vector<FrameEffect>& frames,
                               const std::vector<std::size_t>& picked) {
    std::vector<bool> needed(frames.size(), false);
    bool shownLater = false;    // a picked frame follows
    bool coveredLater = false;  // a covering frame lies between here and that picked frame
    for (std::size_t i = frames.size(); i-- > 0;) {
        if (IsPicked(picked, i)) {
            needed[i] = true;
            shownLater = true;
            coveredLater = frames[i].covers;
            continue;
        }
        needed[i] = shownLater && !coveredLater && !frames[i].restores;
        coveredLater = coveredLater || frames[i].covers;
    }
    return needed;
}

}  // namespace floater::frames
