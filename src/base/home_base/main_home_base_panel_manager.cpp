#include "base/home_base/main_home_base_panel_manager.h"

#include <algorithm>

#include "base/defence/zombies_brracks_data.h"
#include "base/home_base/held_costs.h"
#include "config/enums/accelerate_price.h"
#include "config/enums/item_type.h"
#include "config/tables/building.h"
#include "core/item/item_events.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/scene/logic_scene_manager.h"
#include "core/sound/sound_manager.h"
#include "core/util/time_utils.h"
#include "lobby/shell/lobby_navigation.h"
#include "lobby/tasks/task_manager.h"
#include "net/login/server_manager.h"
#include "net/session/socket_manager.h"
#include "proto/task/ctl_task.pb.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

constexpr int kBuildSound = 20017;
constexpr int kSoundGapMs = 200;

/// What an operation takes from the bag: a build its kind's first level, an upgrade the plot's next; a repair is free.
std::optional<std::vector<PropData>> CostOf(const MainHomeBasePanelData& map, int posId, int buildId,
                                            md::CITY_BUILD_OPERATE operation) {
    if (operation == md::CITY_BUILD_OPERATE_CREATE) {
        const auto kind = HomeBaseBuildDataFactory::GetBuildData(buildId);
        return kind ? kind->GetUpgradeConsume(1) : std::nullopt;
    }
    const auto* plot = operation == md::CITY_BUILD_OPERATE_UPGRADE ? map.GetMapItemData(posId) : nullptr;
    return plot ? plot->GetUpgradeConsume() : std::nullopt;
}

}  // namespace

int64_t HomeBaseSpeedUpViewData::GetLeftTime() const { return endTime - ServerManager::ServerTime(); }
std::string HomeBaseSpeedUpViewData::GetLeftTimeStr() const { return TimeUtils::FormatSecondToHHMMSS(GetLeftTime()); }
int64_t HomeBaseSpeedUpViewData::GetAccelerateConsume() const {
    return MainHomeBasePanelManager::GetAccelerateConsume(GetLeftTime());
}

void HomeBaseCommonViewManager::ShowHandleQueueLimitPopView() {
    UIManager::OpenWindow(WindowModel::HandleQueueLimitPopView);
}

void MainHomeBasePanelManager::Init() {
    HomeBaseBuildDataFactory::Init();
    // The build-change and task handlers take the decoded notice rather than its status and packet: the socket hands a
    // handler only a notice that came with status 0 and decoded.
    SocketManager::RegisteHandler<md::CMD_NOTICE_BUILD_CHANGE>(
        {this, &MainHomeBasePanelManager::OnCityBuildStateChange});
    SocketManager::RegisteReplyHandler<md::CMD_NOTICE_QUICK_BUILD_CHANGE>(
        {this, &MainHomeBasePanelManager::OnQuickBuildChange});
    SocketManager::RegisteHandler<md::CMD_NOTICE_CHANGE_TASK>({this, &MainHomeBasePanelManager::OnNoticeChangeTask});
    EventDispatcher::Add(kOnBackToLogIn, {this, &MainHomeBasePanelManager::Forget});
}

// Kept, the next account would be shown this one's buildings, shield and task dot until its own fetch came back.
// The warning's "not again" choice is the player's, not the account's, and stays for the process.
void MainHomeBasePanelManager::Forget() {
    data = {};
    rejectBattleData = {};
    isFirstSendToData = true;
    _isFirstEnter = true;
    RedDotManager::setRedDotCount(RedDotID::militarybase_task, 0);
}

void MainHomeBasePanelManager::FirstToGetData() {
    if (!std::exchange(isFirstSendToData, false)) return;
    GetAllBuildData();
}

void MainHomeBasePanelManager::ReqSLGRedInfo() {
    if (!std::exchange(_isFirstEnter, false)) return;
    UpdateSLGTaskRedPoint();
}

void MainHomeBasePanelManager::UpdateSLGTaskRedPoint() { RefreshSLGTaskRedPoint(); }

