/*
 * Holds the client's state of the board game's activity and turns server replies into it. The
 * activity list reply fills a map of activity records and passes their tasks and shop goods on to
 * the shared task and shop managers; the lobby icon and the red dots are then worked out from
 * those records. The board reply comes second, because its map id is read from the GamePlay
 * record. Windows read the result through the getters, and opening the activity depends on the
 * status left by the last list update. A return to the login drops the records, the board and the
 * cached score activity id together.
 */
#include "activities/boardgame/monopoly_manager.h"

#include "activities/framework/activity_manager.h"
#include "commerce/shop/lobby_shop_manager.h"
#include "commerce/shop/shop_events.h"
#include "config/enums/item_type.h"
#include "config/tables/activity_rank.h"
#include "config/tables/explore_base_config.h"
#include "core/format.h"
#include "core/log/log.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/scene/logic_scene_manager.h"
#include "lobby/icons/lobby_icon_list_manager.h"
#include "lobby/player/func_unlock_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/tasks/task_manager.h"
#include "modes/leaderboard/leader_board_manager.h"
#include "net/session/socket_manager.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

using Type = ActivityEnum::ISpecialActivityType;

constexpr EFuncType kFunction = EFuncType::Monopoly;

/// A table of pictures by quality; the keys are the qualities that have one.
std::string PictureOf(const std::map<int, std::string>& pictures, int quality) {
    // A plain find keeps a quality without a picture from being an error: it gives an empty
    // string.
    const auto found = pictures.find(quality);
    return found == pictures.end() ? "" : found->second;
}

}  // namespace

namespace {
// Format fills {0} and the zero before it is literal, so 3 gives "daoju03_di.png".
constexpr char kScoreRewardBg[] = "Assets/GameAssets/UI/Texture/Monopoly/dafuweng_laohuji_daoju0{0}_di.png";
constexpr char kLuckyRewardBg[] = "Assets/GameAssets/UI/Texture/MonopolyTurntable/dafuweng_zhuanpan_daojudi0{0}.png";
}  // namespace

// Seven qualities share four pictures: 1 and 2 use the first, 3 the second, 4 the third, and 5 to
// 7 the fourth.
const std::map<int, std::string> MonoPolyEnum::ScoreTurnTableRewardBgUrlDic{
    {1, Format(kScoreRewardBg, 1)}, {2, Format(kScoreRewardBg, 1)}, {3, Format(kScoreRewardBg, 2)},
    {4, Format(kScoreRewardBg, 3)}, {5, Format(kScoreRewardBg, 4)}, {6, Format(kScoreRewardBg, 4)},
    {7, Format(kScoreRewardBg, 4)}};

// Here each quality from 1 to 6 has its own picture, so quality 7, which the score table covers,
// gives an empty path.
const std::map<int, std::string> MonoPolyEnum::LuckyTurnTableRewardBgUrlDic{
    {1, Format(kLuckyRewardBg, 1)}, {2, Format(kLuckyRewardBg, 2)}, {3, Format(kLuckyRewardBg, 3)},
    {4, Format(kLuckyRewardBg, 4)}, {5, Format(kLuckyRewardBg, 5)}, {6, Format(kLuckyRewardBg, 6)}};

std::string MonoPolyEnum::ScoreTurnTableRewardBgUrl(int quality) {
    return PictureOf(ScoreTurnTableRewardBgUrlDic, quality);
}

std::string MonoPolyEnum::LuckyTurnTableRewardBgUrl(int quality) {
    return PictureOf(LuckyTurnTableRewardBgUrlDic, quality);
}

// --- Board -----------------------------------------------------------------------------------------------------

void MonopolyData::UpdateInfoWithSrvMsg(const md::GetMonopolyInfoRsp* reply, int mapId) {
    // The map id is kept even when there is no reply; the laps, the position and the cells then
    // stay as they were.
    m_MapID = mapId;
    if (!reply) return;
    m_Laps = reply->laps();
    m_Pos = reply->curposition();
    UpdateGridDatas(reply->monopolygrids());
    // The config must be looked up before the prices, which are read from its rows.
    UpdateConfig();
    UpdateCurrencyData();
}

void MonopolyData::UpdateGridDatas(const google::protobuf::RepeatedPtrField<md::MonopolyGridCfg>& grids) {
    FillGridDatas(m_gridDatas, grids);
}

