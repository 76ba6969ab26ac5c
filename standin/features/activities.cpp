// The calendar of the `Activity` rows: the lists of a function's activities, their tasks and their linked data, for
// every function that no feature answers itself.

#include <map>
#include <optional>
#include <set>

#include "config/enums/system_function.h"
#include "config/tables/activity.h"
#include "config/tables/shop_config.h"
#include "config/tables/task_list.h"
#include "proto/map.h"
#include "standin/feature.h"
#include "standin/features/activities.h"
#include "standin/features/battle_passes.h"
#include "standin/features/shop.h"
#include "standin/features/tasks.h"
#include "standin/shared_commands.h"

namespace wk::standin {
namespace {

/// A row without a duration runs in rounds of a month.
constexpr int kDefaultRoundDays = 30;
/// A goods of this `BuyCondition` opens at a score of its function's exchange.
constexpr int kScoreCondition = 6;

using activities::Window;

std::map<int, activities::WindowRule>& Rules() {
    static std::map<int, activities::WindowRule> rules;
    return rules;
}

/// An open row's rounds follow each other from `OpeningTime` days after the role was created; none before that.
std::optional<Window> WindowOf(Player& player, const Configs::ActivityItem& row) {
    if (row.IsOpen != 1) return std::nullopt;
    if (const auto rule = Rules().find(row.FunctionId); rule != Rules().end()) return rule->second(player);
    const int64_t firstDay = Clock::DayOf(player.Role().createtime()) + std::max(row.OpeningTime, 0);
    const int64_t today = player.GetClock().Today();
    if (today < firstDay) return std::nullopt;
    const int64_t days = row.Duration > 0 ? row.Duration : kDefaultRoundDays;
    const int64_t roundStart = firstDay + (today - firstDay) / days * days;
    return Window{Clock::StartOfDay(roundStart), Clock::StartOfDay(roundStart + days)};
}

bool IsLive(Player& player, const Configs::ActivityItem& row) { return WindowOf(player, row).has_value(); }

}  // namespace

md::SysActivityItem activities::ItemOf(Player& player, const Configs::ActivityItem& row) {
    const Window window = *WindowOf(player, row);
    md::SysActivityItem item;
    item.set_activityid(row.ID);
    item.set_enablestarttime(window.start);
    item.set_enableendtime(window.end);
    item.set_terminateendtime(window.end);
    item.set_duration(window.end - window.start);
    item.set_pagename(row.PageName);
    item.set_tipstext(row.TipsText);
    item.set_intparam(row.IntParam);
    item.set_activitybattlepassgroup(row.ActivityBattlePassGroup);
    item.set_rankitemid(row.RankItemId);
    for (const auto& sub : Configs::Activity()) {
        if (sub.ParenId == row.ID && sub.ID != row.ID && IsLive(player, sub))
            *item.add_subsysactivities() = ItemOf(player, sub);
    }
    return item;
}

namespace {

using activities::ItemOf;

/// The activity window's list also carries the choose-your-own activity, whose window reads its end from that list.
bool RidesAlong(int askedFunction, int rowFunction) {
    return askedFunction == Configs::SYSTEM_FUNCTION_ACTIVITY &&
           rowFunction == Configs::SYSTEM_FUNCTION_SELFSELECTEVENT;
}

/// Function 0 asks for every running activity that stands on its own, but not for those of a function with its own
/// rule, which has its own request.
void GetList(Player& player, const md::GetActivityList& request, md::GetActivityListRsp& response) {
    for (const auto& row : Configs::Activity()) {
        const bool asked = request.functionid() == 0 ? !Rules().contains(row.FunctionId)
                                                     : row.FunctionId == request.functionid() ||
                                                           RidesAlong(request.functionid(), row.FunctionId);
        if (asked && row.ParenId == 0 && IsLive(player, row)) *response.add_activitylist() = ItemOf(player, row);
    }
}

void AddTasks(Player& player, const Configs::ActivityItem& row,
              google::protobuf::RepeatedPtrField<md::TaskData>& list) {
    for (const int id : row.TaskList) *list.Add() = TaskOf(player, Configs::TaskList().At(id));
}

/// The goods of the page of a shop activity.
void AddGoods(Player& player, const Configs::ActivityItem& row,
              google::protobuf::RepeatedPtrField<md::ShopGoods>& list) {
    if (row.ShopIdex <= 0) return;
    for (const auto& goods : Configs::ShopConfig()) {
        if (goods.ShopIndex == row.ShopIdex && shop::IsListed(player, goods))
            *list.Add() = shop::GoodsOf(player, goods);
    }
}

/// An activity that is not running, or has no tasks, gets no entry.
void GetTasks(Player& player, const md::GetActivityTask& request, md::GetActivityTaskRsp& response) {
    Bounded(request.activityid_size(), 0, kMostLookedUpAtOnce, "请求的活动过多");
    for (const int id : request.activityid()) {
        const auto* row = Configs::Activity().Find(id);
        if (!row || row->TaskList.empty() || !IsLive(player, *row)) continue;
        md::ActivityTaskData& data = *MapEntry(response.mutable_activitytaskmap(), id).mutable_value();
        data.set_activityid(id);
        AddTasks(player, *row, *data.mutable_tasklist());
    }
}

/// Each running activity of the function is linked, with its tasks and goods; the first with tasks is also the task
/// page.
void GetLinks(Player& player, const md::GetActivityListAll& request, md::GetActivityListAllRsp& response) {
    response.set_functionid(request.functionid());
    for (const auto& row : Configs::Activity()) {
        if (row.FunctionId != request.functionid() || !IsLive(player, row)) continue;
        md::ActivityLinkData& link = *MapEntry(response.mutable_subactivitylinkdata(), row.ID).mutable_value();
        *link.mutable_activityitem() = ItemOf(player, row);
        link.set_battlepassgroupid(row.ActivityBattlePassGroup);
        if (row.ActivityBattlePassGroup > 0)
            FillActivityPassGroup(player, row.ActivityBattlePassGroup, *link.mutable_activitybattlepassdatarsp());
        AddTasks(player, row, *link.mutable_tasklist());
        AddGoods(player, row, *link.mutable_shopgoodslist());
        // A request for the shop also has the first shop activity's goods at the top.
        if (request.datatype() == md::ActivityDataTypeShop && row.ShopIdex > 0 && response.shopactivityid() == 0) {
            response.set_shopactivityid(row.ID);
            *response.mutable_shopgoodslist() = link.shopgoodslist();
        }

        if (row.TaskList.empty() || response.has_taskdata()) continue;
        response.set_taskactivityid(row.ID);
        *response.mutable_taskactivitydata() = link.activityitem();
        response.mutable_taskdata()->set_activityid(row.ID);
        *response.mutable_taskdata()->mutable_tasklist() = link.tasklist();
    }
}

/// The task of an activity is claimed only while the activity runs.
void CheckClaim(Player& player, const TaskBeingClaimed& claim) {
    if (claim.row.TaskSystem != md::TASK_SYSTEM_TYPE_ACTIVITY) return;
    const auto* activity =
        Configs::Activity().FindIf([&](const auto& row) { return std::ranges::count(row.TaskList, claim.row.Id) > 0; });
    Require(!activity || IsLive(player, *activity), "活动已结束");
}

std::map<int, activities::ExchangeScore>& ExchangeScores() {
    static std::map<int, activities::ExchangeScore> scores;
    return scores;
}

/// The page of a shop activity is on sale while one of its activities runs.
void AddShopPages() {
    std::set<int> pages;
    for (const auto& row : Configs::Activity()) {
        if (row.ShopIdex > 0) pages.insert(row.ShopIdex);
    }
    for (const int page : pages) {
        shop::Page(page, {.isVisible =
                              [page](Player& player) {
                                  return std::ranges::any_of(Configs::Activity(), [&](const auto& row) {
                                      return row.ShopIdex == page && IsLive(player, row);
                                  });
                              },
                          .checkBuy = activities::CheckExchangeScore});
    }
}

}  // namespace

void activities::SetWindowRule(int functionId, WindowRule rule) { Rules()[functionId] = std::move(rule); }

bool activities::IsRunning(Player& player, const Configs::ActivityItem& row) { return IsLive(player, row); }

std::optional<Window> activities::CurrentRound(Player& player, const Configs::ActivityItem& row) {
    return WindowOf(player, row);
}

bool activities::IsFunctionRunning(Player& player, int functionId) {
    return std::ranges::any_of(Configs::Activity(),
                               [&](const auto& row) { return row.FunctionId == functionId && IsLive(player, row); });
}

void activities::SetExchangeScore(int functionId, ExchangeScore score) {
    ExchangeScores()[functionId] = std::move(score);
}

void activities::CheckExchangeScore(Player& player, const Configs::ShopConfigItem& goods, int) {
    if (goods.BuyCondition != kScoreCondition) return;
    const auto* activity = Configs::Activity().FindIf([&](const auto& row) { return row.ShopIdex == goods.ShopIndex; });
    const auto score = activity ? ExchangeScores().find(activity->FunctionId) : ExchangeScores().end();
    Require(score != ExchangeScores().end() && score->second(player) >= goods.BuyConditionParam.ValueOr(0, 0),
            "积分不足，尚未解锁");
}

WK_STANDIN_FEATURE(Activities) {
    AddShopPages();
    routes.HandleOtherKeys<md::CMD_GET_ACTIVITY_LIST>(GetList);
    routes.HandleOtherKeys<md::CMD_GET_ACTIVITY_LIST_ALL>(GetLinks);
    routes.Handle<md::CMD_GET_ACTIVITY_TASK>(GetTasks);
    routes.On<TaskBeingClaimed>(CheckClaim);
}

}  // namespace wk::standin
