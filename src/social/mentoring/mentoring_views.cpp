/*
 * Draws the mentoring windows: the main window with its list, search and task tabs, the
 * applications, the instructions and the group. The views hold little data of their own: a tap
 * sends a request through MentoringManager, and when the manager's data changes an event brings
 * the view back to read its rows and redraw. One cell, MentoringBaseItem, serves the relation,
 * candidate, search, application and group lists. Replies and loads can end after a window has
 * closed, so code that resumes after a wait checks IsDestroy before it draws.
 */
#include "social/mentoring/mentoring_views.h"

#include "core/app_events.h"
#include "core/format.h"
#include "core/red_dot/red_dot_id.h"
#include "core/text/language_manager.h"
#include "core/text/number_text.h"
#include "core/text/text_utils.h"
#include "core/util/time_utils.h"
#include "engine/tween/tween.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/tasks/task_manager.h"
#include "net/login/server_manager.h"
#include "social/chat/chat_manager.h"
#include "social/mentoring/mentoring_manager.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

// Ids of texts in LanguageManager. The two condition texts are filled with the coloured fight
// value, the two welfare texts take no argument.
constexpr int kMasterConditionText = 1601;
constexpr int kMasterWelfareText = 1602;
constexpr int kStudentConditionText = 1603;
constexpr int kStudentWelfareText = 1604;
constexpr float kTipSeconds = 1.0f;

MentoringManager& Manager() { return MentoringManager::Instance(); }

/// The player's best fight value, green when the condition holds and red when not.
std::string FightIn(bool holds) {
    // The colour follows the flag passed in, not a comparison made here. The master and student
    // conditions are checked apart, so the same value can be green in one box and red in the
    // other.
    return Format(holds ? "<color=#00FF00>{0}</color>" : "<color=#FF0000>{0}</color>",
                  MyUtils::FormatCombatEffectVal(LobbyPlayerDataManager::Instance().GetBestFightVal()));
}

/// A button that cannot be pressed now is also drawn grey.
void Enable(const UIElement& element, const std::string& button, bool enabled) {
    // Both states are written on each call, so a button that becomes usable again also loses its
    // grey.
    element.SetInteractable(button, enabled);
    element.SetGrey(button, !enabled);
}

/// Each way of the become-master marker's sway (its `duration`), and how far it goes (its `distance`): in the
/// canvas's design pixels, as the marker is placed, not in world units.
constexpr float kMarkerSeconds = 2.0f;
constexpr float kMarkerDistance = 12.0f;

// The reference leads into the manager, so the cooldown stamps written through it outlive the
// page: closing and reopening the window does not shorten a wait.
MentoringTimerData& Timers() { return Manager().GetMentoringTimerData(); }
// Asked of the manager at each call, unlike MentoringMainView::myStatus, which is fixed when the
// window opens.
bool IsMaster() { return Manager().GetMyStatus() == MentoryingStatus::Master; }

// Indexed by the value of MentoringItem_Type in SetItemData, so the order of the names must follow
// that enum.
constexpr const char* kKindParts[] = {"listBox", "acceptStudentsBox", "seeMasterBox", "applymentBox"};

}  // namespace

// Hides all the kind parts, then binds the buttons of all of them once. SetItemData later turns on
// the part that fits its row.
void MentoringBaseItem::OnInit() {
    for (const char* part : kKindParts) SetActive(part, false);
    SetActive("btn_isAccept", false);
    headItemView->infoViewForceUpdate = true;
    // The row is looked up at the tap, not at the binding, because no row has been set yet when
    // OnInit runs. The request is captured by value, since the click outlives this function.
    const auto bind = [this](const char* button, std::function<void(Uids)> request) {
        BindClick(button, [this, request] {
            if (itemBaseData) request({itemBaseData->GetNowId()});
        });
    };
    bind("listBox/btn_giveAway", [](Uids uids) { Manager().SendToSendItemToRelationPlayer(uids); });
    bind("listBox/btn_receive", [](Uids uids) { Manager().SendToClaimItemFromRelationPlayer(uids); });
    // Adding a relation takes a single uid. front() is valid because bind passes a list of exactly
    // one id.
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
    // What follows lives inside listBox: gifts and online status are drawn for an existing
    // relation, not for a candidate or an application.
    if (kind != MentoringItem_Type::List) return;
    Enable(*this, "listBox/btn_receive", row.HasGift);
    Enable(*this, "listBox/btn_giveAway", row.CanGive);
    ShowStatus(row.GetNowItem().userstatus());
}

