#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "activities/framework/activity_enum.h"
#include "activities/framework/activity_task_store.h"
#include "config/array.h"
#include "config/enums/error_code.h"
#include "core/event.h"
#include "core/singleton.h"
#include "engine/base/ordered_map.h"
#include "net/session/reply.h"
#include "proto/activity/ctl_activity.pb.h"
#include "proto/task/ctl_task.pb.h"

namespace wk {

/// A cast was accepted: its fish are in `fishIdList`.
inline const Event<> kOnStartFishRsp{"OnStartFishRsp"};
/// A cast was settled: the score and maps are current.
inline const Event<> kOnFinishFishRsp{"OnFinishFishRsp"};
/// Another rod is in use.
inline const Event<> kOnChangeFinishRodRsp{"OnChangeFinishRodRsp"};

/// Which window the fishing icon opens.
enum class FishingViewOpenStatus { None = 0, MainView = 1, RechanrgeView = 2, Close = 3 };

/// The fishing activity: its open parts, the player's fishing record, the cast under way, and the parts' tasks with
/// their red dots. It sends every fishing request but the report of a cast's end, which the window sends.
class FishingActivityManager : public Singleton<FishingActivityManager>, public ActivityTaskHolder {
public:
    static constexpr EFuncType kFunction = EFuncType::Fishing;
    static constexpr int kEntranceType = 10;
    /// The score rewards are the tasks of this activity.
    static constexpr int kScoreRewardActivity = 1001;
    static constexpr int kRankId = 10;
    /// The status of a cast refused because the game has ended.
    static constexpr int kActivityEnded = Configs::ERROR_CODE_COMMON_ACTIVITY_NOT_OPEN;

    void Init();

    void GetActivityListReq();
    void GetActivityTaskReq(const std::vector<int>& ids);
    void GetFishDataReq(std::function<void(const Reply<md::GetFishDataRsp>&)> callback = {});
    void StartFishReq(int quality, int count, int mapId, std::function<void(const Reply<md::StartFishRsp>&)> callback);
    void GetSelectFishRodReq(int id);
    void ReqRankInfo() const;

    /// The first listed activity of that kind; null when none is listed.
    const md::SysActivityItem* GetActDataBySpecicalType(ActivityEnum::ISpecialActivityType type) const;
    /// Its id, 0 when none is listed.
    int GetActIdBySpecicalType(ActivityEnum::ISpecialActivityType type) const;
    /// The first listed activity of that kind whose end is still ahead: an ended one listed before it is passed over.
    const md::SysActivityItem* GetOpenActDataBySpecicalType(ActivityEnum::ISpecialActivityType type) const;
    /// Its id, 0 when none is open.
    int GetOpenActIdBySpecicalType(ActivityEnum::ISpecialActivityType type) const;
    void TryOpenMainView() const;
    std::vector<md::TaskData> GetNowShowTaskItem(int actId) const;
    int GetMapId() const;
    /// [[item, count], ...]: the first pair is the cost of one cast. One empty entry when the game has no row.
    std::vector<std::vector<int>> GetFishCostId() const;
    int GetCurrentConstantId() const;
    int GetCurUseRodId() const;
    bool CheckRodIsUnlock(int rodId) const;
    /// "永久" for an activity without an end; empty for one that is not listed.
    std::string GetRestTimeStr(int actId) const;
    int GetNowAllScore() const;
    /// Draws the fish's next state for the cast under way: its 1-based index, and the seconds it lasts. False when the
    /// best fish of the cast has an empty list of states.
    bool GetFishStatus(int& stateIndex, int& time) const;
    /// The 1-based row of `[[state, weight], ...]` that a roll in [0, total weight) falls on; 0 for an empty list.
    static int PickState(const Configs::Array<Configs::Array<int>>& weights, int roll);
    void UpdateRedPoint() const;

    static bool MyFishingStatus() { return isDoFishing; }
    static void SetMyFishingStatus(bool fishing) { isDoFishing = fishing; }

    FishingViewOpenStatus CurOpenStatus() const { return curOpenStatus; }
    const std::optional<md::GetFishDataRsp>& FishData() const { return fishData; }
    const std::vector<int>& FishIdList() const { return fishIdList; }
    const ActivityTasks& ActTaskDic() const { return actTaskDic; }

    /// Every Activity row id by its entrance type, in table order.
    std::map<int, std::vector<int>> actPageDic;
    /// Fishing activity → task group → the group's tasks in chain order.
    std::map<int, std::map<int, std::vector<int>>> actTaskGroupDic;
    /// The activities of the last list, sub-activities flattened, by id.
    std::optional<OrderedMap<int, md::SysActivityItem>> actData;
    int defaultRod = 11101001;
    int defaultMapId = 1;

private:
    EFuncType TaskFunction() const override { return kFunction; }
    void OnStoredTasksChanged() override { UpdateRedPoint(); }

    void BuildTaskGroups();
    void OnGetActivityListRsp(const Reply<md::GetActivityListRsp>& reply);
    void UpdateOpenStatus();
    void OnGetActivityTaskRsp(const Reply<md::GetActivityTaskRsp>& reply);
    void OnGetFishData(const md::GetFishDataRsp& reply);
    void OnStartFish(const md::StartFishRsp& reply);
    void OnFinishFish(const md::FinishFishRsp& reply);
    void OnSelectFishRod(const Reply<md::SelectFishRodRsp>& reply);
    bool IsOpen(int actId) const;
    const md::SysActivityItem* FindPart(ActivityEnum::ISpecialActivityType type, bool openOnly) const;
    /// Another account must not see this one's record, tasks or dots.
    void Forget();

    std::optional<md::GetFishDataRsp> fishData;
    std::vector<int> fishIdList;
    FishingViewOpenStatus curOpenStatus = FishingViewOpenStatus::Close;
    static inline bool isDoFishing = false;
};

}  // namespace wk
