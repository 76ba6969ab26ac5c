#include "tools/drive/guild_war_day.h"

#include "net/login/server_manager.h"
#include "social/guild/guild_war_manager.h"
#include "standin/clock.h"

namespace wk::drive {
namespace {

// An hour of the day on which the war prepares, and of the next, on which it fights.
constexpr int kWarHour = 10;

}  // namespace

void StationForGuildWarFight(Driver& driver) {
    standin::Clock& clock = driver.Server().GetClock();
    clock.Set(standin::Clock::StartOfDay(standin::Clock::DayOf(clock.NextMonday()) + 1) + kWarHour * 3600);
    ServerManager::SetServerTime(clock.Now());
    driver.Await(GuildWarManager::Instance().SetRoutineReq(md::CLAN_BATTLE_ROUTINE_MID));
    clock.Advance(standin::kSecondsPerDay);
    ServerManager::SetServerTime(clock.Now());
}

}  // namespace wk::drive
