#include "activities/welfare/qq_big_shot_manager.h"

#include <algorithm>

#include "config/tables/big_shot.h"
#include "config/tables/big_shot_privileged.h"
#include "config/tables/task_list.h"
#include "core/game_const.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/scene/logic_scene_manager.h"
#include "lobby/icons/lobby_icon_list_manager.h"
#include "lobby/player/func_unlock_manager.h"
#include "net/login/server_manager.h"
#include "net/session/socket_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

using Level = QQBigShotLevelType;
using Status = QQBigCurPanelTypeStatus;

constexpr const char* kNoLevelName = "无";
constexpr const char* kNoLevelIcon = "Assets/GameAssets/UI/Texture/QQBigShot/kawei_icon01.png";

/// The rank of a level from the lowest; -1 for none.
int RankOf(Level level) {
    const auto& order = QQBigShotPanelData::LevelTypeSort;
    const auto found = std::ranges::find(order, level);
    return found == order.end() ? -1 : static_cast<int>(found - order.begin());
}

}  // namespace

QQBigShotItemData::QQBigShotItemData(const Configs::BigShotPrivilegedItem& row)
    : taskID(row.TaskID), cfg(Configs::TaskList().Find(row.TaskID)), itemCfg(&row) {}

void QQBigShotItemData::updateWithInfo(const md::TaskData& task) {
    info = task;
    taskStatus = TaskStatusOf(task);
}

const std::vector<PropData>& QQBigShotItemData::GetRewardList() {
    if (rewardList.empty() && cfg) rewardList = PropHelper::GetPropDatasWithCfgs(cfg->TaskRewards);
    return rewardList;
}

bool QQBigShotItemData::PreIsPropReward() const {
    const auto type = GetPrivilegedType();
    return type == QQBigShotItemType::Type2 || type == QQBigShotItemType::Type3;
}

QQBigShotItemType QQBigShotItemData::GetPrivilegedType() const {
    return static_cast<QQBigShotItemType>(itemCfg->PrivilegedType);
}
const std::string& QQBigShotItemData::GetPrivilegedIcon() const { return itemCfg->PrivilegedIcon; }
const std::string& QQBigShotItemData::GetPrivilegedTitle() const { return itemCfg->PrivilegedTitle; }
const std::string& QQBigShotItemData::GetPrivilegedSubtitle() const { return itemCfg->PrivilegedSubtitle; }
const std::string& QQBigShotItemData::GetPrivilegedDesc() const { return itemCfg->PrivilegedDesc; }

QQBigShotPanelData::QQBigShotPanelData(const Configs::BigShotItem& row)
    : panelType(static_cast<Level>(row.LevelID)), cfg(&row) {
    InitListData();
}

/// Privileges the table does not have are left out.
void QQBigShotPanelData::InitListData() {
    for (const int id : cfg->PrivilegedID) {
        const auto* row = Configs::BigShotPrivileged().Find(id);
        if (!row) continue;
        auto& item = panelDataDic[id];
        // A privilege listed twice is shown once; replacing it would leave the first in the list freed.
        if (item) continue;
        item = std::make_unique<QQBigShotItemData>(*row);
        listData.push_back(item.get());
    }
}

QQBigCurPanelTypeStatus QQBigShotPanelData::GetPanelStatus() const {
    const int own = RankOf(panelType);
    const auto* data = QQBigShotManager::Instance().GetData();
    const int current = data ? RankOf(data->GetCurLevel()) : -1;
    if (own == current) return Status::Effect;
    return own < current ? Status::LoseEffect : Status::Lock;
}

void QQBigShotPanelData::UpdateListStatus() {
    const Status status = GetPanelStatus();
    for (auto* item : listData) item->SetBelongPanelStatus(status);
}

/// The weekly and one-time gifts of the level take the first task of their list; an empty list changes nothing.
void QQBigShotPanelData::UpdateTaskDatasWithInfo(const md::GetQqGameUserDataRsp& info) {
    for (auto* item : listData) {
        const auto type = item->GetPrivilegedType();
        const auto* tasks = type == QQBigShotItemType::Type2   ? &info.weekgifttasklist()
                            : type == QQBigShotItemType::Type3 ? &info.oncetasklist()
                                                               : nullptr;
        if (tasks && !tasks->empty()) item->updateWithInfo((*tasks)[0]);
    }
}

std::string QQBigShotPanelData::GetRedPointId() const {
    switch (panelType) {
        case Level::Shot1: return RedDotID::QQBigShot_1;
        case Level::Shot2: return RedDotID::QQBigShot_2;
        case Level::Shot3: return RedDotID::QQBigShot_3;
        case Level::Shot4: return RedDotID::QQBigShot_4;
        default: return {};
    }
}

bool QQBigShotPanelData::HasRedDot() const { return std::ranges::any_of(listData, &QQBigShotItemData::HasRedDot); }

