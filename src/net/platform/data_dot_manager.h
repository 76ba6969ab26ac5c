#pragma once

#include <deque>
#include <string>

#include "net/platform/platform_types.h"

namespace wk {

/// The named moments of `DataDotManager::customTrack`.
namespace DataDotEventName {
inline constexpr char clickLoginBtn[] = "clickLoginBtn";
inline constexpr char comeToOneLevel[] = "comeToOneLevel";
/// Each time the rescue window is opened by a lobby icon or by the news of a rescue.
inline constexpr char openSOSView[] = "openSOSView";
}  // namespace DataDotEventName

/// The client's own record of what it tracks: the named moments of play, which advert buttons were shown and which
/// adverts began to play. It stays on the device; the log and the tests read it.
class DataDotManager {
public:
    /// The kinds of `trackVideo`.
    static constexpr int kAdButtonShown = 1;
    static constexpr int kAdStarted = 2;
    /// How many of the latest dots are kept.
    static constexpr size_t kKeptDots = 64;
    static constexpr const char* kOnlineTimeDot = "loopTrackOnlineTime";

    struct VideoDot {
        int videoHandleType = 0;
        PlayVideoParam param;
    };

    /// A named moment, one of `DataDotEventName`.
    static void customTrack(const std::string& eventName);
    static void trackVideo(int videoHandleType, const PlayVideoParam& param);
    /// Marks the start of an online stretch, at each game login, among the named moments as kOnlineTimeDot.
    static void loopTrackOnlineTime();
    /// The latest dots, oldest first.
    static const std::deque<std::string>& CustomDots() { return customDots; }
    static const std::deque<VideoDot>& VideoDots() { return videoDots; }

private:
    static inline std::deque<std::string> customDots;
    static inline std::deque<VideoDot> videoDots;
};

}  // namespace wk
