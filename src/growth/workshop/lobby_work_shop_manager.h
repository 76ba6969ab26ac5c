#pragma once

#include <map>
#include <optional>

#include "config/array.h"
#include "core/event.h"
#include "core/singleton.h"
#include "net/session/in_flight.h"
#include "net/session/read_again.h"
#include "proto/growth/ctl_making.pb.h"

namespace wk::Configs {
struct MakingLevelItem;
}  // namespace wk::Configs

namespace wk {

inline const Event<> kOnGetUserMakingData{"OnGetUserMakingData"};
inline const Event<int> kOnUpgradeMakingRsp{"OnUpgradeMakingRsp"};
inline const Event<int> kOnAccelerateUpgradeMakingRateRsp{"OnAccelerateUpgradeMakingRateRsp"};
inline const Event<int> kOnTakeMakingSlotRewardRsp{"OnTakeMakingSlotRewardRsp"};

/// The workshops: production lines whose slots fill over time and are emptied for items.
class LobbyWorkShopManager : public Singleton<LobbyWorkShopManager> {
public:
    using Records = std::map<int, md::MakingData>;

    void Init();
    void GetUserMakingDataReq();
    /// Lights the dot of each workshop whose every slot waits to be emptied.
    void updateRedDotDatas() const;
    /// The dot of a workshop whose every slot waits; the empty id for those past the first three.
    static const char* DotOf(int makingId);

    /// Unlocks or levels a workshop up, unless its level-up is on its way already or the workshops are in doubt;
    /// `done` runs after the manager's handler.
    void UpgradeMakingReq(int makingId, Delegate<const ReplyOf<md::CMD_UPGRADE_MAKING>&> done);
    /// Takes what a workshop has made, unless a take of it is on its way already or, for a take without an advert,
    /// the workshops are in doubt.
    void TakeMakingSlotRewardReq(int makingId, bool isAdReward);
    /// Pays to end a workshop's level-up, unless its speed-up is on its way already or the workshops are in doubt.
    void AccelerateUpgradeMakingRateReq(int makingId);

    /// The workshops whose take is on its way: a second one would find the goods or the day's advert gone.
    InFlight<int> takes;
    /// The workshops whose level-up is on its way: a second one would buy the level after, whose conditions the
    /// window never showed.
    InFlight<int> upgrades;
    /// The workshops whose speed-up is on its way: a second one would find the level-up ended.
    InFlight<int> speedUps;
    /// The workshops' reads. While the workshops are in doubt, after a change or a read that failed, none of the
    /// three is sent: it would be judged by a workshop as it was before what the failed change may have done.
    ReadAgain reads{[this] { GetUserMakingDataReq(); }};

    /// A workshop's record; null before the first data reply or for a workshop the server has not told of.
    const md::MakingData* Record(int makingId) const;
    /// The row of a workshop's level, or null.
    const Configs::MakingLevelItem* LevelRow(int makingId, int level) const;
    /// Entry 0 of the present level's cost column, [item, count], which is all that an unlock or a level-up is charged;
    /// none when the column is empty or the workshop unknown.
    std::optional<Configs::Array<int>> UpgradePrice(int makingId) const;
    /// What ending the workshop's level-up now costs, [item, count]: a share of the item for each minute left, rounded
    /// up, and a price past paying while the server's clock is not yet known; none when the level names no price.
    std::optional<Configs::Array<int>> AcceleratePrice(int makingId) const;

    /// Null until the first data reply.
    std::optional<Records> makingMap;
    /// By workshop, then by level.
    std::map<int, std::map<int, const Configs::MakingLevelItem*>> levelDic;
    std::map<int, int> maxLevelDic;

private:
    void OnGetUserMakingDataRsp(const md::GetUserMakingDataRsp& reply);
    void OnUpgradeMakingRsp(const md::UpgradeMakingRsp& reply);
    void OnAccelerateUpgradeMakingRateRsp(const md::AccelerateUpgradeMakingRateRsp& reply);
    void OnTakeMakingSlotRewardRsp(const md::TakeMakingSlotRewardRsp& reply);
    /// A refused or lost reply leaves the workshop unsure (a lost one may have gone through): the workshops are read
    /// again, so that no cell or window goes on offering what was done.
    void ReadAgainIfFailed(const AnyReply& reply);
    /// Stores one workshop's record, and tells whether there was one and a list to keep it in.
    bool Store(bool present, const md::MakingData& data);
    /// A return to login: the next account must not see this one's workshops and dots before its own reply.
    void Forget();
};

}  // namespace wk