void MentoringBaseItem::SetItemDataWithRelationItem(const md::RelationItem* record) {
    // Dropping the row is what makes the cell's buttons do nothing, as the click handler in OnInit
    // tests it. It happens before the null check, so a null record also disarms a cell that held a
    // row.
    itemBaseData.reset();
    if (record == nullptr) return;
    if (record->has_rolebaseinfo()) ShowRole(record->rolebaseinfo().roleinfo());
    // Protobuf hands out a default message for an absent field, and its offline flag would be
    // false. Without this check a record with no status would be shown as online.
    if (!record->has_userstatus()) return;
    SetActive("listBox", true);
    // Gifts are given from the relation list, which knows who can take one today.
    SetActive("listBox/btn_giveAway", false);
    SetActive("listBox/btn_receive", false);
    ShowStatus(record->userstatus());
}

void MentoringBaseItem::ShowRole(const md::RoleInfo& role) {
    SetText("nameText", PlainText(role.rolename()));
    SetText("fightBox/fightText", MyUtils::FormatCombatEffectVal(role.bestfightvalue()));
    headItemView->SetDataByRoleInfo(role);
}

// Exactly one of the two texts is visible. The time since the last visit is written in both cases,
// but is seen only while the player is offline.
void MentoringBaseItem::ShowStatus(const md::UserStatus& status) {
    SetActive("listBox/onlineText", !status.offline());
    SetActive("listBox/leaveText", status.offline());
    SetText("listBox/leaveText", Format("离线{0}", TimeUtils::GetPastTimeStr(status.lasttime())));
}

void MentoringListView::OnInit() {
    Listen(kRefreshMentoringData, &MentoringListView::RefreshUI);
    BindClick("Buttons/btn_send", [] { Manager().SendByOneStep(); });
    BindClick("Buttons/btn_receive", [] { Manager().ReceiveByStep(); });
    BindRedDot("Buttons/btn_receive/RedDotItem", RedDotID::mentoringView_List);
    // Must come before RefreshUI: ShowCountAndButtons reads the limits with at(), which throws on
    // an empty vector.
    maxList = Manager().GetMaxNum();
    RefreshUI();
}

// One set of rows feeds both the cells and the counter, so the number shown agrees with the list
// below it.
void MentoringListView::RefreshUI() {
    const MentoringRows& rows = Manager().GetMainListData(false);
    rankScroll.Show(rows);
    ShowCountAndButtons(rows);
}

void MentoringListView::ShowCountAndButtons(const MentoringRows& rows) {
    // Entry 0 limits a master's apprentices and entry 1 an apprentice's masters, the same order
    // that the instruction window reads. A master with 2 apprentices and a limit of 5 sees
    // "徒弟数量2/5".
    const int most = maxList.at(IsMaster() ? 0 : 1);
    SetText("rankListContent/allNum", Format("{0}{1}/{2}", IsMaster() ? "徒弟数量" : "师傅数量", rows.size(), most));
    // One row that can be given to, or that holds a gift, is enough to enable the one-step button.
    // any_of is false for an empty list, so without relations both buttons are grey.
    Enable(*this, "Buttons/btn_send", std::ranges::any_of(rows, &MentoringBaseItemData::CanGive));
    Enable(*this, "Buttons/btn_receive", std::ranges::any_of(rows, &MentoringBaseItemData::HasGift));
}