void MonopolyData::UpdateConfig() {
    // A map without a row leaves the config null. The methods below allow for that: the gear falls
    // back to 0, the rate to 1, and the prices keep their earlier values.
    m_Config = Configs::ExploreBaseConfig().Find(m_MapID);
    if (!m_Config) Log::LogError("ExploreBaseConfig not found, MapID = {0}", m_MapID);
}

void MonopolyData::UpdateCurrencyData() {
    if (!m_Config) return;
    for (const auto& row : m_Config->MultiplePrice) {
        // The three columns read below must exist, so a shorter row is skipped and the rest still
        // load.
        if (row.size() < 3) continue;
        currencyDataDic[row[0]].UpdatePriceData(row[1], row[2], row[2]);
    }
}

// Null means the table has no price for the key. Looking it up with find, unlike the [] used for
// filling, adds no empty entry.
const CurrencyData* MonopolyData::PriceOf(int key) const {
    const auto found = currencyDataDic.find(key);
    return found == currencyDataDic.end() ? nullptr : &found->second;
}

// Picks a gear, as an index into MultipleRatio, from the dice the player owns. Without a config,
// without rows or without a die it is 0.
int MonopolyData::GetBestSuitGear() const {
    const int dice = LobbyPlayerDataManager::Instance().GetItemOwnNums(ToInt(EItemType::MonopolyDice));
    if (!m_Config || m_Config->MultipleRatio.empty() || dice < 1) return 0;
    int best = 1;
    for (int i = 0; i < std::ssize(m_Config->MultipleRatio); ++i) {
        const auto& gear = m_Config->MultipleRatio[i];
        // The second column is the number of dice a gear needs. The last row that fits wins, not
        // the one with the highest need, so the rows have to rise: with needs of 1, 10 and 50 and
        // 20 dice owned, the result is index 1.
        if (gear.size() >= 2 && gear[1] <= dice) best = i;
    }
    return best;
}

int MonopolyData::GetConsumeRateByGear(int gear) const {
    // A gear outside the table counts as rate 1, so callers may pass an index without checking it
    // against the config first.
    if (!m_Config || gear < 0 || gear >= std::ssize(m_Config->MultipleRatio)) return 1;
    return m_Config->MultipleRatio[gear].ValueOr(0, 1);
}

// --- Activity --------------------------------------------------------------------------------------------------

void MonopolyManager::Init() {
    EventDispatcher::Add(kLobbyIconTimeEnd, {this, &MonopolyManager::OnIconTimeEnd});
    // The handlers for rewards, purchases and task changes recount the dots from the managers'
    // current data and ignore what the event carries.
    EventDispatcher::Add(kReceiveTaskRewardSucc, {this, &MonopolyManager::UpdateRedDot});
    EventDispatcher::Add(kOnUserShoppingRsp, {this, &MonopolyManager::OnUserShoppingRsp});
    EventDispatcher::Add(kNoticeTaskChangeWithRepeat, {this, &MonopolyManager::OnNoticeTaskChangeWithRepeat});
    EventDispatcher::Add(kOnBackToLogIn, {this, &MonopolyManager::Forget});
}

// Any purchase may take the shop's free good.
void MonopolyManager::OnUserShoppingRsp(int /*shopId*/) { UpdateRedDot(); }

void MonopolyManager::OnNoticeTaskChangeWithRepeat(const TaskRecords& /*tasks*/) { UpdateRedDot(); }

/// The next login may be another account: nothing of this one may show or count for it.
void MonopolyManager::Forget() {
    // The map and the arrival order are cleared together, since the lookup by type calls at() for
    // each id in the order and would throw on one the map lacks. Record pointers handed out
    // earlier are dead after this.
    _monopolyActSysInfoMap.clear();
    _arrivalOrder.clear();
    monopolyData = MonopolyData();
    _curOpenStatus = ActivityEnum::Unknow;
    // Zero makes ScoreTasks look up the score activity again for the next account.
    ActivityID = 0;
    LobbyIconListManager::Instance().setIsEffective(kFunction, false);
    for (const char* dot : {RedDotID::MonopolyTaskRed, RedDotID::MonopolyScoreTaskRed, RedDotID::MonopolyShopRed})
        RedDotManager::setRedDotCount(dot, 0);
}

