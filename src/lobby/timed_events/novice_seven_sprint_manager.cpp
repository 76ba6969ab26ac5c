#include "lobby/timed_events/novice_seven_sprint_manager.h"

#include "config/tables/rush_reward.h"
#include "config/tables/seven_days_rush_tab.h"
#include "core/item/prop_helper.h"
#include "core/scene/logic_scene_manager.h"
#include "core/text/language_manager.h"
#include "core/util/ranked_pages.h"
#include "lobby/icons/lobby_icon_list_manager.h"
#include "net/session/socket_manager.h"
#include "proto/activity/ctl_activity.pb.h"

namespace wk {

const Configs::RushRewardItem* NoviceSevenSprintItemData::GetRewardCfg() const {
    return Configs::RushReward().FindIf([this](const Configs::RushRewardItem& row) {
        const auto& ranks = row.RankingList;
        return row.RushID == type_ && (ranks.size() == 1 || ranks.size() == 2) && ranks.front() <= getIndex() &&
               getIndex() <= ranks.back();
    });
}

std::vector<PropData> NoviceSevenSprintItemData::GetRewardList() const {
    const auto* band = GetRewardCfg();
    return band ? PropHelper::GetPropDatasWithCfgs(band->Reward) : std::vector<PropData>();
}

std::string NoviceSevenSprintPanelBaseData::getName() const {
    const auto* row = Configs::SevenDaysRushTab().Find(type_);
    return row ? LanguageManager::Instance().GetText(row->NameKey) : "";
}

std::string NoviceSevenSprintPanelBaseData::GetBgPath() const {
    const auto* row = Configs::SevenDaysRushTab().Find(type_);
    return row ? row->RushBgPath : "";
}

// No kind of race derives from this one, so its operations (clearData, updateWithInfo, getTop3Data, getLeftListData,
// getMineData) are not virtual.
void NoviceSevenSprintPanelBaseData::clearData() {
    itemDataList_.clear();
    mineItemData_.reset();
}

void NoviceSevenSprintPanelBaseData::updateWithInfo(const md::GetLeaderBoardDataRsp& page, int pageIndex) {
    if (page.myleaderboard().has_info()) mineItemData_.emplace(type_, page.myleaderboard());
    Entries rows;
    for (const md::LeaderBoardItem& item : page.list()) rows.emplace_back(type_, item);
    // A race asked for again while its page is open starts its chain over rather than listing its ranks twice.
    StoreRankedPage(itemDataList_, pageIndex, std::move(rows), &NoviceSevenSprintItemData::getIndex);
}

auto NoviceSevenSprintPanelBaseData::getTop3Data() const -> Entries {
    Entries top(kPodium);
    std::copy_n(itemDataList_.begin(), std::min(top.size(), itemDataList_.size()), top.begin());
    return top;
}

auto NoviceSevenSprintPanelBaseData::getLeftListData() const -> Entries {
    return {std::ranges::next(itemDataList_.begin(), kPodium, itemDataList_.end()), itemDataList_.end()};
}

void NoviceSevenSprintManager::Init() {
    EventDispatcher::Add(kLobbyIconTimeEnd, {this, &NoviceSevenSprintManager::OnIconTimeEnd});
    EventDispatcher::Add(kOnBackToLogIn, {this, &NoviceSevenSprintManager::Forget});
}

// Kept, the next account would see this one's end time and ranks until it asked again.
void NoviceSevenSprintManager::Forget() {
    period_.endTime = 0;
    clearAllPanelData();
}

void NoviceSevenSprintManager::OnIconTimeEnd(const EFuncType& function) {
    if (function == period_.Function()) period_.UpdateIconEffective();  // its updateIconEffective
}

Task<> NoviceSevenSprintManager::GetActivityData() {
    md::GetActivityList request;
    request.set_functionid(ToInt(period_.Function()));
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_GET_ACTIVITY_LIST>(request);
    if (!reply || reply->activitylist().empty()) co_return;
    period_.isOpen = true;
    period_.endTime = reply->activitylist(0).enableendtime();
    period_.UpdateIconEffective();
}

NoviceSevenSprintPanelBaseData& NoviceSevenSprintManager::getPanelData(md::LB_TYPE type) {
    return panelDataDic_.try_emplace(type, type).first->second;
}

Task<> NoviceSevenSprintManager::GetLeaderBoardData(md::LB_TYPE type, int page) {
    const int generation = generation_;
    md::GetLeaderBoardData request;
    request.set_lbtype(type);
    request.mutable_paginate()->set_pagesize(kPageSize);
    // One page a turn (GetLeaderBoardDataReq), each absorbed by the race of the type that the reply names.
    for (bool more = true; more; ++page) {
        request.mutable_paginate()->set_page(page);
        const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_GET_LEADER_BOARD_DATA>(request);
        // A clearing while the pages come (a return to login) ends the fetch: its pages belong to the data cleared.
        // An empty body names no race, and fails its page like any other failure.
        if (!reply || reply->ByteSizeLong() == 0 || generation != generation_) co_return;
        getPanelData(reply->lbtype()).updateWithInfo(*reply, page);
        more = reply->list_size() >= kPageSize && page < kMaxPages;
    }
    EventDispatcher::Fire(kGetSevenDayRushLeaderBoardDataSuccess, type);
}

void NoviceSevenSprintManager::clearAllPanelData() {
    ++generation_;
    for (auto& [type, race] : panelDataDic_) race.clearData();
}

}  // namespace wk