void MentoringSearchView::OnInit() {
    Listen(kRefreshMentoringData, &MentoringSearchView::RefreshUI);
    BindClick("Buttons/btn_instruction", [] { UIManager::OpenWindow(WindowModel::MentoringRequestView); });
    BindClick("Buttons/btn_change", &MentoringSearchView::OnChange);
    BindClick("btn_search", &MentoringSearchView::OnSearch);
    BindClick("Buttons/btn_Recruitment", &MentoringSearchView::OnRecruit);
    BindRedDot("Buttons/btn_instruction/RedDotItem", RedDotID::mentoringView_Applyment);
    // Asks for the first page of candidates with no keyword and no callback. The rows are drawn by
    // RefreshUI when kRefreshMentoringData arrives.
    Manager().SendToGetRelationInterestList(md::RELATION_LIST_INTEREST, "", {}, 1, MentoringManager::kInterestPageSize);
    Manager().SetNowInterestIndex();
    // The two labels name opposite sides: a master receives requests to become an apprentice, but
    // posts a call for apprentices.
    SetText("Buttons/btn_instruction/insturctionText", IsMaster() ? "拜师申请" : "收徒申请");
    SetText("Buttons/btn_Recruitment/recText", IsMaster() ? "收徒招募" : "拜师招募");
    rankScroll.Clear();
    searchScroll.Clear();
    // The candidates stand first; the results take their place once a search finds someone.
    ShowSearch(false);
}

// Fills both lists, whichever is visible. Which one the player sees is decided in ShowSearch
// alone, so a refresh does not switch between them.
void MentoringSearchView::RefreshUI() {
    rankScroll.Show(Manager().GetMentoringData().m_MentoringInterestData.GetListData());
    searchScroll.Show(Manager().GetMentoringData().m_MentoringSearchData.GetListData());
}

void MentoringSearchView::ShowSearch(bool search) {
    SetActive("rankListContent/searchScroll", search);
    SetActive("rankListContent/rankScroll", !search);
}

void MentoringSearchView::OnChange() {
    const int64_t now = ServerManager::ServerTime();
    const int64_t since = now - Timers().changeLastOperationTimestamp;
    // A wait of exactly sendInterval is enough. With the last change at 1000 and the time at 1003,
    // since is 3 and the tip asks for 2 more seconds; at 1005 the change goes through.
    if (since < sendInterval) return ViewHelper::showTipView(Format("您刷新太快了，休息{0}秒", sendInterval - since));
    Timers().changeLastOperationTimestamp = now;
    // Brings the candidates back if search results were covering them; otherwise the new
    // candidates would load into a hidden list.
    ShowSearch(false);
    ViewHelper::showTipView("成功刷新");
    Manager().ChangeInterestList();
}

void MentoringSearchView::OnSearch() {
    const std::string keyword = Get<InputField>("InputField")->GetText();
    if (keyword.empty()) return ViewHelper::showTipView("搜索内容不能为空");
    // Runs when the answer is in. A search that finds no one returns early, so the list that was
    // visible stays.
    const auto shown = Own([this] {
        const MentoringRows& found = Manager().GetMentoringData().m_MentoringSearchData.GetListData();
        if (found.empty()) return;
        ShowSearch(true);
        searchScroll.Show(found);
    });
    Manager().SendToGetRelationInterestList(md::RELATION_LIST_ROUND, keyword, shown, 1,
                                            MentoringManager::kInterestPageSize);
}

void MentoringSearchView::OnRecruit() {
    // Checked before the cooldown, so a player who may not recruit is told why and does not start
    // a wait.
    if (Manager().IsNotAllowPeople()) return ViewHelper::showTipView("你不符合招募的条件");
    const int64_t now = ServerManager::ServerTime();
    const int64_t since = now - Timers().searchLastOperationTimestamp;
    // The same rule as in OnChange, with its own stamp and a longer interval: 45 seconds after a
    // post the tip asks for 15 more. The two waits do not affect each other.
    if (since < sendIntervalRec)
        return ViewHelper::showTipView(Format("您发布的太频繁了，休息{0}秒", sendIntervalRec - since));
    Timers().searchLastOperationTimestamp = now;
    ViewHelper::showTipView("发布成功");
    ChatManager::Instance().SendMentoring();
}

