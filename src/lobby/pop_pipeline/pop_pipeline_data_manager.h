#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/enums/interstitial_pop_behavior.h"
#include "core/singleton.h"
#include "engine/task/task.h"
#include "proto/lobby/ctl_lobbypush.pb.h"

namespace wk::Configs {
struct InterstitialPopItem;
}  // namespace wk::Configs

namespace wk {

using PopId = Configs::InterstitialPopBehaviorEnum;

/// The member name of a pop-up id, as the log lines give it.
std::string PopName(PopId id);

/// One queued pop-up.
// Clearing drops the cells from the lists rather than emptying them (no Destroy, no isDestroy): the series that held
// one has ended by then and runs nothing more, and a controller still holding its cell keeps a row it can read.
struct PopPipelineDataCell {
    PopId GetPopID() const { return popID; }
    int GetSortIndex() const;
    /// The server decides whether it shows, and counts its shows.
    bool ContrlByServer() const;
    bool GetIsRelatePay() const;
    /// Once shown, the rest of the series is dropped.
    bool IsCurrentPopRejectOther() const;
    const std::vector<int>& GetClashIds() const;
    int GetFunctionID() const;
    bool GetIsExcute() const { return isExcute; }
    void SetIsExcute(bool pending) { isExcute = pending; }
    void updateWithInfo(const md::PushData& push) { info = push; }

    PopId popID;
    const Configs::InterstitialPopItem& cfg;
    /// The server's push, unless the pop-up came only from the table.
    std::optional<md::PushData> info;
    /// Still to be run.
    bool isExcute = true;
};

/// The pop-ups queued for each trigger: the client's own from the `InterstitialPop` table, and the server's pushes.
class PopPipeLineDataManager : public Singleton<PopPipeLineDataManager> {
public:
    using Cell = std::shared_ptr<PopPipelineDataCell>;

    /// Builds the list of a login, a battle's return or an early login; the notice's list is built before its fetch.
    void InitPopDataList(md::PUSH_REQ_TYPE trigger);
    void InitLoginToLobbyDataList() { BuildPopDataList(md::PUSH_REQ_LOGIN); }
    void InitBattleToLobbyDataList() { BuildPopDataList(md::PUSH_REQ_BATTLE_FINISH); }
    void InitEarlyLoginDataList() { BuildPopDataList(md::PUSH_REQ_EARLYLOGIN); }
    /// The server's lobby-push notice builds its list before it fetches the pushes.
    void InitOnLobbyNoticeDataList() { BuildPopDataList(md::PUSH_REQ_NOTICE_LOBBY_PUSH); }
    /// Merges the server's pushes into the trigger's list, which may be running. Ends whatever the server answers.
    Task<> GetLobbyPushData(md::PUSH_REQ_TYPE trigger, std::vector<std::string> extraParams = {});
    /// Queues each push whose id has a row, keeping the push on its cell.
    void AddServerInfoForList(md::PUSH_REQ_TYPE trigger,
                              const google::protobuf::RepeatedPtrField<md::PushData>& pushes);
    /// The first cell of the trigger's list that is still to be run, or null.
    Cell getNextExcutePopData(md::PUSH_REQ_TYPE trigger);
    void SetDataIsExcuteStatus(int popId, bool pending);
    /// Tells the server that a pop-up of its choosing was shown, while its cell is still queued.
    void TryAddLobbyPushCount(PopId popID, const std::optional<md::PushData>& pushData) const;
    static void AddLobbyPushCount(const std::vector<int>& idList, const std::optional<md::PushData>& pushData);
    void ClearData();
    /// The list of a login, a battle's return, an early login or the lobby-push notice; null for any other trigger.
    std::vector<Cell>* GetPopDataList(md::PUSH_REQ_TYPE trigger);

private:
    /// Queues the open, client-judged rows that name the trigger. An id that is queued for another keeps its one cell.
    void BuildPopDataList(md::PUSH_REQ_TYPE trigger);
    /// The cell of the row, which is added to the list, in order, unless the id has one.
    const Cell& Queue(std::vector<Cell>& list, const Configs::InterstitialPopItem& row);

    /// One list a trigger: loginToLobbyDataList, battleToLobbyDataList, earlyLoginDataList and onLobbyNoticeDataList.
    std::map<md::PUSH_REQ_TYPE, std::vector<Cell>> lists_;
    std::map<int, Cell> popDataDic;
    /// Counts the clearings, so that a late reply leaves nothing behind for the next series.
    int generation_ = 0;
};

}  // namespace wk
