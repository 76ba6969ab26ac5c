#pragma once

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "activities/boardgame/maze_activity_data.h"
#include "activities/framework/sys_activity_item_info.h"
#include "core/event.h"
#include "core/singleton.h"
#include "engine/task/task.h"
#include "lobby/player/func_type.h"
#include "net/session/in_flight.h"

namespace md {
class NoticeChangeTask;
}  // namespace md

namespace wk {

/// The maze dice activity: its record, the data of its four tabs, its requests, red dots and lobby icon.
class MazeActivityManager : public Singleton<MazeActivityManager> {
public:
    void Init();
    void initData();

    void UpdateMazeInfo() { ReqGetMazeActivityInfo(); }
    /// The activity, then its board and tasks. Callers start it and go on; it is a task only so that the activity's
    /// reply comes before the two requests that need it.
    Task<> ReqGetMazeActivityInfo();
    Task<bool> ReqGetMazeActivityInfoAsync();
    Task<bool> ReqGetMonopolyInfo();
    Task<bool> ReqRollMonopolyDiceAsync(int mapId, int count);
    /// Shows the rewards; the caller asks for the board again to learn the new states.
    Task<bool> ReqTakeMonopolyExtraRewardAsync(int mapId, int index);
    void ReqMazeRankInfo();
    Task<> ReqMazeTaskInfoAsync();

    void UpdateMazeRollExtraReawardRedPoint();
    void UpdateMazeTaskRedPoint();

    /// The tabs that the activity lists, in its order.
    const std::vector<MazeBasePanelData*>& GetPanelList();
    void setPanelIsSelected(MazeActivityEnum::MazeActivityPanelType type);
    MazeBasePanelData* GetPanelData(MazeActivityEnum::MazeActivityPanelType type) const;
    template <class T>
    T& PanelData(MazeActivityEnum::MazeActivityPanelType type) const {
        return dynamic_cast<T&>(*GetPanelData(type));
    }
    MazePlayDicePanelData& PlayDiceData() const {
        return PanelData<MazePlayDicePanelData>(MazeActivityEnum::MazeActivityPanelType::PlayDice);
    }
    const SysActivityItemInfo* GetMazeActivityInfo() const { return m_mazeActivityInfo.get(); }

    /// True while a roll plays on the board: tabs, the return button and the expiry close wait for it.
    bool isPlayAnim = false;

    void OnIconTimeEnd(EFuncType function);
    void OnNoticeChangeTask(const md::NoticeChangeTask& notice);

private:
    /// Another account finds the activity anew.
    void Forget();

    std::map<MazeActivityEnum::MazeActivityPanelType, std::unique_ptr<MazeBasePanelData>> panelDataDic;
    std::vector<MazeBasePanelData*> panelList;
    std::unique_ptr<SysActivityItemInfo> m_mazeActivityInfo;
    /// The lap rewards, by map and laps, whose take is on its way.
    InFlight<std::pair<int, int>> lapRewardTakes_;
};

}  // namespace wk
