#include "social/mentoring/mentoring_views.h"

#include "core/format.h"
#include "core/text/language_manager.h"
#include "core/text/number_text.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "social/mentoring/mentoring_manager.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

constexpr int kMasterConditionText = 1601;
constexpr int kMasterWelfareText = 1602;
constexpr int kStudentConditionText = 1603;
constexpr int kStudentWelfareText = 1604;
constexpr float kTipSeconds = 1.0f;

MentoringManager& Manager() { return MentoringManager::Instance(); }

/// The player's best fight value, green when the condition holds and red when not.
std::string FightIn(bool holds) {
    const auto fight = static_cast<int>(LobbyPlayerDataManager::Instance().GetBestFightVal());
    return Format(holds ? "<color=#00FF00>{0}</color>" : "<color=#FF0000>{0}</color>",
                  MyUtils::FormatCombatEffectVal(fight));
}

}  // namespace

void MentoringInstructionView::OnLoadComplete() {
    BindClick("win/btn_return", &MentoringInstructionView::CloseSelf);
    BindClick("btnMask", &MentoringInstructionView::CloseSelf);
    BindClick("win/finishBtn", &MentoringInstructionView::OnFinish);
    ShowTexts();
}

void MentoringInstructionView::ShowTexts() {
    const LanguageManager& texts = LanguageManager::Instance();
    SetActive("win/finishBtn", Manager().CanBecomeMaster() && !Manager().GetMyBecameAsMaster());
    const std::vector<int> maxNum = Manager().GetMaxNum();
    SetText("win/masterBox/canContainStudentNum", Format("可收徒数量:{0}", maxNum.at(0)));
    SetText("win/prenticeBox/canContainMasterNum", Format("可拜师数量:{0}", maxNum.at(1)));
    HasMaster = Manager().IsHaveMentoringRelationShip();
    SetText("win/finishBtn/finishText", HasMaster ? "出师" : "前往收徒");
    SetText("win/masterBox/walfareBox/walfare1", texts.GetText(kMasterWelfareText));
    SetText("win/prenticeBox/walfareBox/walfare2", texts.GetText(kStudentWelfareText));
    SetText("win/masterBox/conditionsBox/fightCondition1",
            texts.GetText(kMasterConditionText, FightIn(Manager().CanBecomeMaster())));
    SetText("win/prenticeBox/conditionsBox/fightCondition2",
            texts.GetText(kStudentConditionText, FightIn(Manager().CanBecomeStudent())));
}

void MentoringInstructionView::OnFinish() {
    if (!HasMaster) return BecomeMasterAtOnce();
    const Action confirm = Own(&MentoringInstructionView::FinishApprenticeship);
    UIManager::OpenWindow(WindowModel::CommonMsgPopView,
                          {"出师后将自动解除师徒关系，可进行收徒操作，是否确认出师？", confirm, Action([] {})});
}

void MentoringInstructionView::FinishApprenticeship() {
    Manager().SendToRelationBecomeMentor(Own(&MentoringInstructionView::OnFinished));
}

void MentoringInstructionView::OnFinished() {
    ViewHelper::showTipView("出师成功，可开始收徒！", kTipSeconds);
    UIManager::CloseWindow(WindowModel::MentoringMainView);
    CloseSelf();
}

void MentoringInstructionView::BecomeMasterAtOnce() {
    Manager().SendToRelationBecomeMentor(Own(&MentoringInstructionView::OnBecameMaster));
}

void MentoringInstructionView::OnBecameMaster() {
    CloseSelf();
    Manager().SendToGetRelationData(true);
    ViewHelper::showTipView("可开始收徒！", kTipSeconds);
}

}  // namespace wk
