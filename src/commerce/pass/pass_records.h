#pragma once

#include <optional>
#include <string>
#include <vector>

#include "config/enums/default_ids.h"
#include "config/tables/activity_battle_pass.h"
#include "config/tables/activity_battle_pass_level.h"
#include "config/tables/battle_pass.h"
#include "config/tables/battle_pass_level.h"
#include "core/item/prop_data.h"
#include "proto/common/enum.pb.h"

namespace wk {

/// Which table family a pass record comes from.
enum class BattlePassMainCategory { None = 0, Normal = 1, Activity = 2 };

/// A pass's levels are keyed gear id × 100 + level in both level tables (0, no row, for a gear id out of range).
constexpr int LevelRowId(int gearId, int level) { return ComposedRowId(gearId, 100, level); }

/// Look-ups of the normal pass tables, built on first use.
class BattlePassCfgHelper {
public:
    using LevelRows = std::vector<const Configs::BattlePassLevelItem*>;
    using GearRows = std::vector<const Configs::BattlePassItem*>;

    /// The level rows of one gear, in table order; null when it has none.
    static const LevelRows* GetBattlePassLevelListByType(int gearId);
    /// The gears of one pass type, in table order; null when it has none.
    static const GearRows* GetBattlePassItemListByPassType(int passType);
};

/// Look-ups of the activity pass tables, built on first use.
class ActBattlePassCfgHelper {
public:
    using LevelRows = std::vector<const Configs::ActivityBattlePassLevelItem*>;
    using GearRows = std::vector<const Configs::ActivityBattlePassItem*>;

    /// The level rows of one gear (a group's free gear has the group's id); null when it has none.
    static const LevelRows* GetBattlePassLevelListByType_Act(int gearId);
    /// The gears of one group, in table order; null when it has none.
    static const GearRows* GetBattlePassItemListByPassType(int groupId);
    /// The distinct groups of one activity pass type, ascending; null for an unknown type.
    static const std::vector<int>* GetBattlePassGroupIdsByPassType(int passType);
    static const Configs::ActivityBattlePassLevelItem* GetActBattlePassLevelCfg(int passId, int level);
};

/// The reward of one gear on one level.
class SinglePassRewardData {
public:
    SinglePassRewardData(int gearId, int level, BattlePassMainCategory category);

    void InitInfoWithCfgData();
    void InitInfoWithCfgData_Act();
    void UpdateRewardStatu(md::REWARD_STATUS status) { m_Status = status; }
    void UpdateIsBuy(bool isBuy) { m_IsBuy = isBuy; }

    bool IsBuy() const { return m_IsBuy; }
    /// Reached on a gear the player owns, and not yet claimed.
    bool IsCanRecieve() const { return m_Status == md::REWARD_STATUS_UNCLAIMED && m_IsBuy; }
    bool IsHadReceived() const { return m_Status == md::REWARD_STATUS_RECEIVED; }
    /// The level is reached on this gear, bought or not.
    bool IsUnlocked() const { return m_Status != md::REWARD_STATUS_DISABLE; }
    const PropData* GetFirstProp() const { return m_RewardList.empty() ? nullptr : &m_RewardList.front(); }

    int PassId() const { return m_PassId; }
    int PassType() const { return m_PassRewardType; }
    int Level() const { return m_Level; }
    int UnlockNum() const { return m_UnlockNum; }

    int m_ID = 0;
    int m_PassId = 0;
    /// The gear id.
    int m_PassRewardType = 0;
    int m_Level = 0;
    int m_UnlockNum = 0;
    int ConsumeNum = 0;
    std::vector<PropData> m_RewardList;
    int m_UpType = 0;
    md::REWARD_STATUS m_Status = md::REWARD_STATUS_DISABLE;
    bool m_IsBuy = false;
    BattlePassMainCategory m_CategoryType = BattlePassMainCategory::None;
};

/// One level of a pass, with a cell for each gear, the free gear first.
class PassLevelData {
public:
    void InitDataWithType(BattlePassMainCategory category, int level, int id);
    void InitRewardData();
    void InitRewardData_Act();
    /// A gear without a cell yet gets one from the tables.
    void UpdateRewardStatu(md::REWARD_STATUS status, int gearId, bool isBought, BattlePassMainCategory category);

    int Level() const { return m_level; }
    const std::vector<SinglePassRewardData>& GetRewardList() const { return m_RewardList; }
    const SinglePassRewardData* FindReward(int gearId) const;
    /// The free gear's cell is reached.
    bool IsAchieve() const;
    int GetFreeGearConsume() const { return m_RewardList.empty() ? 0 : m_RewardList.front().ConsumeNum; }
    int GetShowLevel() const { return m_RewardList.empty() ? 0 : m_RewardList.front().m_UnlockNum; }
    int GetCanReceiveCnt() const;
    bool HasCanReceive() const { return GetCanReceiveCnt() > 0; }
    /// The level as the fund passes name it: the row's progress text, else its number.
    std::string GetFreeLvShowString() const;

    int m_level = 0;
    int m_PassType = 0;
    int m_GroupId = 0;
    /// Sorted by gear id. A level has only a few gears, so this list also serves as the by-gear look-up
    /// (`m_RewardTypeDic`) through `FindReward`.
    std::vector<SinglePassRewardData> m_RewardList;

private:
    template <class Rows>
    void AddCells(const Rows* gears, BattlePassMainCategory category);
};

/// One gear (track) of a pass.
class SinglePassGearData {
public:
    void Init(int id, BattlePassMainCategory category);
    /// The activity row's buy type; 1 (items) for a gear without one.
    int GetBuyType() const;
    const PropData* GetActiveConsumProp() const {
        return m_ActiveConsumProps.empty() ? nullptr : &m_ActiveConsumProps.front();
    }
    int RechargeId() const { return rechargeId; }

    bool IsUnlocked = false;
    int Id = 0;
    bool IsDefaultActive = false;
    /// Empty for a free gear and for one sold for money.
    std::vector<PropData> m_ActiveConsumProps;
    int rechargeId = 0;
    BattlePassMainCategory m_Category = BattlePassMainCategory::None;
};

}  // namespace wk
