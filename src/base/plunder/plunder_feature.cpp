#include "base/plunder/plunder_feature.h"

#include "base/plunder/season_manager.h"
#include "base/plunder/season_rank_info_view.h"
#include "core/hooks.h"
#include "ui/framework/ui_manager.h"

namespace wk {

void RegisterPlunderFeature() {
    UIManager::RegisterView<SeasonRankInfoView>(WindowModel::SeasonRankInfoView);
    Hooks::Add(Phase::ManagerInit, 52, [] { SeasonManager::Instance().Init(); });
    Hooks::Add(Phase::BattleTabShow, 39, [] { SeasonManager::Instance().InitGetMineSeasonData(); });
}

}  // namespace wk