Task<> MainHomeBasePanelManager::RefreshSLGTaskRedPoint() {
    auto& tasks = TaskManager::Instance();
    co_await tasks.ReqGetTaskSystemList(md::TASK_SYSTEM_TYPE_SLG);
    RedDotManager::setRedDotCount(RedDotID::militarybase_task,
                                  tasks.TaskInfo().GetCanReceiveTaskCountByType(md::TASK_SYSTEM_TYPE_SLG));
}

std::string MainHomeBasePanelManager::GetBuildName(int buildId) {
    // Id 0 is no building (an empty unlock column, a job without one): nothing to name, and no table fault to log.
    if (buildId <= 0) return {};
    const auto kind = HomeBaseBuildDataFactory::GetBuildData(buildId);
    return kind ? kind->GetName() : std::string();
}

std::string MainHomeBasePanelManager::GetMonsterName(int pvpMonsterId) {
    return MonsterConfigHelper::GetMonsterNameByPvpMonsterID(pvpMonsterId);
}

int MainHomeBasePanelManager::GetCanBuildTabType(int buildId) {
    const auto* row = buildId > 0 ? Configs::Building().Find(buildId) : nullptr;
    return row ? row->BuildingTabType : 0;
}

std::vector<CanBuildTabPtr> MainHomeBasePanelManager::ParseCanBuildDatas(
    const google::protobuf::RepeatedPtrField<md::CanBuildData>& list) {
    std::vector<CanBuildTabPtr> tabs;
    std::map<int, CanBuildTabPtr> byType;
    for (const auto& record : list) {
        const int type = GetCanBuildTabType(record.buildid());
        if (type < 1) continue;
        auto& tab = byType[type];
        if (!tab) tabs.push_back(tab = std::make_shared<HomeBaseCanBuildListTabData>(type));
        tab->AddItemData(record);
    }
    return tabs;
}

int64_t MainHomeBasePanelManager::GetAccelerateConsume(int64_t secondsLeft) { return AccelerateDiamonds(secondsLeft); }

// --- Requests ---

void MainHomeBasePanelManager::GetAllBuildData(Delegate<bool> callback) {
    SocketManager::SendPbMsg<md::CMD_GET_ALL_BUILD_DATA>(
        {}, {this, [this, callback, read = reads.Sending()](const ReplyOf<md::CMD_GET_ALL_BUILD_DATA>& reply) {
                 if (!reads.Answered(read, reply)) return callback(false);
                 data.UpdateMapItemDataDicWithInfo(*reply);
                 EventDispatcher::Fire(kMainHomeBasePanelGetAllInfoSuccess);
                 // The coin bars re-read their caps, which follow the buildings' levels.
                 EventDispatcher::Fire(kOnItemCountChange, ToInt(EItemType::Oil), 0);
                 EventDispatcher::Fire(kOnItemCountChange, ToInt(EItemType::Ore), 0);
                 callback(true);
             }});
}

void MainHomeBasePanelManager::GetSingleBuildData(int posId, Delegate<bool> callback) {
    md::GetBuildData request;
    request.set_buildposition(posId);
    SocketManager::SendPbMsg<md::CMD_GET_BUILD_DATA>(
        request, {this, [this, posId, callback](const ReplyOf<md::CMD_GET_BUILD_DATA>& reply) {
                      if (!reply) return callback(false);
                      // A reply without the building's record would otherwise make a phantom item at position 0.
                      if (reply->has_buildinfo()) data.UpdateMapItemDataWithInfo(reply->buildinfo());
                      EventDispatcher::Fire(kMainHomeBasePanelGetSingleInfoSuccess, posId);
                      callback(true);
                  }});
}

void MainHomeBasePanelManager::GetCanBuildData(int posId,
                                               Delegate<std::optional<std::vector<CanBuildTabPtr>>> callback) {
    md::GetCanBuildData request;
    request.set_buildposition(posId);
    SocketManager::SendPbMsg<md::CMD_GET_CAN_BUILD_DATA>(
        request, {this, [callback](const ReplyOf<md::CMD_GET_CAN_BUILD_DATA>& reply) {
                      if (!reply) return callback(std::nullopt);
                      callback(ParseCanBuildDatas(reply->canbuildlist()));
                  }});
}

