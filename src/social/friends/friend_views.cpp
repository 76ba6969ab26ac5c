/*
 * Draws the friends window with its three tab pages, the window of received applications, and the
 * row cell they share. Pages and windows keep no rows: each drawing reads them from the manager's
 * FriendData, and a button press goes back out through FriendManager. When kRefreshFriendData is
 * raised, the listening page or window runs RefreshUI, which works out rows, counts and button
 * states afresh. A cell binds its buttons once and is then filled by SetItemData, which must have
 * run before a press handler reads the stored row.
 */
#include "social/friends/friend_views.h"

#include "config/tables/function.h"
#include "core/format.h"
#include "core/log/log.h"
#include "core/red_dot/red_dot_id.h"
#include "core/text/number_text.h"
#include "core/text/text_utils.h"
#include "core/util/time_utils.h"
#include "engine/ui/input_field.h"
#include "lobby/player/func_type.h"
#include "lobby/player/func_unlock_manager.h"
#include "net/login/server_manager.h"
#include "social/chat/chat_manager.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

// Channels are floats from 0 to 1. The divisor must stay a float: as integers, 235 / 255 would
// give 0.
constexpr Color kForeverCardName{1, 235 / 255.0f, 4 / 255.0f, 1};
constexpr Color kPlainName{1, 1, 1, 1};
// The tag at index 0 of an unlock condition whose index 1 is a player level; CheckPrivateChatOpen
// compares that level with the friend's.
constexpr int kPlayerLevelCondition = 2;
/// The add-friend page's search field (its `inputField`).
constexpr const char* inputField = "InputField";

FriendManager& Manager() { return FriendManager::Instance(); }
// The holders are read where they are used rather than kept by each page (friendNumData, searchData, blackNumData).
FriendData& Data() { return Manager().GetFriendData(); }
FriendListData& Friends() { return Data().m_FriendListData; }

/// The part of each row kind, in the order of `FriendItem_Type`.
constexpr const char* kKindParts[] = {"friendListBox", "addFriendBox", "blackListBox", "applymentBox"};

void ShowRows(CellList<FriendBaseItem>& list, const FriendRows& rows) { list.Show(rows); }

/// Whether a friend whose removal is not on its way passes `test`, so that the one-step button would send something.
bool AnyStaying(const FriendRows& rows, bool (FriendBaseItemData::*test)() const) {
    // Both halves must hold for the same row: a gift from a friend who is being removed does not
    // count. An empty list gives false, which leaves the button grey.
    return std::ranges::any_of(
        rows, [test](const FriendBaseItemData& row) { return (row.*test)() && !Manager().IsRemoving(row.Uid()); });
}

/// A button that cannot be pressed now is also drawn grey.
void Enable(const UIElement& element, const std::string& button, bool enabled) {
    element.SetInteractable(button, enabled);
    element.SetGrey(button, !enabled);
}

}  // namespace

void FriendBaseItem::OnInit() {
    for (const char* part : kKindParts) SetActive(part, false);
    // The handlers capture the cell, not a row, and look up itemBaseData at the press, so one
    // binding serves every row the cell shows in turn.
    BindClick("friendListBox/btn_giveAway", [this] { OnGiveAway(); });
    BindClick("friendListBox/btn_chat", [this] { OnChat(); });
    BindClick("friendListBox/btn_receive", &FriendBaseItem::OnReceiveStrength);
    BindClick("addFriendBox/btn_addfriend", &FriendBaseItem::OnAddFriend);
    BindClick("blackListBox/btn_removeBlack", &FriendBaseItem::OnRemoveBlackList);
    BindClick("applymentBox/btn_applyment", [this] { OnHandleFriendApplyment(md::FRIEND_HANDLE_AGREE); });
    BindClick("applymentBox/btn_reject", [this] { OnHandleFriendApplyment(md::FRIEND_HANDLE_REFUSE); });
    // Whether the button is there follows the player's unlock state; the friend's own level is a
    // separate test, made at the press in CheckPrivateChatOpen.
    SetActive("friendListBox/btn_chat", FuncUnlockManager::Instance().IsUnlock(EFuncType::PrivateChat).open);
}

