/*
 * Connects equipment to the rest of the program: one entry point registers the red dots, the
 * screens, the start-up and battle-tab hooks and the shares of a battle. The battle shares take a
 * participant's link data instead of assuming the local player. Chip shares first copy that data
 * into a temporary stash so that the lobby's chip rules can read it, while base attack and armour
 * rows are computed from the link directly. Adopting the own data is different: it writes the link
 * into the chip manager's lasting stash.
 */
#include "growth/equipment/equipment_feature.h"

#include "battle/battle_launch_state.h"
#include "battle/data/battle_character_data.h"
#include "core/hooks.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "growth/equipment/lobby_armor_manager.h"
#include "growth/equipment/lobby_chip_manager.h"
#include "growth/equipment/views/armor_enhance_view.h"
#include "growth/equipment/views/armor_panel.h"
#include "growth/equipment/views/armor_resolve_view.h"
#include "growth/equipment/views/backpack_panel.h"
#include "growth/equipment/views/chip_detail_view.h"
#include "growth/equipment/views/chip_panel.h"
#include "growth/equipment/views/chip_wash_views.h"
#include "growth/equipment/views/equip_all_attris_view.h"
#include "growth/equipment/views/equip_compose_view.h"
#include "growth/equipment/views/equip_detail_view.h"
#include "growth/equipment/views/equip_level_up_view.h"
#include "growth/equipment/views/role_select_view.h"
#include "growth/equipment/views/skill_info_view.h"
#include "growth/equipment/views/slot_chip_detail_view.h"
#include "growth/equipment/views/super_chip_detail_view.h"
#include "growth/skills/active_skill_manager.h"
#include "lobby/launch/battle_contributors.h"
#include "proto/battle/ctl_battlelevel.pb.h"
#include "proto/stash/db_stash.pb.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

// Start-up and battle-tab ranks, in the lobby's order of managers and requests.
constexpr int kChipInitRank = 1;
constexpr int kArmourInitRank = 16;
// This rank and the next order the BattleTabShow requests; the two above order the PlayerDataInit
// calls.
constexpr int kStashRequestRank = 18;
constexpr int kArmourRequestRank = 21;
/// The chips' damage bonuses come before those of heroes and artifacts.
constexpr int kAttackAttributeRank = 10;

LobbyChipManager& Chips() { return LobbyChipManager::Instance(); }
LobbyArmorManager& Armour() { return LobbyArmorManager::Instance(); }

/// The participant's loadouts and slot levels as a stash, so that the lobby's rules read them.
md::UserStash StashOf(const md::CommonPlayerBattleLinkData& link) {
    // Just these four parts are filled, and the rest of the stash keeps its protobuf defaults, so
    // a chip rule that starts to read another field needs it copied here as well. The maps are
    // copies, so the link stays untouched.
    md::UserStash stash;
    stash.set_uid(link.uid());
    stash.set_currentpackageid(link.currentpackageid());
    *stash.mutable_equipitemmap() = link.equipitemmap();
    *stash.mutable_packagemaplist() = link.packagemaplist();
    return stash;
}

// Replaces the selected loadout, the slot items and the loadouts of the lobby's own stash, and
// leaves its other fields as they are. Each map is replaced whole, not merged: an entry that the
// link lacks is gone afterwards.
void AdoptOwnData(const md::CommonPlayerBattleLinkData& link) {
    auto& stash = Chips().equipData;
    // Without a stash yet, a new one is made that holds these three parts alone. An existing one
    // is changed in place, so whoever shares the pointer sees the new values.
    if (!stash) stash = std::make_shared<md::UserStash>();
    stash->set_currentpackageid(link.currentpackageid());
    *stash->mutable_equipitemmap() = link.equipitemmap();
    *stash->mutable_packagemaplist() = link.packagemaplist();
}

// Weapon, hero and mercenary data that the link doesn't carry go in as null, since the protobuf
// getter would return a default instance that looks like real data full of zeros. The slot levels
// and worn armour are passed even when empty. The pointers lead into the entrant's link, so they
// are valid only as long as it is.
float BaseAttack(const BattleEntrant& entrant) {
    const md::CommonPlayerBattleLinkData& link = entrant.link;
    return Chips().GetPlayerNowEquipAct(
        {.slotLevels = &link.equipitemmap(),
         .weaponData = link.has_usernewweapondata() ? &link.usernewweapondata() : nullptr,
         .roleData = link.has_userherodata() ? &link.userherodata() : nullptr,
         .mercenaryData = link.has_mercenarydata() ? &link.mercenarydata() : nullptr,
         .armorData = &link.currentequipdefencemap(),
         .battleSkillAct = ActiveSkillManager::GetAllAddCommonAttri(link.battleskillmap(), ESkillAttribute::RoleAct)});
}