void MainHomeBasePanelManager::OperateBuild(int posId, int buildId, md::CITY_BUILD_OPERATE operation,
                                            Delegate<bool> callback) {
    if (reads.InDoubt()) return callback(false);
    md::OperateBuild request;
    request.set_buildposition(posId);
    request.set_buildid(buildId);
    request.set_operatetype(operation);
    // The cost is held until the reply: only this plot is on its way, so an operation on another plot tapped meanwhile
    // is priced on what this one leaves.
    const auto spend = HoldCosts(CostOf(data, posId, buildId, operation));
    const bool sent = operations.Send<md::CMD_OPERATE_BUILD>(
        posId, request,
        {this, [this, posId, buildId, operation, callback, spend](const ReplyOf<md::CMD_OPERATE_BUILD>& reply) {
             if (!reply) {
                 // One refused found the base otherwise than the map shows, and one whose reply did not decode went
                 // through all the same: the base is read again, so that the plot is not offered for the same
                 // operation once more.
                 if (reply.CallsForReread()) reads.ReadNow();
                 if (reply.status == kStatusWorkersBusy) {
                     EventDispatcher::Fire(kErrorMaxBuildQueue);
                     HomeBaseCommonViewManager::ShowHandleQueueLimitPopView();
                 }
                 return callback(false);
             }
             SoundManager::Instance().PlaySound(kBuildSound, 0, false, true, kSoundGapMs);
             // Without the building's record there is nothing to update until the full fetch below.
             if (reply->has_buildinfo()) data.UpdateMapItemDataWithInfo(reply->buildinfo());
             GetAllBuildData();
             // The event is declared with the guide, below the home base's messages, so the operation
             // travels as its number.
             if (operation == md::CITY_BUILD_OPERATE_CREATE || operation == md::CITY_BUILD_OPERATE_FIX)
                 EventDispatcher::Fire(kMainHomeBaseFixOrBuildSuccess, posId, buildId, static_cast<int>(operation));
             callback(true);
         }});
    if (!sent) callback(false);
}

void MainHomeBasePanelManager::GetQuickBuildList() {
    SocketManager::SendPbMsg<md::CMD_GET_QUICK_BUILD_LIST>(
        {}, {this, [this](const ReplyOf<md::CMD_GET_QUICK_BUILD_LIST>& reply) {
                 if (!reply) return;
                 data.UpdateHandleIngList(reply->quickbuildlist());
                 EventDispatcher::Fire(kGetQuickBuildListSuccess);
             }});
}

void MainHomeBasePanelManager::GetProductData(int posId, Delegate<bool> callback) {
    md::GetProductData request;
    request.set_buildposition(posId);
    SocketManager::SendPbMsg<md::CMD_GET_PRODUCT_DATA>(
        request, {this, [this, posId, callback](const ReplyOf<md::CMD_GET_PRODUCT_DATA>& reply) {
                      if (!reply) return callback(false);
                      data.UpdateMapProductItemDataDicWithInfo(reply->productdatamap());
                      callback(true);
                      EventDispatcher::Fire(kMainHomeBaseProductGetInfoSuccess, posId);
                  }});
}

void MainHomeBasePanelManager::CollectProduct(int posId, int buildId, Delegate<bool> callback) {
    md::CollectProduct request;
    request.set_buildposition(posId);
    request.set_buildid(buildId);
    const bool sent = collects.Send<md::CMD_COLLECT_PRODUCT>(
        posId, request, {this, [this, posId, callback](const ReplyOf<md::CMD_COLLECT_PRODUCT>& reply) {
                             if (!reply) return callback(false);
                             data.UpdateMapProductItemDataWithInfo(reply->productinfo());
                             EventDispatcher::Fire(kMainHomeBaseProductGetInfoSuccess, posId);
                             ViewHelper::showCommonRewardView(reply->rewardlist());
                             callback(true);
                         }});
    if (!sent) callback(false);
}

