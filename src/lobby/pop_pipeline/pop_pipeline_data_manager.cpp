#include "lobby/pop_pipeline/pop_pipeline_data_manager.h"

#include "config/tables/interstitial_pop.h"
#include "core/log/log.h"
#include "engine/base/enum.h"
#include "engine/base/ordered_map.h"
#include "net/session/socket_manager.h"

namespace wk {
namespace {

constexpr int kJudgedByServer = 0;
constexpr int kJudgedByClient = 1;

}  // namespace

int PopPipelineDataCell::GetSortIndex() const { return cfg.Sort; }
bool PopPipelineDataCell::ContrlByServer() const { return cfg.JudgeByClientorServer == kJudgedByServer; }
bool PopPipelineDataCell::GetIsRelatePay() const { return cfg.PayMark == 1; }
bool PopPipelineDataCell::IsCurrentPopRejectOther() const { return cfg.IsCurrentPopRejectOther == 1; }
const std::vector<int>& PopPipelineDataCell::GetClashIds() const { return cfg.ClashIds; }
int PopPipelineDataCell::GetFunctionID() const { return cfg.LinkFunction; }

std::string PopName(PopId id) {
    static const EnumTable names(Configs::InterstitialPopBehaviorDeclaration());
    return names.Name(id);
}

std::vector<PopPipeLineDataManager::Cell>* PopPipeLineDataManager::GetPopDataList(md::PUSH_REQ_TYPE trigger) {
    switch (trigger) {
        case md::PUSH_REQ_LOGIN:
        case md::PUSH_REQ_BATTLE_FINISH:
        case md::PUSH_REQ_EARLYLOGIN:
        case md::PUSH_REQ_NOTICE_LOBBY_PUSH: return &lists_[trigger];
        default: return nullptr;
    }
}

const PopPipeLineDataManager::Cell& PopPipeLineDataManager::Queue(std::vector<Cell>& list,
                                                                  const Configs::InterstitialPopItem& row) {
    Cell& cell = popDataDic[row.ID];
    if (cell) return cell;
    cell = std::make_shared<PopPipelineDataCell>(static_cast<PopId>(row.ID), row);
    list.insert(std::ranges::upper_bound(list, row.Sort, {}, &PopPipelineDataCell::GetSortIndex), cell);
    return cell;
}

void PopPipeLineDataManager::InitPopDataList(md::PUSH_REQ_TYPE trigger) {
    switch (trigger) {
        case md::PUSH_REQ_LOGIN: return InitLoginToLobbyDataList();
        case md::PUSH_REQ_BATTLE_FINISH: return InitBattleToLobbyDataList();
        case md::PUSH_REQ_EARLYLOGIN: return InitEarlyLoginDataList();
        default: return;
    }
}

void PopPipeLineDataManager::BuildPopDataList(md::PUSH_REQ_TYPE trigger) {
    std::vector<Cell>* list = GetPopDataList(trigger);
    if (!list) return;
    // The list's old cells leave the index with it: left there, they would hold their ids, and the rebuilt list would
    // skip its own rows.
    for (const Cell& cell : std::exchange(*list, {})) popDataDic.erase(cell->popID);
    for (const auto& row : Configs::InterstitialPop()) {
        const bool named = row.PopEvent.find(std::to_string(trigger)) != std::string::npos;
        if (named && row.IsOpen == 1 && row.JudgeByClientorServer == kJudgedByClient) Queue(*list, row);
    }
}

// Awaited rather than given a callback: the caller goes on once the task ends, whatever the reply.
Task<> PopPipeLineDataManager::GetLobbyPushData(md::PUSH_REQ_TYPE trigger, std::vector<std::string> extraParams) {
    md::GetLobbyPushData request;
    request.set_reqtype(trigger);
    request.mutable_extraparam()->Assign(extraParams.begin(), extraParams.end());
    const int generation = generation_;
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_GET_LOBBY_PUSH_DATA>(request);
    // Pushes that come after their series was cleared would join the next series' list.
    if (!reply || generation != generation_) co_return;
    AddServerInfoForList(trigger, reply->pushlist());
}

void PopPipeLineDataManager::AddServerInfoForList(md::PUSH_REQ_TYPE trigger,
                                                  const google::protobuf::RepeatedPtrField<md::PushData>& pushes) {
    if (pushes.empty()) return;
    if (trigger == md::PUSH_REQ_BATTLE_FINISH) Log::LogInfo("战斗完成-大厅请求-服务器推送弹窗");
    // Pushes of a trigger without a list are logged and not kept.
    std::vector<Cell>* list = GetPopDataList(trigger);
    for (const md::PushData& push : pushes) {
        Log::LogInfo("服务器推送弹窗ID:{0}", push.id());
        const auto* row = Configs::InterstitialPop().Find(push.id());
        if (list && row) Queue(*list, *row)->updateWithInfo(push);
    }
}

PopPipeLineDataManager::Cell PopPipeLineDataManager::getNextExcutePopData(md::PUSH_REQ_TYPE trigger) {
    const std::vector<Cell>* list = GetPopDataList(trigger);
    if (!list) return nullptr;
    const auto next = std::ranges::find_if(*list, &PopPipelineDataCell::GetIsExcute);
    return next != list->end() ? *next : nullptr;
}

void PopPipeLineDataManager::SetDataIsExcuteStatus(int popId, bool pending) {
    if (const Cell* cell = FindValue(popDataDic, popId)) (*cell)->SetIsExcute(pending);
}

void PopPipeLineDataManager::TryAddLobbyPushCount(PopId popID, const std::optional<md::PushData>& pushData) const {
    // A pop-up ended by the clearing of its series is not counted.
    const Cell* cell = FindValue(popDataDic, popID);
    if (cell && (*cell)->ContrlByServer()) AddLobbyPushCount({popID}, pushData);
}

void PopPipeLineDataManager::AddLobbyPushCount(const std::vector<int>& idList,
                                               const std::optional<md::PushData>& pushData) {
    md::AddLobbyPushCount request;
    request.mutable_popidlist()->Assign(idList.begin(), idList.end());
    if (pushData) *request.mutable_pushdata() = *pushData;
    SocketManager::SendPbMsg<md::CMD_ADD_LOBBY_PUSH_COUNT>(request);
}

void PopPipeLineDataManager::ClearData() {
    // The lists are emptied, not replaced: a pointer from GetPopDataList stays good. The cells are not marked
    // destroyed: a controller that outlives its series finds the series gone and stops there.
    for (auto& [trigger, list] : lists_) list.clear();
    popDataDic.clear();
    ++generation_;
}

}  // namespace wk
