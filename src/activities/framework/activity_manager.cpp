/*
 * Keeps the linked activities that the server sends for each function and derives from them what
 * the lobby and the windows ask for: the window an icon opens, its end time, red dots, remaining
 * times, rank ids and exchange lines. A reply is merged into the store first, then the open
 * status, pass group and progress tasks are derived, then the dots are set and the refresh events
 * fired. The config table gives each activity its type, and the look-ups go by function and often
 * by that type. Before a function's first reply they find no links and answer with empty, 0 or
 * null.
 */
#include "activities/framework/activity_manager.h"

#include <algorithm>
#include <ranges>

#include "commerce/pass/battle_pass_manager.h"
#include "config/tables/activity.h"
#include "config/tables/activity_rank.h"
#include "core/log/log.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/scene/logic_scene_manager.h"
#include "core/util/time_utils.h"
#include "lobby/icons/lobby_icon_list_manager.h"
#include "lobby/player/func_unlock_manager.h"
#include "lobby/tasks/activity_task_manager.h"
#include "modes/leaderboard/leader_board_manager.h"
#include "net/login/server_manager.h"
#include "net/session/socket_manager.h"
#include "proto/commerce/ctl_shop.pb.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

/// A price that names no item, or none of it, costs nothing: it stands in no exchange line.
bool IsCost(const md::ShopPrice& price) { return price.itemid() > 0 && (price.num() > 0 || price.discountnum() > 0); }

using Type = ActivityEnum::ISpecialActivityType;

constexpr const char* kTurtleRewardDot = "turtleTouch_Reward";
constexpr const char* kFireworksPassDot = "FireworksBattlePass";
/// The turtle match's shop shows its exchange shop.
constexpr int kTurtleShopPage = Type::ExchangeShop;

// An activity that the config table lacks counts as Unknow, so it matches none of the types that
// callers look for, and a server list ahead of the table does no harm here.
int TypeOf(const md::ActivityLinkData& link) {
    const auto* row = Configs::Activity().Find(link.activityitem().activityid());
    return row ? row->SpecificType : Type::Unknow;
}

// The end second itself no longer counts: with an end at 1000, the activity is live at 999 and
// over at 1000.
bool IsLive(const md::ActivityLinkData& link) {
    return link.activityitem().enableendtime() - ServerManager::ServerTime() >= 1;
}

int64_t RestOf(const md::ActivityLinkData& link) {
    return link.activityitem().enableendtime() - ServerManager::ServerTime();
}

// Orders the links by activity id, so that the result doesn't hang on the order of the map. The
// pointers lead into the store and are good only until it changes, so use them within the call.
std::vector<const md::ActivityLinkData*> ById(const ActivityManager::Links& links) {
    std::vector<const md::ActivityLinkData*> sorted;
    for (const auto& [id, link] : links) sorted.push_back(&link);
    std::ranges::stable_sort(sorted, {}, [](const auto* link) { return link->activityitem().activityid(); });
    return sorted;
}

}  // namespace

// Ties the manager to the events that drive it: task notices, the end of an icon's countdown, and
// the return to the login screen.
void ActivityManager::Init() {
    ListenToTaskNotices();
    EventDispatcher::Add(kLobbyIconTimeEnd, {this, &ActivityManager::onIconTimeEnd});
    EventDispatcher::Add(kOnBackToLogIn, {this, &ActivityManager::Forget});
}

/// Kept, the next account would be shown this one's bundles and dots, and would never get its own pass group.
void ActivityManager::Forget() {
    // The rank reward bands are left in place, since they come from the config tables and not from
    // the account. The dots live in the red dot manager, so emptying the maps wouldn't put them
    // out; they are set to 0 by hand.
    activityLinkDataDic.clear();
    actTaskDic.clear();
    curOpenStatausDic.clear();
    battlePassGroupIdDic.clear();
    RedDotManager::setRedDotCount(kTurtleRewardDot, 0);
    RedDotManager::setRedDotCount(kFireworksPassDot, 0);
}

void ActivityManager::GetActivityDataReq(EFuncType functionId) {
    md::GetActivityListAll request;
    request.set_functionid(ToInt(functionId));
    SocketManager::SendPbMsg<md::CMD_GET_ACTIVITY_LIST_ALL>(
        request, {this, [this, functionId](const Reply<md::GetActivityListAllRsp>& reply) {
                      // An empty body says nothing about the function: its status, icon and dots stay as they were.
                      if (reply && reply->ByteSizeLong() > 0) OnGetActivityListAllRsp(functionId, *reply);
                  }});
}

