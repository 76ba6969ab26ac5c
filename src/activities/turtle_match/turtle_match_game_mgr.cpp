/*
 * Holds the turtle match's data and talks to the server for it: settings come from config tables,
 * while scores and revives come from replies. Init rereads the settings into the same data object
 * and clears the server values unless a game is in play, a flag that two events keep up to date.
 * The requests are coroutines that give false when no reply came, and two of them write their
 * reply into the data. Rank bands are built on first demand and then kept.
 */
#include "activities/turtle_match/turtle_match_game_mgr.h"

#include "activities/framework/activity_manager.h"
#include "config/tables/activity_rank.h"
#include "config/tables/turtle_touch_basic.h"
#include "core/format.h"
#include "core/item/prop_helper.h"
#include "core/log/log.h"
#include "engine/base/math.h"
#include "lobby/player/func_type.h"
#include "net/session/socket_manager.h"

namespace wk {
namespace {

constexpr int kFunction = ToInt(EFuncType::TurtleTouch);
/// Rows of `TurtleTouchBasic`.
constexpr int kStakeRow = 1, kReviveCostRow = 5, kReviveTurtlesRow = 6, kPackSizeRow = 8;
constexpr const char* kStakeError = "获取乌龟对对碰消耗道具配置失败";
constexpr const char* kReviveError = "获取乌龟对对碰复活消耗道具配置失败";
constexpr const char* kPictures = "Assets/GameAssets/UI/Texture/Turtle/";

// Both ends count as colours. For an id outside the range the picture getters give an empty path,
// which TurtleItem::ShowPicture takes as nothing to load.
bool IsColor(int id) { return id >= 1 && id <= TurtleGameEnum::TURTLE_COLOR_TOTAL_COUNT; }

// An empty optional means the row is missing or has no parameters; a list that is present may
// still be shorter than a caller expects, which EntryOf checks.
std::optional<std::vector<PropData>> ItemsOfRow(int rowId, const char* error) {
    const auto* row = Configs::TurtleTouchBasic().Find(rowId);
    if (!row || row->IntPara.empty()) {
        Log::LogError(error);
        return std::nullopt;
    }
    return PropHelper::GetPropDatasWithCfgs(row->IntPara);
}

// A non-null result has at least one value, so a caller may read the first without checking. It
// points at the table's own array and is read at once, not stored.
const Configs::Array<float>* FloatsOfRow(int rowId) {
    const auto* row = Configs::TurtleTouchBasic().Find(rowId);
    if (!row || row->BattleIntParam.empty()) {
        Log::LogError(kReviveError);
        return nullptr;
    }
    return &row->BattleIntParam;
}

// The pointer leads into the stored list, which each Init replaces, so it must be fetched again
// after an Init rather than kept.
const PropData* EntryOf(const std::optional<std::vector<PropData>>& list, std::size_t index) {
    return list && index < list->size() ? &(*list)[index] : nullptr;
}

}  // namespace

// --- Settings --------------------------------------------------------------------------------------------------

void TurtleRefData::Init() {
    InitLuckySelectList();
    InitConsumePropList();
    InitReviveConsumeList();
    InitReviveTurtlePackageList();
    InitPackageExchangeRate();
}

// Settings stay as they are. Until the next reply IsCanRevive is false and both scores read 0.
void TurtleRefData::ResetServerValues() {
    m_CurSelectLuckyColorID = 0;
    m_MaxScore = 0;
    m_TotalScore = 0;
    m_CanReviveTimes = 0;
}

void TurtleRefData::InitLuckySelectList() {
    // The choices depend on a constant and not on a table, so one build is enough; without this
    // check each Init would append the whole set again.
    if (!m_LuckyTutleSelectList.empty()) return;
    for (int color = 1; color <= TurtleGameEnum::TURTLE_COLOR_TOTAL_COUNT; ++color) {
        auto tile = std::make_shared<TurtleTile>(color);
        // In this state TurtleItem hides the pack background, so a choice is not shown as a closed
        // pack.
        tile->SetState(TurtleGameEnum::TurtleState::Pick);
        m_LuckyTutleSelectList.push_back(std::move(tile));
    }
}

void TurtleRefData::InitConsumePropList() { m_ConsumePropList = ItemsOfRow(kStakeRow, kStakeError); }

void TurtleRefData::InitReviveConsumeList() { m_ReviveConsumeList = ItemsOfRow(kReviveCostRow, kReviveError); }

void TurtleRefData::InitReviveTurtlePackageList() {
    // Init runs repeatedly, so without this a row of 3 and 8 would grow to 3, 8, 3, 8. If the row
    // is missing, the list stays empty.
    m_ReviveTurtlePackageList.clear();
    const auto* values = FloatsOfRow(kReviveTurtlesRow);
    if (!values) return;
    // A row with one value gives the common revive its turtles and leaves the senior revive without an entry.
    for (std::size_t i = 0; i < std::min<std::size_t>(2, values->size()); ++i) {
        m_ReviveTurtlePackageList.push_back(RoundToInt((*values)[i]));
    }
}

void TurtleRefData::InitPackageExchangeRate() {
    const auto* values = FloatsOfRow(kPackSizeRow);
    // A missing row sets the rate to 0 instead of keeping the earlier one, so readers must expect
    // 0.
    m_PackageExchangeRate = values ? RoundToInt((*values)[0]) : 0;
}

// Without a reply the earlier values stay.
void TurtleRefData::UpdateInfoWithSrvMsg(const md::GetTurtleDataRsp* reply) {
    if (!reply) return;
    m_CanReviveTimes = reply->canrevivetimes();
    m_MaxScore = reply->maxscore();
    m_TotalScore = reply->totalscore();
}

const PropData* TurtleRefData::GetComsumePropData_1() const { return EntryOf(m_ConsumePropList, 0); }

const PropData* TurtleRefData::GetComsumePropData_2() const { return EntryOf(m_ConsumePropList, 1); }

// Entry 0 is the common revive and entry 1 the senior one, the same order as in the list of
// turtles granted.
const PropData* TurtleRefData::GetReviveConsumePropDataByType(md::ReviveType type) const {
    switch (type) {
        case md::ReviveTypeCommon: return EntryOf(m_ReviveConsumeList, 0);
        case md::ReviveTypeSenior: return EntryOf(m_ReviveConsumeList, 1);
        default: return nullptr;
    }
}

void TurtleMatchActivityData::Init() { m_TurtleRefData->Init(); }

// --- Manager ---------------------------------------------------------------------------------------------------

/// Runs at start-up and on every battle-tab show. A game in play keeps its lucky colour and revives.
void TurtleMatchGameMgr::Init() {
    // Init sends no request itself, so the cleared values stay at 0 until a reply fills them.
    if (!IsPlayingGame) RefData().ResetServerValues();
    actData.Init();
    // Listened to once: each later Init would only add the same two flag setters again.
    if (std::exchange(listening_, true)) return;
    EventDispatcher::Add(kTurtleMatchGameEndMsg, {this, &TurtleMatchGameMgr::OnTurtleGameEnd});
    // The event also comes with false when the choice is cancelled, which leaves the flag off.
    EventDispatcher::Add(kSelectTurtleLuckyColorMsg, {this, &TurtleMatchGameMgr::OnTurtleGameStart});
}

Task<bool> TurtleMatchGameMgr::ReqGetTurtleData() {
    md::GetTurtleData request;
    request.set_functionid(kFunction);
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_GET_TURTLE_DATA>(request);
    if (!reply) co_return false;
    // The data is updated before the event fires, so that listeners read the new values. On
    // failure neither happens.
    RefData().UpdateInfoWithSrvMsg(&*reply);
    EventDispatcher::Fire(kOnGetTurtleDataRsp);
    co_return true;
}

Task<bool> TurtleMatchGameMgr::ReqStartTurtle(int count) {
    md::StartTurtle request;
    request.set_functionid(kFunction);
    request.set_quantity(count);
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_START_TURTLE>(request);
    // True says only that a reply came; its content is not read here.
    co_return static_cast<bool>(reply);
}

// The record is taken by value, so the coroutine keeps its own copy while it waits and the game
// may reset its record meanwhile.
Task<bool> TurtleMatchGameMgr::ReqBattleResultTurtle(int score, int tryCnt, std::map<int, int> recordMap) {
    md::BattleResultTurtle request;
    request.set_functionid(kFunction);
    request.set_score(score);
    request.set_quantity(tryCnt);
    // Keys go out as they are in the record, including -1 for the turtles handed out.
    for (const auto& [type, count] : recordMap) {
        auto& entry = *request.add_markmap();
        entry.set_key(type);
        entry.set_value(count);
    }
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_BATTLE_RESULT_TURTLE>(request);
    co_return static_cast<bool>(reply);
}

Task<bool> TurtleMatchGameMgr::ReqBattleRevive(int cnt, md::ReviveType reviveType) {
    md::TurtleBattleRevive request;
    request.set_functionid(kFunction);
    request.set_quantity(cnt);
    request.set_revivetype(reviveType);
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_TURTLE_BATTLE_REVIVE>(request);
    if (!reply) co_return false;
    // The count left is taken from the reply and not reckoned down here; a failed request leaves
    // it unchanged.
    RefData().SetReviveTimes(reply->canrevivetimes());
    co_return true;
}

const std::optional<std::vector<MazeRankRewardData>>& TurtleMatchGameMgr::GetRankRewardList() {
    // Once a band was found the list is kept for good; until then each call searches the table
    // again.
    if (!_rewardDataList) InitRewardDataList();
    return _rewardDataList;
}

/// The bands are those of the second rank id, the total board.
void TurtleMatchGameMgr::InitRewardDataList() {
    const std::vector<int> ids = ActivityManager::Instance().GetRankIdList(kFunction);
    // With fewer than two boards the search runs for id 0.
    const int rankId = ids.size() >= 2 ? ids[1] : 0;
    for (const auto& row : Configs::ActivityRank()) {
        if (row.ActId != rankId || row.RankingList.empty()) continue;
        // The list is created only at the first fitting row, so finding none leaves it null and
        // not empty. Bands keep the order of the table.
        if (!_rewardDataList) _rewardDataList.emplace();
        _rewardDataList->emplace_back().UpdateInfoWithCfgData(row);
    }
}

std::string TurtleMatchGameMgr::GetTurtleImgUrlById(int id) {
    return IsColor(id) ? Format("{0}wugui_gui{1}_img.png", kPictures, id) : "";
}

std::string TurtleMatchGameMgr::GetPackageImgUrlById(int id) {
    return IsColor(id) ? Format("{0}wugui_kabao{1}_a01_img.png", kPictures, id) : "";
}

// For id 2 the top half ends in wugui_kabao2_a03_img.png and the bottom half in
// wugui_kabao2_a02_img.png.
std::string TurtleMatchGameMgr::GetTopPackageImgUrlById(int id, bool isTop) {
    return IsColor(id) ? Format("{0}wugui_kabao{1}_{2}_img.png", kPictures, id, isTop ? "a03" : "a02") : "";
}

}  // namespace wk