void QQBigShotPanelData::UpdateRedDot() const { RedDotManager::setRedDotCount(GetRedPointId(), HasRedDot() ? 1 : 0); }

const std::string& QQBigShotPanelData::GetName() const { return cfg->Name; }
const std::string& QQBigShotPanelData::GetShotIcon() const { return cfg->Icon; }
int QQBigShotPanelData::GetSortIndex() const { return cfg->Sort; }

QQBigShotData::QQBigShotData() {
    for (const auto& row : Configs::BigShot()) {
        auto& panel = panelDataDic[static_cast<Level>(row.LevelID)];
        // The first row of a level holds; replacing it would leave it in the list freed.
        if (panel) continue;
        panel = std::make_unique<QQBigShotPanelData>(row);
        panelList.push_back(panel.get());
    }
    std::ranges::stable_sort(panelList, {}, &QQBigShotPanelData::GetSortIndex);
}

void QQBigShotData::updateWithInfo(const md::GetQqGameUserDataRsp* info) {
    if (!info) return;
    curLevel = static_cast<Level>(info->level());
    realLevel = static_cast<Level>(info->reallevel());
    shotScore = info->score();
    isUsingCard = info->isusingcard();
    CardExpireTs = info->cardexpirets();
    for (auto* panel : panelList) panel->UpdateListStatus();
    if (auto* current = GetPanelData(curLevel)) current->UpdateTaskDatasWithInfo(*info);
}

QQBigShotPanelData* QQBigShotData::GetPanelData(QQBigShotLevelType level) const {
    const auto found = panelDataDic.find(level);
    return found == panelDataDic.end() ? nullptr : found->second.get();
}

void QQBigShotData::SetPanelIsSelected(QQBigShotLevelType level) {
    for (auto* panel : panelList) panel->SetIsSelected(panel->GetPanelType() == level);
}

std::string QQBigShotData::GetCurShotName() const {
    const auto* panel = GetPanelData(curLevel);
    return panel ? panel->GetName() : kNoLevelName;
}

std::string QQBigShotData::GetCurShotScoreIcon() const {
    const auto* panel = GetPanelData(curLevel);
    return panel ? panel->GetShotIcon() : kNoLevelIcon;
}

// Kept in 64 bits: cut to 32, a card that ends far ahead would read as run out.
int64_t QQBigShotData::GetCardLeftTime() const { return ServerManager::TimeLeft(CardExpireTs); }

bool QQBigShotData::IsEffective() const { return FuncUnlockManager::Instance().IsUnlock(EFuncType::QQBigShot).open; }

void QQBigShotData::UpdateRedDot() const {
    for (const auto* panel : panelList) panel->UpdateRedDot();
}

QQBigShotManager::QQBigShotManager() { EventDispatcher::Add(kOnBackToLogIn, {this, &QQBigShotManager::Forget}); }

// Kept across a login, the last account's level and gifts would show for the next one.
void QQBigShotManager::Forget() {
    for (const char* dot : {RedDotID::QQBigShot_1, RedDotID::QQBigShot_2, RedDotID::QQBigShot_3, RedDotID::QQBigShot_4})
        RedDotManager::setRedDotCount(dot, 0);
    Init();
}

/// Made afresh on every call, so that a new start on the game hall starts with no level.
void QQBigShotManager::Init() {
    data.reset();
    if (IsOpen()) data = std::make_unique<QQBigShotData>();  // its initData
}

bool QQBigShotManager::IsOpen() { return GameConst::PlatformType == EPlatformType::QQGame; }

void QQBigShotManager::UpdateIconEffective() const {
    if (data) LobbyIconListManager::Instance().setIsEffective(EFuncType::QQBigShot, IsOpen() && data->IsEffective());
}

void QQBigShotManager::GetQqGameUserData() {
    if (!IsOpen() || !data || !data->IsEffective()) return;
    SocketManager::SendPbMsg<md::CMD_GET_QQ_GAME_USER_DATA>({}, [this](const Reply<md::GetQqGameUserDataRsp>& reply) {
        // Data exists only on the game hall, where alone this is asked; a reply without it is dropped.
        if (!reply || !data) return;
        data->updateWithInfo(&*reply);
        data->UpdateRedDot();
        EventDispatcher::Fire(kGetQQBigShotInfoSuccess);
    });
}

void QQBigShotManager::GetTaskRewardList(int64_t taskID) {
    ClaimGameHallTask(taskID, {this, [this](const md::GetTaskRewardRsp& reply) {
                                   if (reply.rewardlist().empty()) return;
                                   ViewHelper::showCommonRewardView(reply.rewardlist());
                                   GetQqGameUserData();
                               }});
}

void QQBigShotManager::UpdateRedDotDatas() const {
    // Off the game hall there is no data, and no dot of it to set.
    if (data) data->UpdateRedDot();
}

}  // namespace wk
