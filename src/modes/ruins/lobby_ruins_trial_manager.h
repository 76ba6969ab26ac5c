#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/data/attack_attr.h"
#include "battle/data/condition.h"
#include "config/array.h"
#include "config/enums/item_type.h"
#include "core/event.h"
#include "modes/ruins/ruins_data.h"
#include "modes/trials/trail_play_mgr.h"

namespace wk::Configs {
struct RuinsDungeonConfigItem;
}

namespace wk {

/// The ruins' limited packs were fetched, or one was bought.
inline const Event<> kRuinsLimitePackInfoChangeMsg{"RuinsLimitePackInfoChangeMsg"};

/// The ruins trial: a tower of floors with its own tickets, floor bonuses in battle, passes, daily gift, limited packs
/// and privilege card.
class LobbyRuinsTrialManager : public TrailPlayMgrBase<LobbyRuinsTrialManager> {
public:
    using FloorRows = std::vector<const Configs::RuinsDungeonConfigItem*>;

    /// The `EntranceID` that marks a pass type as one of the ruins'.
    static constexpr int battlePassEntranceID = 6;
    static constexpr int kTicketItem = ToInt(EItemType::Compass);

    void Init() override;
    /// Forgets the account, whose floors and gifts the next account must not see; the data objects stay the same
    /// objects, emptied.
    void ForgetAccount();

    RuinsLimitePackData& PackData() { return *m_PackData; }
    RuinsDailyGiftData& DailyGiftData() { return *m_DailyGiftData; }
    RuinsBattlePassData& battlePassData() { return *m_RuinsBattlePassData; }

    int GetTicketLimitNum() const { return data ? data->ticketlimit() : 0; }
    bool IsPassMaxLev() const;
    static int GetRuinsBattlePassEntranceID() { return battlePassEntranceID; }
    static std::vector<PropData> GetRuinsRewardList(const Configs::Array<Configs::Array<int>>& rows);
    /// The floors around the current one that the main window shows, lowest first; `isLast` takes the floor before.
    FloorRows GetRuinsDungeonCfg(bool isLast) const;

    // The floor's bonuses, for its texts and for battle.
    static std::vector<std::string> GetRuinsPassLevelConditionDesList(int floor);
    static OrderedMap<AttackAttr, float> GetNowRuinsAttriBuff(int floor);
    static ConditionRows GetRuinsLevelAbilityBuff(int floor);

    static std::vector<int> GetBattlePassTypeByEntranceID(int entrance);
    void RuinsBattlePassAllDataReq() const;
    static std::vector<RuinsBattlePassTabData> GetBattlePassTabList(int entrance);
    static std::vector<RuinsBattlePassTabData> GetBattlePassTabOpenList(int entrance);

    void SetLastChallengeLevel(int level) { lastChallengeLevel = level; }
    int GetLastChallengeLevel() const { return lastChallengeLevel; }

    Task<bool> ReqGetRuinsLimiteGiftPack();
    Task<bool> ReqBuyLimitGiftPack(int giftId);
    Task<bool> ReqGetDailyGiftData(md::InstanceType type);
    Task<bool> ReqGetDailyGiftReward(md::InstanceType type);

    void UpdateRedDotDatas() override;
    void UpdateRuinsTaskRedPoint();
    void UpdateRuinsPrivelegeRedPoint() const;
    void UpdateDailyRewardInfo();
    void UpdateDailyRewardRedPoint() const;
    void UpdateRuinsBtnChallengeRedPoint() const;
    void UpdateBattlePassRedPoint() const;

    /// Plays the rewarded video of a floor ended by the lifelong card; a finished video pays the floor once more.
    void ShowVideoAd(int floor);

    int lastChallengeLevel = 0;
    bool m_IsFirstReqDailyRewardInfo = false;
    int passLevel = 0;

private:
    Task<> FetchRuinTasks();
    Task<> FetchDailyGift();

    // Made once: the windows keep references to them, so they are refilled in place.
    std::unique_ptr<RuinsLimitePackData> m_PackData = std::make_unique<RuinsLimitePackData>();
    std::unique_ptr<RuinsDailyGiftData> m_DailyGiftData = std::make_unique<RuinsDailyGiftData>();
    std::unique_ptr<RuinsBattlePassData> m_RuinsBattlePassData = std::make_unique<RuinsBattlePassData>();
};

}  // namespace wk
