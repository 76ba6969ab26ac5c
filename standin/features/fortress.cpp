// The fortress: every skin shares one level, which raises the wall's hit points and opens its level skills.

#include "standin/features/fortress.h"

#include <algorithm>

#include "config/enums/fortress_slots.h"
#include "config/tables/fortress.h"
#include "config/tables/fortress_level.h"
#include "config/tables/fortress_skill.h"
#include "config/tables/fortress_special_skill.h"
#include "config/tables/fortress_star.h"
#include "proto/growth/ctl_skill.pb.h"
#include "proto/map.h"
#include "standin/features/battles.h"
#include "standin/features/star_fragments.h"

namespace wk::standin {
namespace {

// Slots are numbered from 0, so 0, 1 and 2 are accepted.
constexpr int kSlots = 3;
/// Unlock routes that the server takes a price for; the others are granted by the feature that sells or awards them.
enum UnlockRoute { kByItems = 2, kByLevel = 4, kByFragments = 5 };

// If several rows qualify, the last one wins. With none the result is 0, which leaves `current` at
// 0, so Fortress() goes through its set-up again at the next call.
int DefaultSkin() {
    int id = 0;
    for (const auto& fort : Configs::Fortress()) {
        if (fort.IsOpen == 1 && fort.IsDefault == 1) id = fort.Id;
    }
    return id;
}

/// Skins that clearing a campaign level brings come with the level.
void GrantLevelSkins(Player& player, FortressState& fortress) {
    for (const auto& fort : Configs::Fortress()) {
        const auto& route = fort.UnlockCondition;
        // Skins already owned are skipped so that their stars are not set back to the initial
        // number.
        if (fort.IsOpen != 1 || route.ValueOr(0, 0) != kByLevel || fortress.skins.contains(fort.Id)) continue;
        // A condition of {4, 10} gives the skin once the battle level is 10 or more.
        if (player.Role().battlelevel() >= route.ValueOr(1, 0))
            fortress.skins[fort.Id].star = std::max(fort.InitialStars, 1);
    }
}

/// A new role owns the default skin at its first stars, with the fortress at level 1 and its first level skills.
FortressState& Fortress(Player& player) {
    // The handlers reach the state through this function and not through State directly, since it
    // is here that a new role's fortress is filled in and newly earned level skins are added.
    FortressState& fortress = player.State<FortressState>();
    GrantLevelSkins(player, fortress);
    // A skin in use marks the set-up as done. Level skins are granted above this return because
    // they can fall due at any later time.
    if (fortress.current > 0) return fortress;
    fortress.level = std::max(fortress.level, 1);
    fortress.current = DefaultSkin();
    if (const auto* skin = Configs::Fortress().Find(fortress.current)) {
        // GrantLevelSkins may have added this skin a moment ago; try_emplace then leaves its
        // record alone, and the stars are set just for a new one.
        const auto [owned, isNew] = fortress.skins.try_emplace(skin->Id);
        if (isNew) owned->second.star = std::max(skin->InitialStars, 1);
    }
    for (const auto& level : Configs::FortressLevel()) {
        // Collects the skills of the levels up to the present one. An entry that exists keeps its
        // level, so repeating the set-up does no harm.
        if (level.Level <= fortress.level && level.UnlockSkill > 0)
            fortress.skillLevels.try_emplace(level.UnlockSkill, 1);
    }
    return fortress;
}

/// A skin's record as the replies carry it.
md::FortressData SkinData(const FortressState& fortress, int fortId) {
    // The level is the shared one even for a skin the player lacks; such a skin is told apart by
    // isunlock being false and its stars being 0.
    md::FortressData data;
    data.set_id(fortId);
    data.set_level(fortress.level);
    const auto owned = fortress.skins.find(fortId);
    data.set_isunlock(owned != fortress.skins.end());
    data.set_star(owned != fortress.skins.end() ? owned->second.star : 0);
    return data;
}

const Configs::FortressItem& OpenSkin(int fortId) {
    const auto& fort = Found(Configs::Fortress().Find(fortId));
    Require(fort.IsOpen == 1, "该堡垒尚未开放");
    return fort;
}

// Null when the table has no row for that number of stars, which UpgradeStar takes as the end of
// the road.
const Configs::FortressStarItem* StarRow(int fortId, int stars) {
    return Configs::FortressStar().FindIf(
        [&](const auto& row) { return row.FortressId == fortId && row.Stars == stars; });
}

/// A special skill is owned once its skin has the stars it asks for; of a ranked group only the best rank owned counts.
bool OwnsSpecialSkill(const FortressState& fortress, int skillId) {
    const auto reached = [&](const Configs::FortressSpecialSkillItem& row) {
        const auto skin = fortress.skins.find(row.FortressId);
        return skin != fortress.skins.end() && skin->second.star >= row.FortressStar;
    };
    const auto* skill = Configs::FortressSpecialSkill().Find(skillId);
    if (!skill || !reached(*skill)) return false;
    // Fewer than two values mean that the skill belongs to no ranked group, so reaching its stars
    // is enough.
    if (skill->SkillAdvanced.Count() < 2) return true;
    // The first value is the group and the second the rank. With {7, 1} and {7, 2} both reached,
    // rank 1 is no longer owned and rank 2 is; until the second is reached, rank 1 counts.
    for (const auto& row : Configs::FortressSpecialSkill()) {
        if (row.SkillAdvanced.Count() >= 2 && row.SkillAdvanced[0] == skill->SkillAdvanced[0] &&
            row.SkillAdvanced[1] > skill->SkillAdvanced[1] && reached(row))
            return false;
    }
    return true;
}

// Serves both the player's own request and the LinkDataWanted event, so the two carry the same
// data. Open skins are listed whether owned or not, and closed ones are left out.
void Fill(Player& player, md::GetFortressDataRsp& data) {
    const FortressState& fortress = Fortress(player);
    for (const auto& fort : Configs::Fortress()) {
        if (fort.IsOpen != 1) continue;
        *MapEntry(data.mutable_fortressmap(), fort.Id).mutable_value() = SkinData(fortress, fort.Id);
    }
    for (const auto& [skill, level] : fortress.skillLevels) {
        md::SkillBaseData& entry = *MapEntry(data.mutable_fortressskillmap(), skill).mutable_value();
        entry.set_id(skill);
        entry.set_level(level);
    }
    data.set_currentusefortress(fortress.current);
    // A slot that was emptied is sent with its stored -1, while one that was never touched has no
    // entry.
    for (const auto& [slot, skill] : fortress.slots) MapPut(data.mutable_equipskilllist(), slot, skill);
}

void GetData(Player& player, const md::GetFortressData&, md::GetFortressDataRsp& response) { Fill(player, response); }

void Upgrade(Player& player, const md::UpgradeFortress& request, md::UpgradeFortressRsp& response) {
    // The skin named in the request decides which record the reply carries, not what is raised:
    // the level belongs to the whole fortress.
    const auto& fort = Found(Configs::Fortress().Find(request.id()));
    FortressState& fortress = Fortress(player);
    const auto& now = Found(Configs::FortressLevel().Find(fortress.level));
    const auto* next = Configs::FortressLevel().Find(fortress.level + 1);
    // Checked before the price is taken, so that a fortress at its last level costs nothing.
    Require(next != nullptr, "堡垒已满级");
    // The price stands in the row of the level being left: going from 4 to 5 takes what row 4
    // asks. A row without a price makes the step free.
    if (!now.Consume.empty()) player.Take(now.Consume[0][0], now.Consume[0][1]);
    fortress.level = next->Level;
    // A skill that is already there is neither reset to 1 nor reported as new.
    if (next->UnlockSkill > 0 && !fortress.skillLevels.contains(next->UnlockSkill)) {
        fortress.skillLevels[next->UnlockSkill] = 1;
        response.mutable_unlockskill()->set_id(next->UnlockSkill);
        response.mutable_unlockskill()->set_level(1);
    }
    *response.mutable_data() = SkinData(fortress, fort.Id);
}

void UpgradeSkill(Player& player, const md::UpgradeFortressSkill& request, md::UpgradeFortressSkillRsp& response) {
    FortressState& fortress = Fortress(player);
    const auto level = fortress.skillLevels.find(request.id());
    Require(level != fortress.skillLevels.end(), "技能尚未解锁");
    const auto* row = Configs::FortressSkill().FindIf(
        [&](const auto& skill) { return skill.FortressSkillId == request.id() && skill.Level == level->second; });
    // Both rows are needed: for a skill at level 3, row 3 holds the price and row 4 proves that
    // there is a level to reach. The test comes before payment.
    const bool hasNext = Configs::FortressSkill().FindIf([&](const auto& skill) {
        return skill.FortressSkillId == request.id() && skill.Level == level->second + 1;
    }) != nullptr;
    Require(row && hasNext, "技能已满级");
    if (!row->Consume.empty()) player.Take(row->Consume[0][0], row->Consume[0][1]);
    response.mutable_data()->set_id(request.id());
    // The iterator still points into the player's state, so this raises the stored level and puts
    // the new value in the reply.
    response.mutable_data()->set_level(++level->second);
}

void Unlock(Player& player, const md::UnLockFortress& request, md::UnLockFortressRsp& response) {
    const auto& fort = OpenSkin(request.id());
    FortressState& fortress = Fortress(player);
    Require(!fortress.skins.contains(fort.Id), "已拥有该堡垒");
    const auto& route = fort.UnlockCondition;
    // An empty condition reads as 0, which matches none of the routes and is refused below.
    const int kind = route.ValueOr(0, 0);
    Require(kind == kByItems || kind == kByFragments, "该堡垒不能这样解锁");
    // A condition of {2, 700, 30} takes 30 of item 700. The price is taken before the skin is
    // recorded, so a refusal here leaves the skin locked.
    player.Take(route.ValueOr(1, 0), route.ValueOr(2, 0));
    fortress.skins[fort.Id].star = std::max(fort.InitialStars, 1);
    *response.mutable_data() = SkinData(fortress, fort.Id);
    response.set_currentusefortress(fortress.current);
}

void Select(Player& player, const md::SelectFortress& request, md::SelectFortressRsp& response) {
    FortressState& fortress = Fortress(player);
    // OpenSkin turns away unknown and closed skins first, so the ownership test deals with open
    // ones alone.
    Require(fortress.skins.contains(OpenSkin(request.id()).Id), "尚未拥有该堡垒");
    fortress.current = request.id();
    response.set_id(fortress.current);
}

void UpgradeStar(Player& player, const md::UpgradeFortressSkin& request, md::UpgradeFortressSkinRsp& response) {
    const auto& fort = OpenSkin(request.id());
    FortressState& fortress = Fortress(player);
    const auto skin = fortress.skins.find(fort.Id);
    Require(skin != fortress.skins.end(), "尚未拥有该堡垒");
    // A reference into the stored skin, so the increment after payment is what saves the new star.
    int& star = skin->second.star;
    const auto* row = StarRow(fort.Id, star);
    // Three things end the climb: the skin's own limit, no row for the present stars, or a row
    // without a price. The price comes from the row of the stars held, so going from 2 to 3 pays
    // by row 2.
    Require(star < fort.Star && row && !row->StarLevelUpConsume.empty(), "已达到最高星级");
    const auto& cost = row->StarLevelUpConsume[0];
    PayStarFragments(player, {cost.ValueOr(0, 0), cost.ValueOr(1, 0), fort.CommonChipId}, request.usecommonfragment(),
                     "碎片不足");
    ++star;
    *response.mutable_data() = SkinData(fortress, fort.Id);
    // Looked up again after the increment, since a skill belongs to the row of the stars just
    // reached, not to the one that held the price.
    if (const auto* reached = StarRow(fort.Id, star); reached && reached->UnlockSkillID > 0) {
        response.mutable_unlockskill()->set_id(reached->UnlockSkillID);
        response.mutable_unlockskill()->set_level(1);
    }
}

void EquipSkill(Player& player, const md::EquipFortressSkill& request, md::EquipFortressSkillRsp& response) {
    FortressState& fortress = Fortress(player);
    const int slot = request.slot();
    Require(slot >= 0 && slot < kSlots, "技能栏不存在");
    Require(player.Role().level() >= FortSkillSlotUnlockLevel(slot), "技能栏尚未解锁");
    // A skill id of 0 or less clears the slot, so the tests of ownership and of double use do not
    // apply to it.
    if (request.skillid() > 0) {
        Require(OwnsSpecialSkill(fortress, request.skillid()), "尚未拥有该技能");
        // A skill may sit in one slot at a time. Equipping it again in the slot that already holds
        // it is allowed; moving it means clearing the other slot first.
        for (const auto& [other, skill] : fortress.slots)
            Require(other == slot || skill != request.skillid(), "该技能已装备");
    }
    fortress.slots[slot] = request.skillid() > 0 ? request.skillid() : -1;
    response.set_skillid(fortress.slots[slot]);
    response.set_slot(slot);
}

/// A skin's own item, however it was had, becomes the skin; a second one stays in the bag.
void TakeSkinItem(Player& player, const ItemGranted& granted) {
    const auto* fort = Configs::Fortress().FindIf([&](const auto& row) { return row.LinkItem == granted.itemId; });
    // The item of a skin that is not open stays in the bag.
    if (!fort || fort->IsOpen != 1) return;
    FortressState& fortress = Fortress(player);
    // Fortress() may itself have just granted this skin for the battle level; the item then counts
    // as a second one.
    if (fortress.skins.contains(fort->Id)) return;
    fortress.skins[fort->Id].star = std::max(fort->InitialStars, 1);
    // One item is used up whatever number was granted: of three, two remain.
    player.Take(granted.itemId, 1);
}

/// The seeded players' fortresses have grown with their campaign.
void Seed(Player& player, const RoleCreated&) {
    if (!player.IsSeeded()) return;
    FortressState& fortress = Fortress(player);
    // The halving drops the remainder: battle level 7 aims at 1 + 3 = 4. The climb stops earlier
    // if the table has no next level.
    while (fortress.level < 1 + player.Role().battlelevel() / 2 &&
           Configs::FortressLevel().Contains(fortress.level + 1))
        ++fortress.level;
}

}  // namespace

WK_STANDIN_FEATURE(Fortress) {
    routes.Handle<md::CMD_GET_FORTRESS_DATA>(GetData);
    routes.Handle<md::CMD_UPGRADE_FORTRESS>(Upgrade);
    routes.Handle<md::CMD_UPGRADE_FORTRESS_SKILL>(UpgradeSkill);
    routes.Handle<md::CMD_UNLOCK_FORTRESS>(Unlock);
    routes.Handle<md::CMD_SELECT_FORTRESS>(Select);
    routes.Handle<md::CMD_UPGRADE_FORTRESS_SKIN>(UpgradeStar);
    routes.Handle<md::CMD_EQUIP_FORTRESS_SKILL>(EquipSkill);
    routes.On<ItemGranted>(TakeSkinItem);
    routes.On<RoleCreated>(Seed);
    routes.On<LinkDataWanted>(
        [](Player& player, const LinkDataWanted& wanted) { Fill(player, *wanted.link->mutable_fortressdata()); });
}

}  // namespace wk::standin