// Progress made while the window was open (a gift just sent) shows when the tab is next shown.
void MentoringTaskView::onShow() { Load(); }

void MentoringTaskView::OnInit() {
    // A claim does not change the page itself: the reward event starts the reload that redraws the
    // tasks.
    Listen(kReceiveTaskRewardSucc, [this] { Load(); });
    // The gift tasks start again at midnight: kept, an open page would offer yesterday's claims.
    Listen(kOnOvernight, [this] { Load(); });
    rankScroll.Clear();
    Load();
}

Task<> MentoringTaskView::Load() {
    std::optional<Tasks> loaded = co_await Manager().GetMentoringTask(true);
    // The window may have closed while the tasks were asked: a page that has gone draws nothing.
    if (IsDestroy()) co_return;
    // A load that returns nothing becomes an empty list, which clears the page.
    taskList = loaded.value_or(Tasks{});
    rankScroll.Show(
        taskList, [this](TaskItem& cell, const TaskPtr& task) { cell.SetItemData(*task, Own([this] { OnClaim(); })); });
}

// Takes no task, because the tapped cell does not matter: it gathers the ids of all claimable
// tasks of the relationship system and asks for them in one request.
void MentoringTaskView::OnClaim() {
    TaskManager& tasks = TaskManager::Instance();
    const TaskIds ids = tasks.TaskInfo().GetCanReceiveTaskIDlist(md::TASK_SYSTEM_TYPE_RELATION_SHIP);
    // With nothing claimable there is nothing to ask the server for.
    if (!ids.empty()) tasks.ReqGetTaskRewardListAsync(md::TASK_SYSTEM_TYPE_RELATION_SHIP, ids);
}

// Opened without an argument, the side is None, and ShowSideLabels then leaves the labels as they
// are.
void MentoringMainView::OnInit(const Args& args) { myStatus = args.GetOr<MentoryingStatus>(0, MentoryingStatus::None); }

void MentoringMainView::OnLoadComplete() {
    ShowBecomeMaster();
    BindRedDot("win/tabContent/listbtn/RedDotItem", RedDotID::mentoringView_List);
    BindRedDot("win/tabContent/searchBtn/RedDotItem", RedDotID::mentoringView_Applyment);
    BindRedDot("win/tabContent/taskBtn/RedDotItem", RedDotID::mentoringView_task);
    BindClick("btnMask", &MentoringMainView::CloseSelf);
    BindClick("win/btnReturn", &MentoringMainView::CloseSelf);
    BindClick("win/tipsBtn", [] { UIManager::OpenWindow(WindowModel::MentoringInstructionView); });
    BindClick("win/tabContent/listbtn", [this] { onClickBtn(MentoringView_Type::List); });
    BindClick("win/tabContent/searchBtn", [this] { onClickBtn(MentoringView_Type::Search); });
    BindClick("win/tabContent/taskBtn", [this] { onClickBtn(MentoringView_Type::Task); });
    ShowSideLabels();
    // Shows the list tab first, as nowCurType starts at List. This call bypasses the checks in
    // onClickBtn, which guard only the other two tabs.
    updatePanel();
}

