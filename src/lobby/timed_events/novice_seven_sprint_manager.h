#pragma once

#include <array>
#include <map>
#include <optional>

#include "core/event.h"
#include "core/item/prop_data.h"
#include "core/singleton.h"
#include "engine/task/task.h"
#include "lobby/timed_events/event_period.h"
#include "proto/ranking/ctl_leaderboard.pb.h"

namespace wk::Configs {
struct RushRewardItem;
}  // namespace wk::Configs

namespace wk {

/// All the pages of a race have arrived.
inline const Event<md::LB_TYPE> kGetSevenDayRushLeaderBoardDataSuccess{"GetSevenDayRushLeaderBoardDataSuccess"};

/// One rank of a race, or a placeholder for a rank that nobody holds.
class NoviceSevenSprintItemData {
public:
    NoviceSevenSprintItemData() = default;
    NoviceSevenSprintItemData(md::LB_TYPE type, const md::LeaderBoardItem& item)
        : type_(type), item_(item), noInfo_(false) {}

    bool isNoInfo() const { return noInfo_; }
    md::LB_TYPE getType() const { return type_; }
    int getIndex() const { return noInfo_ ? 1 : item_.index(); }
    const md::RoleInfo& getRoleInfo() const { return item_.info().roleinfo(); }
    const std::string& getName() const { return getRoleInfo().rolename(); }
    int getBattleLevel() const { return static_cast<int>(getBattleVal()); }
    int64_t getBattleVal() const { return item_.data().score(); }
    /// Those of the first `RushReward` band that holds the rank, built at each call from the band rather than kept
    /// (rewardList): a rank's band does not change while it is shown.
    std::vector<PropData> GetRewardList() const;
    /// The first row of the race whose one rank, or first and last rank, holds this one; null for none.
    const Configs::RushRewardItem* GetRewardCfg() const;

private:
    md::LB_TYPE type_ = md::LB_TYPE_UNKNOWN;  ///< Its LbType.
    /// The entry as it came: its `Index` (index), the `RoleInfo` of its `Info` (roleInfo) and its `Data` (info).
    md::LeaderBoardItem item_;
    bool noInfo_ = true;
};

/// One race: the ranks that have arrived, and the player's own.
class NoviceSevenSprintPanelBaseData {
public:
    using Entries = std::vector<NoviceSevenSprintItemData>;
    static constexpr int kPodium = 3;

    explicit NoviceSevenSprintPanelBaseData(md::LB_TYPE type) : type_(type) {}

    md::LB_TYPE getLbType() const { return type_; }
    /// These two are empty without a `SevenDaysRushTab` row; the row is looked up each time rather than kept (cfg).
    std::string getName() const;
    std::string GetBgPath() const;

    virtual void clearData();
    /// `pageIndex` is the page that the reply answers: the first replaces the ranks held, a later one adds to them,
    /// each rank once.
    virtual void updateWithInfo(const md::GetLeaderBoardDataRsp& page, int pageIndex);
    /// Always three, padded with placeholders.
    virtual Entries getTop3Data() const;
    virtual Entries getLeftListData() const;
    virtual const std::optional<NoviceSevenSprintItemData>& getMineData() const { return mineItemData_; }

private:
    md::LB_TYPE type_;  ///< Its LbType.
    Entries itemDataList_;
    std::optional<NoviceSevenSprintItemData> mineItemData_;
};

/// The two rank races of a player's first week, and the time that is left of them.
class NoviceSevenSprintManager : public Singleton<NoviceSevenSprintManager> {
public:
    /// In the order of their tabs (panelList, getPanelList). The window keeps which one is chosen, so the races carry
    /// no selection.
    static constexpr std::array kRaces{md::LB_TYPE_RANK_SEVEN_DAY_RUSH, md::LB_TYPE_RANK_FIGHT_VALUE_RUSH};
    static constexpr int kPageSize = 20;  ///< Ranks a page (pageSize).
    static constexpr int kMaxPages = 5;

    void Init();

    /// Fetches the end time. A failed or empty reply changes nothing.
    Task<> GetActivityData();
    const EventPeriod& Period() const { return period_; }
    bool isEffective() const { return period_.IsEffective(); }

    NoviceSevenSprintPanelBaseData& getPanelData(md::LB_TYPE type);
    /// Fetches a page and those after it. A failure keeps what has arrived, and fires no event.
    Task<> GetLeaderBoardData(md::LB_TYPE type, int page = 1);
    /// Also abandons the fetches that are under way: a page of one of them that came after the clearing would
    /// otherwise be added to the next fetch's, listing its ranks twice.
    void clearAllPanelData();

private:
    void OnIconTimeEnd(const EFuncType& function);
    void Forget();

    EventPeriod period_{EFuncType::SevenDaysRush};
    std::map<md::LB_TYPE, NoviceSevenSprintPanelBaseData> panelDataDic_;
    int generation_ = 0;
};

}  // namespace wk
