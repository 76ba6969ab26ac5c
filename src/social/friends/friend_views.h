#pragma once

#include <array>

#include "social/common/tab_page.h"
#include "social/friends/friend_manager.h"
#include "ui/framework/ui_base.h"
#include "ui/widgets/head_item.h"

namespace wk {

/// One player of any friend list; the part shown, and so the buttons, follow the row's kind. Its OnDestroy is the
/// base's: the row and the head widget end with the cell.
class FriendBaseItem : public ListItem {
public:
    /// No index: the row holds all that the cell shows and acts on.
    void SetItemData(const FriendBaseItemData& row);
    /// A friend below the level that opens private chat cannot be chatted with.
    bool CheckPrivateChatOpen() const;

private:
    /// The cell's `Init` and its `InitUI`: the parts hidden and the buttons bound, once a cell.
    void OnInit() override;
    void ShowFriendPart(const FriendBaseItemData& row);
    void ShowAddPart(const FriendBaseItemData& row);
    void ShowApplicationPart(const FriendBaseItemData& row);
    void OnGiveAway() const;
    void OnReceiveStrength();
    void OnAddFriend();
    void OnRemoveBlackList();
    void OnChat() const;
    void OnHandleFriendApplyment(md::FRIEND_HANDLE_TYPE handler) const;

    Child<HeadItem> headItem{this, "HeadItem"};  ///< The avatar widget (its `headItemView`).
    /// The row shown; it holds its server row (the `_itemData`).
    std::optional<FriendBaseItemData> itemBaseData;
};

/// A page of the friends window, drawn again whenever the friend data changes, shown or not. It reads its rows from
/// the manager at each drawing rather than keeping them (a `friendData`).
class FriendExpandBaseView : public TabPage {
protected:
    void OnInit() override;
    virtual void RefreshUI() = 0;
};

class FriendExpandFriendListView : public FriendExpandBaseView {
    void OnInit() override;
    void InitUI();
    /// Draws the rows held so far; the window asks the server for the rest.
    void InitFriendList();
    void OnReceiveByOneStep();
    void OnSendByOneStep();
    void OnInvite();
    void onShow() override;
    void RefreshUI() override;

    CellList<FriendBaseItem> rankScroll{this, "rankListContent/rankScroll", "FriendBaseItem"};
};

class FriendExpandAddFriendView : public FriendExpandBaseView {
public:
    static constexpr int64_t sendInterval = 5;

private:
    void OnInit() override;
    void initUI();
    /// Draws the rows held so far; the window asks the server for the rest.
    void InitFriendList();
    void RefreshUI() override;
    void OnSendApplyment();
    void OnChangeAddFriendList();
    void OnSearchFriendByContain();
    void ShowSearch(bool search);

    CellList<FriendBaseItem> rankScroll{this, "rankListContent/rankScroll", "FriendBaseItem"};
    CellList<FriendBaseItem> searchScroll{this, "rankListContent/searchScroll", "FriendBaseItem"};
    int64_t lastOperationTimestamp = 0;
    bool isInit = true;
};

class FriendExpandBlackListView : public FriendExpandBaseView {
    void OnInit() override;
    /// Draws the rows held so far; the window asks the server for the rest.
    void InitFriendList();
    void InitUI();
    void RefreshUI() override;

    CellList<FriendBaseItem> rankScroll{this, "rankListContent/rankScroll", "FriendBaseItem"};
};

enum class Friend_Type { Friend_Main, Friend_AddFriend, Friend_BlackList };

/// Friends, recommended players with a search, and the black list, on three tabs. Argument: the tab (optional).
class FriendMainView : public UIWindowBase {
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    void InitUI();
    /// Each tab's button selects its page.
    void InitButtonsDic();
    void updatePanel();
    void onClickBtn(Friend_Type type);

    // The pages and their tabs are the window's own children, each page made on first use (getPanelView) and ended with
    // the window, so no friendPageDic or buttonDic keeps them for clearPageDic and clearBtnsDic to empty.
    Child<FriendExpandFriendListView> friendListView{this, "win/panelContent/FriendListView"};
    Child<FriendExpandAddFriendView> addFriendView{this, "win/panelContent/AddFriendView"};
    Child<FriendExpandBlackListView> blackListView{this, "win/panelContent/BlackListView"};
    Friend_Type curShowType = Friend_Type::Friend_Main;
};

/// The applications received, each agreed to or refused, or all agreed to at once.
class FriendRequestView : public UIWindowBase {
    void OnLoadComplete() override;
    void InitButton();
    void InitFriendList();
    void OnShow() override;
    void RefreshUI();
    void OnAllAgreement();

    CellList<FriendBaseItem> rankScroll{this, "win/rankListContent/rankScroll", "FriendBaseItem"};
};

}  // namespace wk
