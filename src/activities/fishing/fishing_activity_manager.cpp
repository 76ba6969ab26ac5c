/*
 * Holds the fishing activity's client state: the parts the server lists, their tasks, the player's
 * fishing record and the fish of the last cast. Init has to run first, because it registers the
 * reply handlers and builds from the config tables the page lists, task chains and defaults that
 * the queries read. A list reply is flattened into actData, and UpdateOpenStatus then derives from
 * it the view to open, the follow-up task and shop requests and the lobby icon. Task replies merge
 * into actTaskDic and recount the red dots, while fishing replies update fishData or fishIdList
 * and fire an event. Until those replies arrive, the queries fall back to defaults or empty
 * results.
 */
#include "activities/fishing/fishing_activity_manager.h"

#include <algorithm>
#include <set>

#include "commerce/shop/lobby_shop_manager.h"
#include "config/tables/activity.h"
#include "config/tables/fishing_basics.h"
#include "config/tables/fishing_config.h"
#include "config/tables/fishing_rod.h"
#include "config/tables/fishing_scenes.h"
#include "config/tables/task_list.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/scene/logic_scene_manager.h"
#include "core/util/time_utils.h"
#include "engine/base/error.h"
#include "engine/base/random.h"
#include "lobby/icons/lobby_icon_list_manager.h"
#include "lobby/player/func_unlock_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/tasks/activity_task_manager.h"
#include "modes/leaderboard/leader_board_manager.h"
#include "net/login/server_manager.h"
#include "net/session/socket_manager.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

using Kind = ActivityEnum::ISpecialActivityType;

// Used by GetFishStatus when no hooked fish has a config row to take its time from.
constexpr int kDefaultStateTime = 4;
/// The shop activities whose goods the list reply asks for.
constexpr int kExchangeActivityType = 3, kPurchaseActivityType = 4;

// Null for an id without a config row. The ids in actData come from the server, so FindPart checks
// for this.
const Configs::ActivityItem* RowOf(int actId) { return Configs::Activity().Find(actId); }

// Turns a missing part into id 0, which callers such as UpdateRedPoint test as "no such part".
int IdOf(const md::SysActivityItem* item) { return item ? item->activityid() : 0; }

/// An end time of 0 counts as ended here.
bool IsRunning(const md::SysActivityItem& item) { return item.enableendtime() - ServerManager::ServerTime() > 0; }

/// Claimed last, in progress in between, claimable first.
int ShowRank(md::REWARD_STATUS status) {
    switch (status) {
        case md::REWARD_STATUS_UNCLAIMED: return 0;
        case md::REWARD_STATUS_RECEIVED: return 2;
        default: return 1;
    }
}

// REWARD_STATUS_UNCLAIMED means finished with the reward waiting, so tasks still in progress are
// not counted.
int ClaimableCount(const OrderedMap<int64_t, md::TaskData>& tasks) {
    return static_cast<int>(std::ranges::count_if(
        tasks, [](const auto& entry) { return entry.second.rewardgetstatus() == md::REWARD_STATUS_UNCLAIMED; }));
}

/// Depth first: each item, then its sub-activities; a repeated id keeps its place and takes the later item.
void Flatten(const md::SysActivityItem& item, OrderedMap<int, md::SysActivityItem>& into) {
    // Storing sub-activities beside their parents lets every later lookup go by id alone, without
    // walking the tree.
    into[item.activityid()] = item;
    for (const auto& sub : item.subsysactivities()) Flatten(sub, into);
}

