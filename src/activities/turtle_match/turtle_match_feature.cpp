#include "activities/turtle_match/turtle_match_feature.h"

#include "activities/turtle_match/turtle_match_game_mgr.h"
#include "activities/turtle_match/turtle_match_game_panel.h"
#include "activities/turtle_match/turtle_match_views.h"
#include "core/hooks.h"
#include "ui/framework/ui_manager.h"

namespace wk {

void RegisterTurtleMatchFeature() {
    UIManager::RegisterView<TurtleMatchGameMainView>(WindowModel::TurtleMatchGameMainView);
    UIManager::RegisterView<TurtleLuckyColorSelectView>(WindowModel::TurtleLuckyColorSelectView);
    UIManager::RegisterView<TurtleMatchGameEndPopView>(WindowModel::TurtleMatchGameEndPopView);
    UIManager::RegisterView<TurtleMatchGameRevivePopView>(WindowModel::TurtleMatchGameRevivePopView);
    UIManager::RegisterPanel<TurtleMatchGamePanel>(PanelModel::TurtleMatchGamePanel);
    Hooks::Add(Phase::ManagerInit, 58, [] { TurtleMatchGameMgr::Instance().Init(); });
    // The battle tab's pull of feature data reads the settings again.
    Hooks::Add(Phase::BattleTabShow, 54, [] { TurtleMatchGameMgr::Instance().Init(); });
}

}  // namespace wk