Task<> MonopolyManager::ReqGetMonoActInfo() {
    // The board is asked for only after a list with entries, as its request needs the GamePlay
    // record. Its reply is not awaited here, so this task can end before the board is filled.
    if (co_await ReqGetMonopolyActivityInfoAsync()) ReqGetMonopolyBoardInfo();
}

// True only when the reply listed at least one activity. A failed request or an empty list leaves
// the records and their effective marks untouched.
Task<bool> MonopolyManager::ReqGetMonopolyActivityInfoAsync() {
    md::GetActivityListAll request;
    request.set_functionid(ToInt(kFunction));
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_GET_ACTIVITY_LIST_ALL>(request);
    bool listed = false;
    if (reply && !reply->subactivitylinkdata().empty()) {
        // Every record is marked ended first and the listed ones are marked again below. One that
        // the server no longer lists thus stays findable, but as ended.
        for (auto& [id, record] : _monopolyActSysInfoMap) record->SetActEffective(false);
        for (const auto& entry : reply->subactivitylinkdata()) {
            const md::ActivityLinkData& link = entry.value();
            if (!link.has_activityitem()) continue;
            const int id = link.activityitem().activityid();
            // The [] makes an empty slot for a new id. Only then is the id added to the arrival
            // order, so a repeated reply refreshes the same record, keeps its address and adds no
            // duplicate.
            auto& record = _monopolyActSysInfoMap[id];
            if (!record) {
                record = std::make_unique<SysActivityItemInfo>();
                _arrivalOrder.push_back(id);
            }
            // The record is filled before its type and shop index are read, because both tell
            // where the rest of the entry goes.
            record->initWithMsg(link.activityitem());
            record->SetActEffective(true);
            const int type = record->GetSpecialType();
            if (type == Type::ProgressTask || type == Type::NormalTask) {
                TaskManager::Instance().TaskInfo().UpdateTaskListWithActLinkData(link);
            } else if ((type == Type::ExchangeShop || type == Type::PurchaseShop) && record->GetShopIndex() >= 1) {
                LobbyShopManager::Instance().UpdateShopIndexShopDatas(
                    record->GetShopIndex(), {link.shopgoodslist().begin(), link.shopgoodslist().end()});
            }
        }
        listed = true;
    }
    if (reply) EventDispatcher::Fire(kOnActivityListRefersh, kFunction);
    // This runs after a failed request too, so an activity whose time has passed still loses its
    // icon.
    UpdateActivityEffective();
    UpdateRedDot();
    co_return listed;
}

Task<bool> MonopolyManager::ReqGetMonopolyBoardInfo() {
    const SysActivityItemInfo* game = GetMonopolyActivityInfoByType(Type::GamePlay);
    if (!game) co_return false;
    // The map id is copied before the wait: Forget may clear the records while the reply is on its
    // way, and the pointer must not be used after it.
    const int mapId = game->GetIntParam();
    md::GetMonopolyInfo request;
    request.set_mapid(mapId);
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_GET_MONOPOLY_INFO>(request);
    if (!reply) co_return false;
    monopolyData.UpdateInfoWithSrvMsg(&*reply, mapId);
    // The dots are counted again once the new board is in place.
    UpdateRedDot();
    co_return true;
}

Task<bool> MonopolyManager::ReqRollMonopolyDiceAsync(int mapId, int count, int rate, int gmStep) {
    md::RollMonopolyDice request;
    request.set_mapid(mapId);
    request.set_count(count);
    request.set_gmstep(gmStep);
    request.set_rate(rate);
    return RequestDiceRoll(request);
}

/// A part replaced by a new activity within the process must not hide the new one.
const SysActivityItemInfo* MonopolyManager::GetMonopolyActivityInfoByType(Type type) const {
    const SysActivityItemInfo* ended = nullptr;
    // The search goes from the newest arrival back. If 11 and then 12 arrived with the same type
    // and only 11 is effective, 11 is returned; if neither is, the fallback is 12, the first ended
    // one met.
    for (auto id = _arrivalOrder.rbegin(); id != _arrivalOrder.rend(); ++id) {
        const SysActivityItemInfo* record = _monopolyActSysInfoMap.at(*id).get();
        if (record->GetSpecialType() != type) continue;
        if (record->IsEffective()) return record;
        if (!ended) ended = record;
    }
    return ended;
}

