#include "activities/welfare/welfare_feature.h"

#include "activities/questionnaire/questionnaire_main_view.h"
#include "activities/questionnaire/questionnaire_manager.h"
#include "activities/questionnaire/questionnaire_view.h"
#include "activities/welfare/walfare_center_tt_main_view.h"
#include "activities/welfare/walfare_manager.h"
#include "core/hooks.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

void RegisterQuestionnaires() {
    UIManager::RegisterView<QuestionnaireMainView>(WindowModel::QuestionnaireMainView);
    UIManager::RegisterView<QuestionnaireView>(WindowModel::QuestionnaireView);
    Hooks::Add(Phase::ManagerInit, 66, [] { QuestionnaireManager::Instance().Init(); });
    Hooks::Add(Phase::BattleTabShow, 70, [] { QuestionnaireManager::Instance().GetUserQuestionAnswerData(); });
}

void RegisterHostWelfare() {
    UIManager::RegisterView<WalfareCenterTTMainView>(WindowModel::WalfareCenterTTMainView);
    Hooks::Add(Phase::ManagerInit, 43, [] { WalfareManager::Instance().Init(); });
    Hooks::Add(Phase::BattleTabShow, 35, [] { WalfareManager::Instance().GetTTTaskListDataReq(); });
    Hooks::Add(Phase::BattleTabShow, 52, [] { WalfareManager::Instance().SendToGetFirstPopData(); });
    Hooks::Add(Phase::BattleTabShow, 53, [] { WalfareManager::Instance().SendToSetCommonUseData(); });
}

}  // namespace

void RegisterWelfareFeature() {
    RegisterHostWelfare();
    RegisterQuestionnaires();
}

}  // namespace wk
