#pragma once

#include "config/tables/bubble.h"
#include "social/chat/chat_manager.h"
#include "ui/framework/ui_base.h"

namespace wk {

class Text;

/// One bubble style of the settings window.
class ChatBubbleItemData {
public:
    explicit ChatBubbleItemData(const Configs::BubbleItem& row) : _bubbleCfg(&row) {}
    int GetBubbleId() const { return _bubbleCfg->Id; }
    const std::string& GetBubbleName() const { return _bubbleCfg->Name; }
    const std::string& GetIconPath() const { return _bubbleCfg->Icon; }
    const std::string& GetIntroduce() const { return _bubbleCfg->Introduce; }
    /// The text colours of messages in this bubble, top and bottom; none keeps the row's own colour.
    const std::vector<std::string>& GetTextColor() const { return _bubbleCfg->TextColor; }
    /// Colours a text as this bubble's messages are: the first colour at the top, the second at the bottom.
    void PaintText(Text& text) const;
    bool GetIsLock() const { return _isLock; }
    void SetIsLock(bool locked) { _isLock = locked; }
    bool GetIsUsing() const { return _isUsing; }
    void SetIsUsing(bool using_) { _isUsing = using_; }
    bool GetIsSelect() const { return _isSelect; }
    void SetIsSelect(bool selected) { _isSelect = selected; }

private:
    const Configs::BubbleItem* _bubbleCfg;
    bool _isSelect = false;
    bool _isLock = true;
    bool _isUsing = false;
};

/// One bubble of the list. Its Init and OnDestroy are the base's; the window binds the click (its onClickAction) with
/// each row, so the cell keeps no nowData of its own.
class ChatBubbleItem : public ListItem {
public:
    /// No index: the bubble's record holds all that the cell shows.
    void SetItemData(const ChatBubbleItemData& bubble);
};

/// The bubble that the player's messages carry, and whether the guild channel is muted; saved on closing. Its
/// OnDestroy is the base's: the listener and `itemList` end with the window.
class ChatSettingView : public UIWindowBase {
public:
    /// The mask and the close button save and close; the use button puts the selected bubble in use.
    void InitBtn();
    void RefreshData();
    void InitList();
    void InitDisturb();
    void RefreshBtnStatus();
    /// The grid lays its cells out itself, so it gives the cell and its index, no row and column.
    void OnGetItemByIndex2(ChatBubbleItem& cell, int index);
    /// The bubble is given by its place in `itemList`, which is also how `nowClickItemData` holds it (-1 for none):
    /// the list is built once, so a place names one bubble for the window's life.
    void OnClickBubbleItem(int index);
    void ToUseBubbleItem();
    void UpdateDisturb();
    void CloseThisView();
    /// Sends the whole current setting, bubble and mutes.
    void SetChatSetting();

private:
    void OnLoadComplete() override;

    CellList<ChatBubbleItem> rankScroll{this, "content/bubbleBox/rankScroll", "bubbleItem"};
    std::vector<ChatBubbleItemData> itemList;
    int nowClickItemData = -1;
};

/// What can be done with another player's message: report it. Argument: the message.
class ChatBubbleView : public UIWindowBase {
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnReport();

    ChatMsgPtr chatMsg;
    /// Where the bubble was touched, in screen pixels; the box opens there.
    std::optional<Vec2> mousePosition;
};

/// Reports the sender of a message for one of five reasons. Argument: the message.
class ChatReportView : public UIWindowBase {
public:
    static constexpr int kReasons = 5;

    void InitBtn();
    void OnSend();
    void SetReportType(md::GameReport& report);
    /// True once the server has taken it.
    Task<bool> ReportToDo(md::GameReport report);

private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;

    ChatMsgPtr chatMsg;
};

}  // namespace wk
