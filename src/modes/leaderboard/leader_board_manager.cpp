/*
 * Owns the data object of each board and fetches its pages from the server. `Init` creates a board
 * for every ranking row that is switched on, and `GetLeaderBoardOpenList` brings the server's
 * list, which together with the unlock levels decides whether the leaderboard is reachable. A data
 * request runs as a chain in `RequestPages` that awaits one page at a time; each page is stored in
 * its board before the next is asked for, and a completed chain fires
 * `kGetLeaderBoardDataSuccess`. The chains share `askedScopes`, by which a page of a replaced
 * request is recognised and dropped.
 */
#include "modes/leaderboard/leader_board_manager.h"

#include <algorithm>

#include "config/tables/district_config.h"
#include "config/tables/ranking.h"
#include "core/log/log.h"
#include "core/scene/logic_scene_manager.h"
#include "lobby/icons/lobby_icon_list_manager.h"
#include "lobby/player/func_type.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "modes/leaderboard/rank_reward_manager.h"
#include "net/session/socket_manager.h"
#include "proto/player/ctl_role.pb.h"

namespace wk {
namespace {

constexpr int kProvinceDepth = 1;
constexpr int kCityDepth = 2;
constexpr int kSpecialCities[] = {1001, 2001, 3001, 4001};
/// A chain capped by pages only.
constexpr int kNoPlayerCap = -1;

// The two tiered types need their own classes, because their rows are kept and read by tier. `row`
// may be null; the board then falls back to defaults such as unlock level 1.
std::unique_ptr<LeaderBoardPanelBaseData> MakeBoard(md::LB_TYPE type) {
    const Configs::RankingItem* row = Configs::Ranking().Find(type);
    if (type == md::LB_TYPE_RANK_LVRANK) return std::make_unique<LeaderBoardSeasonRankPanelData>(type, row);
    if (type == md::LB_TYPE_RANK_FIGHT_VALUE) return std::make_unique<LeaderBoardCombatPanelData>(type, row);
    return std::make_unique<LeaderBoardPanelBaseData>(type, row);
}

std::vector<SelectRegionItemData> DistrictsWhere(auto keep) {
    std::vector<SelectRegionItemData> regions;
    for (const auto& row : Configs::DistrictConfig()) {
        // The entry points into the config table instead of copying the row, so it is valid only
        // as long as the table's rows stay where they are.
        if (keep(row)) regions.push_back({&row});
    }
    return regions;
}

}  // namespace

void LeaderBoardManager::Init() {
    RankRewardManager::Instance().initData();
    initData();
    EventDispatcher::Add(kOnBackToLogIn, [] { Instance().Forget(); });
}

// The list only borrows boards that `panelDataDic` owns, so running this again reuses them along
// with their rows. Boards with equal sort indexes keep the table's order.
void LeaderBoardManager::initData() {
    panelList.clear();
    for (const auto& row : Configs::Ranking()) {
        if (row.IsOpen == 1) panelList.push_back(&getPanelData(static_cast<md::LB_TYPE>(row.ID)));
    }
    std::ranges::stable_sort(panelList, {}, &LeaderBoardPanelBaseData::getSortIndex);
}

void LeaderBoardManager::Forget() {
    openList.clear();
    for (const auto& [type, board] : panelDataDic) {
        // Both calls are needed: for a plain board `clearData` leaves the rows by rank id, and
        // they would still be there after the next login. The boards are emptied rather than
        // destroyed, so pointers and references to them stay valid.
        board->clearData();
        board->clearDicData();
        board->setLbRegionType(md::LB_REGION_TYPE_UNKNOWN);
        board->setIsOpenRegionBox(false);
    }
    // With the open list empty this reports the leaderboard as not effective.
    updateIconEffective();
}

// A board is created the first time it is asked for, even if its type is not in `panelList`. Such
// a board counts in `hasPanelIsUnlock` too.
LeaderBoardPanelBaseData& LeaderBoardManager::getPanelData(md::LB_TYPE type) {
    std::unique_ptr<LeaderBoardPanelBaseData>& board = panelDataDic[type];
    if (!board) board = MakeBoard(type);
    return *board;
}

void LeaderBoardManager::setPanelIsSelected(md::LB_TYPE type) {
    for (LeaderBoardPanelBaseData* board : panelList) board->setIsSelected(board->getLbType() == type);
}

void LeaderBoardManager::GetLeaderBoardOpenList() {
    // Until the answer arrives the list is empty and `isEffective` is false. A failed reply leaves
    // it so, and the icon is then updated to match.
    openList.clear();
    SocketManager::SendPbMsg<md::CMD_GET_LEADER_BOARD_OPEN_LIST>(
        {}, [](const Reply<md::GetLeaderBoardOpenListRsp>& reply) {
            LeaderBoardManager& self = Instance();
            if (reply) {
                for (const int type : reply->openlist()) self.openList.push_back(static_cast<md::LB_TYPE>(type));
            }
            self.updateIconEffective();
        });
}

void LeaderBoardManager::updateIconEffective() const {
    LobbyIconListManager::Instance().setIsEffective(EFuncType::Ranking, isEffective());
}

bool LeaderBoardManager::isEffective() const { return !openList.empty() && hasPanelIsUnlock(); }

bool LeaderBoardManager::hasPanelIsUnlock() const {
    return std::ranges::any_of(panelDataDic, [](const auto& entry) { return entry.second->isUnlock(); });
}

// This does not look for the type in the open list: an unlocked board passes as soon as the server
// has opened any board.
bool LeaderBoardManager::isUnlockByType(md::LB_TYPE type) const {
    const auto board = panelDataDic.find(type);
    return isEffective() && board != panelDataDic.end() && board->second->isUnlock();
}

std::string LeaderBoardManager::getPanellockTip(md::LB_TYPE type) const {
    const auto board = panelDataDic.find(type);
    return board != panelDataDic.end() ? board->second->lockTip() : std::string();
}

// Rows that plain boards hold by rank id survive this; only `Forget` drops those as well.
void LeaderBoardManager::clearAllPanelData() {
    for (const auto& [type, board] : panelDataDic) board->clearData();
}

void LeaderBoardManager::GetLeaderBoardData(md::LB_TYPE type, int rankID, int pageIndex, md::LB_REGION_TYPE region,
                                            std::string param, md::LB_TIME_RANGE range) {
    RequestPages(type, rankID, pageIndex, region, std::move(param), range, kNoPlayerCap);
}

void LeaderBoardManager::GetLeaderBoardDataByOne(md::LB_TYPE type, int rankID, int pageIndex, md::LB_REGION_TYPE region,
                                                 std::string param, int maxPlayer, md::LB_TIME_RANGE range) {
    RequestPages(type, rankID, pageIndex, region, std::move(param), range, maxPlayer);
}

// The string is taken by value because the coroutine runs on after its caller has returned.
Task<> LeaderBoardManager::RequestPages(md::LB_TYPE type, int rankID, int pageIndex, md::LB_REGION_TYPE region,
                                        std::string param, md::LB_TIME_RANGE range, int maxPlayer) {
    const bool byRows = maxPlayer != kNoPlayerCap;
    // Recorded before the first await, so pages still under way for an older scope of this type
    // are dropped when they arrive. The rank id and time range are not part of the scope, so
    // requests for two tiers of one board do not cancel each other.
    askedScopes[type] = {param, region};
    // The chain's own count: another chain's pages, or one dropped as late, must not move its cap.
    int totalNum = 0;
    for (int page = pageIndex;; ++page) {
        const std::optional<int> rows = co_await GetLeaderBoardDataReq(page, type, rankID, region, param, range);
        // A failed or dropped page ends the chain without an event; pages stored before it stay in
        // the board.
        if (!rows) co_return;
        totalNum += *rows;
        // The row cap is checked after a whole page, so it can be overshot: with pages of 50 and a
        // cap of 120, the total goes 50, 100, 150 and the chain stops after the third. Without a
        // cap the page number itself is the limit, so a chain that starts at a later page asks for
        // fewer pages.
        const bool more = byRows ? totalNum < maxPlayer : page < kMaxPages;
        // A page that is not full is the last one.
        if (*rows < pageSize || !more) break;
    }
    EventDispatcher::Fire(kGetLeaderBoardDataSuccess, type);
}

// The chains await the page, so the (ok, rows) of its callback is its answer rather than a function that it calls.
Task<std::optional<int>> LeaderBoardManager::GetLeaderBoardDataReq(int pageIndex, md::LB_TYPE type, int rankID,
                                                                   md::LB_REGION_TYPE region, std::string param,
                                                                   md::LB_TIME_RANGE range) {
    md::GetLeaderBoardData request;
    request.mutable_paginate()->set_page(pageIndex);
    request.mutable_paginate()->set_pagesize(pageSize);
    request.set_lbtype(type);
    md::LBFilterParam& filter = *request.mutable_filterparam();
    filter.set_intparam(rankID);
    filter.set_region(region);
    filter.set_lbtyperange(range);
    // `param` is moved from here on, so the scope check after the await reads the string back from
    // the request.
    filter.set_stringparam(std::move(param));
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_GET_LEADER_BOARD_DATA>(request);
    // An empty body names no board: it fails the page, which ends the chain without its event.
    if (!reply || reply->ByteSizeLong() == 0) co_return std::nullopt;
    // A late page of a request that a later one for another scope replaced would land among that one's pages.
    if (const auto asked = askedScopes.find(type);
        asked != askedScopes.end() && asked->second != Scope{filter.stringparam(), region}) {
        co_return std::nullopt;
    }
    // The reply's own type picks the board, while the rank id and page come from the request.
    // Storing happens before the count is returned, so the rows are in place when the chain fires
    // its event.
    getPanelData(reply->lbtype()).updateWithInfo(*reply, rankID, pageIndex);
    co_return reply->list_size();
}

std::vector<SelectRegionItemData> LeaderBoardManager::GetProvinceList() {
    return DistrictsWhere([](const auto& row) { return row.Deep == kProvinceDepth; });
}

// For province 3 this keeps the rows with `Deep` 2 and `ParentId` 3; an id without cities gives an
// empty list.
std::vector<SelectRegionItemData> LeaderBoardManager::GetCityList(int provinceId) {
    return DistrictsWhere([=](const auto& row) { return row.Deep == kCityDepth && row.ParentId == provinceId; });
}

bool LeaderBoardManager::IsSpecialCity(int regionId) { return std::ranges::count(kSpecialCities, regionId) > 0; }

void LeaderBoardManager::SendToSelectRoleRegion(int regionId) {
    md::SelectRoleRegion request;
    request.set_region(regionId);
    // A second choice sent before the first's answer would meet the week's lock that the first starts.
    selectingRegion_.Send<md::CMD_SELECT_ROLE_REGION>(
        {}, request, [](const ReplyOf<md::CMD_SELECT_ROLE_REGION>& reply) {
            // On failure the player's region stays as it was. On success the region and its
            // selection time are taken from the reply, not from what was sent.
            if (!reply) return;
            Log::LogInfo("上报成功");
            LobbyPlayerDataManager::Instance().SetRegion(reply->region(), reply->regionselecttime());
        });
}

}  // namespace wk
