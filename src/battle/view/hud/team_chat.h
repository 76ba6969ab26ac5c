#pragma once

#include <deque>
#include <string>

#include "battle/coop/coop_channel.h"
#include "ui/framework/cell_list.h"

namespace wk {

/// The chat of a team battle (the cast-skill bar's ChatData): a button with the unread count, and the window that it
/// opens.
class TeamChat : public UIResBase {
public:
    using ChatMsgData = BattleChatMsgData;

private:
    void OnInit() override;

    void Open();
    void SendTyped();
    // The two halves of OnAddChatMsg (msg, uid, isHeroSendMsg): the player's own line is sent, and a line is listed
    // only when it comes back from the server, with its sender's uid.
    /// The line shows once the server has passed it on.
    void Send(const std::string& text);
    void OnAddChatMsg(const BattleChatMsgData& line);
    void Refresh();
    void OnGetItemByIndex(ListItem& cell, int index) const;

    Child<> chatTrans{this, "ChatGroup"};
    Child<> imgRedDotTrans{this, "BtnChat/ImgRedDot"};
    Child<> textRedDotNum{this, "BtnChat/ImgRedDot/TextRedDotNum"};
    Child<> btnMsgInput{this, "ChatGroup/BtnMsgInput"};
    CellList<> lines_{this, "ChatGroup/Scroll View"};
    /// The texts start with their sender's name.
    std::deque<ChatMsgData> chatMsgDataList;
    int unreadMsgNum = 0;
    double _lstHeroSendMsgTime = 0;
};

}  // namespace wk
