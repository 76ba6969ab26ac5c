/*
 * Ties the fortress to the rest of the program in one call: its red dots, its windows and panel,
 * the hooks that run its manager, and a port that maps an item to its fortress.
 */
#include "growth/fortress/fortress_feature.h"

#include "core/hooks.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "growth/fortress/fort_skill_equip_view.h"
#include "growth/fortress/fort_skin_view.h"
#include "growth/fortress/fort_view.h"
#include "growth/fortress/lobby_fort_manager.h"
#include "net/ports.h"
#include "ui/framework/ui_manager.h"

namespace wk {

void RegisterFortressFeature() {
    // The manager sets the counts of the two children and leaves the parent's alone.
    RedDotManager::registerWithChildren(RedDotID::militarybase_fort_btn, {RedDotID::militarybase_fort_can_lv_up_star,
                                                                          RedDotID::militarybase_fort_can_synthesis});
    UIManager::RegisterView<FortView>({WindowModel::FortView, "Fort/FortView", WindowSortingLayer::Content});
    UIManager::RegisterPanel<FortPanel>({PanelModel::FortPanel, "Fort/FortPanel"});
    // A small pop-up over the fortress window: it opens on the pop-up layer, above the lobby's bars.
    UIManager::RegisterView<FortLvUpView>({WindowModel::FortLvUpView, "Fort/FortLvUpView"});
    UIManager::RegisterView<FortSkillEquipView>(
        {WindowModel::FortSkillEquipView, "Fort/FortSkillEquipView", WindowSortingLayer::Content});
    UIManager::RegisterView<FortSkinView>(
        {WindowModel::FortSkinView, "Fort/FortSkinView", WindowSortingLayer::Content});
    UIManager::RegisterView<FortLvUpStarSuccessView>(
        {WindowModel::FortLvUpStarSuccessView, "Fort/FortLvUpStarSuccessView"});

    // Init registers the reply handlers, so it has to run before the request of the next hook is
    // answered.
    Hooks::Add(Phase::PlayerDataInit, 3, [] { LobbyFortManager::Instance().Init(); });
    Hooks::Add(Phase::BattleTabShow, 23, [] { LobbyFortManager::Instance().GetFortDataReq(); });
    // Needs no instance: the query is static and reads the config table alone.
    ports::FortIdOfItem.Bind(LobbyFortManager::GetFortIdByItemId);
}

}  // namespace wk