void FriendBaseItem::SetItemData(const FriendBaseItemData& row) {
    // The cell stores its own row object because the handlers take the uid from it long after this
    // call has returned.
    itemBaseData = row;
    const md::FriendListItem& item = row.GetNowListItem();
    const md::RoleInfo& role = item.friendroleinfo();
    // A name is a player's text: shown as typed, its mark-up can neither style nor link anything.
    SetText("nameText", PlainText(role.rolename()));
    SetColor("nameText", item.isownforevercard() ? kForeverCardName : kPlainName);
    SetText("fightBox/fightText", MyUtils::FormatCombatEffectVal(role.bestfightvalue()));
    headItem->SetDataByRoleInfo(role);
    const FriendItem_Type kind = row.GetNowItemType();
    // The other parts stay hidden from the cell's set-up: every row of one list is of one kind.
    SetActive(kKindParts[static_cast<int>(kind)], true);
    // A black-list row has no call of its own here: its part is only switched on, and its button
    // was bound at set-up.
    if (kind == FriendItem_Type::FriendList) ShowFriendPart(row);
    if (kind == FriendItem_Type::AddFriend) ShowAddPart(row);
    if (kind == FriendItem_Type::ApplymentFriend) ShowApplicationPart(row);
}

void FriendBaseItem::ShowFriendPart(const FriendBaseItemData& row) {
    const bool stays = !Manager().IsRemoving(row.Uid());
    // Each gift button needs three things at once: the friend is not being removed, some of the
    // count is left, and the row itself allows it. With 0 claims left the receive button is grey
    // on every row, even one with a gift waiting.
    Enable(*this, "friendListBox/btn_receive", stays && Friends().GetClaimGiftNum() >= 1 && row.HasGift());
    Enable(*this, "friendListBox/btn_giveAway", stays && Friends().GetSendGiftNum() >= 1 && row.CanGive());
    SetActive("friendListBox/onlineText", !row.HadOffline());
    SetActive("friendListBox/leaveText", row.HadOffline());
    // Written for an online friend too; the label is hidden then, so the text needs no branch.
    const int64_t away = row.GetNowListItem().userstatus().lasttime();
    SetText("friendListBox/leaveText", Format("离线{0}", TimeUtils::GetPastTimeStr(away)));
}

void FriendBaseItem::ShowAddPart(const FriendBaseItemData& row) {
    // The status picks one of three elements: UNKNOWN the add button, APPLYING the applied mark,
    // COMMUNION the friend mark. Any other status shows none of them. All three are set at each
    // drawing, so nothing is left over from the row shown before.
    SetActive("addFriendBox/btn_addfriend", row.GetFriendStatus() == md::FRIEND_STATUS_UNKNOWN);
    // Greyed while an application to the player waits for its answer, when a press would do nothing.
    Enable(*this, "addFriendBox/btn_addfriend", !Manager().IsApplyingTo(row.Uid()));
    SetActive("addFriendBox/btn_isAdd", row.GetFriendStatus() == md::FRIEND_STATUS_APPLYING);
    SetActive("addFriendBox/isFriend", row.GetFriendStatus() == md::FRIEND_STATUS_COMMUNION);
}

void FriendBaseItem::ShowApplicationPart(const FriendBaseItemData& row) {
    // Agree and refuse go grey together, so while one answer is under way the row cannot send the
    // opposite one.
    const bool answerable = !Manager().IsAnswering(row.Uid());
    Enable(*this, "applymentBox/btn_applyment", answerable);
    Enable(*this, "applymentBox/btn_reject", answerable);
}

void FriendBaseItem::OnGiveAway() const {
    // The count is read again at the press, since it may have dropped since the button was last
    // drawn.
    if (Friends().GetSendGiftNum() >= 1) Manager().SendToSendItemToFriend({itemBaseData->Uid()});
}

void FriendBaseItem::OnReceiveStrength() { Manager().SendToCliamItemFromFriend({itemBaseData->Uid()}); }

void FriendBaseItem::OnAddFriend() { Manager().SendToAddFriend(itemBaseData->Uid()); }

void FriendBaseItem::OnRemoveBlackList() { Manager().SendToRecoverFriendFromBlack(itemBaseData->Uid()); }

void FriendBaseItem::OnHandleFriendApplyment(md::FRIEND_HANDLE_TYPE handler) const {
    // The final argument is false for one row's answer; OnAllAgreement passes true along with its
    // whole list.
    Manager().SendToHandleFriendApply({itemBaseData->Uid()}, handler, false);
}