/// The chain of a group: the step without a predecessor, then each one's follower, as far as the links go.
std::vector<int> Chain(const std::vector<int>& ids) {
    // At is fine here because BuildTaskGroups has already dropped ids without a task row.
    const auto preOf = [](int id) { return Configs::TaskList().At(id).PreId; };
    std::vector<int> chain;
    const auto first = std::ranges::find(ids, 0, preOf);
    // With no starting step the chain begins with 0. No id has predecessor 0 in that case, so the
    // loop adds nothing and the result is just {0}.
    chain.push_back(first == ids.end() ? 0 : *first);
    // Each pass adds at most one follower. For ids {12, 11, 13} with predecessors 11, 0 and 12 the
    // chain becomes {11, 12, 13}. After a broken link every further pass searches for the same
    // missing follower, so the chain stays short.
    for (size_t i = 1; i < ids.size(); ++i) {
        const auto next = std::ranges::find(ids, chain.back(), preOf);
        if (next != ids.end()) chain.push_back(*next);
    }
    return chain;
}

}  // namespace

void FishingActivityManager::Init() {
    ListenToTaskNotices();
    // These handlers store the data in the manager, while a callback given with a request serves
    // only its caller. That is why GetFishDataReq and StartFishReq work without one.
    SocketManager::RegisteHandler<md::CMD_GET_FISH_DATA>({this, &FishingActivityManager::OnGetFishData});
    SocketManager::RegisteHandler<md::CMD_START_FISH>({this, &FishingActivityManager::OnStartFish});
    SocketManager::RegisteHandler<md::CMD_FINISH_FISH>({this, &FishingActivityManager::OnFinishFish});
    // When the icon's countdown runs out the list is asked for again, and its reply sets the
    // status, the icon and the next end time through UpdateOpenStatus.
    EventDispatcher::Add(kLobbyIconTimeEnd, {this, [this](EFuncType function) {
                                                 if (function == kFunction) GetActivityListReq();
                                             }});
    EventDispatcher::Add(kOnBackToLogIn, {this, &FishingActivityManager::Forget});
    // Groups every activity row by entrance type, in table order. UpdateOpenStatus reads the
    // fishing entry of it.
    for (const auto& row : Configs::Activity()) actPageDic[row.EntranceType].push_back(row.ID);
    BuildTaskGroups();
    for (const auto& rod : Configs::FishingRod()) {
        // If several rows are marked as default, the last one wins; the same holds for the maps
        // below.
        if (rod.IsDefault == 1) defaultRod = rod.FishingRodID;
    }
    for (const auto& map : Configs::FishingScenes()) {
        if (map.IsDefault == 1) defaultMapId = map.FishingScenesID;
    }
}

void FishingActivityManager::BuildTaskGroups() {
    for (const auto& row : Configs::Activity()) {
        if (row.EntranceType != kEntranceType || row.TaskList.empty()) continue;
        std::map<int, std::vector<int>> groups;
        for (const int id : row.TaskList) {
            const auto* task = Configs::TaskList().Find(id);
            // Tasks outside a group are left out here; GetNowShowTaskItem lists them one by one.
            if (task && task->GroupId >= 1) groups[task->GroupId].push_back(id);
        }
        if (groups.empty()) continue;
        // Replaces the table's order with the order of play, which GetNowShowTaskItem relies on to
        // find the current step.
        for (auto& [group, ids] : groups) ids = Chain(ids);
        actTaskGroupDic[row.ID] = std::move(groups);
    }
}

/// The next login may be another account: nothing of this one may show or count for it.
void FishingActivityManager::Forget() {
    // Only account data is dropped. The page lists, task chains and defaults come from the config
    // tables and are built once in Init, so they have to survive a logout.
    actData.reset();
    actTaskDic.clear();
    fishData.reset();
    fishIdList.clear();
    curOpenStatus = FishingViewOpenStatus::Close;
    isDoFishing = false;
    RedDotManager::setRedDotCount(RedDotID::fishing_Task, 0);
    RedDotManager::setRedDotCount(RedDotID::fishing_Reward, 0);
    LobbyIconListManager::Instance().setIsEffective(kFunction, false);
}

// --- Requests --------------------------------------------------------------------------------------------------

void FishingActivityManager::GetActivityListReq() {
    md::GetActivityList request;
    request.set_functionid(ToInt(kFunction));
    SocketManager::SendPbMsg<md::CMD_GET_ACTIVITY_LIST>(request, {this, &FishingActivityManager::OnGetActivityListRsp});
}

