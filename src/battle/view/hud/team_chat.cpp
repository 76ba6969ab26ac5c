#include "battle/view/hud/team_chat.h"

#include "battle/battle_events.h"
#include "battle/view/current_battle.h"
#include "core/format.h"
#include "engine/base/time.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

/// The list's maxMsgNum; its msgNum is the size of the list.
constexpr size_t kMaxMsgNum = 100;
constexpr int kMaxLength = 50;
constexpr double kSendGapSeconds = 2;
/// The cell templates of the player's own lines and of the other player's.
enum ChatCell : size_t { kItem1, kItem2 };

/// In 16-bit units, as the server counts.
int Utf16Length(const std::string& text) {
    int units = 0;
    for (const unsigned char byte : text) units += (byte & 0xC0) == 0x80 ? 0 : (byte >= 0xF0 ? 2 : 1);
    return units;
}

}  // namespace

// The window holds its parts itself, with no "ImgBg" or "MsgGroup" between, and the template starts the unread
// marker hidden.
void TeamChat::OnInit() {
    BindClick("BtnChat", &TeamChat::Open);
    BindClick("ChatGroup/BtnClose", [this] { chatTrans.SetActive(false); });
    BindClick(btnMsgInput, &TeamChat::SendTyped);
    // The presets btnShortcutMsg01 .. btnShortcutMsg03 send their labels textShortcutMsg01 .. textShortcutMsg03.
    for (const Ref<Node>& preset : Get("ChatGroup/ShortcutMsgGroup")->Children()) {
        BindClick(preset, [this, preset] { Send(preset->Get<Text>("Text")->GetText()); });
    }
    for (const char* cell : {"Item1", "Item2"}) {
        lines_.AddKind<ListItem>(cell, [this](ListItem& line, int index) { OnGetItemByIndex(line, index); });
    }
    Listen(kOnBattleMsgSync, &TeamChat::OnAddChatMsg);
    // The bar's HandleOverGame. A battle cut short on the way back to login closes the chat too: no line can reach the
    // team-mate any more.
    for (const auto* end : {&kOverGame, &kOverGameNotNormal}) {
        Listen(*end, [this](bool, bool) { chatTrans.SetActive(false); });
    }
}

void TeamChat::Open() {
    chatTrans.SetActive(true);
    Get<InputField>("ChatGroup/MsgInput")->SetText("");
    // Without new lines the list stays where the player left it.
    if (unreadMsgNum > 0) Refresh();
}

void TeamChat::SendTyped() {
    InputField& input = *Get<InputField>("ChatGroup/MsgInput");
    if (input.GetText().empty()) {
        UIManager::OpenWindow(WindowModel::CommonMsgView, {"发送内容为空"});
        return;
    }
    if (Utf16Length(input.GetText()) > kMaxLength) {
        UIManager::OpenWindow(WindowModel::CommonMsgView, {Format("字符数量不能超出{0}", kMaxLength)});
        return;
    }
    Send(input.GetText());
    input.SetText("");
}

// The own half of OnAddChatMsg (its isHeroSendMsg case): the line is shown only once the server has taken it.
void TeamChat::Send(const std::string& text) {
    if (Time::UnscaledNow() - _lstHeroSendMsgTime <= kSendGapSeconds) {
        UIManager::OpenWindow(WindowModel::CommonMsgView, {"说话太快了，请2秒后重试"});
        return;
    }
    _lstHeroSendMsgTime = Time::UnscaledNow();
    PlayerMgr::SendBattleChatMsg({PlayerMgr::MainUid(), text});
}

void TeamChat::OnAddChatMsg(const BattleChatMsgData& line) {
    const Hero& sender = line.uid == PlayerMgr::MainUid() ? CurrentBattle::MainHero() : CurrentBattle::OtherHero();
    if (chatMsgDataList.size() == kMaxMsgNum) chatMsgDataList.pop_front();
    chatMsgDataList.push_back({line.uid, sender.battleCharacterData->name + ":" + line.msg});
    ++unreadMsgNum;
    Refresh();
}

void TeamChat::Refresh() {
    if (Get(chatTrans)->ActiveSelf()) {
        unreadMsgNum = 0;
        lines_.ShowKinds(static_cast<int>(chatMsgDataList.size()), [this](int index) {
            return chatMsgDataList.at(index).uid == PlayerMgr::MainUid() ? kItem1 : kItem2;
        });
        if (lines_.Count() > 0) lines_.ScrollTo(lines_.Count() - 1);
    }
    SetActive(imgRedDotTrans, unreadMsgNum > 0);
    SetText(textRedDotNum, unreadMsgNum);
}

// The cell's template sizes it: 650 wide, as high as its text and 10 more.
void TeamChat::OnGetItemByIndex(ListItem& cell, int index) const {
    cell.SetText("Text", chatMsgDataList.at(index).msg);
}

}  // namespace wk