// Decides from the Function table and the friend's level, and shows the tip itself whenever it
// returns false, so a caller need only stop. A table without a private chat row counts as open,
// while IsOpen 0 closes the chat whatever the level.
bool FriendBaseItem::CheckPrivateChatOpen() const {
    const int friendLevel = itemBaseData->GetNowListItem().friendroleinfo().level();
    const auto* row = Configs::Function().Find(ToInt(EFuncType::PrivateChat));
    if (!row) return true;
    if (row->IsOpen == 0) {
        ViewHelper::showTipView("私聊暂未开启");
        return false;
    }
    // Every level condition must hold, and conditions with another tag are passed over. With {2,
    // 30} a friend of level 29 is refused and one of level 30 passes, as only a required level
    // above the friend's fails.
    for (const auto& condition : row->UnlockParameter) {
        // A condition without its value cannot hold a friend back.
        if (condition.size() >= 2 && condition.at(0) == kPlayerLevelCondition && condition.at(1) > friendLevel) {
            ViewHelper::showTipView("好友等级不足，无法私聊");
            return false;
        }
    }
    return true;
}

void FriendBaseItem::OnChat() const {
    const md::RoleInfo& role = itemBaseData->GetNowListItem().friendroleinfo();
    if (!CheckPrivateChatOpen()) return;
    const auto conversation = std::make_shared<ChatDirectItemData>();
    conversation->SetItemData(role);
    // The arguments go by position: the view type first, then the conversation, held by a shared
    // pointer so that it can outlive this call.
    UIManager::OpenWindow(WindowModel::ChatMainView, {ToInt(CHATVIEW_TYPE::Direct), conversation});
}

// The page's addEvent; the listener ends with the page, which is its removeEvent.
void FriendExpandBaseView::OnInit() {
    // A page that overrides OnInit has to call this one, or it would never be redrawn on a data
    // change. RefreshUI is virtual, so the one listener reaches each page's own drawing.
    Listen(kRefreshFriendData, [this] { RefreshUI(); });
}

void FriendExpandFriendListView::OnInit() {
    FriendExpandBaseView::OnInit();
    InitUI();
    InitFriendList();
    // InitFriendList draws rows alone; this adds the counts, the button states and the empty-list
    // notice, which would otherwise wait for the next data change.
    RefreshUI();
}

void FriendExpandFriendListView::InitUI() {
    BindClick("Buttons/btn_receive", &FriendExpandFriendListView::OnReceiveByOneStep);
    BindClick("Buttons/btn_send", &FriendExpandFriendListView::OnSendByOneStep);
    BindClick("rankListContent/noFriend/btn_invite", &FriendExpandFriendListView::OnInvite);
    // The same dot id is bound to this page's tab button in FriendMainView, so the two show one
    // state.
    BindRedDot("Buttons/btn_receive/RedDotItem", RedDotID::friendView_FriendList);
}

void FriendExpandFriendListView::OnInvite() { Log::LogInfo("邀请"); }

void FriendExpandFriendListView::InitFriendList() { ShowRows(rankScroll, Friends().GetFriendsList()); }

void FriendExpandFriendListView::OnReceiveByOneStep() {
    // The remaining count goes along with the request, and at zero nothing is sent.
    if (Friends().GetClaimGiftNum() > 0) Manager().ReceiveByStep(Friends().GetClaimGiftNum());
}

void FriendExpandFriendListView::OnSendByOneStep() {
    if (Friends().GetSendGiftNum() > 0) Manager().SendByOneStep(Friends().GetSendGiftNum());
}

// Seeing the page, not taking the gifts, puts out the red dot. The flag is lowered only if some
// row holds a gift, so opening the page before such a row has arrived leaves it raised. UpdateRed
// comes last so that it runs on the new value.
void FriendExpandFriendListView::onShow() {
    const auto& rows = Friends().GetFriendsList();
    if (Data().GetFriendListRed() && std::ranges::any_of(rows, &FriendBaseItemData::HasGift)) {
        Data().SetFriendListRed(false);
        Manager().UpdateRed();
    }
}

void FriendExpandFriendListView::RefreshUI() {
    const auto& rows = Friends().GetFriendsList();
    SetText("rankListContent/txt_firendNum", Format("好友数：{0} / {1}", Friends().GetNowNum(), Friends().GetMaxNum()));
    SetText("Buttons/btn_receive/txtReceiveAmount", Format("本日剩余{0}次", Friends().GetClaimGiftNum()));
    SetText("Buttons/btn_send/txtSendAmount", Format("本日剩余{0}次", Friends().GetSendGiftNum()));
    // Needs a claim left and at least one gift from a friend who stays. With 5 claims left but
    // both gift givers being removed, the button is grey.
    Enable(*this, "Buttons/btn_receive",
           Friends().GetClaimGiftNum() >= 1 && AnyStaying(rows, &FriendBaseItemData::HasGift));
    Enable(*this, "Buttons/btn_send",
           Friends().GetSendGiftNum() >= 1 && AnyStaying(rows, &FriendBaseItemData::CanGive));
    // The list and the empty notice are opposites of one test, so exactly one of them is active.
    SetActive("rankListContent/rankScroll", !rows.empty());
    SetActive("rankListContent/noFriend", rows.empty());
    ShowRows(rankScroll, rows);
}