// Attack takes a path of its own because its chip bonus is worked out from a base value; other
// kinds are read from the chips alone. For attack, `index` has no effect.
float CommonAttribute(const BattleEntrant& entrant, EChipSkillType kind, int index) {
    const md::UserStash stash = StashOf(entrant.link);
    if (kind != EChipSkillType::Act) return LobbyChipManager::GetPlayerNowChipBaseAttriAdd(&stash, kind, index);
    float base = 0;
    // Adds up the base attack of every registered source, BaseAttack above included: shares of 100
    // and 50 give the chips a base of 150. The list is read at the time of the call, so the order
    // of registration doesn't matter. A base attack share must not itself ask for the attack
    // attribute, or the two would call each other without end.
    for (const auto& [rank, share] : BattleContributors::baseAttack) base += share(entrant);
    return Chips().GetPlayerNowChipActAdd(&stash, base, 0);
}

// The flat amount and the fraction are stored separately, with no base attack applied to either.
void FillRecord(const BattleEntrant& entrant, BattleCharacterData& record) {
    const md::UserStash stash = StashOf(entrant.link);
    const ChipActParams params = LobbyChipManager::GetPlayerNowChipActParmas(&stash);
    record.chipOriginalAttack = params.flat;
    record.chipAttackFactor = params.rate;
}

/// The launcher puts each source's rows in front of the earlier ones, but the chips' rows must keep their own order
/// under each condition: so they are handed over reversed.
ConditionRows ChipConditionRows(const BattleEntrant& entrant) {
    const md::UserStash stash = StashOf(entrant.link);
    ConditionRows rows;
    for (const auto& [id, list] : LobbyChipManager::GetNowChipsConditionBattleBuff(&stash)) {
        // Each condition's list is reversed by itself while the conditions keep the map's order:
        // lists [a, b] and [c] become b, a, c. Inserted in front one after another, a stands
        // before b again.
        rows.insert(rows.end(), list.rbegin(), list.rend());
    }
    return rows;
}

// Reads the pieces in the entrant's link, not the lobby's inventory. Each piece is evaluated at
// its own quality, so no preview bonus enters the rows.
ConditionRows ArmourConditionRows(const BattleEntrant& entrant) {
    return Armour().GetAllArmorAbilitys(&entrant.link.currentequipdefencemap());
}

void RegisterBattleShares() {
    BattleContributors::adoptOwnData.Add(0, AdoptOwnData);
    // CommonAttribute reads this share back through the same list, so without it the chips' attack
    // bonus would also lose the equipment's part of its base.
    BattleContributors::baseAttack.Add(0, BaseAttack);
    BattleContributors::commonAttribute.Add(0, CommonAttribute);
    BattleContributors::fillRecord.Add(0, FillRecord);
    BattleContributors::attackAttributes.Add(kAttackAttributeRank, [](const BattleEntrant& entrant) {
        const md::UserStash stash = StashOf(entrant.link);
        return LobbyChipManager::GetNowChipsActAttriBuff(&stash);
    });
    BattleContributors::conditionRows.Add(ConditionSource::Chips, ChipConditionRows);
    BattleContributors::conditionRows.Add(ConditionSource::Armour, ArmourConditionRows);
    // These rows are grouped by the skill they change, so they can't join the flat lists of
    // `conditionRows`.
    BattleContributors::skillConditionRows.Bind([](const BattleEntrant& entrant) {
        const md::UserStash stash = StashOf(entrant.link);
        return LobbyChipManager::GetNowChipsSkillBattleBuff(&stash);
    });
}

