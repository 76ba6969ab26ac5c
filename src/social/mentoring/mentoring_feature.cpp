/*
 * Connects mentoring to the lobby through four windows, a manager started and called from hooks,
 * and an icon with its red dot.
 */
#include "social/mentoring/mentoring_feature.h"

#include "core/hooks.h"
#include "core/red_dot/red_dot_manager.h"
#include "lobby/icons/icon_actions.h"
#include "lobby/icons/icon_red_dots.h"
#include "social/mentoring/mentoring_manager.h"
#include "social/mentoring/mentoring_views.h"
#include "ui/framework/ui_manager.h"

namespace wk {

void RegisterMentoringFeature() {
    UIManager::RegisterView<MentoringInstructionView>(
        {WindowModel::MentoringInstructionView, "Mentoring/MentoringInstructionView"});
    UIManager::RegisterView<MentoringRequestView>(
        {WindowModel::MentoringRequestView, "Mentoring/MentoringRequestView"});
    UIManager::RegisterView<MentoringMainView>({WindowModel::MentoringMainView, "Mentoring/MentoringMainView"});
    UIManager::RegisterView<MentoringGroupView>({WindowModel::MentoringGroupView, "Mentoring/MentoringGroupView"});
    // The manager is reached inside the lambda, so registering the feature does not itself touch
    // it; that waits for the phase to run.
    Hooks::Add(Phase::ManagerInit, 30, [] { MentoringManager::Instance().OnInit(); });
    IconRedDots::Register(EFuncType::Mentoring, RedDotID::mainView_MentoringView);
    // The parent here is the id given to the icon above; a different id in either call would
    // detach the icon from these four dots.
    RedDotManager::registerWithChildren(RedDotID::mainView_MentoringView,
                                        {RedDotID::mentoringView_BecameMaster, RedDotID::mentoringView_List,
                                         RedDotID::mentoringView_Applyment, RedDotID::mentoringView_task});
    Hooks::Add(Phase::BattleTabShow, 40, [] { MentoringManager::Instance().FirstToRed(); });
    // No window is named here, unlike the mail icon: a press only calls the manager.
    IconActions::Register(EFuncType::Mentoring, [] { MentoringManager::Instance().SendToGetRelationData(true); });
}

}  // namespace wk
