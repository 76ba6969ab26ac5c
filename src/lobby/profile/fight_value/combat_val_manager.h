#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/event.h"
#include "core/singleton.h"
#include "engine/task/task.h"
#include "proto/system/ctl_fightvalue.pb.h"

namespace wk::Configs {
struct StrongerItem;
}  // namespace wk::Configs

namespace wk {

inline const Event<> kRefreshStrongerDataSuccess{"RefreshStrongerDataSuccess"};

/// One way of growing stronger, and how far the player is along it compared with others.
struct CombatValUpgradItemData {
    std::string getTitle() const;
    /// Why it is still closed; empty when open.
    std::string getUnlockTip() const;
    bool isUnlock() const;
    std::string getIconPath() const;
    /// The places it can be reached from.
    const std::vector<int32_t>& getJumpIDInts() const;
    int GetSort() const;
    /// From 0 to 1.
    float GetStatRatio() const;
    /// The band that the ratio falls in, from 0 for the worst.
    int GetStatIndex() const;
    std::string GetStatText() const;
    std::string GetStatColorPath() const;

    const Configs::StrongerItem* cfg = nullptr;
    std::optional<md::FightLvStatData> statData;
};

/// The server's comparison of the player's progress with that of others, for each row of the `Stronger` table.
class CombatValManager : public Singleton<CombatValManager> {
public:
    void Init();
    Task<> SendToGetFightValueStat();
    std::optional<md::FightLvStatData> GetOneFightData(int strongerId) const;
    /// In display order, built afresh for each draw (initDataList).
    std::vector<CombatValUpgradItemData> GetWays() const;

private:
    /// The last reply that had any entry, read by row id (combatValDic).
    md::GetFightValueStatRsp stats_;
};

}  // namespace wk