// The order matters: the dots read the tasks and the pass group, so both are derived first, and
// the events come last so that listeners find the new state. The pass dot alone may follow later,
// as it waits for a request of its own.
void ActivityManager::OnGetActivityListAllRsp(EFuncType functionId, const md::GetActivityListAllRsp& reply) {
    const int function = ToInt(functionId);
    // A link replaces the stored one under its key; links that the reply doesn't mention stay.
    for (const auto& entry : reply.subactivitylinkdata()) activityLinkDataDic[function][entry.key()] = entry.value();
    updateActivtyEffective(functionId);
    UpdateBattlePassGroupId(functionId);
    // With nothing stored for any function there are no tasks or dots to derive, and no event is
    // fired; the status and the icon have been set by now.
    if (activityLinkDataDic.empty()) return;
    UpdateActRewardTaskDic(functionId);
    UpdateRedPoint(function);
    EventDispatcher::Fire(kOnActivityDataRefresh, functionId);
    EventDispatcher::Fire(kOnActivityListRefersh, functionId);
}

void ActivityManager::updateActivtyEffective(EFuncType functionId) {
    const int function = ToInt(functionId);
    ActivityViewOpenStatus& status = curOpenStatausDic[function];
    // Close means that a reply came and nothing is live, which the player is told on opening. None
    // remains for functions that never had a reply.
    status = ActivityViewOpenStatus::Close;
    const Links* links = LinksOf(function);
    const std::vector<const md::ActivityLinkData*> sorted =
        links ? ById(*links) : std::vector<const md::ActivityLinkData*>{};

    // The game decides before the shop. The icon counts down to the end of a live activity of the deciding kind, and
    // only when none is live to that of the last one visited.
    int64_t endTime = 0;
    bool live = false;
    for (const auto [type, shown] : {std::pair(Type::GamePlay, ActivityViewOpenStatus::MainView),
                                     std::pair(Type::ExchangeShop, ActivityViewOpenStatus::RechanrgeView)}) {
        // A live game ends the search, so the shop can't take over its status or end time.
        if (live) break;
        for (const md::ActivityLinkData* link : sorted) {
            if (TypeOf(*link) != type) continue;
            // Written before `live` is set, so the first live activity gives its own end and later
            // ones can't change it. With ends 100, 500 and 900 at time 200, the value goes 100,
            // then 500, and stays 500.
            if (!live) endTime = link->activityitem().enableendtime();
            if (IsLive(*link)) {
                status = shown;
                live = true;
            }
        }
    }
    LobbyIconListManager::Instance().setEndTime(functionId, endTime);
    const bool unlocked = FuncUnlockManager::Instance().IsUnlock(functionId).open;
    // The icon needs both a live activity and an unlocked function, while the open status above
    // takes no account of the lock.
    LobbyIconListManager::Instance().setIsEffective(functionId, unlocked && live);
}

void ActivityManager::UpdateBattlePassGroupId(EFuncType functionId) {
    const int function = ToInt(functionId);
    // The group of the first game activity found is kept until `Forget`; later replies don't
    // replace it.
    if (battlePassGroupIdDic.contains(function)) return;
    // `FirstOfType` matched the type through the config table, so the row is there for `At`.
    if (const md::ActivityLinkData* game = FirstOfType(function, Type::GamePlay)) {
        battlePassGroupIdDic[function] =
            Configs::Activity().At(game->activityitem().activityid()).ActivityBattlePassGroup;
    }
}

void ActivityManager::UpdateActRewardTaskDic(EFuncType functionId) {
    const Links* links = LinksOf(ToInt(functionId));
    if (!links) return;
    for (const auto& [id, link] : *links) {
        // Only progress tasks are kept here, under the link's key, which the dot count uses again.
        // Tasks are merged by id: a new state overwrites the old one, and a task missing from the
        // reply stays.
        if (TypeOf(link) != Type::ProgressTask) continue;
        TasksById& tasks = actTaskDic[id];
        for (const md::TaskData& task : link.tasklist()) tasks[task.taskid()] = task;
    }
}

void ActivityManager::UpdateRedPoint(int functionId) {
    UpdateRewardRedPoint(functionId);
    UpdateBattlePassRedPointAsync(functionId);
}

void ActivityManager::UpdateRewardRedPoint(int functionId) {
    const Links* links = LinksOf(functionId);
    if (!links) {
        Log::LogInfo("UpdateRewardRedPoint Error {0}", functionId);
        return;
    }
    // The dot is the turtle match's: the other bundles' progress tasks must not land on it.
    if (functionId != ToInt(EFuncType::TurtleTouch)) return;
    // The dot sums over all the progress activities of the function: 2 unclaimed rewards in one
    // and 1 in another make 3. A sum of 0 is set too, which puts the dot out.
    int claimable = 0;
    for (const auto& [id, link] : *links) {
        const TasksById* tasks = FindValue(actTaskDic, id);
        if (TypeOf(link) != Type::ProgressTask || !tasks) continue;
        claimable += static_cast<int>(std::ranges::count_if(
            *tasks, [](const auto& entry) { return entry.second.rewardgetstatus() == md::REWARD_STATUS_UNCLAIMED; }));
    }
    RedDotManager::setRedDotCount(kTurtleRewardDot, claimable);
}