void FishingActivityManager::GetActivityTaskReq(const std::vector<int>& ids) {
    // UpdateOpenStatus calls this even when no task part is open, and then nothing is sent.
    if (ids.empty()) return;
    md::GetActivityTask request;
    for (const int id : ids) request.add_activityid(id);
    SocketManager::SendPbMsg<md::CMD_GET_ACTIVITY_TASK>(request, {this, &FishingActivityManager::OnGetActivityTaskRsp});
}

void FishingActivityManager::GetFishDataReq(std::function<void(const Reply<md::GetFishDataRsp>&)> callback) {
    // The callback is captured by value, since the reply arrives after this call has returned. The
    // record itself is stored by OnGetFishData.
    SocketManager::SendPbMsg<md::CMD_GET_FISH_DATA>(md::GetFishData{}, [callback](const auto& reply) {
        // The exchange only wants the record refreshed and passes no callback.
        if (callback) callback(reply);
    });
}

void FishingActivityManager::StartFishReq(int quality, int count, int mapId,
                                          std::function<void(const Reply<md::StartFishRsp>&)> callback) {
    md::StartFish request;
    request.set_quality(quality);
    request.set_count(count);
    request.set_mapid(mapId);
    // The id is 0 when no game part is running.
    request.set_activityid(GetOpenActIdBySpecicalType(Kind::GamePlay));
    SocketManager::SendPbMsg<md::CMD_START_FISH>(request, [callback](const auto& reply) {
        // A cast asked without a callback is heard through the registered handler alone.
        if (callback) callback(reply);
    });
}

void FishingActivityManager::GetSelectFishRodReq(int id) {
    md::SelectFishRod request;
    request.set_fishrodid(id);
    request.set_activityid(GetOpenActIdBySpecicalType(Kind::GamePlay));
    SocketManager::SendPbMsg<md::CMD_SELECT_FISH_ROD>(request, {this, &FishingActivityManager::OnSelectFishRod});
}

void FishingActivityManager::ReqRankInfo() const {
    LeaderBoardManager::Instance().GetLeaderBoardData(md::LB_TYPE_RANK_ACTIVITY, kRankId, 1, md::LB_REGION_TYPE_UNKNOWN,
                                                      "", md::LB_TIME_RANGE_UNKNOWN);
}

// --- Replies ---------------------------------------------------------------------------------------------------

void FishingActivityManager::OnGetActivityListRsp(const Reply<md::GetActivityListRsp>& reply) {
    // A failed reply leaves the previous list and status in force.
    if (!reply) return;
    // An empty list is still a list: the server has withdrawn every part, and they close with it.
    actData.emplace();
    // The map was emptied just above, so parts missing from this reply are gone. Pointers handed
    // out earlier by FindPart are invalid from then on.
    for (const auto& item : reply->activitylist()) Flatten(item, *actData);
    EventDispatcher::Fire(kOnActivityListRefersh, kFunction);
    UpdateOpenStatus();
}

// Before the first list reply, and after Forget, every activity counts as closed.
bool FishingActivityManager::IsOpen(int actId) const {
    const md::SysActivityItem* item = actData ? FindValue(*actData, actId) : nullptr;
    return item && IsRunning(*item);
}

