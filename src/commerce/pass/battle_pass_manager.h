#pragma once

#include <functional>
#include <map>

#include "commerce/pass/battle_pass_data.h"
#include "core/singleton.h"
#include "engine/task/task.h"

namespace wk {

/// The awaitable pass service of the mode, fund, season and activity pass windows, over the store `PassData`.
/// Each request completes with true when the server answered, and changes nothing otherwise.
class BattlePassManager : public Singleton<BattlePassManager> {
public:
    /// The red dot of the feature that owns a normal pass type; the owners register their own.
    using RedDotUpdater = std::function<void()>;

    void Init();
    BattlePassData& PassData() { return m_PassData; }
    /// `type` is a pass type; the ruins register theirs under `md::BATTLE_PASS_TYPE_RUIN_INSTANCE`.
    void RegisterRedDotUpdater(int type, RedDotUpdater updater) { updaters_[type] = std::move(updater); }

    int GetBattlePassItemCount(int passType) const;
    int GetBattlePassItemCount_Act(int groupId) const;

    Task<bool> ReqGetBattlePassDataAsync(int passType);
    Task<bool> ReqTakeBattlePassReward(bool takeAll, int passType, int gearId, int level);
    Task<bool> ReqGetActivityBattlePassData(int groupId, int passType);
    Task<bool> ReqTakeActivityBattlePassReward(bool takeAll, int groupId, int gearId, int level);
    Task<bool> ReqGetUserSeasonBattlePassData();
    Task<bool> ReqTakeSeasonBattlePassExtraReward();
    /// Asks for the season each time: the lobby wants it fresh on every show of the battle tab.
    void ReqUserSeasonBattlePassInfoOnlyOnce();

    void UpdateRedInfo(int passType);
    void OnItemChange(int itemId, int count);

    bool IsHadReqUserSeasonBattlePassInfo = false;

private:
    void CallUpdater(int type) const;

    BattlePassData m_PassData;
    std::map<int, RedDotUpdater> updaters_;
};

}  // namespace wk
