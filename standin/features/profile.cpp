// Public profiles, and the fight value with its breakdown and its comparison with other players.

#include "standin/features/profile.h"

#include <algorithm>

#include "config/enums/default_ids.h"
#include "config/enums/month_card.h"
#include "config/tables/battle_config.h"
#include "config/tables/fortress_level.h"
#include "proto/map.h"
#include "proto/system/ctl_fightvalue.pb.h"
#include "standin/feature.h"
#include "standin/features/equipment.h"
#include "standin/features/fortress.h"
#include "standin/features/friends.h"
#include "standin/features/guns.h"
#include "standin/features/heroes.h"
#include "standin/features/mentoring.h"
#include "standin/features/mercenaries.h"
#include "standin/features/month_cards.h"

namespace wk::standin {
namespace {

// Flat linear weight: a role at level 10 is worth 10 * 120 = 1200.
constexpr int kValueOfAPlayerLevel = 120;
constexpr int kValueOfTheStarterHero = 200;
/// A point of the equipped gun's attack is worth so much fight value.
constexpr int kValueOfAGunAttackPoint = 3;
// This factor divides where the others multiply: 1000 wall points are worth 1000 / 20 = 50.
constexpr int kWallPointsPerValue = 20;

// A stored level below 1 counts as 1, so Appraise has a real level to look up in the fortress
// table and Compare never averages in a level 0.
int FortressLevelOf(Player& player) { return std::max(player.State<FortressState>().level, 1); }

/// The `Stronger` rows that can be measured, and how.
int EquipmentAttackOf(Player& player) {
    // Measured on the package the player has equipped now, not on one named in a request, since
    // Compare also runs this on other players.
    const EquipmentAttack attack = AttackOf(player, StashOf(player).currentpackageid(), 0);
    return attack.slots + attack.armour + attack.chips;
}

// Keyed by `Stronger` row id. Each measure needs nothing but the player, because Compare runs the
// same function on the asker and on everyone ahead.
const std::map<int, int (*)(Player&)> kMeasures = {{1, [](Player& player) { return player.Role().level(); }},
                                                   {2, [](Player& player) { return player.Role().battlelevel(); }},
                                                   {3, EquipmentAttackOf},
                                                   {4, GunAttackOf},
                                                   {5, HeroAttackOf},
                                                   {6, FortressLevelOf}};
/// A player is compared with those who are up to so many campaign levels ahead.
constexpr int kLevelsAhead = 5;

// Builds the whole answer for one package but leaves the role's stored fight values alone;
// GetFightValue writes those. Each part is filled in first and the grand total is added up last.
md::GetFightValueDataRsp Appraise(Player& player, int packageId) {
    md::GetFightValueDataRsp value;
    value.set_totalattackinitvalue(Configs::BattleConfig().At(kBaseAttackRow).ParamInt);
    value.set_totalattackvalue(static_cast<float>(value.totalattackinitvalue()));
    value.set_totalfortressvalue(Configs::FortressLevel().At(FortressLevelOf(player)).Hp);

    value.set_roleinitfightvalue(player.Role().level() * kValueOfAPlayerLevel);
    value.set_totalrolefightvalue(value.roleinitfightvalue());
    // Has to run before the total is summed: the chip value in that sum is set nowhere else in
    // this function. The role's total is already in the message by now, so a change made to it
    // here is counted too.
    AppraiseEquipment(player, packageId, value);
    value.set_totalheroattack(HeroAttackOf(player));
    // The 200 is added even when the heroes have no attack: 0 gives 200, and an attack of 50 gives
    // 200 + 50 * 3 = 350.
    value.set_totalherofightvalue(kValueOfTheStarterHero + value.totalheroattack() * kValueOfAGunAttackPoint);
    value.set_totalmercenaryattack(MercenaryAttackOf(player));
    value.set_totalmercenaryfightvalue(value.totalmercenaryattack() * kValueOfAGunAttackPoint);
    value.set_totalattackgunvalue(GunAttackOf(player));
    value.set_gunfightvalue(value.totalattackgunvalue() * kValueOfAGunAttackPoint);
    value.set_totalgunfightvalue(value.gunfightvalue());
    value.set_totalfortressattributefightvalue(value.totalfortressvalue() / kWallPointsPerValue);
    value.set_totalfortressfightvalue(value.totalfortressattributefightvalue());
    value.set_totalfightvalue(value.totalrolefightvalue() + value.totalherofightvalue() + value.totalgunfightvalue() +
                              value.totalchipfightvalue() + value.totalfortressfightvalue() +
                              value.totalmercenaryfightvalue());
    return value;
}

// Besides answering, this stores the total on the role, whichever page was asked for. SummaryOf
// shows that stored number to others without appraising again.
void GetFightValue(Player& player, const md::GetFightValueData& request, md::GetFightValueDataRsp& response) {
    Bounded(request.pageid(), 1, kLoadouts, "没有这套方案");
    // Replaces the whole response, so the page id and the best value must be set after it.
    response = Appraise(player, request.pageid());
    md::RoleInfo& role = player.Role();
    role.set_currentfightvalue(response.totalfightvalue());
    // The best only rises: with a best of 1200, a current value of 900 leaves it at 1200. Reads
    // the current value, so it must follow the line that sets it.
    role.set_bestfightvalue(std::max(role.bestfightvalue(), role.currentfightvalue()));
    response.set_pageid(request.pageid());
    response.set_besttotalfightvalue(role.bestfightvalue());
}

// Averages each measure over the players slightly ahead in the campaign and sets it beside the
// asker's own.
void Compare(Player& player, const md::GetFightValueStat&, md::GetFightValueStatRsp& response) {
    // Chosen in the directory: only the players ahead are opened.
    std::vector<Player*> ahead;
    for (const auto& [uid, listing] : player.GetWorld().GetDirectory().All()) {
        // At campaign level 20 the players listed at 21 to 25 count; those on the same level, a
        // lead of 0, do not.
        const int lead = listing.battleLevel - player.Role().battlelevel();
        Player* other = lead >= 1 && lead <= kLevelsAhead ? player.GetWorld().FindPlayer(uid) : nullptr;
        if (other) ahead.push_back(other);
    }
    response.set_uid(player.Uid());
    for (const auto& [strongerId, measure] : kMeasures) {
        // Summed in 64 bits: a few thousand strong players' attack would pass the 32-bit range.
        int64_t sum = 0;
        for (Player* other : ahead) sum += measure(*other);
        md::FightLvStatData stat;
        stat.set_myprogress(measure(player));
        // With nobody ahead the average is 0, which also avoids a division by zero. The division
        // drops the fraction: a sum of 10 over 3 players gives 3.
        stat.set_othersprogress(ahead.empty() ? 0 : static_cast<int>(sum / static_cast<int64_t>(ahead.size())));
        MapPut(response.mutable_fightvaluemap(), strongerId, stat);
    }
}

// The order decides when several apply: a friend who is also blacklisted is shown as a friend.
md::ROLE_TYPE RoleTypeOf(Player& player, const std::string& uid) {
    if (uid == player.Uid()) return md::ROLE_TYPE_MY_SELF;
    if (friends::AreFriends(player, uid)) return md::ROLE_TYPE_FRIEND;
    if (friends::HasBlackListed(player, uid)) return md::ROLE_TYPE_BLACK_LIST;
    return md::ROLE_TYPE_STRANGE;
}

void GetProfile(Player& player, const md::GetRoleBaseInfo& request, md::GetRoleBaseInfoRsp& response) {
    response.set_uid(request.uid());
    md::RoleBaseInfo& info = *response.mutable_rolebaseinfo();
    // The assignment overwrites the whole profile, so the two fields that depend on the viewer
    // must be filled in after it.
    info = BaseInfoOf(Found(player.GetWorld().FindPlayer(request.uid())));
    info.set_roletype(RoleTypeOf(player, request.uid()));
    info.set_relationtype(mentoring::RelationTo(player, request.uid()));
}

}  // namespace

// The fight value is the one stored on the role, not a fresh appraisal, which keeps this cheap
// enough for lists.
md::RoleBaseInfo SummaryOf(Player& player) {
    md::RoleBaseInfo info;
    *info.mutable_roleinfo() = player.Role();
    info.set_totalfightvalue(player.Role().currentfightvalue());
    info.set_currentbattlelevel(player.Role().battlelevel());
    info.set_isownforevercard(month_cards::Holds(player, Configs::MONTH_CARD_FOREVER));
    return info;
}

md::RoleBaseInfo BaseInfoOf(Player& player) {
    md::RoleBaseInfo info = SummaryOf(player);
    AddEquipmentTo(player, info);
    // Entries with a count of 0 stay in the hero map but are left out of the profile.
    for (const auto& entry : HeroesOf(player).herodatamap()) {
        if (entry.value().num() > 0) *info.add_herolist() = entry.value();
    }
    return info;
}

WK_STANDIN_FEATURE(Profiles) {
    routes.Handle<md::CMD_GET_ROLE_BASE_INFO>(GetProfile);
    routes.Handle<md::CMD_GET_FIGHT_VALUE_DATA>(GetFightValue);
    routes.Handle<md::CMD_GET_FIGHT_VALUE_STAT>(Compare);
}

}  // namespace wk::standin