void FishingActivityManager::UpdateOpenStatus() {
    std::vector<int> tasks, pages;
    bool exchange = false, game = false;
    for (const int id : ValueOr(actPageDic, kEntranceType)) {
        if (!IsOpen(id)) continue;
        // The ids in actPageDic were taken from this same table, so the row exists.
        const auto* row = &Configs::Activity().At(id);
        if (row->SpecificType == Kind::NormalTask) tasks.push_back(id);
        if (row->ActivityType == kExchangeActivityType || row->ActivityType == kPurchaseActivityType)
            pages.push_back(row->ShopIdex);
        exchange |= row->SpecificType == Kind::ExchangeShop;
        game |= row->SpecificType == Kind::GamePlay;
    }
    // Tasks and goods are requested before the unlock check and do not depend on it.
    GetActivityTaskReq(tasks);
    if (!pages.empty()) LobbyShopManager::Instance().GetShopGoodsListReq(pages);

    const bool unlocked = FuncUnlockManager::Instance().IsUnlock(kFunction).open;
    const md::SysActivityItem* shown = nullptr;
    curOpenStatus = FishingViewOpenStatus::Close;
    // The main view needs both the game and the exchange shop. Once the game has ended and the
    // shop still runs, the status drops to the shop alone, and the icon then counts down to the
    // shop's end instead.
    if (unlocked && exchange && game) {
        curOpenStatus = FishingViewOpenStatus::MainView;
        shown = GetOpenActDataBySpecicalType(Kind::GamePlay);
    } else if (unlocked && exchange) {
        curOpenStatus = FishingViewOpenStatus::RechanrgeView;
        shown = GetOpenActDataBySpecicalType(Kind::ExchangeShop);
    }
    auto& icons = LobbyIconListManager::Instance();
    icons.setEndTime(kFunction, shown ? shown->enableendtime() : 0);
    icons.setIsEffective(kFunction, unlocked && (exchange || game));
}

void FishingActivityManager::OnGetActivityTaskRsp(const Reply<md::GetActivityTaskRsp>& reply) {
    if (!reply) return;
    for (const auto& entry : reply->activitytaskmap()) {
        // Tasks are merged by id: one named in the reply is overwritten, and one it leaves out
        // keeps its earlier state.
        auto& tasks = actTaskDic[entry.key()];
        for (const md::TaskData& task : entry.value().tasklist()) tasks[task.taskid()] = task;
    }
    // Has to follow the merge, because the dots are counted from actTaskDic.
    UpdateRedPoint();
    EventDispatcher::Fire(kOnActivityTaskRefresh, kFunction);
}

void FishingActivityManager::OnGetFishData(const md::GetFishDataRsp& reply) {
    // Replaces the whole record, whereas the replies to a finished cast or a rod change overwrite
    // only their own fields.
    fishData = reply;
    EventDispatcher::Fire(kOnActivityListRefersh, kFunction);
}

// A reply that hooks nothing empties the list too, so that no state is ever drawn from the fish of an earlier cast.
void FishingActivityManager::OnStartFish(const md::StartFishRsp& reply) {
    // GetFishStatus draws from this list, so it is filled before the event is fired.
    fishIdList.assign(reply.fishidlist().begin(), reply.fishidlist().end());
    EventDispatcher::Fire(kOnStartFishRsp);
}

/// A cast given up by closing the fishing window still pays its consolation, which is shown here since no result
/// window will.
void FishingActivityManager::OnFinishFish(const md::FinishFishRsp& reply) {
    if (!reply.rewardlist().empty() && !UIManager::GetWindow(WindowModel::FishingMainView))
        ViewHelper::showCommonRewardView(reply.rewardlist());
    // A cast can be settled before the record's first reply: the score and maps then start a record of their own.
    if (!fishData) fishData.emplace();
    // The reply carries the new score itself, so it is set and not added. The selected rod and the
    // constant id stay as they were.
    fishData->set_score(reply.score());
    *fishData->mutable_unlockmapidlist() = reply.unlockmapidlist();
    EventDispatcher::Fire(kOnFinishFishRsp);
}

void FishingActivityManager::OnSelectFishRod(const Reply<md::SelectFishRodRsp>& reply) {
    if (!reply) return;
    if (!fishData) fishData.emplace();
    fishData->set_currentselectrod(reply->fishrodid());
    EventDispatcher::Fire(kOnChangeFinishRodRsp);
}

// --- Queries ---------------------------------------------------------------------------------------------------

const md::SysActivityItem* FishingActivityManager::FindPart(Kind type, bool openOnly) const {
    // The result points into actData, so use it at once and do not keep it: the next list reply or
    // Forget destroys the map behind it.
    if (!actData) return nullptr;
    for (const auto& [id, item] : *actData) {
        const auto* row = RowOf(id);
        // The first match in list order wins, and a parent stands before its sub-activities.
        if (row && row->SpecificType == type && (!openOnly || IsRunning(item))) return &item;
    }
    return nullptr;
}

