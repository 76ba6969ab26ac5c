#pragma once

#include <deque>

#include "net/platform/platform_types.h"

namespace wk {

/// The client's own record of its video adverts, beside the event tracking: which advert buttons were shown and which
/// adverts began to play. It stays on the device; the log and the tests read it.
class DataDotManager {
public:
    /// The kinds of `trackVideo`.
    static constexpr int kAdButtonShown = 1;
    static constexpr int kAdStarted = 2;
    /// How many of the latest dots are kept.
    static constexpr size_t kKeptDots = 64;

    struct VideoDot {
        int videoHandleType = 0;
        PlayVideoParam param;
    };

    static void trackVideo(int videoHandleType, const PlayVideoParam& param);
    /// The latest dots, oldest first.
    static const std::deque<VideoDot>& VideoDots() { return videoDots; }

private:
    static inline std::deque<VideoDot> videoDots;
};

}  // namespace wk
