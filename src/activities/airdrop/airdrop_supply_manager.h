#pragma once

#include <optional>
#include <vector>

#include "core/event.h"
#include "core/item/prop_data.h"
#include "core/singleton.h"
#include "engine/task/task.h"
#include "net/platform/platform_types.h"
#include "net/session/in_flight.h"
#include "proto/activity/ctl_airdrop.pb.h"

namespace wk {

/// The crate's open flag has been fetched; the argument is the new flag.
inline const Event<bool> kAirdropSupplyOpenStateChange{"AIRDROP_SUPPLY_OPEN_STATE_CHANGE"};

/// The supply crate that the server offers: claimed by watching one advert, or given up.
class AirdropSupplyManager : public Singleton<AirdropSupplyManager> {
public:
    Task<bool> ReqGetAirDropData();
    /// False, and nothing sent, while a claim or a giving up is on its way.
    Task<bool> ReqTakeAirDropReward(bool isGiveUp);
    /// One advert at a time; a watched one claims the crate.
    void TakeAirDropRewardByAd();
    /// Absent before the first reply.
    const std::optional<std::vector<PropData>>& GetRewardList() const { return m_RewardList; }
    bool IsOpen() const { return m_IsOpen; }
    void UpdateAirDropData(const md::GetAirDropDataRsp& body);
    static PlayVideoParam GetVideoParam();
    void ShowVideoAdCallBack(VideoAdResult res);

private:
    bool m_IsOpen = false;
    std::optional<std::vector<PropData>> m_RewardList;
    bool IsShowAd = false;
    /// The crate's claim or giving up on its way: a second one would find the crate gone.
    InFlight<> taking_;
};

}  // namespace wk
