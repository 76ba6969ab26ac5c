// The fortress: every skin shares one level, which raises the wall's hit points and opens its level skills.

#include "standin/features/fortress.h"

#include <algorithm>

#include "config/tables/fortress.h"
#include "config/tables/fortress_level.h"
#include "config/tables/fortress_skill.h"
#include "proto/growth/ctl_skill.pb.h"
#include "proto/map.h"
#include "standin/features/battles.h"

namespace wk::standin {
namespace {

int DefaultSkin() {
    int id = 0;
    for (const auto& fort : Configs::Fortress()) {
        if (fort.IsOpen == 1 && fort.IsDefault == 1) id = fort.Id;
    }
    return id;
}

/// A new role owns the default skin at its first stars, with the fortress at level 1 and its first level skills.
FortressState& Fortress(Player& player) {
    FortressState& fortress = player.State<FortressState>();
    if (fortress.current > 0) return fortress;
    fortress.level = std::max(fortress.level, 1);
    fortress.current = DefaultSkin();
    if (const auto* skin = Configs::Fortress().Find(fortress.current))
        fortress.skins[skin->Id].star = std::max(skin->InitialStars, 1);
    for (const auto& level : Configs::FortressLevel()) {
        if (level.Level <= fortress.level && level.UnlockSkill > 0) fortress.skillLevels[level.UnlockSkill] = 1;
    }
    return fortress;
}

void Fill(Player& player, md::GetFortressDataRsp& data) {
    const FortressState& fortress = Fortress(player);
    for (const auto& fort : Configs::Fortress()) {
        if (fort.IsOpen != 1) continue;
        md::FortressData& entry = *MapEntry(data.mutable_fortressmap(), fort.Id).mutable_value();
        entry.set_id(fort.Id);
        entry.set_level(fortress.level);
        const auto owned = fortress.skins.find(fort.Id);
        entry.set_isunlock(owned != fortress.skins.end());
        entry.set_star(owned != fortress.skins.end() ? owned->second.star : 0);
    }
    for (const auto& [skill, level] : fortress.skillLevels) {
        md::SkillBaseData& entry = *MapEntry(data.mutable_fortressskillmap(), skill).mutable_value();
        entry.set_id(skill);
        entry.set_level(level);
    }
    data.set_currentusefortress(fortress.current);
}

void GetData(Player& player, const md::GetFortressData&, md::GetFortressDataRsp& response) { Fill(player, response); }

void Upgrade(Player& player, const md::UpgradeFortress& request, md::UpgradeFortressRsp& response) {
    const auto& fort = Found(Configs::Fortress().Find(request.id()));
    FortressState& fortress = Fortress(player);
    const auto& now = Found(Configs::FortressLevel().Find(fortress.level));
    const auto* next = Configs::FortressLevel().Find(fortress.level + 1);
    Require(next != nullptr, "堡垒已满级");
    if (!now.Consume.empty()) player.Take(now.Consume[0][0], now.Consume[0][1]);
    fortress.level = next->Level;
    if (next->UnlockSkill > 0 && !fortress.skillLevels.contains(next->UnlockSkill)) {
        fortress.skillLevels[next->UnlockSkill] = 1;
        response.mutable_unlockskill()->set_id(next->UnlockSkill);
        response.mutable_unlockskill()->set_level(1);
    }
    md::FortressData& data = *response.mutable_data();
    data.set_id(fort.Id);
    data.set_level(fortress.level);
    const auto owned = fortress.skins.find(fort.Id);
    data.set_isunlock(owned != fortress.skins.end());
    data.set_star(owned != fortress.skins.end() ? owned->second.star : 0);
}

void UpgradeSkill(Player& player, const md::UpgradeFortressSkill& request, md::UpgradeFortressSkillRsp& response) {
    FortressState& fortress = Fortress(player);
    const auto level = fortress.skillLevels.find(request.id());
    Require(level != fortress.skillLevels.end(), "技能尚未解锁");
    const auto* row = Configs::FortressSkill().FindIf(
        [&](const auto& skill) { return skill.FortressSkillId == request.id() && skill.Level == level->second; });
    const bool hasNext = Configs::FortressSkill().FindIf([&](const auto& skill) {
        return skill.FortressSkillId == request.id() && skill.Level == level->second + 1;
    }) != nullptr;
    Require(row && hasNext, "技能已满级");
    if (!row->Consume.empty()) player.Take(row->Consume[0][0], row->Consume[0][1]);
    response.mutable_data()->set_id(request.id());
    response.mutable_data()->set_level(++level->second);
}

/// The seeded players' fortresses have grown with their campaign.
void Seed(Player& player, const RoleCreated&) {
    if (!player.IsSeeded()) return;
    FortressState& fortress = Fortress(player);
    while (fortress.level < 1 + player.Role().battlelevel() / 2 &&
           Configs::FortressLevel().Contains(fortress.level + 1))
        ++fortress.level;
}

}  // namespace

WK_STANDIN_FEATURE(Fortress) {
    routes.Handle<md::CMD_GET_FORTRESS_DATA>(GetData);
    routes.Handle<md::CMD_UPGRADE_FORTRESS>(Upgrade);
    routes.Handle<md::CMD_UPGRADE_FORTRESS_SKILL>(UpgradeSkill);
    routes.On<RoleCreated>(Seed);
    routes.On<LinkDataWanted>(
        [](Player& player, const LinkDataWanted& wanted) { Fill(player, *wanted.link->mutable_fortressdata()); });
}

}  // namespace wk::standin