// Ties each screen class to its model id and its layout path. Other code refers to screens by id,
// as the armour manager does when it closes ArmorCompareView after a piece is put on.
void RegisterViews() {
    UIManager::RegisterPanel<ChipPanel>({PanelModel::ChipPanel, "Equip/ChipPanel"});
    UIManager::RegisterView<ChipDetailView>(
        {WindowModel::ChipDetailView, "Equip/ChipDetailView", WindowSortingLayer::Popup, kReusedWindow});
    UIManager::RegisterView<EquipDetailView>(
        {WindowModel::EquipDetailView, "Equip/EquipDetailView", WindowSortingLayer::Popup, kReusedWindow});
    UIManager::RegisterView<SkillInfoView>(
        {WindowModel::SkillInfoView, "Equip/SkillInfoView", WindowSortingLayer::Info});
    UIManager::RegisterView<EquipComposeView>(
        {WindowModel::EquipComposeView, "Equip/EquipComposeView", WindowSortingLayer::Popup, kReusedWindow});
    UIManager::RegisterPanel<BackpackPanel>({PanelModel::BackpackPanel, "Equip/BackpackPanel"});
    UIManager::RegisterPanel<ArmorPanel>({PanelModel::ArmorPanel, "Armor/ArmorPanel"});
    UIManager::RegisterView<ArmorCompareView>({WindowModel::ArmorCompareView, "ArmorSys/ArmorCompareView"});
    UIManager::RegisterView<ArmorEnhanceView>({WindowModel::ArmorEnhanceView, "ArmorSys/ArmorEnhanceView"});
    UIManager::RegisterView<ArmorWashingView>({WindowModel::ArmorWashingView, "ArmorSys/ArmorWashingView"});
    UIManager::RegisterView<SuperChipDetailView>(
        {WindowModel::SuperChipDetailView, "Equip/SuperChipDetailView", WindowSortingLayer::Info, kReusedWindow});
    UIManager::RegisterView<SlotChipDetailView>(
        {WindowModel::SlotChipDetailView, "Equip/SlotChipDetailView", WindowSortingLayer::Info, kReusedWindow});
    UIManager::RegisterView<ChipWashAttributeView>(
        {WindowModel::ChipWashAttributeView, "Equip/ChipWashAttributeView", WindowSortingLayer::Popup, kReusedWindow});
    UIManager::RegisterView<ChipWashTipView>(
        {WindowModel::ChipWashTipView, "Equip/ChipWashTipView", WindowSortingLayer::Info, kReusedWindow});
    UIManager::RegisterView<EquipLevelUpView>(
        {WindowModel::EquipLevelUpView, "Equip/EquipLevelUpView", WindowSortingLayer::Popup, kReusedWindow});
    UIManager::RegisterView<EquipAllAttrisView>(
        {WindowModel::EquipAllAttrisView, "Equip/EquipAllAttrisView", WindowSortingLayer::Popup, kReusedWindow});
    // Uses the same layout as EquipDetailView under its own class and id, so a change to that
    // layout has to suit both classes.
    UIManager::RegisterView<EquipOtherDetailView>(
        {WindowModel::EquipOtherDetailView, "Equip/EquipDetailView", WindowSortingLayer::Popup, kReusedWindow});
    UIManager::RegisterView<RoleSelectView>(
        {WindowModel::RoleSelectView, "Equip/RoleSelectView", WindowSortingLayer::Content, kReusedWindow});
    UIManager::RegisterView<ArmorResolveView>({WindowModel::ArmorResolveView, "ArmorSys/ArmorResolveView"});
    UIManager::RegisterView<ArmorSingleResolveView>(
        {WindowModel::ArmorSingleResolveView, "ArmorSys/ArmorSingleResolveView"});
}

}  // namespace

void RegisterEquipmentFeature() {
    // The armour manager sets the child's count, which is 1 when armour is unlocked and a worn
    // piece can be enhanced; this link ties it to the main view's entry.
    RedDotManager::registerWithChildren(RedDotID::mainView_equip, {RedDotID::equipView_armor_can_up_quality});
    RedDotManager::registerWithChildren(RedDotID::equipView_chip,
                                        {RedDotID::equipView_can_comPose, RedDotID::equipView_can_autoLvUpEquip});
    RegisterViews();
    Hooks::Add(Phase::PlayerDataInit, kChipInitRank, [] { Chips().Init(); });
    // Armour's Init registers the reply handlers and builds the attribute bonus table, so it has
    // to run before the armour request below is sent.
    Hooks::Add(Phase::PlayerDataInit, kArmourInitRank, [] { Armour().Init(); });
    Hooks::Add(Phase::BattleTabShow, kStashRequestRank, [] { Chips().GetUserStashReq(false); });
    // The reply replaces the whole armour inventory and updates its red dot.
    Hooks::Add(Phase::BattleTabShow, kArmourRequestRank, [] { Armour().GetUserDefenceDataReq(); });
    RegisterBattleShares();
    // Through this port, a caller can ask for a revival without including the chip manager.
    ports::RevivalInBattleReq.Bind([](int level, md::BATTLE_LEVEL_TYPE levelMode, int revivalCnt) {
        Chips().RevivalInBattleReq(level, levelMode, revivalCnt);
    });
}

}  // namespace wk