// Also finds a part that has ended, unlike GetOpenActDataBySpecicalType.
const md::SysActivityItem* FishingActivityManager::GetActDataBySpecicalType(Kind type) const {
    return FindPart(type, false);
}

int FishingActivityManager::GetActIdBySpecicalType(Kind type) const { return IdOf(GetActDataBySpecicalType(type)); }

const md::SysActivityItem* FishingActivityManager::GetOpenActDataBySpecicalType(Kind type) const {
    return FindPart(type, true);
}

int FishingActivityManager::GetOpenActIdBySpecicalType(Kind type) const {
    return IdOf(GetOpenActDataBySpecicalType(type));
}

void FishingActivityManager::TryOpenMainView() const {
    // Acts on the status worked out at the last list reply; nothing is recomputed or requested
    // here.
    switch (curOpenStatus) {
        case FishingViewOpenStatus::MainView: UIManager::OpenWindow(WindowModel::FishingMainView); break;
        case FishingViewOpenStatus::RechanrgeView:
            // The shop that made the status, not an ended one listed before it.
            UIManager::OpenWindow(WindowModel::FishingExchangeView, {GetOpenActIdBySpecicalType(Kind::ExchangeShop)});
            break;
        default: ViewHelper::showTipView("活动已结束", 1);
    }
}

std::vector<md::TaskData> FishingActivityManager::GetNowShowTaskItem(int actId) const {
    std::vector<md::TaskData> shown;
    const auto tasks = actTaskDic.find(actId);
    if (tasks == actTaskDic.end()) return shown;
    const auto groups = actTaskGroupDic.find(actId);
    // Groups already dealt with, so that a group yields at most one task however many of its steps
    // the server sent.
    std::set<int> listedGroups;
    for (const auto& [id, task] : tasks->second) {
        const auto* row = Configs::TaskList().Find(static_cast<int>(id));
        if (!row) continue;
        if (row->GroupId < 1) {
            shown.push_back(task);
            continue;
        }
        // The group takes the place of its first task in the list. Its other tasks stop here.
        if (!listedGroups.insert(row->GroupId).second || groups == actTaskGroupDic.end()) continue;
        // Shows the first step whose reward has not been taken. With chain {11, 12, 13} and only
        // 11 received, 12 is shown and 13 stays hidden; once all three are received, the group
        // shows nothing.
        for (const int step : ValueOr(groups->second, row->GroupId)) {
            const md::TaskData* held = FindValue(tasks->second, static_cast<int64_t>(step));
            if (!held || held->rewardgetstatus() == md::REWARD_STATUS_RECEIVED) continue;
            shown.push_back(*held);
            break;
        }
    }
    // The sort is stable, so tasks of equal rank keep the order they were collected in.
    std::ranges::stable_sort(shown, {}, [](const md::TaskData& task) { return ShowRank(task.rewardgetstatus()); });
    return shown;
}

int FishingActivityManager::GetMapId() const {
    // The highest unlocked id wins, and the default is the floor: default 1 with 3 and 2 unlocked
    // gives 3.
    int map = defaultMapId;
    if (fishData) {
        for (const int id : fishData->unlockmapidlist()) map = std::max(map, id);
    }
    return map;
}

int FishingActivityManager::GetCurrentConstantId() const {
    // Without a record, or with an id below 1, the first constant set applies.
    return fishData && fishData->currentconstantid() > 1 ? fishData->currentconstantid() : 1;
}

std::vector<std::vector<int>> FishingActivityManager::GetFishCostId() const {
    const Configs::FishingBasicsItem* found = nullptr;
    for (const auto& row : Configs::FishingBasics()) {
        // There is no break, so the last matching row is the one used.
        if (row.MiniGameID == GetCurrentConstantId()) found = &row;
    }
    // Without a matching row the result has one empty entry; its size is 1, not 0.
    if (!found) return {{}};
    std::vector<std::vector<int>> costs;
    for (const auto& pair : found->SingleConsumption) costs.emplace_back(pair.begin(), pair.end());
    return costs;
}

