// The help after a lost level: skills at their highest level, for one battle.

#include <algorithm>

#include "config/enums/item_type.h"
#include "config/tables/skill_base.h"
#include "config/tables/skill_level.h"
#include "proto/map.h"
#include "standin/features/battles.h"

namespace wk::standin {
namespace {

// After a loss the client asks for the offer, then picks one skill, buys all of them, or declines.
// The pick is kept in the daily state as `lent`, which raises those skills whenever a battle's
// link data is built. The end of the battle clears it, while the count of trials used stays.
constexpr int kGunSkill = 101;
constexpr size_t kSkillsOffered = 3;
constexpr int kTrialsPerDay = 3;
constexpr int kDecline = -1;
const ItemRows kPriceOfAll = {{ToInt(EItemType::Diamond), 50}};

struct SkillTrial {
    int used = 0;
    std::vector<int> lent;
    WK_STATE(SkillTrial, used, lent)
};

// Takes the first rows in table order, leaving out the gun skill. GetOffer and Select both call
// it, so a choice is checked against the same list that was shown.
std::vector<int> OfferedSkills() {
    std::vector<int> skills;
    for (const auto& row : Configs::SkillBase()) {
        if (row.ID != kGunSkill && skills.size() < kSkillsOffered) skills.push_back(row.ID);
    }
    return skills;
}

void GetOffer(Player& player, const md::GetSkillTrialInfo&, md::GetSkillTrialInfoRsp& response) {
    for (const int skill : OfferedSkills()) response.add_skilllist(skill);
    response.set_hadtrialcount(player.Daily<SkillTrial>().used);
    response.set_maxtrialcount(kTrialsPerDay);
    *response.mutable_allcostprice() = ToRewards(kPriceOfAll);
}

void Select(Player& player, const md::SelectSkillTrial& request, md::SelectSkillTrialRsp& response) {
    response.set_skillid(request.skillid());
    // Declining returns before the daily state is touched, so it costs no trial.
    if (request.skillid() == kDecline) return;
    SkillTrial& trial = player.Daily<SkillTrial>();
    // The old count is compared: 0, 1 and 2 pass, 3 is refused.
    Require(trial.used++ < kTrialsPerDay, "今日试用次数已用完");
    trial.lent = OfferedSkills();
    if (request.isall()) return player.Take(kPriceOfAll);
    Require(std::ranges::count(trial.lent, request.skillid()) > 0, "该技能不可试用");
    trial.lent = {request.skillid()};
}

void LendSkills(Player& player, const LinkDataWanted& wanted) {
    for (const int skill : player.Daily<SkillTrial>().lent) {
        md::SkillBaseData& entry = *MapEntry(wanted.link->mutable_skillmap(), skill).mutable_value();
        entry.set_id(skill);
        for (const auto& row : Configs::SkillLevel()) {
            // The maximum covers the player's own level too, so a loan never lowers a skill: level
            // 2 with rows up to 5 becomes 5.
            if (row.SkillID == skill) entry.set_level(std::max(entry.level(), row.Levels));
        }
    }
}

}  // namespace

WK_STANDIN_FEATURE(SkillTrial) {
    routes.Handle<md::CMD_GET_SKILL_TRIAL_INFO>(GetOffer);
    routes.Handle<md::CMD_SELECT_SKILL_TRIAL>(Select);
    routes.On<LinkDataWanted>(LendSkills);
    routes.On<BattleEnded>([](Player& player, const BattleEnded&) { player.Daily<SkillTrial>().lent.clear(); });
}

}  // namespace wk::standin
