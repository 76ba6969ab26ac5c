/*
 * Wires the mercenaries into the rest of the program: it hangs their red dot below the equipment
 * one, registers the panel and two windows with their prefab paths, and hooks the manager into
 * start-up and the battle tab. Their share of a battle is worked out on request, from the
 * mercenary data in the link of the entrant asked about and not from the local player's roster.
 */
#include "growth/mercenaries/mercenaries_feature.h"

#include "core/hooks.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "growth/equipment/lobby_chip_manager.h"
#include "growth/mercenaries/mercenary_lock_view.h"
#include "growth/mercenaries/mercenary_manager.h"
#include "growth/mercenaries/mercenary_panel.h"
#include "growth/mercenaries/mercenary_upgrade_view.h"
#include "lobby/launch/battle_contributors.h"
#include "proto/battle/ctl_battlelevel.pb.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr int kManagerInitRank = 42;
constexpr int kBattleTabRank = 22;

}  // namespace

void RegisterMercenariesFeature() {
    RedDotManager::registerWithChildren(RedDotID::mainView_equip, {RedDotID::equipView_mercenary});
    UIManager::RegisterPanel<MercenaryPanel>({PanelModel::MercenaryPanel, "Mercenary/MercenaryPanel"});
    UIManager::RegisterView<MercenaryLockView>({WindowModel::MercenaryLockView, "Mercenary/MercenaryLockView"});
    UIManager::RegisterView<MercenaryUpgradeView>(
        {WindowModel::MercenaryUpgradeView, "Mercenary/upgrade/MercenaryUpgradeView"});
    Hooks::Add(Phase::ManagerInit, kManagerInitRank, [] { MercenaryManager::Instance().Init(); });
    Hooks::Add(Phase::BattleTabShow, kBattleTabRank, [] { MercenaryManager::Instance().GetUserMercenaryData(); });
    // The attack reaches the battle through the equipment's attack value, as the heroes' does.
    BattleContributors::conditionRows.Add(ConditionSource::Mercenaries, [](const BattleEntrant& entrant) {
        // A null result turns into an empty set of rows, so an entrant without mercenary
        // attributes adds nothing to the battle.
        const auto rows = MercenaryManager::GetQualityAddAttrParam(&entrant.link.mercenarydata());
        return rows ? LobbyChipManager::ChipAttriToContiditionAttri(*rows) : ConditionRows{};
    });
}

}  // namespace wk
