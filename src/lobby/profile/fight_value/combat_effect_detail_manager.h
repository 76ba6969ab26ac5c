#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/event.h"
#include "core/singleton.h"
#include "engine/task/task.h"
#include "proto/system/ctl_fightvalue.pb.h"

namespace wk {

inline const Event<> kCombatEffectDetailUpdate{"CombatEffectDetailUpdate"};

/// One line of the breakdown, ready to be shown: its value as text (for _val), and no flag for the parts (_isChild,
/// isChild), which no view reads.
struct CombatEffectItemData {
    /// The label (_nameText, getNameText).
    std::string nameText;
    /// The value (val).
    std::string valText;
    /// A total, of which the lines below are parts (_isParent).
    bool isParent = false;
    /// Draws the bar below it (_isShowLine).
    bool isShowLine = false;
};

/// The server's breakdown of the fight value for each loadout, here called a page. It shows the tip when a total
/// changes.
class CombatEffectDetailManager : public Singleton<CombatEffectDetailManager> {
public:
    void Init();
    /// Call it after anything that may have moved the fight value.
    Task<> GetFightValueData();
    /// Asks only the first time in a login.
    void FirstReqFightValInfo();

    // A page that has had no reply reads as zeros.
    int getTotalCombatEffect(int page) const { return Page(page).totalfightvalue(); }
    int getHistoryTopEffect(int page) const { return Page(page).besttotalfightvalue(); }
    /// Where the attack comes from; its size and elements stand for getBasePropDataListCount and
    /// getBasePropDataItem. Empty for a page that is no loadout.
    std::vector<CombatEffectItemData> getBasePropDataList(int page) const;
    /// Where the fight value comes from (getCombatEffectDataListCount, getCombatEffectDataItem likewise).
    std::vector<CombatEffectItemData> getCombatEffectDataList(int page) const;

    /// Keeps a reply as its page's.
    void updateDataWithInfo(const md::GetFightValueDataRsp& reply) { pages_[reply.pageid()] = reply; }
    /// Shows the change of the total since the reply before, if any.
    void tryShowCombatEffectChangeTip(const md::GetFightValueDataRsp& reply);

private:
    const md::GetFightValueDataRsp& Page(int page) const;

    /// Each page's last reply as it came; its lines are read from it when shown, so one page's values never show on
    /// another. It holds what totalCombatEffectDic, historyTopEffectDic, basePropDataListDic, combatEffectDataListDic
    /// and allDataDic would.
    std::map<int, md::GetFightValueDataRsp> pages_;
    /// Of the last reply, whatever its page.
    std::optional<int> preShowTotalCombatEffect;
    bool isFirstReqFightValInfo = true;
};

}  // namespace wk
