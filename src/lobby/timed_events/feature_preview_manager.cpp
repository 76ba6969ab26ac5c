/*
 * Builds the list of previewed functions from the config table, lays the server's reward statuses
 * over it, and derives the lobby icon and red dot from the result. A status reply and a successful
 * claim both end in ApplyStatuses, so they refresh all three by one path. Statuses are matched to
 * entries already listed, so Init has to build the list before a reply can take effect.
 */
#include "lobby/timed_events/feature_preview_manager.h"

#include "config/tables/function.h"
#include "core/item/prop_helper.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/scene/logic_scene_manager.h"
#include "lobby/icons/lobby_icon_list_manager.h"
#include "lobby/player/func_unlock_manager.h"
#include "lobby/tasks/task_single_data.h"
#include "net/session/socket_manager.h"
#include "proto/map.h"
#include "ui/view_helper.h"

namespace wk {

const std::string& PreviewFuncData::GetFuncName() const { return m_Cfg->FunctionName; }
const std::string& PreviewFuncData::GetFuncDesc() const { return m_Cfg->FunctionDes; }
int PreviewFuncData::GetFuncSortOrder() const { return m_Cfg->PreviewOrder; }

int PreviewFuncData::FuncId() const { return m_Cfg->ID; }

std::vector<PropData> PreviewFuncData::GetRewards() const {
    return PropHelper::GetPropDatasWithCfgs(m_Cfg->PreviewReward);
}

std::string PreviewFuncData::GetUnlockConditionStr() const {
    return FuncUnlockManager::Instance().IsUnlock(FuncId()).text;
}

void FeaturePreviewManager::Init() {
    InitPreviewFuncData();
    EventDispatcher::Add(kOnBackToLogIn, {this, &FeaturePreviewManager::Forget});
}

// Kept, the next account would be offered this one's preview rewards until it asked.
void FeaturePreviewManager::Forget() {
    // Rebuilding gives each entry the default disabled status, so the count below is 0 and the dot
    // goes out.
    InitPreviewFuncData();
    UpdateRedPoint();
}

void FeaturePreviewManager::UpdateRedPoint() const {
    RedDotManager::setRedDotCount(RedDotID::main_FuncPreview, GetCanReceiveRewardCount());
}

void FeaturePreviewManager::InitPreviewFuncData() {
    m_funcDatas.clear();
    for (const auto& row : Configs::Function()) {
        // The entry keeps a pointer to the row, so the loop must bind the table's row by
        // reference; a copy would leave that pointer dangling.
        if (row.IsShowInPreview == 1) m_funcDatas.emplace_back(row);
    }
}

Task<bool> FeaturePreviewManager::ReqGetFunctionSwitchRewardStatus() {
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_GET_FUNCTION_SWITCH_REWARD_STATUS>();
    if (!reply) co_return false;
    ApplyStatuses(reply->rewardstatusmap());
    co_return true;
}

void FeaturePreviewManager::ApplyStatuses(const RewardStatusMap& statusMap) {
    UpdatePreviewFuncDataWithSrvInfo(statusMap);
    UpdateEntryActive();
    UpdateRedPoint();
}

Task<bool> FeaturePreviewManager::ReqGetFuncPreviewRewards(int funcId) {
    md::TakeFunctionSwitchReward request;
    request.set_functionid(funcId);
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_TAKE_FUNCTION_SWITCH_REWARD>(request);
    if (!reply) co_return false;
    ViewHelper::showCommonRewardView(reply->rewardlist());
    RewardStatusMap taken;
    // A map of one entry changes this function alone: with three rewards claimable, the dot falls
    // to two.
    MapPut(&taken, funcId, md::REWARD_STATUS_RECEIVED);
    Instance().ApplyStatuses(taken);
    co_return true;
}

void FeaturePreviewManager::UpdatePreviewFuncDataWithSrvInfo(const RewardStatusMap& statusMap) {
    if (statusMap.empty()) return;
    for (PreviewFuncData& function : m_funcDatas) {
        // A function the map does not name keeps its status, and an id not in the list is ignored.
        if (const auto* entry = MapFind(statusMap, function.FuncId())) function.UpdateRewardStatu(entry->value());
    }
    // The rank decides before the order, so a claimable function of order 5 stands ahead of a
    // claimed one of order 1. An index taken before the sort may point to another function after
    // it.
    std::ranges::stable_sort(m_funcDatas, {}, [](const PreviewFuncData& function) {
        return std::pair(ClaimRank(function.Status()), function.GetFuncSortOrder());
    });
}

void FeaturePreviewManager::UpdateEntryActive() const {
    const bool open = FuncUnlockManager::Instance().IsUnlock(EFuncType::Preview).open;
    // True for an empty list as well, so with nothing to preview the icon stays off.
    const bool allTaken = std::ranges::all_of(m_funcDatas, &PreviewFuncData::IsHaveRecieveReward);
    LobbyIconListManager::Instance().setIsEffective(EFuncType::Preview, open && !allTaken);
}

int FeaturePreviewManager::GetCanReceiveRewardCount() const {
    return static_cast<int>(std::ranges::count_if(m_funcDatas, &PreviewFuncData::IsCanRecieveReward));
}

int FeaturePreviewManager::GetFirstCanReceiveRewardIndex() const {
    const auto first = std::ranges::find_if(m_funcDatas, &PreviewFuncData::IsCanRecieveReward);
    // 0 is also the answer when the first entry is claimable; GetCanReceiveRewardCount tells the
    // two apart.
    return first != m_funcDatas.end() ? static_cast<int>(first - m_funcDatas.begin()) : 0;
}

}  // namespace wk
