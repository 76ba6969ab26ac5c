#pragma once

#include <map>
#include <optional>
#include <vector>

#include "activities/framework/activity_enum.h"
#include "activities/framework/maze_rank_reward_data.h"
#include "activities/framework/sys_activity_item_info.h"
#include "core/event.h"
#include "core/singleton.h"
#include "engine/base/ordered_map.h"
#include "engine/task/task.h"
#include "lobby/tasks/task_info.h"
#include "modes/leaderboard/leader_board_data.h"

namespace md {
class NoticePurchaseSuccess;
}  // namespace md

namespace wk {

/// The fund's pass data has been asked for again, or a reward of it claimed.
inline const Event<> kOnSummerFundDataUpdate{"OnSummerFundDataUpdate"};

/// The backgrounds of the summer turntable's slots by item quality; qualities 1 and 2 share one.
struct SummerEnum {
    static inline const std::map<int, const char*> summerTurnRewardBgUrlDic{
        {1, "Assets/GameAssets/UI/Texture/SummerTurnTable/xiari_daoju_pinzhi01.png"},
        {2, "Assets/GameAssets/UI/Texture/SummerTurnTable/xiari_daoju_pinzhi01.png"},
        {3, "Assets/GameAssets/UI/Texture/SummerTurnTable/xiari_daoju_pinzhi02.png"},
        {4, "Assets/GameAssets/UI/Texture/SummerTurnTable/xiari_daoju_pinzhi03.png"},
        {5, "Assets/GameAssets/UI/Texture/SummerTurnTable/xiari_daoju_pinzhi04.png"},
        {6, "Assets/GameAssets/UI/Texture/SummerTurnTable/xiari_daoju_pinzhi05.png"}};
};

/// The summer activity's parts (turntable game with its fund, score milestones, tasks, exchange, shop and ranks): it
/// fetches them, hands their tasks, goods and pass data to their stores, and decides what the lobby icon opens.
class SummerManager : public Singleton<SummerManager> {
public:
    using Kind = ActivityEnum::ISpecialActivityType;
    static constexpr EFuncType kFunction = EFuncType::Summer;

    void Init();
    void UpdateSummerInfo();
    /// The parts, then the board behind them when the reply listed any.
    Task<> ReqGetSummerActInfo();
    /// The summer activity keeps no board of its own: answers false at once and asks the server nothing.
    Task<bool> ReqGetSummerBoardInfo();
    /// True when the reply carried at least one part.
    Task<bool> ReqGetSummerActivityInfoAsync();

    /// The newest effective part of that kind; an ended one only when none of the kind is effective.
    const SysActivityItemInfo* GetSummerActivityInfoByType(Kind type) const;
    const SysActivityItemInfo* GetSummerActivityInfoById(int activityId) const;
    void UpdateActivityEffective();
    Kind CurOpenStatus() const { return _curOpenStatus; }
    void OpenNowMainView() const;

    void ReqTop3RankData() const;
    static void ClearRankData();
    LeaderBoardRows GetTop3RankData() const;
    /// Null without a rank part.
    const std::optional<std::vector<MazeRankRewardData>>& GetRankRewardList();
    void InitRewardDataList();

    void UpdateRedDot();
    /// The first score milestone not yet received; null when all are.
    TaskPtr GetCurScoreData();
    Task<> GetFundDataReq();
    void RefreshFundLinkRechargeId(int groupId);
    int FundLinkRechargeId() const { return fundLinkRechargeId; }
    Task<bool> ReqTakeActivityBattlePassReward(bool isTakeAll, int actPassGroupID, int actPassId, int level);

    void OnIconTimeEnd(EFuncType function);
    void OnUserShoppingRsp(int shopId);
    void OnNoticeTaskChangeWithRepeat(const TaskRecords& taskList);
    void OnPurchaseSuccess(const md::NoticePurchaseSuccess& notice);

private:
    void Store(const md::ActivityLinkData& link);
    /// Another account finds the activity anew.
    void Forget();

    std::optional<std::vector<MazeRankRewardData>> _rewardDataList;
    // The activity keeps no currencies of its own, so there is no SummerData (its `currencyDataDic`) beside these; nor
    // a first-entry flag (`_isFirstEnter`) or an animation flag (`IsPlayAnim`), which nothing would read.
    OrderedMap<int, SysActivityItemInfo> _SummerActSysInfoMap;
    Kind _curOpenStatus = Kind::Unknow;
    int fundLinkRechargeId = 0;
    Tasks taskArr;
    int ActivityID = 0;
};

}  // namespace wk