Task<> ActivityManager::UpdateBattlePassRedPointAsync(int functionId) {
    const int* group = FindValue(battlePassGroupIdDic, functionId);
    if (!group) co_return;
    // The number is copied before the wait, because the pointer leads into a map that `Forget` may
    // clear meanwhile.
    const int groupId = *group;
    // The count below reads the manager's stored pass data, so the request has to be awaited
    // first.
    co_await BattlePassManager::Instance().ReqGetActivityBattlePassData(groupId, 0);
    UpdateBattlePassRedPoint(functionId, groupId);
}

void ActivityManager::UpdateBattlePassRedPoint(int functionId, int groupId) {
    // The pass data is requested for every function with a group, but this dot belongs to the
    // fireworks alone.
    if (functionId != ToInt(EFuncType::Fireworks)) return;
    RedDotManager::setRedDotCount(kFireworksPassDot,
                                  BattlePassManager::Instance().PassData().GetCanReceiveRewardCnt_Act(groupId));
}

void ActivityManager::onIconTimeEnd(EFuncType functionId) {
    // Asking again works out the status afresh, so that the icon can move on from an ended game to
    // a live shop, or close.
    if (functionId == EFuncType::TurtleTouch) GetActivityDataReq(functionId);
}

const ActivityManager::Links* ActivityManager::LinksOf(int functionId) const {
    return FindValue(activityLinkDataDic, functionId);
}

// Takes the first match in the order of the store, whether or not its time is up; callers that
// care about the end check it themselves. The pointer leads into the store.
const md::ActivityLinkData* ActivityManager::FirstOfType(int functionId, int specificType) const {
    const Links* links = LinksOf(functionId);
    if (!links) return nullptr;
    const auto found = std::ranges::find_if(
        *links, [specificType](const auto& entry) { return TypeOf(entry.second) == specificType; });
    return found == links->end() ? nullptr : &found->second;
}

// The activity with the lowest id stands for the whole function in the overall remaining time and
// in the check for its end.
const md::ActivityLinkData* ActivityManager::Lowest(int functionId) const {
    const Links* links = LinksOf(functionId);
    if (!links || links->empty()) return nullptr;
    return ById(*links).front();
}

std::vector<int> ActivityManager::GetRankIdList(int functionId) const {
    std::vector<int> ids;
    if (const Links* links = LinksOf(functionId)) {
        for (const auto& [id, link] : *links) {
            const int type = TypeOf(link);
            if (type == Type::SingleScoreRank || type == Type::TotalScoreRank) ids.push_back(id);
        }
    }
    std::ranges::sort(ids);
    return ids;
}

void ActivityManager::ReqRankInfo(int rankId, md::LB_TIME_RANGE timeRange) const {
    LeaderBoardManager::Instance().GetLeaderBoardData(md::LB_TYPE_RANK_ACTIVITY, rankId, 1, md::LB_REGION_TYPE_UNKNOWN,
                                                      {}, timeRange);
}

// The bands are built at the first call and kept. An activity without bands stores an empty list,
// so `At` finds an entry either way and the table isn't searched again.
const std::vector<MazeRankRewardData>& ActivityManager::GetRankRewardList(int activityId) {
    if (!_rewardDataListDic.contains(activityId)) InitRewardDataList(activityId);
    return _rewardDataListDic.at(activityId);
}

void ActivityManager::InitRewardDataList(int activityId) {
    std::vector<MazeRankRewardData> bands;
    for (const auto& row : Configs::ActivityRank()) {
        // Rows without a ranking range are left out, so they make no band.
        if (row.ActId != activityId || row.RankingList.empty()) continue;
        bands.emplace_back().UpdateInfoWithCfgData(row);
    }
    _rewardDataListDic[activityId] = std::move(bands);
}

std::string ActivityManager::GetRestTimeStr(int functionId) const {
    const md::ActivityLinkData* lowest = Lowest(functionId);
    // An end time of 0 gives no text, as there is nothing to count down to.
    if (!lowest || lowest->activityitem().enableendtime() == 0) return "";
    return TimeUtils::FormatSecondToDDHHMM(RestOf(*lowest));
}

