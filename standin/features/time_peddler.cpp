// The time peddler: it visits twice a day for four hours, at noon and at eight in the evening, and sells one of its
// four stalls, which turn by the day.

#include "config/enums/system_function.h"
#include "config/tables/activity.h"
#include "standin/feature.h"
#include "standin/features/shop.h"
#include "standin/shared_commands.h"

namespace wk::standin {
namespace {

constexpr int kFirstStall = 901;
constexpr int kStalls = 4;
constexpr int64_t kVisitStarts[] = {12 * kSecondsPerHour, 20 * kSecondsPerHour};
constexpr int64_t kVisitLength = 4 * kSecondsPerHour;

struct Visit {
    int64_t start;
    int64_t end;
};

/// A buy sent while the stall's countdown still ran may come a moment after the visit: the client counts whole seconds
/// between heartbeats, so its clock can run a second behind this one. Such a buy is still sold by the stall it saw.
constexpr int64_t kLateBuySeconds = 2;

std::optional<Visit> VisitAt(int64_t at) {
    const int64_t midnight = Clock::StartOfDay(Clock::DayOf(at));
    for (const int64_t start : kVisitStarts) {
        const Visit visit{midnight + start, midnight + start + kVisitLength};
        if (at >= visit.start && at < visit.end) return visit;
    }
    return std::nullopt;
}

std::optional<Visit> VisitNow(const Player& player) { return VisitAt(player.Now()); }

int StallOn(int64_t day) { return kFirstStall + static_cast<int>(day % kStalls); }
int StallToday(const Player& player) { return StallOn(player.GetClock().Today()); }

/// Whether the stall visits now, or did so a moment ago (`kLateBuySeconds`).
bool IsVisiting(const Player& player, int stall) {
    for (const int64_t at : {player.Now(), player.Now() - kLateBuySeconds}) {
        if (VisitAt(at) && StallOn(Clock::DayOf(at)) == stall) return true;
    }
    return false;
}

/// The activity row of the stall.
const Configs::ActivityItem* StallRow(int stall) {
    return Configs::Activity().FindIf([stall](const Configs::ActivityItem& row) {
        return row.FunctionId == Configs::SYSTEM_FUNCTION_TIMELIMITEDVENDORS && row.ShopIdex == stall;
    });
}

void GetPeddler(Player& player, const md::GetActivityList&, md::GetActivityListRsp& response) {
    const auto visit = VisitNow(player);
    const auto* row = StallRow(StallToday(player));
    if (!visit || !row) return;
    md::SysActivityItem* peddler = response.add_activitylist();
    peddler->set_activityid(Configs::SYSTEM_FUNCTION_TIMELIMITEDVENDORS);
    peddler->set_enablestarttime(visit->start);
    peddler->set_enableendtime(visit->end);
    md::SysActivityItem* stall = peddler->add_subsysactivities();
    stall->set_activityid(row->ID);
    stall->set_enablestarttime(visit->start);
    stall->set_enableendtime(visit->end);
    stall->set_pagename(row->PageName);
}

}  // namespace

WK_STANDIN_FEATURE(TimePeddler) {
    routes.HandleKey<md::CMD_GET_ACTIVITY_LIST>(Configs::SYSTEM_FUNCTION_TIMELIMITEDVENDORS, GetPeddler);
    for (int stall = kFirstStall; stall < kFirstStall + kStalls; ++stall) {
        shop::Page(stall, {.isVisible = [stall](Player& player) { return IsVisiting(player, stall); }});
    }
}

}  // namespace wk::standin