const SysActivityItemInfo* MonopolyManager::GetMonopolyActivityInfoById(int activityId) const {
    const auto found = _monopolyActSysInfoMap.find(activityId);
    return found == _monopolyActSysInfoMap.end() ? nullptr : found->second.get();
}

void MonopolyManager::UpdateActivityEffective() {
    auto& icons = LobbyIconListManager::Instance();
    // While the function is locked the icon is hidden whatever the records say.
    if (!FuncUnlockManager::Instance().IsUnlock(kFunction).open) return icons.setIsEffective(kFunction, false);
    const SysActivityItemInfo* game = GetMonopolyActivityInfoByType(Type::GamePlay);
    const SysActivityItemInfo* exchange = GetMonopolyActivityInfoByType(Type::ExchangeShop);
    const SysActivityItemInfo* open = nullptr;
    // The game comes before the exchange shop: the shop becomes the open part only once the game's
    // time is over or there is no game record. The test is on time, not on the effective mark,
    // since the lookup may return an ended record.
    if (game && !game->IsTimeEnd()) {
        open = game;
        _curOpenStatus = Type::GamePlay;
    } else if (exchange && !exchange->IsTimeEnd()) {
        open = exchange;
        _curOpenStatus = Type::ExchangeShop;
    } else {
        _curOpenStatus = ActivityEnum::Unknow;
    }
    // An end time of 0 goes with no open part, and the icon is then hidden as well.
    icons.setEndTime(kFunction, open ? open->EndTime() : 0);
    icons.setIsEffective(kFunction, open != nullptr);
}

// The exchange window opens only with the shop's record at hand, since it is opened on the shop's activity id.
void MonopolyManager::OpenNowMainView() const {
    // The status is the one set by the last UpdateActivityEffective; the time is not checked again
    // here.
    if (_curOpenStatus == Type::GamePlay) {
        UIManager::OpenWindow(WindowModel::MonopolyActivityMainView);
    } else if (const auto* exchange = GetMonopolyActivityInfoByType(Type::ExchangeShop);
               _curOpenStatus == Type::ExchangeShop && exchange) {
        UIManager::OpenWindow(WindowModel::MonopolyExchangeView, {exchange->ActivityID()});
    } else {
        ViewHelper::showTipView("活动已结束");
    }
}

void MonopolyManager::OnIconTimeEnd(EFuncType function) {
    // Asking for the list again also recomputes the open part, which is how the icon passes from
    // the game to the exchange shop, or goes away, when its time runs out.
    if (function == kFunction) ReqGetMonopolyActivityInfoAsync();
}

// --- Ranks -----------------------------------------------------------------------------------------------------

void MonopolyManager::ClearRankData() const {
    // The panel is chosen by the board type alone, so this clears the activity rank data as a
    // whole and not one rank id's rows.
    LeaderBoardManager::Instance().getPanelData(md::LB_TYPE_RANK_ACTIVITY).clearDicData();
}

void MonopolyManager::ReqTop3RankData() const {
    // Old rows go before the requests are sent, so until the replies arrive the getters below have
    // no earlier rows to show.
    ClearRankData();
    for (const int id : ActivityManager::Instance().GetRankIdList(ToInt(kFunction))) {
        ActivityManager::Instance().ReqRankInfo(id);
    }
}

int MonopolyManager::FirstRankId() const {
    const auto ids = ActivityManager::Instance().GetRankIdList(ToInt(kFunction));
    // Without a rank the id is 0, and the two getters below pass it on as it is.
    return ids.empty() ? 0 : ids.front();
}

std::vector<LeaderBoardItemData> MonopolyManager::GetTop3RankData() const {
    return LeaderBoardManager::Instance().getPanelData(md::LB_TYPE_RANK_ACTIVITY).getTop3Data(FirstRankId());
}

const LeaderBoardItemData* MonopolyManager::GetMineRankData() const {
    return LeaderBoardManager::Instance().getPanelData(md::LB_TYPE_RANK_ACTIVITY).getMineData(FirstRankId());
}