std::string ActivityManager::GetRestTimeStr(int functionId, int specificType) const {
    const md::ActivityLinkData* link = FirstOfType(functionId, specificType);
    return link ? "剩余时间:" + TimeUtils::FormatSecondToDDHHMM(RestOf(*link)) : "";
}

// A function without links counts as over too; otherwise the lowest id alone decides.
bool ActivityManager::CheckActivityIsOver(int functionId) const {
    const md::ActivityLinkData* lowest = Lowest(functionId);
    return !lowest || !IsLive(*lowest);
}

bool ActivityManager::CheckExchangeShopIsOpen(int functionId) const {
    // Tells whether an exchange shop is linked at all; its end time plays no part.
    return FirstOfType(functionId, Type::ExchangeShop) != nullptr;
}

int ActivityManager::GetRewardActId(int functionId) const {
    const md::ActivityLinkData* link = FirstOfType(functionId, Type::ProgressTask);
    return link ? link->activityitem().activityid() : 0;
}

int ActivityManager::GetTurntableDataIdByFunctionId(int functionId) const {
    const md::ActivityLinkData* game = FirstOfType(functionId, Type::GamePlay);
    return game ? Configs::Activity().At(game->activityitem().activityid()).IntParam : 0;
}

std::vector<std::array<int, 3>> ActivityManager::GetShowRewardListByFunctionId(int functionId) const {
    std::vector<std::array<int, 3>> rewards;
    const Links* links = LinksOf(functionId);
    if (!links) return rewards;
    for (const auto& [id, link] : *links) {
        if (TypeOf(link) != Type::GamePlay) continue;
        // The links' key is used as the activity id for the table here, so the two have to agree.
        for (const auto& entry : Configs::Activity().At(id).IntTwoParam) {
            std::array<int, 3> reward{};
            // At most three numbers are taken and missing ones stay 0: an entry {7, 2} becomes {7,
            // 2, 0}, and a fourth number is dropped.
            std::ranges::copy(entry | std::views::take(3), reward.begin());
            rewards.push_back(reward);
        }
    }
    return rewards;
}

int ActivityManager::GetBattlePassGroupId(EFuncType functionId) const {
    const int* group = FindValue(battlePassGroupIdDic, ToInt(functionId));
    return group ? *group : 0;
}

ActivityViewOpenStatus ActivityManager::GetOpenStatus(EFuncType functionId) const {
    const ActivityViewOpenStatus* status = FindValue(curOpenStatausDic, ToInt(functionId));
    return status ? *status : ActivityViewOpenStatus::None;
}

// Null until progress tasks of this activity have been stored.
const ActivityManager::TasksById* ActivityManager::GetActTasks(int activityId) const {
    return FindValue(actTaskDic, activityId);
}

void ActivityManager::TryOpenMainView() const {
    switch (GetOpenStatus(EFuncType::TurtleTouch)) {
        case ActivityViewOpenStatus::None: return;
        case ActivityViewOpenStatus::MainView: UIManager::OpenWindow(WindowModel::TurtleMatchGameMainView); return;
        case ActivityViewOpenStatus::RechanrgeView:
            UIManager::OpenWindow(WindowModel::TurTleMatchShopView, {kTurtleShopPage});
            return;
        default: ViewHelper::showTipView("活动已结束", 1);
    }
}

// The costs come first in the exchange line, so their count is the index of the bought item,
// before which the equal sign belongs. Three prices of which one names no item give 2. It has to
// use the same test as the line's builder, or the sign would shift.
int ActivityManager::GetChangeShopItemEqualSignIndex(const md::ShopGoods& goods) {
    return static_cast<int>(std::ranges::count_if(goods.pricelist(), IsCost));
}

std::vector<ChangeRewardBaseData> ActivityManager::GetChangeShopLoopScrollDataList(const md::ShopGoods& goods) {
    std::vector<ChangeRewardBaseData> line;
    // Goods without prices have no exchange to show, so not even the bought item is listed.
    if (goods.pricelist().empty()) return line;
    for (const md::ShopPrice& price : goods.pricelist()) {
        if (IsCost(price)) line.emplace_back().InitItemDataWithData(price);
    }
    // The line runs costs, bought item, extras. This reference is used up before the next
    // `emplace_back`, which may move the entries.
    ChangeRewardBaseData& bought = line.emplace_back();
    bought.SetDataType(ChangeShopRewardDataType::SinglePropData);
    bought.InitItemDataWithCfg(std::array{goods.itemid(), goods.itemcount()});
    for (const md::Reward& extra : goods.extrarewardlist()) {
        ChangeRewardBaseData& entry = line.emplace_back();
        entry.SetDataType(ChangeShopRewardDataType::SinglePropData);
        entry.InitItemDataWithData(extra);
    }
    return line;
}

}  // namespace wk
