#include "net/platform/data_dot_manager.h"

#include "core/log/log.h"

namespace wk {

namespace {

template <class Dot>
void Keep(std::deque<Dot>& dots, Dot dot) {
    if (dots.size() == DataDotManager::kKeptDots) dots.pop_front();
    dots.push_back(std::move(dot));
}

}  // namespace

void DataDotManager::customTrack(const std::string& eventName) {
    Log::LogInfo("自定义打点 {0}", eventName);
    Keep(customDots, eventName);
}

void DataDotManager::loopTrackOnlineTime() { customTrack(kOnlineTimeDot); }

void DataDotManager::trackVideo(int videoHandleType, const PlayVideoParam& param) {
    Log::LogInfo("视频广告打点 {0}: {1} {2} {3}", videoHandleType, param.name, static_cast<int>(param.AdvertiseId),
                 param.unitId);
    Keep(videoDots, VideoDot{videoHandleType, param});
}

}  // namespace wk
