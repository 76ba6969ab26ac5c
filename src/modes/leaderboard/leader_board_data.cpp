/*
 * Turns the server's board replies into rows and answers what the views ask of them: the podium,
 * the rows after it and the player's own row. A reply enters through `updateWithInfo`, `RowsOf`
 * sorts its rows by place, and `StorePage` files them under the rank id that was asked for. A
 * plain board keeps two stores, one emptied by `clearData` and one by rank id that lasts until
 * `clearDicData`. A tiered board files everything by tier, and its getters without an argument
 * answer for `curShowRankID`, so that must be set before they are read.
 */
#include "modes/leaderboard/leader_board_data.h"

#include <algorithm>

#include "base/plunder/season_manager.h"
#include "config/tables/district_config.h"
#include "config/tables/ranking.h"
#include "core/format.h"
#include "core/log/log.h"
#include "core/ports.h"
#include "core/util/ranked_pages.h"
#include "core/util/time_utils.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "modes/competition/short_point_competition_manager.h"
#include "modes/leaderboard/leader_board_manager.h"
#include "modes/leaderboard/rank_reward_manager.h"

namespace wk {
namespace {

constexpr int kPodium = 3;
// The rank id a plain board sends when it asks for itself; the pages that come back are filed
// under the key -1 as well.
constexpr int kPlainRankId = -1;
constexpr int kFirstPage = kFirstRankedPage;

}  // namespace

// Every placeholder shares one empty record, so `record_` is never null and the getters can read
// through it unchecked.
LeaderBoardItemData::LeaderBoardItemData() {
    static const auto kNothing = std::make_shared<const Record>();
    record_ = kNothing;
}

// The record is filled while still mutable and becomes const once shared by the row's copies. An
// item without info keeps an empty `RoleInfo`, so its name is an empty string and
// `getRoleBaseInfo` is null.
LeaderBoardItemData::LeaderBoardItemData(md::LB_TYPE type, const md::LeaderBoardItem& item)
    : LbType(type), index(item.index()), info(item.data()) {
    auto record = std::make_shared<Record>();
    if (item.has_info()) {
        record->roleBaseInfo = item.info();
        record->roleInfo = item.info().roleinfo();
    }
    if (item.has_claninfo()) record->m_Clan = item.claninfo();
    record_ = std::move(record);
}

// The place stays at its default of 1, so a placeholder can be told from a real first row only by
// `isNoInfo`.
LeaderBoardItemData LeaderBoardItemData::Placeholder(md::LB_TYPE type) {
    LeaderBoardItemData row;
    row.LbType = type;
    row.noInfo = true;
    return row;
}

int LeaderBoardItemData::getCurServerGroupId() const {
    const md::RoleBaseInfo* record = getRoleBaseInfo();
    return record ? record->servergroupid() : 0;
}

int64_t LeaderBoardItemData::getCurArenaBattleFightVal() const {
    const md::RoleBaseInfo* record = getRoleBaseInfo();
    return record ? record->totalfightvalue() : 0;
}

std::string LeaderBoardItemData::getPassTimeStr() const { return TimeUtils::FormatSecondToHHMMSS(info.intparam()); }

// Place 2 gives a path ending in `phb_paiming02_img.png`; place 4 gives an empty string.
std::string LeaderBoardItemData::GetTopBgUrl() const {
    if (index < 1 || index > kPodium) return {};
    return Format("Assets/GameAssets/UI/Texture/LeaderBoard/phb_paiming0{0}_img.png", index);
}

// The rows and own rows filed by rank id stay; only `clearDicData` drops those.
void LeaderBoardPanelBaseData::clearData() {
    itemDataList.clear();
    receivedRows.clear();
    mineItemData.reset();
    summaryTime = 0;
}

// Only what a tiered board answers otherwise is virtual: this, `GetAllListData` and the rank-id overloads are the same
// for every board.
void LeaderBoardPanelBaseData::clearDicData() {
    mineItemDataDic.clear();
    itemDataDic.clear();
}

/// Pages come in order, so most appends leave the rows sorted.
void LeaderBoardPanelBaseData::SortByPlace(LeaderBoardRows& rows) {
    // The sort is stable, so rows with the same place keep the order in which they were added.
    if (!std::ranges::is_sorted(rows, {}, &LeaderBoardItemData::getIndex)) {
        std::ranges::stable_sort(rows, {}, &LeaderBoardItemData::getIndex);
    }
}

LeaderBoardRows LeaderBoardPanelBaseData::RowsOf(const md::GetLeaderBoardDataRsp& reply) const {
    LeaderBoardRows rows;
    for (const md::LeaderBoardItem& item : reply.list()) rows.emplace_back(LbType, item);
    SortByPlace(rows);
    return rows;
}

void LeaderBoardPanelBaseData::StorePage(std::map<int, LeaderBoardRows>& byRankId, int rankID, int pageIndex,
                                         LeaderBoardRows rows) {
    // An empty first page means the board has no rows now, so the old ones go. An empty later page
    // only marks the end of the list, and the pages before it must stay. Returning here also keeps
    // `byRankId[rankID]` from creating an entry without rows, which `hasDataForRankID` would count
    // as data.
    if (rows.empty()) {
        if (pageIndex <= kFirstPage) byRankId.erase(rankID);
        return;
    }
    StoreRankedPage(byRankId[rankID], pageIndex, std::move(rows), &LeaderBoardItemData::getIndex);
}

void LeaderBoardPanelBaseData::updateWithInfo(const md::GetLeaderBoardDataRsp& reply, int rankID, int pageIndex) {
    const bool hasMine = reply.has_myleaderboard() && reply.myleaderboard().has_info();
    // A reply without an own row, or with one that lacks info, leaves the earlier own row in
    // place.
    if (hasMine) mineItemData.emplace(LbType, reply.myleaderboard());
    summaryTime = reply.summarytime();
    // An empty page keeps the own row per rank id as it was.
    if (hasMine && !reply.list().empty())
        mineItemDataDic.insert_or_assign(rankID, LeaderBoardItemData(LbType, reply.myleaderboard()));
    const LeaderBoardRows rows = RowsOf(reply);
    StorePage(itemDataDic, rankID, pageIndex, rows);
    StorePage(receivedRows, rankID, pageIndex, rows);
    // The joined list is rebuilt from all rank ids on each page rather than appended to, so a
    // first page asked for again does not leave its old rows behind. Rows of different rank ids
    // that share a place end up in order of rank id.
    itemDataList.clear();
    for (const auto& [id, received] : receivedRows)
        itemDataList.insert(itemDataList.end(), received.begin(), received.end());
    SortByPlace(itemDataList);
}

// The answer comes later, through the manager into `updateWithInfo`. The region is read here, so
// `setLbRegionType` has to come before the request.
void LeaderBoardPanelBaseData::Request(int rankID) const {
    LeaderBoardManager::Instance().GetLeaderBoardData(LbType, rankID, kFirstPage, lbRegionType, {},
                                                      md::LB_TIME_RANGE_UNKNOWN);
}

void LeaderBoardPanelBaseData::pullinitCurTypeData() { Request(kPlainRankId); }

LeaderBoardRows LeaderBoardPanelBaseData::getTop3DataHandle(const LeaderBoardRows& rows) const {
    // With two rows, both are copied and one placeholder is added; with none, the podium is three
    // placeholders.
    LeaderBoardRows podium(rows.begin(), rows.begin() + std::min<std::ptrdiff_t>(kPodium, std::ssize(rows)));
    while (podium.size() < kPodium) podium.push_back(LeaderBoardItemData::Placeholder(LbType));
    return podium;
}

LeaderBoardRows LeaderBoardPanelBaseData::AfterPodium(const LeaderBoardRows& rows) const {
    // Without this check `begin() + kPodium` would run past the end of a short list. Five rows
    // leave the fourth and fifth.
    if (rows.size() <= kPodium) return {};
    return {rows.begin() + kPodium, rows.end()};
}

LeaderBoardRows LeaderBoardPanelBaseData::getTop3Data(int rankID) const {
    const auto stored = itemDataDic.find(rankID);
    return getTop3DataHandle(stored != itemDataDic.end() ? stored->second : LeaderBoardRows());
}

LeaderBoardRows LeaderBoardPanelBaseData::getLeftListData(int rankID) const {
    const auto stored = itemDataDic.find(rankID);
    return stored != itemDataDic.end() ? AfterPodium(stored->second) : LeaderBoardRows();
}

// The pointer leads into the map: a later reply for the same rank id overwrites the row in place,
// and `clearDicData` ends it.
const LeaderBoardItemData* LeaderBoardPanelBaseData::getMineData(int rankID) const {
    const auto stored = mineItemDataDic.find(rankID);
    return stored != mineItemDataDic.end() ? &stored->second : nullptr;
}

// A board without a config row unlocks at level 1.
int LeaderBoardPanelBaseData::getUnlockLevel() const { return cfg ? cfg->Conditions : 1; }

bool LeaderBoardPanelBaseData::isUnlock() const {
    return LobbyPlayerDataManager::Instance().GetPlayerPassLevel() >= getUnlockLevel();
}

std::string LeaderBoardPanelBaseData::lockTip() const { return Format("通关第{0}关后解锁", getUnlockLevel()); }

bool LeaderBoardPanelBaseData::isRegionOpen() const { return cfg && cfg->CityIsOpen == 1; }

std::string LeaderBoardPanelBaseData::getName() const { return cfg ? cfg->Name : std::string(); }

int LeaderBoardPanelBaseData::getSortIndex() const { return cfg ? cfg->Sort : 1; }

int LeaderBoardPanelBaseData::getShowRankServerId() const { return cfg ? cfg->ShardsOpen : 0; }

void LeaderBoardPanelBaseData::SetMineItemInShortPoint() {
    const ShortPointCompetitionData* selected = ShortPointCompetitionManager::Instance().GetNowSelectShortPointData();
    // Without an own row or a competition there is nothing to correct.
    if (!mineItemData || !selected || mineItemData->getBattleVal() > 0) return;
    // Only the row behind the `getMineData` without an argument changes, not the copies by rank
    // id, and the next reply with an own row replaces it.
    mineItemData->SetBattleVal(static_cast<int32_t>(selected->Score()));
}

// The `mineItemDataDic` cleared here is this class's own, apart from the private one of the base.
// The tier shown stays chosen.
void LeaderBoardCombatPanelData::clearData() {
    LeaderBoardPanelBaseData::clearData();
    itemDataListDic.clear();
    mineItemDataDic.clear();
    endTimeDic.clear();
}

// The base version is not called, so a tiered board's rows and settlement times live only in the
// maps of this class.
void LeaderBoardCombatPanelData::updateWithInfo(const md::GetLeaderBoardDataRsp& reply, int rankID, int pageIndex) {
    if (reply.has_myleaderboard() && reply.myleaderboard().has_info())
        mineItemDataDic.insert_or_assign(rankID, LeaderBoardItemData(LbType, reply.myleaderboard()));
    endTimeDic[rankID] = reply.summarytime();
    StorePage(itemDataListDic, rankID, pageIndex, RowsOf(reply));
}

void LeaderBoardCombatPanelData::pullinitCurTypeData() { Request(curShowRankID); }

// The tier switches before the request goes out, so until the reply arrives the getters answer
// with what this tier already holds, or with nothing.
void LeaderBoardCombatPanelData::pullDataWithRankID(int rankID) {
    curShowRankID = rankID;
    pullinitCurTypeData();
}

const LeaderBoardRows& LeaderBoardCombatPanelData::ShownRows() const {
    // The function returns a reference, so the empty answer must outlive the call.
    static const LeaderBoardRows kNone;
    const auto stored = itemDataListDic.find(curShowRankID);
    return stored != itemDataListDic.end() ? stored->second : kNone;
}

LeaderBoardRows LeaderBoardCombatPanelData::getTop3Data() const { return getTop3DataHandle(ShownRows()); }

LeaderBoardRows LeaderBoardCombatPanelData::getLeftListData() const { return AfterPodium(ShownRows()); }

const LeaderBoardItemData* LeaderBoardCombatPanelData::getMineData() const {
    const auto stored = mineItemDataDic.find(curShowRankID);
    return stored != mineItemDataDic.end() ? &stored->second : nullptr;
}

// The own row is filed under the tier that was asked for, which need not be the player's, so its
// fight value is mapped back to a tier and compared.
bool LeaderBoardCombatPanelData::mineInCurShowRank() const {
    const LeaderBoardItemData* mine = getMineData();
    return mine && RankRewardManager::Instance().getRankIDByCombatEffect(mine->getBattleVal()) == curShowRankID;
}

int64_t LeaderBoardCombatPanelData::EndTime() const {
    const auto stored = endTimeDic.find(curShowRankID);
    return stored != endTimeDic.end() ? stored->second : 0;
}

std::string LeaderBoardCombatPanelData::getLeftTimeStr() const {
    return "结算剩余时间：" + TimeUtils::FormatSecondToHHMMSS(EndTime() - ports::ServerTime());
}

std::string LeaderBoardCombatPanelData::getEndTimeStampStr() const {
    return "结算时间：" + TimeUtils::GetDateTimeByFormat(EndTime(), "yyyy-MM-d HH:mm:ss");
}

// Here the score is mapped by the season's tiers instead of by fight value, and while `IsBenned`
// holds no tier counts as the player's.
bool LeaderBoardSeasonRankPanelData::mineInCurShowRank() const {
    const SeasonData& season = SeasonManager::Instance().Data();
    const LeaderBoardItemData* mine = getMineData();
    return !season.IsBenned() && mine && season.GetRankIDByScore(mine->getBattleVal()) == getCurShowRankID();
}

// `cfg` is null by default and is not checked here or in `GetID`, so an entry must have its row
// before either is called.
const std::string& SelectRegionItemData::GetName() const { return cfg->Name; }

int SelectRegionItemData::GetID() const { return cfg->ID; }

}  // namespace wk
