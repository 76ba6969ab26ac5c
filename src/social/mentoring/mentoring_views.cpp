#include "social/mentoring/mentoring_views.h"

#include "core/format.h"
#include "core/text/language_manager.h"
#include "core/text/number_text.h"
#include "core/util/time_utils.h"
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

/// A button that cannot be pressed now is also drawn grey.
void Enable(const UIElement& element, const std::string& button, bool enabled) {
    element.SetInteractable(button, enabled);
    element.SetGrey(button, !enabled);
}

constexpr const char* kKindParts[] = {"listBox", "acceptStudentsBox", "seeMasterBox", "applymentBox"};

}  // namespace

void MentoringBaseItem::OnInit() {
    for (const char* part : kKindParts) SetActive(part, false);
    SetActive("btn_isAccept", false);
    headItem->infoViewForceUpdate = true;
    const auto bind = [this](const char* button, std::function<void(Uids)> request) {
        BindClick(button, [this, request] {
            if (itemBaseData) request({itemBaseData->GetNowId()});
        });
    };
    bind("listBox/btn_giveAway", [](Uids uids) { Manager().SendToSendItemToRelationPlayer(uids); });
    bind("listBox/btn_receive", [](Uids uids) { Manager().SendToClaimItemFromRelationPlayer(uids); });
    bind("acceptStudentsBox/btn_acceptStudents", [](Uids uids) { Manager().SendToAddRelation(uids.front()); });
    bind("seeMasterBox/btn_seeMaster", [](Uids uids) { Manager().SendToAddRelation(uids.front()); });
    bind("applymentBox/btn_applyment",
         [](Uids uids) { Manager().SendToHandleRelationApply(uids, md::RELATION_HANDLE_AGREE, false); });
    bind("applymentBox/btn_reject",
         [](Uids uids) { Manager().SendToHandleRelationApply(uids, md::RELATION_HANDLE_REFUSE, false); });
}

void MentoringBaseItem::SetItemData(const MentoringBaseItemData& row) {
    itemBaseData = row;
    SetActive("btn_isAccept", row.IsInApplication());
    ShowRole(row.GetRoleInfo());
    const MentoringItem_Type kind = row.GetNowItemType();
    SetActive(kKindParts[static_cast<int>(kind)], true);
    if (kind != MentoringItem_Type::List) return;
    Enable(*this, "listBox/btn_receive", row.HasGift);
    Enable(*this, "listBox/btn_giveAway", row.CanGive);
    ShowStatus(row.GetNowItem().userstatus());
}

void MentoringBaseItem::SetItemDataWithRelationItem(const md::RelationItem* record) {
    itemBaseData.reset();
    if (record == nullptr) return;
    if (record->has_rolebaseinfo()) ShowRole(record->rolebaseinfo().roleinfo());
    if (!record->has_userstatus()) return;
    SetActive("listBox", true);
    ShowStatus(record->userstatus());
}

void MentoringBaseItem::ShowRole(const md::RoleInfo& role) {
    SetText("nameText", role.rolename());
    SetText("fightBox/fightText", MyUtils::FormatCombatEffectVal(static_cast<int>(role.bestfightvalue())));
    headItem->SetDataByRoleInfo(role);
}

void MentoringBaseItem::ShowStatus(const md::UserStatus& status) {
    SetActive("listBox/onlineText", !status.offline());
    SetActive("listBox/leaveText", status.offline());
    SetText("listBox/leaveText", Format("离线{0}", TimeUtils::GetPastTimeStr(status.lasttime())));
}

void MentoringRequestView::OnLoadComplete() {
    BindClick("win/btn_return", &MentoringRequestView::CloseSelf);
    BindClick("btnMask", &MentoringRequestView::CloseSelf);
    BindClick("win/btn_rejectAll", &MentoringRequestView::OnRejectAll);
    Listen(kRefreshMentoringData, &MentoringRequestView::RefreshUI);
    Manager().SendToGetApplyList(1, false);
    // The dot goes out once the reload ends.
    Manager().SetApplymentClickRed(false);
    rankScroll.Clear();
}

void MentoringRequestView::OnShow() { RefreshUI(); }

void MentoringRequestView::RefreshUI() {
    SetText("win/Image_1/title", Manager().GetMyStatus() == MentoryingStatus::Master ? "拜师申请" : "收徒申请");
    const MentoringRows& rows = Manager().GetMentoringData().m_MentoringApplymentData.GetListData();
    SetActive("win/rankListContent/noApplyment", rows.empty());
    Enable(*this, "win/btn_rejectAll", !rows.empty());
    rankScroll.Show(rows);
}

void MentoringRequestView::OnRejectAll() {
    Uids uids;
    for (const MentoringBaseItemData& row : Manager().GetMentoringData().m_MentoringApplymentData.GetListData())
        uids.push_back(row.GetNowId());
    if (!uids.empty()) Manager().SendToHandleRelationApply(uids, md::RELATION_HANDLE_REFUSE, true);
}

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