void MainHomeBasePanelManager::OpenUpgradePop(const HomeBaseBuildMapItemData* item) {
    if (!item) return;
    const auto kind = static_cast<BaseBuildTypeEnum>(item->GetBuildID());
    if (kind == BaseBuildTypeEnum::ZombiesBrrack) return OpenFeatureWindow(WindowModel::ZombiesBrracksMainView);
    if (kind == BaseBuildTypeEnum::CommandCenter)
        return OpenFeatureWindow(WindowModel::DeployMainView, {PanelModel::DeployBuildingPanel});
    UIManager::OpenWindow(WindowModel::HomeBaseUpgradePop, {MapItemArg{item->GetBuildPosID()}});
}

// --- Speed-ups ---

void MainHomeBasePanelManager::OpenSpeedUpPop(md::SPEED_TYPE type, int64_t endTime, std::vector<int> params,
                                              Delegate<bool> onEnd) {
    auto view = std::make_shared<HomeBaseSpeedUpViewData>();
    view->speedUpType = type;
    view->endTime = endTime;
    view->extraParam = std::move(params);
    view->handleEndCallback = std::move(onEnd);
    UIManager::OpenWindow(WindowModel::HomeBaseSpeedUpPop, {SpeedUpViewDataPtr(view)});
}

void MainHomeBasePanelManager::OpenSpeedUpPopForBuild(int64_t end, std::vector<int> params, Delegate<bool> onEnd) {
    OpenSpeedUpPop(md::SPEED_TYPE_BUILD, end, std::move(params), std::move(onEnd));
}
void MainHomeBasePanelManager::OpenSpeedUpPopForTrainMonster(int64_t end, std::vector<int> params,
                                                             Delegate<bool> onEnd) {
    OpenSpeedUpPop(md::SPEED_TYPE_TRAIN_MONSTER, end, std::move(params), std::move(onEnd));
}
void MainHomeBasePanelManager::OpenSpeedUpPopForTaisingMonster(int64_t end, std::vector<int> params,
                                                               Delegate<bool> onEnd) {
    OpenSpeedUpPop(md::SPEED_TYPE_RAISING_MONSTER, end, std::move(params), std::move(onEnd));
}
void MainHomeBasePanelManager::OpenSpeedUpPopForBatchUpgrade(int64_t end, std::vector<int> params,
                                                             Delegate<bool> onEnd) {
    OpenSpeedUpPop(md::SPEED_TYPE_WAVE_UPGRADE, end, std::move(params), std::move(onEnd));
}
void MainHomeBasePanelManager::OpenSpeedUpPopForTalentTree(int64_t end, std::vector<int> params, Delegate<bool> onEnd) {
    OpenSpeedUpPop(md::SPEED_TYPE_TALENT_TREE, end, std::move(params), std::move(onEnd));
}

void MainHomeBasePanelManager::QuickBuild(QuickBuildParam param) {
    md::QuickBuild request;
    request.mutable_params()->Assign(param.Params.begin(), param.Params.end());
    request.set_speedtype(param.SpeedType);
    request.set_usespeedbooster(param.UseSpeedBooster);
    if (param.SpeedBooster) {
        for (const auto& [item, count] : *param.SpeedBooster) {
            auto& entry = *request.add_speedbooster();
            entry.set_key(item);
            entry.set_value(count);
        }
    }
    const Delegate<bool> callback = param.callback;
    // Held until the reply, so that another job's speed-up sent meanwhile is priced on what this one leaves.
    const auto spend = HoldCosts(param.Price);
    SocketManager::SendPbMsg<md::CMD_QUICK_BUILD>(
        request, {this, [this, callback, spend](const ReplyOf<md::CMD_QUICK_BUILD>& reply) {
                      if (!reply) return callback(false);
                      GetAllBuildData();
                      callback(true);
                  }});
}

