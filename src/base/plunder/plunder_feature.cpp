/*
 * Links the plunder windows and managers to the rest of the program: one call ties each window id
 * to its view class and layout path, nests the record red dot under the attack one, and hangs the
 * managers' start and first requests on later phases.
 */
#include "base/plunder/plunder_feature.h"

#include "base/plunder/plunder_defend_record_view.h"
#include "base/plunder/plunder_enemy_detail_view.h"
#include "base/plunder/plunder_main_view.h"
#include "base/plunder/plunder_manager.h"
#include "base/plunder/plunder_search_view.h"
#include "base/plunder/season_manager.h"
#include "base/plunder/season_rank_info_view.h"
#include "core/hooks.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "ui/framework/ui_manager.h"

namespace wk {

void RegisterPlunderFeature() {
    RedDotManager::registerWithChildren(RedDotID::militarybase_attck, {RedDotID::militarybase_attck_record});
    UIManager::RegisterView<PlunderMainView>(
        {WindowModel::PlunderMainView, "Main/PlunderView/MainView/PlunderMainView"});
    UIManager::RegisterView<PlunderSearchView>(
        {WindowModel::PlunderSearchView, "Main/PlunderView/search/PlunderSearchView"});
    UIManager::RegisterView<PlunderEnemyDetailView>(
        {WindowModel::PlunderEnemyDetailView, "Main/PlunderView/MainView/PlunderEnemyDetailView"});
    UIManager::RegisterView<PlunderDefendRecordView>(
        {WindowModel::PlunderDefendRecordView, "Main/PlunderView/MainView/PlunderDefendRecordView"});
    UIManager::RegisterView<SeasonRankInfoView>({WindowModel::SeasonRankInfoView, "Main/Season/SeasonRankInfoView"});
    // The manager's start-up also starts the season's.
    Hooks::Add(Phase::ManagerInit, 52, [] { PlunderManager::Instance().Init(); });
    // Page 1 starts a chain: further pages follow while they come back full, then the record dot
    // is set, so it can light before the record window is opened.
    Hooks::Add(Phase::MainViewShow, 8, [] { PlunderManager::Instance().GetAllRankBattleRecord(1); });
    Hooks::Add(Phase::BattleTabShow, 39, [] { SeasonManager::Instance().InitGetMineSeasonData(); });
    // Sends on its first run only, until a return to login resets the flag.
    Hooks::Add(Phase::BattleTabShow, 76, [] { PlunderManager::Instance().ReqPlunderInfoInLogin(); });
}

}  // namespace wk