void MonopolyManager::InitRewardDataList() {
    const auto ids = ActivityManager::Instance().GetRankIdList(ToInt(kFunction));
    if (ids.empty()) return;
    // The rewards come from the second rank when there is one, else from the only one: ids 501 and
    // 502 give 502. The top three and the player's own row use the first.
    const int wanted = ids.size() >= 2 ? ids[1] : ids[0];
    for (const auto& row : Configs::ActivityRank()) {
        if (row.ActId != wanted || row.RankingList.empty()) continue;
        // The list is created with the first matching row, so without a match it stays unset and
        // GetRankRewardList tries again at its next call. Rows are appended without clearing, so
        // this must run only while the list is unset.
        if (!_rewardDataList) _rewardDataList.emplace();
        _rewardDataList->emplace_back().UpdateInfoWithCfgData(row);
    }
}

const std::optional<std::vector<MazeRankRewardData>>& MonopolyManager::GetRankRewardList() {
    if (!_rewardDataList) InitRewardDataList();
    return _rewardDataList;
}

// --- Score and red dots ----------------------------------------------------------------------------------------

int MonopolyManager::GetMonopolyScoreNum() const {
    return LobbyPlayerDataManager::Instance().GetItemOwnNums(ToInt(EItemType::MonopolyScore));
}

// The tasks of the score track. The activity id is looked up once and kept until Forget resets it;
// while no progress activity is known the list is empty and the id stays 0, so a later call looks
// again.
Tasks MonopolyManager::ScoreTasks() {
    if (ActivityID == 0) {
        const SysActivityItemInfo* progress = GetMonopolyActivityInfoByType(Type::ProgressTask);
        if (!progress) return {};
        ActivityID = progress->ActivityID();
    }
    return TaskManager::Instance().TaskInfo().GetTaskListByActivityId(ActivityID);
}

// The stage the player is on: the first task, in list order, whose reward has not been received,
// or null when none is left.
TaskPtr MonopolyManager::GetCurScoreData() {
    for (const TaskPtr& task : ScoreTasks()) {
        if (!task->IsHaveReceivedReward()) return task;
    }
    return nullptr;
}

TaskPtr MonopolyManager::GetLastScoreData() {
    TaskPtr last;
    for (const TaskPtr& task : ScoreTasks()) {
        // Stops at the first unreceived reward, so this is the stage just before the current one.
        // With two received out of five, this gives the second and GetCurScoreData the third; with
        // none received it is null.
        if (!task->IsHaveReceivedReward()) break;
        last = task;
    }
    return last;
}

// Holds at most one id, the first task that can be claimed. It reads the id cached by ScoreTasks
// and does not look it up itself.
std::vector<int64_t> MonopolyManager::GetAllTakeTaskId() const {
    for (const TaskPtr& task : TaskManager::Instance().TaskInfo().GetTaskListByActivityId(ActivityID)) {
        if (task->IsCanReceveiReward()) return {task->TaskId()};
    }
    return {};
}

// Recounts the three dots from scratch, so it may be called at any time and in any order. A
// missing activity turns its dot off, and the flags become counts of 0 or 1.
void MonopolyManager::UpdateRedDot() {
    bool taskDot = false;
    if (const auto* normal = GetMonopolyActivityInfoByType(Type::NormalTask)) {
        const Tasks tasks =
            TaskManager::Instance().TaskInfo().GetTaskListWithGroupByActivityId(normal->ActivityID(), true);
        taskDot = std::ranges::any_of(tasks, &TaskSingleData::IsCanReceveiReward);
    }
    RedDotManager::setRedDotCount(RedDotID::MonopolyTaskRed, taskDot);
    // Only the current stage can light this dot. The call also caches the score activity's id as
    // soon as its record is known.
    const TaskPtr current = GetCurScoreData();
    RedDotManager::setRedDotCount(RedDotID::MonopolyScoreTaskRed, current && current->IsCanReceveiReward());
    bool shopDot = false;
    if (const auto* shop = GetMonopolyActivityInfoByType(Type::PurchaseShop)) {
        // The shop may have no goods list yet, in which case the dot stays off.
        if (const auto goods = LobbyShopManager::Instance().GetAllGoodsByShopIndex(shop->GetShopIndex(), true)) {
            shopDot = std::ranges::any_of(
                *goods, [](const md::ShopGoods& good) { return LobbyShopManager::CheckShopItemCanFreeGet(&good); });
        }
    }
    RedDotManager::setRedDotCount(RedDotID::MonopolyShopRed, shopDot);
}

}  // namespace wk
