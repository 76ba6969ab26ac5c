#pragma once

#include "core/event.h"
#include "core/singleton.h"
#include "engine/task/task.h"
#include "lobby/timed_events/novice_seven_activity_data.h"
#include "net/session/reply.h"

namespace wk {

inline const Event<> kGetNoviceSevenTaskInfoSuccess{"GetNoviceSevenTaskInfoSuccess"};
inline const Event<> kGetNoviceSevenSignInfoSuccess{"GetNoviceSevenSignInfoSuccess"};

/// Mirrors the challenge and the sign-in of a player's first week, and keeps their red dots and lobby icons.
class NoviceSevenActivityManager : public Singleton<NoviceSevenActivityManager> {
public:
    void Init();

    /// Fetches both pages.
    void GetNoviceSevenActivityInfo();
    /// These two give true once their page is up to date; a failure leaves it as it was. The awaited result is what a
    /// completion callback would be given, once for each request.
    Task<bool> GetNoobTaskList();
    Task<bool> GetUserSignList();
    /// These two show the rewards and fetch their page again.
    Task<> UserSign(int day);
    Task<> GetTaskRewardList(md::TASK_SYSTEM_TYPE system, TaskIds taskIds);

    const NoviceSevenActivitySignPanelData& GetSignPanelData() const { return signPanelData; }
    const NoviceSevenActivityChallengePanelData& GetChallengePanelData() const { return challengePanelData; }
    TaskIds GetProgressTaskCanGetRewardIDList() const { return challengePanelData.GetProgressTaskCanGetRewardIDList(); }
    TaskIds GetDayDatasCanGetRewardIDListByDayCount(int day) const {
        return challengePanelData.GetDayDatasCanGetRewardIDListByDayCount(day);
    }
    void SetChallengePanelDaliySelect(int day);
    bool isEffective() const { return challengePanelData.IsEffective(); }
    /// Shows the challenge's lobby icon, with its countdown, while the challenge is effective.
    void UpdateIconEffective() const { challengePanelData.UpdateIconEffective(); }
    void updateRedDotDatas() const;

    void OnNoticeChangeTask(const Reply<md::NoticeChangeTask>& notice);
    void onIconTimeEnd(const EFuncType& function);

private:
    void Forget();

    NoviceSevenActivitySignPanelData signPanelData;
    NoviceSevenActivityChallengePanelData challengePanelData;
};

}  // namespace wk
