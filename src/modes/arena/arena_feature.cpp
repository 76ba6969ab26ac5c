/*
 * Ties the arena into the lobby in one call: its windows go to the UI manager, its start-up and
 * red-dot work to lifecycle hooks, and its entry card to the mode selector.
 */
#include "modes/arena/arena_feature.h"

#include "commerce/pass/battle_pass_manager.h"
#include "core/hooks.h"
#include "lobby/shell/lobby_slots.h"
#include "modes/arena/arena_manager.h"
#include "modes/arena/arena_pass_shop.h"
#include "modes/arena/arena_views.h"
#include "ui/framework/ui_manager.h"

namespace wk {

void RegisterArenaFeature() {
    UIManager::RegisterView<ArenaMainView>({WindowModel::ArenaMainView, "Arena/Rank/ArenaMainView"});
    UIManager::RegisterView<ArenaLoadingView>({WindowModel::ArenaLoadingView, "Arena/Loading/ArenaLoadingView"});
    UIManager::RegisterView<ArenaRecordView>({WindowModel::ArenaRecordView, "Arena/Record/ArenaRecordView"});
    UIManager::RegisterView<ArenaRewardView>({WindowModel::ArenaRewardView, "Arena/Reward/ArenaRewardView"});
    UIManager::RegisterView<ArenaBattlePassView>(
        {WindowModel::ArenaBattlePassView, "Arena/BattlePass/ArenaBattlePassView"});
    UIManager::RegisterView<ArenaShopView>({WindowModel::ArenaShopView, "Arena/Shop/ArenaShopView"});
    Hooks::Add(Phase::ManagerInit, 58, [] {
        ArenaManager::Instance().Init();
        // The updater sets the dot to the current count of claimable rewards rather than adding to
        // it, so repeated runs cannot inflate it.
        BattlePassManager::Instance().RegisterRedDotUpdater(
            kArenaPassType, [] { ArenaManager::Instance().UpdateArenaBattlePassRedInfo(); });
    });
    // Later firings return at once, because ArenaManager drops its first-enter flag on the first;
    // going back to login raises it again for the next account.
    Hooks::Add(Phase::BattleTabShow, 57, [] { ArenaManager::Instance().ReqArenaRefInfo(); });
    LobbySlots::Add<ArenaEntry>(SlotHost::ModeSelector, "mScrollView/Viewport/Content/ItemArena");
}

}  // namespace wk