void MainHomeBasePanelManager::GetSpeedCardCost(const QuickBuildParam& param,
                                                Delegate<std::optional<std::vector<PropData>>> callback) {
    md::GetSpeedCardCost request;
    request.mutable_params()->Assign(param.Params.begin(), param.Params.end());
    request.set_speedtype(param.SpeedType);
    SocketManager::SendPbMsg<md::CMD_GET_SPEED_CARD_COST>(
        request, {this, [callback](const ReplyOf<md::CMD_GET_SPEED_CARD_COST>& reply) {
                      if (!reply) return callback(std::nullopt);
                      // An empty cost map reads the same as none on the wire, so an answered request gives a list.
                      std::vector<PropData> cards;
                      for (const auto& entry : reply->costmap()) {
                          // As in a map on the wire, a card named twice keeps its later count, in its first place.
                          const auto known = std::ranges::find(cards, entry.key(), &PropData::propID);
                          if (known != cards.end()) {
                              known->count = entry.value();
                          } else {
                              cards.emplace_back(entry.key(), entry.value());
                          }
                      }
                      callback(std::move(cards));
                  }});
}

// --- The shield ---

void MainHomeBasePanelManager::GetCityFreeBattleInfo() {
    SocketManager::SendPbMsg<md::CMD_GET_CITY_FREE_BATTLE_INFO>(
        {}, {this, [this](const ReplyOf<md::CMD_GET_CITY_FREE_BATTLE_INFO>& reply) {
                 if (!reply) return;
                 rejectBattleData.UpdateWithGetCityFreeBattleInfo(*reply);
                 EventDispatcher::Fire(kGetHomeBaseRejectBattleInfo);
             }});
}

void MainHomeBasePanelManager::UseFreeBattleCard(int itemId) {
    md::UseFreeBattleCard request;
    request.set_itemid(itemId);
    const auto used = [this](const ReplyOf<md::CMD_USE_FREE_BATTLE_CARD>& reply) {
        // A used card is named in its answer; an empty body would end the shield at time 0.
        if (!reply || reply->ByteSizeLong() == 0) return;
        rejectBattleData.UpdateWithUseFreeBattleCard(*reply);
        EventDispatcher::Fire(kGetHomeBaseRejectBattleInfo);
    };
    cardUses.Send<md::CMD_USE_FREE_BATTLE_CARD>(itemId, request, {this, used});
}

void MainHomeBasePanelManager::OpenFreeBattleSwitch(bool on) {
    md::OpenFreeBattleSwitch request;
    request.set_isopen(on);
    SocketManager::SendPbMsg<md::CMD_OPEN_FREE_BATTLE_SWITCH>(
        request, {this, [this](const ReplyOf<md::CMD_OPEN_FREE_BATTLE_SWITCH>& reply) {
                      if (!reply) return;
                      rejectBattleData.UpdateEndTime(reply->freebattleprotecttime());
                      EventDispatcher::Fire(kGetHomeBaseRejectBattleInfo);
                  }});
}

// --- Notices ---

void MainHomeBasePanelManager::OnCityBuildStateChange(const md::NoticeBuildChange& notice) {
    if (notice.buildposition() > 0) GetSingleBuildData(notice.buildposition());
}

void MainHomeBasePanelManager::OnQuickBuildChange(const Reply<md::NoticeQuickBuildChange>& notice) {
    if (notice.status != 0) return;
    // A notice without a body says nothing. One whose body does not decode had a body all the same.
    if (notice && notice->params().empty() && notice->speedtype() == md::SPEED_TYPE_UNKNOWN) return;
    GetQuickBuildList();
}

void MainHomeBasePanelManager::OnNoticeChangeTask(const md::NoticeChangeTask& notice) {
    for (const auto& task : notice.tasklist()) {
        if (task.tasksystemtype() == md::TASK_SYSTEM_TYPE_SLG) return UpdateSLGTaskRedPoint();
    }
}

}  // namespace wk
