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

std::string PopName(PopId id) {
    static const EnumTable names(Configs::InterstitialPopBehaviorDeclaration());
    return names.Name(id);
}

const PopPipeLineDataManager::Cell& PopPipeLineDataManager::Queue(md::PUSH_REQ_TYPE trigger,
                                                                  const Configs::InterstitialPopItem& row) {
    Cell& cell = popDataDic[row.ID];
    if (cell) return cell;
    cell = std::make_shared<PopPipelineDataCell>(static_cast<PopId>(row.ID), row);
    std::vector<Cell>& list = GetPopDataList(trigger);
    list.insert(std::ranges::upper_bound(list, row.Sort, {}, [](const Cell& other) { return other->cfg.Sort; }), cell);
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
    for (const Cell& cell : std::exchange(GetPopDataList(trigger), {})) popDataDic.erase(cell->popID);
    for (const auto& row : Configs::InterstitialPop()) {
        const bool named = row.PopEvent.find(std::to_string(trigger)) != std::string::npos;
        if (named && row.IsOpen == 1 && row.JudgeByClientorServer == kJudgedByClient) Queue(trigger, row);
    }
}

Task<> PopPipeLineDataManager::GetLobbyPushData(md::PUSH_REQ_TYPE trigger, std::vector<std::string> extraParams) {
    md::GetLobbyPushData request;
    request.set_reqtype(trigger);
    request.mutable_extraparam()->Assign(extraParams.begin(), extraParams.end());
    const int generation = generation_;
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_GET_LOBBY_PUSH_DATA>(request);
    if (!reply || reply->pushlist().empty() || generation != generation_) co_return;
    if (trigger == md::PUSH_REQ_BATTLE_FINISH) Log::LogInfo("战斗完成-大厅请求-服务器推送弹窗");
    AddServerInfoForList(trigger, reply->pushlist());
}

void PopPipeLineDataManager::AddServerInfoForList(md::PUSH_REQ_TYPE trigger,
                                                  const google::protobuf::RepeatedPtrField<md::PushData>& pushes) {
    for (const md::PushData& push : pushes) {
        Log::LogInfo("服务器推送弹窗ID:{0}", push.id());
        if (const auto* row = Configs::InterstitialPop().Find(push.id())) Queue(trigger, *row)->info = push;
    }
}

PopPipeLineDataManager::Cell PopPipeLineDataManager::getNextExcutePopData(md::PUSH_REQ_TYPE trigger) {
    const std::vector<Cell>& list = GetPopDataList(trigger);
    const auto next = std::ranges::find_if(list, &PopPipelineDataCell::isExcute);
    return next != list.end() ? *next : nullptr;
}

void PopPipeLineDataManager::SetDataIsExcuteStatus(int popId, bool pending) {
    if (const Cell* cell = FindValue(popDataDic, popId)) (*cell)->isExcute = pending;
}

void PopPipeLineDataManager::TryAddLobbyPushCount(const PopPipelineDataCell& cell) {
    if (cell.cfg.JudgeByClientorServer != kJudgedByServer) return;
    md::AddLobbyPushCount request;
    request.add_popidlist(cell.popID);
    if (cell.info) *request.mutable_pushdata() = *cell.info;
    SocketManager::SendPbMsg<md::CMD_ADD_LOBBY_PUSH_COUNT>(request);
}

void PopPipeLineDataManager::ClearData() {
    lists_.clear();
    popDataDic.clear();
    ++generation_;
}

}  // namespace wk