int FishingActivityManager::GetCurUseRodId() const {
    // A record whose rod is 0, such as one started by OnFinishFish, falls back to the default rod.
    return fishData && fishData->currentselectrod() > 0 ? fishData->currentselectrod() : defaultRod;
}

bool FishingActivityManager::CheckRodIsUnlock(int rodId) const {
    // The rod id doubles as an item id: owning at least one of that item unlocks the rod. The
    // default rod needs no item.
    return rodId == defaultRod || LobbyPlayerDataManager::Instance().GetItemOwnNums(rodId) >= 1;
}

std::string FishingActivityManager::GetRestTimeStr(int actId) const {
    const md::SysActivityItem* item = actData ? FindValue(*actData, actId) : nullptr;
    if (!item) return "";
    if (item->enableendtime() == 0) return "永久";
    return TimeUtils::FormatSecondToDDHHMM(item->enableendtime() - ServerManager::ServerTime());
}

int FishingActivityManager::GetNowAllScore() const { return fishData ? fishData->score() : 0; }

// The state is drawn from the weights of the best fish in the last cast. stateIndex counts from 1,
// and false is returned only when that fish's row has no states; time is set either way.
bool FishingActivityManager::GetFishStatus(int& stateIndex, int& time) const {
    const Configs::FishingConfigItem* best = nullptr;
    for (const int id : fishIdList) {
        const auto* fish = Configs::FishingConfig().Find(id);
        // The comparison is strict, so among fish of equal quality the first hooked decides. Ids
        // without a row are passed over.
        if (fish && (!best || fish->Quality > best->Quality)) best = fish;
    }
    time = best ? best->ChangeTime : kDefaultStateTime;
    // A fish without a row has three states of no weight, and the first of them is drawn.
    if (!best) {
        stateIndex = 1;
        return true;
    }
    // A negative weight in the table counts as none, so the total never falls below 0.
    int total = 0;
    // The weight is a row's second entry, and a row too short to have one weighs 0.
    for (const auto& row : best->StateProbability) total += std::max(row.ValueOr(1, 0), 0);
    // With a total of 0 no random number is drawn; roll 0 then makes PickState return the first
    // state.
    stateIndex = PickState(best->StateProbability, total > 0 ? Random::Global().Range(0, total) : 0);
    return stateIndex > 0;
}

/// A row counts once the running total passes the roll, so that a state of weight 0 is never drawn while another
/// has weight; with no weight at all the first state is drawn.
int FishingActivityManager::PickState(const Configs::Array<Configs::Array<int>>& weights, int roll) {
    int running = 0;
    for (int i = 0; i < std::ssize(weights); ++i) {
        running += std::max(weights[i].ValueOr(1, 0), 0);
        // With weights {0, 30, 70} the running totals are 0, 30 and 100: roll 0 passes over the
        // first state and gives 2, roll 29 still gives 2, and roll 30 gives 3.
        if (running > roll) return i + 1;
    }
    // Reached when no running total passes the roll; 0 tells GetFishStatus that there is no state
    // to draw.
    return weights.empty() ? 0 : 1;
}

void FishingActivityManager::UpdateRedPoint() const {
    // The task list's button opens the open part's tasks, so its dot counts those.
    if (const int task = GetOpenActIdBySpecicalType(Kind::NormalTask)) {
        if (const auto tasks = actTaskDic.find(task); tasks != actTaskDic.end())
            RedDotManager::setRedDotCount(RedDotID::fishing_Task, ClaimableCount(tasks->second));
    }
    // The score rewards are looked up by a fixed activity id, not through the open parts.
    if (const auto rewards = actTaskDic.find(kScoreRewardActivity); rewards != actTaskDic.end())
        RedDotManager::setRedDotCount(RedDotID::fishing_Reward, ClaimableCount(rewards->second));
}

}  // namespace wk