void FriendExpandAddFriendView::OnInit() {
    FriendExpandBaseView::OnInit();
    initUI();
    InitFriendList();
    // The recommended players stand first; the results take their place once a search finds someone.
    ShowSearch(false);
}

void FriendExpandAddFriendView::initUI() {
    BindClick("Buttons/btn_change", &FriendExpandAddFriendView::OnChangeAddFriendList);
    BindClick("btn_search", &FriendExpandAddFriendView::OnSearchFriendByContain);
    BindClick("Buttons/btn_applyment", &FriendExpandAddFriendView::OnSendApplyment);
    BindRedDot("Buttons/btn_applyment/RedDotItem", RedDotID::friendView_ApplyList);
}

void FriendExpandAddFriendView::InitFriendList() { ShowRows(rankScroll, Data().m_InterestListData.GetInterestList()); }

// Both lists belong to the same place on the page; switching them in one call keeps exactly one
// active.
void FriendExpandAddFriendView::ShowSearch(bool search) {
    SetActive("rankListContent/searchScroll", search);
    SetActive("rankListContent/rankScroll", !search);
}

// Opens the window of received applications; despite its name it sends nothing.
void FriendExpandAddFriendView::OnSendApplyment() { UIManager::OpenWindow(WindowModel::FriendRequestView); }

void FriendExpandAddFriendView::OnChangeAddFriendList() {
    const int64_t now = ServerManager::ServerTime();
    // Measured on server time, so the device's clock has no part in it. With the last refresh at
    // 100, a press at 103 gives 3, which is under 5, and the tip asks for 2 more seconds; a press
    // at 105 goes through.
    const int64_t since = now - lastOperationTimestamp;
    if (since < sendInterval) return ViewHelper::showTipView(Format("您刷新太快了，休息{0}秒", sendInterval - since));
    // Stamped only on an accepted press, so presses refused as too early do not lengthen the wait.
    lastOperationTimestamp = now;
    // Brings the recommended list back in front; after a search the new players would otherwise be
    // drawn into a hidden list.
    ShowSearch(false);
    ViewHelper::showTipView("成功刷新");
    Manager().RefreshGetInterestList();
}

void FriendExpandAddFriendView::OnSearchFriendByContain() {
    const std::string text = Get<InputField>(inputField)->GetText();
    if (text.empty()) return ViewHelper::showTipView("搜索内容不能为空");
    // The callback runs once the search has its answer. When nobody is found it leaves the page as
    // it was, recommended players or earlier results; otherwise it brings the results forward and
    // draws them.
    Manager().SearchKeyword(text, {this, [this] {
                                       const auto& found = Data().m_SearchListData.GetSearchList();
                                       if (found.empty()) return;
                                       ShowSearch(true);
                                       isInit = false;
                                       ShowRows(searchScroll, found);
                                   }});
}

void FriendExpandAddFriendView::RefreshUI() {
    ShowRows(rankScroll, Data().m_InterestListData.GetInterestList());
    // isInit turns false with the first search that finds someone and is not set back, so from
    // then on the results are redrawn at each data change, even while hidden.
    if (!isInit) ShowRows(searchScroll, Data().m_SearchListData.GetSearchList());
}

void FriendExpandBlackListView::OnInit() {
    FriendExpandBaseView::OnInit();
    InitUI();
    InitFriendList();
}

void FriendExpandBlackListView::InitFriendList() {
    ShowRows(rankScroll, Data().m_BlackFriendListData.GetBlackFriendList());
}

// Runs at set-up and again at every refresh, so it may hold only steps that can be repeated; a
// button binding does not belong here.
void FriendExpandBlackListView::InitUI() {
    const BlackFriendListData& black = Data().m_BlackFriendListData;
    SetText("titlle1", Format("黑名单：{0} / {1}", black.GetTotalNum(), black.GetMaxNum()));
    // The notice follows the total, not the rows drawn below it.
    SetActive("rankListContent/noFriend", black.GetTotalNum() == 0);
}

void FriendExpandBlackListView::RefreshUI() {
    InitUI();
    ShowRows(rankScroll, Data().m_BlackFriendListData.GetBlackFriendList());
}

