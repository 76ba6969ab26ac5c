#include "activities/welfare/welfare_feature.h"

#include "activities/questionnaire/questionnaire_main_view.h"
#include "activities/questionnaire/questionnaire_manager.h"
#include "activities/questionnaire/questionnaire_view.h"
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

}  // namespace

void RegisterWelfareFeature() { RegisterQuestionnaires(); }

}  // namespace wk