// The marker shows only while the player meets the condition and has not become a master yet, the
// same test that shows the finish button in the instruction window.
void MentoringMainView::ShowBecomeMaster() {
    const bool shown = Manager().CanBecomeMaster() && !Manager().GetMyBecameAsMaster();
    SetActive("win/becomeMaster", shown);
    if (!shown) return;
    const Ref<RectTransform> marker = Get<RectTransform>("win/becomeMaster");
    const Vec2 home = marker->AnchoredPosition();
    // Captures the marker by value, and the completion callback below copies this lambda and both
    // ends in turn: they run after this function has returned.
    const auto move = [marker](Vec2 from, Vec2 to) {
        return Tween::To(from, to, kMarkerSeconds, [marker](Vec2 at) { marker->SetAnchoredPosition(at); })
            .SetEase(Ease::Linear)
            .SetTarget(marker);
    };
    // Both ends are measured from the home position. With home at x = 100 the marker goes to 112,
    // then sways between 112 and 88: the first leg covers 12 pixels and each later one 24 in the
    // same two seconds.
    const Vec2 right = home + Vec2(kMarkerDistance, 0), left = home - Vec2(kMarkerDistance, 0);
    // Out to the right once, then from side to side, each way in the same time.
    move(home, right)
        .OnComplete([move, right, left] { move(right, left).SetLoops(Tween::kEndless, LoopType::Yoyo).Play(); })
        .Play();
}

void MentoringMainView::ShowSideLabels() {
    if (myStatus == MentoryingStatus::None) return;
    const bool master = myStatus == MentoryingStatus::Master;
    SetText("win/Image_1/title", master ? "徒弟列表" : "师傅列表");
    SetText("win/tabContent/listbtn/listtext", master ? "徒弟列表" : "师傅列表");
    SetText("win/tabContent/searchBtn/searchtext", master ? "收徒" : "拜师");
}

void MentoringMainView::onClickBtn(MentoringView_Type type) {
    // A refused tap returns before nowCurType changes, so the current tab stays selected.
    if (type == MentoringView_Type::Search && Manager().IsLimitSeeMaster())
        return ViewHelper::showTipView("师徒数量已达到上限");
    // The task tab needs both a side and an actual relation, since a player can have a side while
    // no relation exists yet.
    const bool hasRelation =
        Manager().GetMyStatus() != MentoryingStatus::None && Manager().IsHaveMentoringRelationShip();
    if (type == MentoringView_Type::Task && !hasRelation)
        return ViewHelper::showTipView("拥有师徒关系后，才可打开师徒任务界面");
    nowCurType = type;
    updatePanel();
}

void MentoringMainView::updatePanel() {
    // The rows must stand in the order of MentoringView_Type, because nowCurType is used as the
    // index: Search is 1 and selects the second row.
    const RelationTab tabs[] = {{"win/tabContent/listbtn", "listtext", &*listView},
                                {"win/tabContent/searchBtn", "searchtext", &*searchView},
                                {"win/tabContent/taskBtn", "tasktext", &*taskView}};
    ShowRelationTab(*this, tabs, static_cast<size_t>(nowCurType));
}

void MentoringRequestView::OnLoadComplete() {
    BindClick("win/btn_return", &MentoringRequestView::CloseSelf);
    BindClick("btnMask", &MentoringRequestView::CloseSelf);
    BindClick("win/btn_rejectAll", &MentoringRequestView::OnRejectAll);
    // Heard from the load on, when there is a list to draw into; the show draws what came before.
    Listen(kRefreshMentoringData, &MentoringRequestView::RefreshUI);
    Manager().SendToGetApplyList(1, false);
    // The dot goes out once the reload ends.
    Manager().SetApplymentClickRed(false);
    rankScroll.Clear();
}

void MentoringRequestView::OnShow() { RefreshUI(); }

void MentoringRequestView::RefreshUI() {
    // Read from the manager at each refresh, as this window gets no side as an argument. A master
    // sees the requests of would-be apprentices.
    SetText("win/Image_1/title", Manager().GetMyStatus() == MentoryingStatus::Master ? "拜师申请" : "收徒申请");
    const MentoringRows& rows = Manager().GetMentoringData().m_MentoringApplymentData.GetListData();
    Enable(*this, "win/btn_rejectAll", !rows.empty());
    rankScroll.Show(rows);
}

