#include "standin/features/handbook.h"

#include "config/tables/monster.h"
#include "proto/map.h"
#include "proto/system/ctl_system.pb.h"
#include "standin/events.h"
#include "standin/feature.h"
#include "standin/features/battle_monsters.h"

namespace wk::standin {
namespace {

/// The first kills reported in the running battle, which count once it has ended.
struct KillsOfBattle {
    std::string roundId;
    std::set<int> monsters;
    WK_STATE(KillsOfBattle, roundId, monsters)
};

void GetData(Player& player, const md::GetMonsterRewardData&, md::GetMonsterRewardDataRsp& response) {
    const Handbook& book = player.State<Handbook>();
    for (const int id : book.killed) {
        md::MonsterRewardData& page = *MapEntry(response.mutable_monsterrewarddatamap(), id).mutable_value();
        page.set_monsterid(id);
        page.set_isfirstkill(true);
        page.set_rewardstatus(book.rewarded.contains(id) ? md::REWARD_STATUS_RECEIVED : md::REWARD_STATUS_UNCLAIMED);
    }
}

/// A kill counts only for a monster that the running battle could have put on the field. Others, as those of a replay
/// watched, are heard and count for nothing: the client shows nothing of the answer.
void ReportKill(Player& player, const md::ReportMonsterFirstKill& request, md::ReportMonsterFirstKillRsp&) {
    Bounded(request.monsterid_size(), 0, kMostLookedUpAtOnce);
    for (const int id : request.monsterid()) Found(Configs::Monster().Find(id));
    const RunningBattle& battle = player.Read<RunningBattle>();
    if (battle.kind == BattleKind::None) return;
    const std::set<int> shown = MonstersOf(battle);
    KillsOfBattle& kills = player.State<KillsOfBattle>();
    if (kills.roundId != battle.roundId) kills = {battle.roundId};
    for (const int id : request.monsterid()) {
        if (shown.contains(id)) kills.monsters.insert(id);
    }
}

/// The battle's first kills count once it has ended, won or lost; those of a battle given up never do.
void CountKills(Player& player, const BattleEnded& battle) {
    if (battle.roundId.empty() || player.Read<KillsOfBattle>().roundId != battle.roundId) return;
    player.State<Handbook>().killed.merge(std::exchange(player.State<KillsOfBattle>(), {}).monsters);
}

void TakeReward(Player& player, const md::TakeMonsterReward& request, md::TakeMonsterRewardRsp& response) {
    Handbook& book = player.State<Handbook>();
    std::map<int, int> counts;
    for (const int id : book.killed) {
        const auto* row = Configs::Monster().Find(id);
        if (!row || row->IsShow == 0 || (request.monsterid() != 0 && request.monsterid() != id)) continue;
        if (!book.rewarded.insert(id).second) continue;
        for (const auto& reward : row->UnlockReward) counts[reward[0]] += reward[1];
    }
    Require(!counts.empty(), "暂无奖励可以领取");
    for (const auto& [item, count] : counts) *response.add_rewardlist() = player.Grant(item, count);
    response.set_monsterid(request.monsterid());
}

}  // namespace

WK_STANDIN_FEATURE(Handbook) {
    routes.Handle<md::CMD_GET_MONSTER_REWARD_DATA>(GetData);
    routes.Handle<md::CMD_REPORT_MONSTER_FIRST_KILL>(ReportKill);
    routes.Handle<md::CMD_TAKE_MONSTER_REWARD>(TakeReward);
    routes.On<BattleEnded>(CountKills);
}

}  // namespace wk::standin
