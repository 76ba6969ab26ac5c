#include "commerce/pass/passes_feature.h"

#include "commerce/pass/battle_pass_manager.h"
#include "commerce/pass/passcheck/lobby_pass_check_manager.h"
#include "commerce/pass/passcheck/pass_check_buy_preview_view.h"
#include "core/hooks.h"
#include "ui/framework/ui_manager.h"

namespace wk {

void RegisterPassesFeature() {
    UIManager::RegisterView<PassCheckBuyPreviewView>(WindowModel::PassCheckBuyPreviewView);

    Hooks::Add(Phase::ManagerInit, 59, [] { BattlePassManager::Instance().Init(); });
    Hooks::Add(Phase::PlayerDataInit, 13, [] { LobbyPassCheckManager::Instance().Init(); });
    Hooks::Add(Phase::BattleTabShow, 5, [] { LobbyPassCheckManager::Instance().GetBattlePassDataReq(); });
    Hooks::Add(Phase::BattleTabShow, 83, [] { BattlePassManager::Instance().ReqUserSeasonBattlePassInfoOnlyOnce(); });
}

}  // namespace wk