// Collects the ids from the manager's list at the time of the tap and refuses them in one request.
// An empty list sends nothing.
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
    // Entry 0 is the limit of apprentices and entry 1 that of masters. at() throws if the manager
    // returns fewer than two.
    const std::vector<int> maxNum = Manager().GetMaxNum();
    SetText("win/masterBox/canContainStudentNum", Format("可收徒数量:{0}", maxNum.at(0)));
    SetText("win/prenticeBox/canContainMasterNum", Format("可拜师数量:{0}", maxNum.at(1)));
    // Kept in the member because OnFinish chooses its path by it later: the button then does what
    // its label said when the texts were drawn.
    HasMaster = Manager().IsHaveMentoringRelationShip();
    SetText("win/finishBtn/finishText", HasMaster ? "出师" : "前往收徒");
    SetText("win/masterBox/walfareBox/walfare1", texts.GetText(kMasterWelfareText));
    SetText("win/prenticeBox/walfareBox/walfare2", texts.GetText(kStudentWelfareText));
    SetText("win/masterBox/conditionsBox/fightCondition1",
            texts.GetText(kMasterConditionText, FightIn(Manager().CanBecomeMaster())));
    SetText("win/prenticeBox/conditionsBox/fightCondition2",
            texts.GetText(kStudentConditionText, FightIn(Manager().CanBecomeStudent())));
}

// Both paths send the same request and differ in what surrounds it. With a relation the player
// must confirm first, as finishing ends it; without one the request goes out at once. Cancelling
// the popup runs an empty action.
void MentoringInstructionView::OnFinish() {
    if (!HasMaster) return BecomeMasterAtOnce();
    const Action confirm = Own(&MentoringInstructionView::FinishApprenticeship);
    UIManager::OpenWindow(WindowModel::CommonMsgPopView,
                          {"出师后将自动解除师徒关系，可进行收徒操作，是否确认出师？", confirm, Action([] {})});
}

void MentoringInstructionView::FinishApprenticeship() {
    Manager().SendToRelationBecomeMentor(Own(&MentoringInstructionView::OnFinished));
}

// Closes the main window as well as this one, whereas OnBecameMaster leaves it open and reloads
// the relation data instead.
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

void MentoringGroupView::OnLoadComplete() {
    BindClick("win/btnReturn", &MentoringGroupView::CloseSelf);
    BindClick("btnMask", &MentoringGroupView::CloseSelf);
    menteeList.Clear();
    // Both events lead to OnChange. The lambda only drops the handling type, which the reload does
    // not need.
    Listen(kMentoringRelationShipChangeMsg, [this](md::RELATION_HANDLE_TYPE) { OnChange(); });
    Listen(kLiftMentoringRelationShip, &MentoringGroupView::OnChange);
}

void MentoringGroupView::OnShow() { Reload(); }

// A request that fails leaves the group as it was held.
Task<> MentoringGroupView::Reload() {
    // The window may close during this wait. RefreshPanel makes the IsDestroy check, so none is
    // needed here.
    co_await Manager().ReqGetMentorMemberListAsync();
    RefreshPanel();
}

Task<> MentoringGroupView::OnChange() {
    co_await Manager().ReqGetMentorMemberListAsync();
    // Checked here as well as in RefreshPanel, since CloseSelf below would otherwise be called on
    // a window already gone.
    if (IsDestroy()) co_return;
    const MentoringGroupData& group = Manager().MentorGroupData();
    // One remaining member on either side keeps the window open: 1 + 0 redraws, 0 + 0 closes.
    // Reload has no such test, so merely showing the window does not close it.
    if (group.MentorCnt() + group.MenteeCnt() < 1) co_return CloseSelf();
    RefreshPanel();
}

void MentoringGroupView::RefreshPanel() {
    if (IsDestroy()) return;
    const MentoringGroupData& group = Manager().MentorGroupData();
    // Group cells are filled from bare records, which carry no row, so their buttons send nothing.
    mentorItem->SetItemDataWithRelationItem(&group.MentorInfo());
    menteeList.Show(group.MenteeList(), [](MentoringBaseItem& cell, const md::RelationItem& mentee) {
        cell.SetItemDataWithRelationItem(&mentee);
    });
    menteeList.ScrollTo(0);
}

}  // namespace wk