// The upper bound is the last value of Friend_Type and has to grow with it: now 5 opens the black
// list and -1 the friend list. updatePanel reads the result, so it must be set before the load
// completes.
void FriendMainView::OnInit(const Args& args) {
    // A tab number out of range opens the nearest tab rather than none.
    curShowType = static_cast<Friend_Type>(std::clamp(args.GetInt(0), 0, 2));
}

// Its `initViewVar`, as the request window's, has nothing to find: the controls are reached by path where they are
// used.
void FriendMainView::OnLoadComplete() {
    InitUI();
    InitButtonsDic();
    updatePanel();
}

void FriendMainView::InitUI() {
    BindClick("win/btnReturn", &FriendMainView::CloseSelf);
    BindClick("btnMask", &FriendMainView::CloseSelf);
    BindRedDot("win/tabContent/btnFriendList/RedDotItem", RedDotID::friendView_FriendList);
    BindRedDot("win/tabContent/btnAddFriend/RedDotItem", RedDotID::friendView_ApplyList);
}

void FriendMainView::InitButtonsDic() {
    BindClick("win/tabContent/btnFriendList", [this] { onClickBtn(Friend_Type::Friend_Main); });
    BindClick("win/tabContent/btnAddFriend", [this] { onClickBtn(Friend_Type::Friend_AddFriend); });
    BindClick("win/tabContent/btnBlackList", [this] { onClickBtn(Friend_Type::Friend_BlackList); });
}

// The lists were asked for at login; without asking again, friends, gifts and players made since would not show.
void FriendMainView::OnShow() {
    // Only friends and recommended players are asked for here; the black list page draws what the
    // manager already holds.
    Manager().SendToGetFriendList(md::FRIEND_LIST, "", {}, 0, FriendData::kListSize);
    Manager().SendToGetFriendList(md::FRIEND_LIST_INTEREST, "", {}, 1, Data().GetMaxInterestPageSize());
}

void FriendMainView::onClickBtn(Friend_Type type) {
    curShowType = type;
    updatePanel();
}

void FriendMainView::updatePanel() {
    // The entries must keep the order of Friend_Type, because its value is used as the index:
    // Friend_BlackList is 2 and selects the third.
    const RelationTab tabs[] = {{"win/tabContent/btnFriendList", "Text", &*friendListView},
                                {"win/tabContent/btnAddFriend", "Text", &*addFriendView},
                                {"win/tabContent/btnBlackList", "Text", &*blackListView}};
    ShowRelationTab(*this, tabs, static_cast<size_t>(curShowType));
}

void FriendRequestView::OnLoadComplete() {
    InitButton();
    InitFriendList();
    // Its addEvent, heard from the load on, when there is a list to draw into; the show draws what came before. The
    // listener ends with the window (its removeEvent).
    Listen(kRefreshFriendData, &FriendRequestView::RefreshUI);
}

void FriendRequestView::InitButton() {
    BindClick("win/btn_return", &FriendRequestView::CloseSelf);
    BindClick("win/btn_agreement", &FriendRequestView::OnAllAgreement);
}

// Its friendData is the manager's application list, read afresh at each drawing.
void FriendRequestView::InitFriendList() { ShowRows(rankScroll, Data().m_ApplyListData.GetApplyList()); }

void FriendRequestView::OnShow() { RefreshUI(); }

void FriendRequestView::RefreshUI() {
    const auto& rows = Data().m_ApplyListData.GetApplyList();
    const bool isListNull = rows.empty();
    SetActive("win/rankListContent/noFriend", isListNull);
    // Greyed, too, while no application is answerable, when a press would send nothing.
    Enable(*this, "win/btn_agreement",
           std::ranges::any_of(rows, [](const FriendBaseItemData& row) { return !Manager().IsAnswering(row.Uid()); }));
    ShowRows(rankScroll, rows);
    // Drawing the applications counts as seeing them, on a data change as well as on show. The
    // flag is lowered before UpdateRed, so a redraw started from there would not enter this branch
    // again.
    if (!isListNull && Data().GetApplyListRed()) {
        Data().SetApplyListRed(false);
        Manager().UpdateRed();
    }
}

// Gathers the uids first so that the whole list is answered in one call; with no applications
// nothing is sent.
void FriendRequestView::OnAllAgreement() {
    Uids uids;
    for (const FriendBaseItemData& row : Data().m_ApplyListData.GetApplyList()) uids.push_back(row.Uid());
    if (!uids.empty()) Manager().SendToHandleFriendApply(uids, md::FRIEND_HANDLE_AGREE, true);
}

}  // namespace wk
