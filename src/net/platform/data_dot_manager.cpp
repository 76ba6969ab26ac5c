#include "net/platform/data_dot_manager.h"

#include "core/log/log.h"

namespace wk {

void DataDotManager::trackVideo(int videoHandleType, const PlayVideoParam& param) {
    Log::LogInfo("视频广告打点 {0}: {1} {2} {3}", videoHandleType, param.name, static_cast<int>(param.AdvertiseId),
                 param.unitId);
    if (videoDots.size() == kKeptDots) videoDots.pop_front();
    videoDots.push_back({videoHandleType, param});
}

}  // namespace wk
