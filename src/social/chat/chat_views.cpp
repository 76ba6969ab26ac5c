/*
 * Draws the chat window, its pages and the cells of their lists. ChatMainView works out which tabs
 * the player may open, then shows the page of the current tab and hides the others.
 * ChatChannelView holds the list, input field, sending and scrolling that the world, guild, direct
 * and mentoring pages share; each of them names its own list through Messages(). The lists live in
 * ChatManager's ChatData: pages read them and redraw on a refresh event, and a page that sends
 * hands the message to the manager instead of adding it to a list itself. ChatMsgItem draws one
 * message and acts on taps on it.
 */
#include "social/chat/chat_views.h"

#include "config/tables/bubble.h"
#include "config/tables/emoji.h"
#include "config/tables/global_base_config.h"
#include "core/format.h"
#include "core/item/item_rules.h"
#include "core/log/log.h"
#include "core/ports.h"
#include "core/red_dot/red_dot_id.h"
#include "core/text/number_text.h"
#include "core/text/text_utils.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "growth/guns/lobby_gun_manager.h"
#include "growth/guns/single_gun_item_data.h"
#include "growth/guns/weapon_config_hepler.h"
#include "lobby/player/func_type.h"
#include "lobby/player/func_unlock_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/profile/player_info_manager.h"
#include "net/login/server_manager.h"
#include "net/session/socket_manager.h"
#include "proto/clan/ctl_clan.pb.h"
#include "proto/growth/ctl_newweapon.pb.h"
#include "proto/map.h"
#include "social/chat/chat_links.h"
#include "social/chat/chat_windows.h"
#include "social/guild/guild_manager.h"
#include "social/mentoring/mentoring_manager.h"
#include "social/team/lobby_team_manager.h"
#include "ui/controls/text_link_helper.h"
#include "ui/framework/ui_manager.h"
#include "ui/popups/popup_args.h"
#include "ui/view_helper.h"
#include "ui/widgets/prop_desc_data.h"

namespace wk {
namespace {

// Cell i of the emoji box shows row kFirstEmoji + i, so the 24 cells cover rows 1001 to 1024.
constexpr int kFirstEmoji = 1001;
constexpr int kEmojiCells = 24;
// The row whose IntPara the world page passes to OpenLimitOldChats. The three rows below it are
// switches instead, read through RowIsOn.
constexpr int kWorldShownRow = 900;
constexpr int kGuildChatRow = 613;
constexpr int kRecruitmentRow = 22;
constexpr int kMentoringChatRow = 43;
/// The private page's title: the channel's name, or the partner's in a smaller type.
constexpr float kChannelTitleSize = 70;
// Smaller than the channel's title; RefreshTitle switches between the two sizes together with the
// text.
constexpr float kPartnerTitleSize = 55;
/// The list's scroll position at which the newest message is in view.
constexpr float kNewestEnd = 0.01f;
// The path starts at a channel page's own root, so each page derived from ChatChannelView finds
// its own field with it.
constexpr const char* kInput = "rankListContent/InputField";
// The background of the selected tab's button; unShowPath is for the rest, closed tabs included.
constexpr const char* ShowPath = "Assets/GameAssets/UI/Texture/Chat/liaotian_pindao02_di.png";
constexpr const char* unShowPath = "Assets/GameAssets/UI/Texture/Chat/liaotian_pindao01_di.png";
constexpr Color kSelectedLabel = Color::Rgb(0xFFD629);
constexpr Color kLabel = Color::Rgb(0x4FDF64);

/// The tab buttons of the chat window, in the order of its tabs.
constexpr std::pair<const char*, CHATVIEW_TYPE> kTabs[] = {
    {"win/rewardList/propContent/btn_world", CHATVIEW_TYPE::World},
    {"win/rewardList/propContent/btn_direct", CHATVIEW_TYPE::Direct},
    {"win/rewardList/propContent/btn_guild", CHATVIEW_TYPE::Guild},
    {"win/rewardList/propContent/btn_Recruitment", CHATVIEW_TYPE::Recruitment},
    {"win/rewardList/propContent/btn_mentoring", CHATVIEW_TYPE::Mentoring}};

ChatManager& Manager() { return ChatManager::Instance(); }
ChatData& Data() { return Manager().GetChatData(); }
// Returns void, so that a void handler can refuse and leave in one statement: return Toast(...).
void Toast(const std::string& text) { UIManager::OpenWindow(WindowModel::CommonMsgView, {text}); }
/// The player's own gun is drawn from the link; another player's is asked of the server, and opens only while the
/// sender still has it.
Task<> OpenSharedGun(int itemId, std::string uniqueId, int quality, ChatMsgPtr message) {
    // The id and the message are taken by value because the coroutine goes on after the wait
    // below, when the caller's own variables may be gone.
    NewGunDetailShowInfoParam param;
    param.IsShowEquipInfo = false;
    param.gunItemData = std::make_shared<SingleGunItemData>();
    if (message->IsMe()) {
        // An item id carries more than the weapon id; whole division by kGunItemIdFactor leaves
        // the weapon id.
        param.gunItemData->UpdateInfoWithWeaponId(itemId / kGunItemIdFactor, quality);
    } else {
        const auto reply =
            co_await LobbyGunManager::ReqGetUserNewWeaponDataByUid(uniqueId, false, message->GetSendID());
        // A failed reply and a reply without this gun both end as null, and then no window opens.
        const md::StringWeaponDataEntry* gun = reply ? MapFind(reply->data().weapondatamap(), uniqueId) : nullptr;
        if (!gun) co_return;
        param.gunItemData->UpdateInfoWithSrvMsg(&gun->value());
        param.IsShowMySelf = false;
        // The window gets its own copy of the reply's data, since the reply ends with this
        // coroutine.
        param.rspData = std::make_shared<md::UserNewWeaponData>(reply->data());
    }
    UIManager::OpenWindow(WindowModel::NewGunDetailView, {param});
}

// A row that is missing from the table counts as off, and so does a value other than 1.
bool RowIsOn(int row) {
    const auto* found = Configs::GlobalBaseConfig().Find(row);
    return found && found->IntPara == 1;
}

/// The player's own name colour, or that of the sender's profile, which is asked for once in a login.
Color SenderNameColor(const ChatMsg& message) {
    // The player's own colour needs no profile, so this case comes first and sends no request.
    if (message.IsMe()) return LobbyPlayerDataManager::GetMineUserNameColor();
    // With no sender id there is nobody to ask about: the colour is the one given for a missing
    // profile.
    if (message.GetSendID().empty()) return LobbyPlayerDataManager::getUserNameColor(nullptr);
    const auto profile =
        PlayerInfoManager::Instance().getPlayerInfoData(message.GetSendID(), {.isReqInfo = true, .cachePlayer = true});
    // Until the profile is there the name has the colour for a missing one; ChatMsgItem listens
    // for its arrival and draws again.
    return LobbyPlayerDataManager::getUserNameColor(profile ? &profile->getRoleBaseInfo() : nullptr);
}

}  // namespace

/// A sender's profile that comes later colours the name again.
void ChatMsgItem::OnInit() {
    // The event carries only a user id and reaches every cell that listens, so each compares it
    // with the message it holds now. A cell that has not been filled yet has no chatData and skips
    // it.
    Listen(kOnGetPlayerInfoSuccess, [this](const std::string& uid) {
        if (chatData && !chatData->IsMe() && chatData->GetSendID() == uid) SetPanel();
    });
}

// The message is stored before drawing because SetPanel reads it from chatData, as do the profile
// listener and OnMentoring later.
void ChatMsgItem::SetItemData(const ChatMsgPtr& message) {
    chatData = message;
    SetPanel();
}

// Shows one of four boxes: left for another player's text, right for the player's own, card for a
// team post, mentoringBox for a mentoring post. All four are switched on each call, so a cell that
// is filled again does not keep the box of its former message.
void ChatMsgItem::SetPanel() {
    const ChatMsgPtr& message = chatData;
    const bool isRecruitImg = message->GetChatType() == md::CHAT_TYPE_MEMBER_RECRUIT;
    const bool isMentoringImg = message->GetChatType() == md::CHAT_RELATION_SHIP_RECRUIT;
    const bool card = isRecruitImg || isMentoringImg;
    const bool mine = message->IsMe();
    SetActive("left", !card && !mine);
    SetActive("right", !card && mine);
    SetActive("card", isRecruitImg);
    SetActive("mentoringBox", isMentoringImg);
    // The two kinds of post have their own layout and leave here; the head, text and bubble steps
    // below are for ordinary messages.
    if (isMentoringImg) return SetMentoringBox(*message);
    if (isRecruitImg) return SetRecruitBox(*message);
    SetHeadItemImage(mine ? "right" : "left", message);
    SetTextBox(mine ? "right" : "left", message);
    // The click holds its own pointer to the message, so it acts on the one drawn here. Only the
    // left bubble gets it, because the player's own text is not to be reported.
    if (!mine) BindClick("left/bubble", [message] { OnClickText(message); });
}

// The name goes to the box named by side, but the head is chosen by IsMe, so the caller must pass
// "right" exactly when the message is the player's own.
void ChatMsgItem::SetHeadItemImage(const std::string& side, const ChatMsgPtr& message) {
    SetText(side + "/nameText", PlainText(message->GetSendName()));
    SetColor(side + "/nameText", SenderNameColor(*message));
    (message->IsMe() ? rightHead : leftHead)->SetDataByRoleInfo(message->GetFromRoleInfo());
}

// Text that comes from other players is plain. A shared item is shown only as the link that our own tables build
// for it; a body that is no such link is shown as the text it is.
void ChatMsgItem::SetTextBox(const char* side, const ChatMsgPtr& message) {
    const std::string root = side;
    const Ref<Text> text = Get<Text>(root + "/bubble/msgText");
    // Rich text is turned off before the text is set, so that tags typed by a player appear as
    // characters and do not style the bubble.
    TextStyle plain = text->Style();
    plain.richText = false;
    text->SetStyle(plain);
    text->SetText(message->GetMsgBody().GetChatText());
    // An empty link means an ordinary text. It decides which of msgText and linkText is on, so
    // exactly one of them is visible.
    const std::string link = ShownItemLink(message->GetMsgBody().GetChatText(), message->GetContent());
    text->GetNode()->SetActive(link.empty());
    SetActive(root + "/bubble/linkText", !link.empty());
    if (!link.empty()) {
        SetText(root + "/bubble/linkText", link);
        // Replaced at each fill, so a tap on the link is answered with the message that the cell
        // shows now, which OnClickLinks needs for its sender and its side.
        Get<TextLinkHelper>(root + "/bubble/linkText")->callback = {
            this, [this, message](const std::vector<std::string>& parts) { OnClickLinks(parts, message); }};
    }
    SetActive(root + "/unSend", message->GetIsUnSend());
    if (const auto* bubble = Configs::Bubble().Find(message->GetBubbleID())) {
        SetSprite(root + "/bubble", bubble->Icon);
        const std::vector<std::string>& colours = ChatBubbleItemData(*bubble).GetTextColor();
        // The bubble's first colour is used; one that cannot be parsed leaves the text in the
        // colour it has.
        if (!colours.empty()) text->paint.color = Color::Parse(colours.at(0)).value_or(text->paint.color);
    }
}

// Only text can be reported; a shared item is not.
void ChatMsgItem::OnClickText(const ChatMsgPtr& message) {
    if (ShownItemLink(message->GetMsgBody().GetChatText(), message->GetContent()).empty())
        UIManager::OpenWindow(WindowModel::ChatBubbleView, {message});
}

// The parts of a link are the PropType name, the id, and then what the type needs: stars for a
// role, the unique id and quality for a gun. A role link with only two parts fails its size check
// and opens nothing, as does a type not listed here. The arguments are values because opening a
// gun may wait for the server.
Task<> ChatMsgItem::OnClickLinks(std::vector<std::string> parts, ChatMsgPtr message) {
    Log::LogWarning("点击聊天");
    // The numbers come from another player's message: a link whose numbers are not ints opens nothing.
    const std::optional<int> parsed = parts.size() < 2 ? std::nullopt : ParseInt(parts[1]);
    if (!parsed) co_return;
    const int id = *parsed;
    if (parts[0] == EnumName(PropType::Chip)) {
        if (IsSuperChip(id)) {
            UIManager::OpenWindow(WindowModel::SuperChipDetailView,
                                  {SuperChipDetailViewParam{.chipId = id, .packageId = -1, .IsShowBtns = false}});
        } else {
            // Must be the side that SetPanel chose, since the window is placed at the position of
            // the link the player tapped.
            const char* side = message->IsMe() ? "right" : "left";
            UIManager::OpenWindow(WindowModel::SendItemChipDetailView,
                                  {Get(std::string(side) + "/bubble/linkText")->Position(), id, false});
        }
    } else if (parts[0] == EnumName(PropType::Role) && parts.size() > 2) {
        if (const std::optional<int> stars = ParseInt(parts[2]))
            UIManager::OpenWindow(WindowModel::SendItemRoleDetailView, {id, false, *stars});
    } else if (parts[0] == EnumName(PropType::NewGun) && parts.size() > 3) {
        // The unique id in parts[2] stays a string and is not parsed; the quality in parts[3] must
        // be an int, or the link does nothing.
        if (const std::optional<int> quality = ParseInt(parts[3]))
            co_await OpenSharedGun(id, parts[2], *quality, message);
    }
}

void ChatMsgItem::SetRecruitBox(const ChatMsg& message) {
    // A copy, so that OnAddTeam can answer the button later without going back to the message.
    // Only a team post may come here, as the invite is dereferenced at once; SetPanel checks the
    // type first.
    _inviteMsg = *message.GetMsgBody().GetInviteMsg();
    cardHead->SetDataByRoleInfo(message.GetFromRoleInfo());
    SetText("card/nameText", PlainText(message.GetSendName()));
    SetColor("card/nameText", SenderNameColor(message));
    SetText("card/levelText", Format("精英模式—第{0}关", _inviteMsg.battlelevel()));
    SetText("card/countText",
            Format("队伍人数 {0}/{1}", _inviteMsg.currentmembercount(), _inviteMsg.teammembercount()));
    SetActive("card/btnJoin", true);
    BindClick("card/btnJoin", &ChatMsgItem::OnAddTeam);
}

void ChatMsgItem::SetMentoringBox(const ChatMsg& message) {
    // Copied like the invite above, and likewise only for a message whose type SetPanel has
    // checked.
    _mentoringMsg = *message.GetMsgBody().GetMentoringMsg();
    mentoringHead->SetDataByRoleInfo(message.GetFromRoleInfo());
    SetText("mentoringBox/nameText", PlainText(message.GetSendName()));
    SetColor("mentoringBox/nameText", SenderNameColor(message));
    // The first two texts speak for the sender, the third to the reader, so their roles are
    // opposite: a master's post is headed 收徒, while its button offers 前往拜师 to the one who would
    // become the pupil.
    const bool master = _mentoringMsg.mentoringStatus == MentoryingStatus::Master;
    SetText("mentoringBox/nowmentext", master ? "收徒" : "拜师");
    SetText("mentoringBox/nowmenBubble", master ? "传艺授业，匠心待徒" : "虚心求学，拜入师门");
    SetText("mentoringBox/nowmenAttend", master ? "前往拜师" : "前往收徒");
    // The server writes the body's fight value from the sender's record.
    SetText("mentoringBox/nowmenFight", "战力:" + std::to_string(_mentoringMsg.bestFightValue));
    // The whole box takes the tap, not just the line that reads like a button.
    BindClick("mentoringBox", [this] { OnMentoring(); });
}

// Asks the sender of the post for a mentoring tie. The player's own post does nothing, and taps
// that follow too quickly are refused with the seconds left: with an interval of 10, a request at
// 100 and a tap at 103, the toast says 100 + 10 - 103 = 7.
void ChatMsgItem::OnMentoring() {
    if (!chatData || chatData->IsMe()) return;
    const int64_t now = ServerManager::ServerTime();
    if (now - lastMentoringApply < kMentoringApplyInterval)
        return Toast(Format("您点击太快了，休息{0}秒", lastMentoringApply + kMentoringApplyInterval - now));
    MentoringManager::Instance().ChatToApplyMentoring(chatData->GetSendID());
    // Set only when a request went out, so refused taps do not make the wait longer.
    lastMentoringApply = now;
}

void ChatMsgItem::OnAddTeam() {
    Log::LogInfo("点击加入 跳转加入队伍");
    // On success the event closes the chat window through ChatMainView. After a failed reply the
    // chat stays open and the post can be tapped again.
    LobbyTeamManager::Instance().JoinCustomTeamReq(_inviteMsg.customteamid(), _inviteMsg.inviteruid(),
                                                   _inviteMsg.battlelevel(), md::COSTOM_TEAM_JOIN_AGREE,
                                                   {this, [](const Reply<md::JoinCustomTeamRsp>& reply) {
                                                        if (reply) EventDispatcher::Fire(kCloseChatView);
                                                    }});
}

void ChatRecruitmentView::OnInit() {
    Listen(kRefreshRecruitmentData, &ChatRecruitmentView::RefreshRecruitList);
    BindClick("teamRecruit", &ChatRecruitmentView::OnClickTeamRecruit);
    BindClick("montoringRecruit", &ChatRecruitmentView::OnClickMontoringRecruit);
    // Jumps to the newest post, which is the last row; with an empty list there is no row to go
    // to.
    BindClick("rankListContent/btn_throughBottom", [this] {
        if (!CurUsedRenderList().empty()) rankScroll.ScrollTo(static_cast<int>(CurUsedRenderList().size()) - 1);
    });
    SetActive("rankListContent/btn_throughBottom", false);
    // Chosen here as well as in onShow, because the refresh event listened for above may come
    // before the page is first shown and would read the list.
    SwitchItemRendSource();
}

void ChatRecruitmentView::onShow() {
    SwitchItemRendSource();
    RefreshRecruitList();
}

// Keeps the address of the chat data's list and copies nothing, so later posts are found through
// the same pointer. It has to follow each change of CurRecruitType, or the page would draw the
// other tab's posts.
void ChatRecruitmentView::SwitchItemRendSource() {
    if (CurRecruitType == md::CHAT_TYPE_MEMBER_RECRUIT) curUsedRenderList = &Data().GetChatRecruitmentMsgs();
    if (CurRecruitType == md::CHAT_RELATION_SHIP_RECRUIT) curUsedRenderList = &Data().GetMentoringRecruitMsgs();
}

void ChatRecruitmentView::OnClickTeamRecruit() { Select(md::CHAT_TYPE_MEMBER_RECRUIT); }

void ChatRecruitmentView::OnClickMontoringRecruit() { Select(md::CHAT_RELATION_SHIP_RECRUIT); }

void ChatRecruitmentView::Select(md::CHAT_TYPE type) {
    // A second tap on the open tab does nothing, so the list does not jump to its end under the
    // reader.
    if (type == CurRecruitType) return;
    CurRecruitType = type;
    SwitchItemRendSource();
    RefreshRecruitList();
}

// Draws the tabs as well as the list, so one call after a change of CurRecruitType brings the
// whole page up to date. The tab that is on shows its icon and black text, the other white text.
void ChatRecruitmentView::RefreshRecruitList() {
    const bool team = CurRecruitType == md::CHAT_TYPE_MEMBER_RECRUIT;
    for (const auto& [tab, selected] : {std::pair("teamRecruit", team), std::pair("montoringRecruit", !team)}) {
        SetActive(std::string(tab) + "/icon", selected);
        SetColor(std::string(tab) + "/text", selected ? Color{0, 0, 0, 1} : Color{1, 1, 1, 1});
    }
    const ChatMsgs& posts = CurUsedRenderList();
    rankScroll.Show(posts);
    // Each refresh goes to the newest post, wherever the reader was: with 5 posts, to row 4. The
    // check keeps an empty list from asking for row -1.
    if (!posts.empty()) rankScroll.ScrollTo(static_cast<int>(posts.size()) - 1);
    SetActive("rankListContent/emptyText", posts.empty());
}

// Wires the parts that the channel pages share. The event comes from params_, which the derived
// page passes to the constructor, so its pointer must be set there.
void ChatChannelView::OnInit() {
    Listen(*params_.refresh, [this] { RefreshUI(); });
    BindClick("rankListContent/btn_send", &ChatChannelView::OnSend);
    BindClick("rankListContent/btn_add", &ChatChannelView::OnAddClick);
    const Ref<InputField> input = Get<InputField>(kInput);
    input->onValueChanged.Add({this, &ChatChannelView::OnValueChanged});
    // The keyboard's Enter sends what the field holds.
    input->onSubmit.Add({this, [this](const std::string&) { OnSend(); }});
    // The field reports only changes, so the first state of the add and send buttons is set by
    // hand.
    OnValueChanged(input->GetText());
    BindClick("rankListContent/btn_throughBottom", &ChatChannelView::OnThrough);
    BindClick("rankListContent/btn_emote", &ChatChannelView::OnEmote);
    InitEmoji();
    const Ref<ScrollRect> scroll = Get<ScrollRect>("rankListContent/rankScroll");
    // The position changes both when the player drags and when code or momentum moves the list.
    // Only a drag may mark the reader as having left the newest message; other movement can just
    // clear that mark.
    scroll->onValueChanged.Add({this, [this, scroll](Vec2) {
                                    if (scroll->IsDragging()) return OnDraging();
                                    CheckScrollPosition();
                                }});
    SetActive("rankListContent/btn_throughBottom", false);
}

void ChatChannelView::OnEmote() {
    isOpenEmote = !isOpenEmote;
    SetActive("rankListContent/emoteBox", isOpenEmote);
}

// Cells without a row in the emoji table are hidden, so a shorter table leaves no empty buttons.
void ChatChannelView::InitEmoji() {
    SetActive("rankListContent/emoteBox", false);
    for (int i = 0; i < kEmojiCells; ++i) {
        const std::string cell = Format("rankListContent/emoteBox/emojis/emojiItem_{0}", i);
        const auto* row = Configs::Emoji().Find(kFirstEmoji + i);
        SetActive(cell, row != nullptr);
        if (!row) continue;
        SetSprite(cell + "/icon", row->Res);
        // The code is copied into the click, which then needs neither the row nor the loop's
        // variables.
        BindClick(cell, [this, code = row->Code] { OnEmojiClick(code); });
    }
}

// The list must be filled before it is scrolled to its end. A page that is opened starts at the
// newest message, even if the reader had scrolled up before.
void ChatChannelView::onShow() {
    RefreshUI();
    RefreshScrollPosition();
    ReportRead();
}

void ChatChannelView::RefreshUI() {
    RefreshMessageList();
    // The refresh event also reaches a page that is not on screen; its messages must stay unread
    // until the player can see them.
    if (GetNode()->ActiveInHierarchy()) ReportRead();
}

void ChatChannelView::RefreshMessageList() {
    rankScroll.Show(Messages());
    SetActive("rankListContent/emptyText", Messages().empty());
    // A reader who has scrolled up keeps the place when messages arrive, unless the page always
    // follows; at the end of the list, isDrag is false and the newest comes into view.
    if (params_.followAlways || !isDrag) rankScroll.ScrollTo(static_cast<int>(Messages().size()) - 1);
}

// Clears isDrag once the list is at its end and never sets it. Position 0 is the bottom, and the
// small margin takes in a list that stops just short: 0.004 counts as the end, 0.3 does not. The
// jump button is visible exactly while isDrag holds.
void ChatChannelView::CheckScrollPosition() {
    if (Get<ScrollRect>("rankListContent/rankScroll")->VerticalNormalizedPosition() <= kNewestEnd) isDrag = false;
    SetActive("rankListContent/btn_throughBottom", isDrag);
}

void ChatChannelView::OnDraging() {
    // An empty list has no newest message to leave. The check that follows takes the mark back at
    // once if the drag has not moved the list off its end.
    if (!Messages().empty()) isDrag = true;
    CheckScrollPosition();
}

void ChatChannelView::OnThrough() { RefreshScrollPosition(); }

void ChatChannelView::RefreshScrollPosition() {
    if (!Messages().empty()) rankScroll.ScrollTo(static_cast<int>(Messages().size()) - 1);
    rankScroll.Refresh();
    // Cleared directly, without trusting the position just read, so the jump button is hidden even
    // if the scroll has not reached the end yet.
    isDrag = false;
    CheckScrollPosition();
}

void ChatChannelView::OnEmojiClick(const std::string& code) {
    const Ref<InputField> input = Get<InputField>(kInput);
    input->SetText(input->GetText() + code);
    // Called by hand so that the buttons change without depending on SetText to raise the field's
    // event.
    OnValueChanged(input->GetText());
}

// Add and send take turns: an empty field offers sharing an item, a filled one offers sending.
void ChatChannelView::OnValueChanged(const std::string& text) {
    SetActive("rankListContent/btn_add", text.empty());
    SetActive("rankListContent/btn_send", !text.empty());
}

void ChatChannelView::OnAddClick() {
    // A page can lock sharing behind a function of its own; if it names none, the lock for sending
    // applies. 0 means no lock.
    const int function = params_.shareUnlockFunction != 0 ? params_.shareUnlockFunction : params_.unlockFunction;
    if (function != 0) {
        const UnlockState state = FuncUnlockManager::Instance().IsUnlock(function);
        if (!state.open) return Toast(state.text);
    }
    md::ChatMessage message;
    message.set_chattype(params_.chatType);
    message.set_chatbubbleid(Data().GetNowChatSetting().chatbubbleid());
    if (!Address(message)) return;
    // The message has its channel, bubble and address but no body; it is passed on to the window
    // where the item is picked.
    UIManager::OpenWindow(WindowModel::ChatSendItemView, {message});
}

// Sends the field's text after the checks, in order: text present, function unlocked, cooldown
// over, address known. A refusal at any of them leaves the text in the field.
void ChatChannelView::OnSend() {
    const Ref<InputField> input = Get<InputField>(kInput);
    // The send button is hidden while the field is empty, but the keyboard's Enter still comes
    // here.
    if (input->GetText().empty()) return;
    if (params_.unlockFunction != 0) {
        const UnlockState state = FuncUnlockManager::Instance().IsUnlock(params_.unlockFunction);
        if (!state.open) return Toast(state.text);
    }
    const int64_t now = ServerManager::ServerTime();
    const int64_t interval = ChatManager::ChatCdInterval();
    // With an interval of 10, a message sent at 100 and another try at 104, the toast says 100 +
    // 10 - 104 = 6 seconds. From 110 on the player may send again.
    if (params_.cooldown && now - lastOperationTimestamp < interval) {
        return Toast(Format("您发言太快了，休息{0}秒", lastOperationTimestamp + interval - now));
    }
    md::ChatMessage message;
    message.set_chattype(params_.chatType);
    message.set_msgbody(input->GetText());
    message.set_chatbubbleid(Data().GetNowChatSetting().chatbubbleid());
    // Must come before the field is cleared below, or a message with nobody to go to would lose
    // its text.
    if (!Address(message)) return;
    // A page that does not wait for the reply clears the field and starts the cooldown now; for
    // the others Send does both once the server has accepted.
    if (!params_.clearOnSuccess) {
        if (params_.cooldown) lastOperationTimestamp = now;
        input->SetText("");
    }
    // The time of sending goes along, so that the cooldown counts from here and not from when the
    // reply comes.
    Send(std::move(message), now);
}

// A page that waits for the reply keeps the text and starts no cooldown when the message was refused.
Task<> ChatChannelView::Send(md::ChatMessage message, int64_t sentAt) {
    const bool sent = co_await Manager().SendToSendChatMessage(std::move(message));
    // The player may close the window during the wait; the field is not looked up on a destroyed
    // page.
    if (!sent || !params_.clearOnSuccess || IsDestroy()) co_return;
    if (params_.cooldown) lastOperationTimestamp = sentAt;
    Get<InputField>(kInput)->SetText("");
}

ChatWorldView::ChatWorldView()
    : ChatChannelView({md::CHAT_TYPE_WORLD, &kRefreshChatData, false, ToInt(EFuncType::GlobalChat), true, true}) {}

const ChatMsgs& ChatWorldView::Messages() { return Data().GetChatWorldMsgs(); }

void ChatWorldView::onShow() {
    // Must come before the shared onShow, which draws the list that this limit applies to.
    Data().GetChatWorldData().OpenLimitOldChats(Configs::GlobalBaseConfig().At(kWorldShownRow).IntPara);
    ChatChannelView::onShow();
}

ChatGuildView::ChatGuildView() : ChatChannelView({md::CHAT_TYPE_CLAN, &kRefreshGuildData, true}) {}

const ChatMsgs& ChatGuildView::Messages() { return Data().GetChatGuildMsgs(); }

void ChatGuildView::OnInit() {
    // Replaces the shared OnInit, so it has to call it: the input, list and emoji box are wired
    // only there.
    ChatChannelView::OnInit();
    BindClick("titleBox/btnNotice", &ChatGuildView::OnSeleteNotice);
    BindClick("noticeBox/btnWrite", &ChatGuildView::OnWriteNotice);
    BindClick("noticeBox/btnGotoGuild", &ChatGuildView::OnGoToGuild);
}

void ChatGuildView::onShow() {
    ChatChannelView::onShow();
    // isOpenNotice outlives the page being hidden, so the box is set to match it each time the
    // page is shown.
    RefreshExpandWriteBox();
    ShowNotice();
}

// The lobby may not have asked for the guild's record yet.
Task<> ChatGuildView::ShowNotice() {
    // Draws what is known at once, then draws again after the answer. The request is skipped when
    // the guild's id is already there.
    RefreshWriteBox();
    if (!GuildManager::Instance().GetMyGuildBaseInfo().GuildUID().empty()) co_return;
    co_await GuildManager::Instance().ReqGetMyGuildBaseInfoAsync();
    if (!IsDestroy()) RefreshWriteBox();
}

void ChatGuildView::OnSeleteNotice() {
    isOpenNotice = !isOpenNotice;
    RefreshExpandWriteBox();
}

void ChatGuildView::RefreshExpandWriteBox() {
    // Turns the arrow over by half a turn around x while the box is open.
    Get("titleBox/btnNotice/noticeImg")->SetLocalEulerAngles({isOpenNotice ? 180.0f : 0, 0, -90});
    SetActive("noticeBox", isOpenNotice);
}

// Only the captain edits the notice; vice-captains read it like everyone else.
void ChatGuildView::RefreshWriteBox() {
    const GuildBaseInfoData& guildInfo = GuildManager::Instance().GetMyGuildBaseInfo();
    // The empty check matters while the record is not loaded: without it, an empty captain id
    // could equal an empty own id and offer the button.
    SetActive("noticeBox/btnWrite", !guildInfo.captainUid().empty() && guildInfo.captainUid() == ports::Uid());
    SetText("noticeBox/noticeText", guildInfo.guildSlogan().empty() ? "会长还没有写公告" : guildInfo.guildSlogan());
}

// The editor starts with the present notice. Nothing is sent until the player confirms, which
// leads to ChangeGuildNotice.
void ChatGuildView::OnWriteNotice() {
    ChangeTextViewData change{.title = "修改公会公告",
                              .content = GuildManager::Instance().GetMyGuildBaseInfo().guildSlogan()};
    change.onSure = {this, [this](const std::string& notice) { ChangeGuildNotice(notice); }};
    UIManager::OpenWindow(WindowModel::CommonChangeTextView, {change});
}

Task<> ChatGuildView::ChangeGuildNotice(std::string notice) {
    const GuildBaseInfoData& guild = GuildManager::Instance().GetMyGuildBaseInfo();
    // The edit request takes name, notice and apply type together, so the two that do not change
    // are sent with their present values.
    const bool changed = co_await GuildManager::Instance().ReqEditGuild(guild.guildName(), notice, guild.applyType());
    // A refused edit leaves the old notice on the page.
    if (changed && !IsDestroy()) RefreshWriteBox();
}

void ChatGuildView::OnGoToGuild() {
    UIManager::CloseWindow(WindowModel::ChatMainView);
    UIManager::OpenWindow(WindowModel::MainGuildView, {false});
}

void ChatGuildView::ReportRead() {
    Manager().ReadChatMsg(md::CHAT_TYPE_CLAN, Data().GetGuildChatUnreadMassageList(), "");
}

void ChatDirectItem::SetItemData(const ChatDirectItemPtr& item, bool selected) {
    SetText("nameText", PlainText(item->GetName()));
    SetActive("selected", selected);
    // Must be set before RefreshRed, which reads the unread state from it.
    partner = item;
    RefreshRed();
    SetActive("topMark", item->GetIsTop());
    GetWidget<HeadItem>("HeadItem")->SetDataByRoleInfo(item->GetRoleInfo());
}

void ChatDirectItem::OnInit() { Listen(kRefreshDirectRed, &ChatDirectItem::ReadMsg); }

// The event names one partner; the other cells, and a cell not yet filled, leave their mark as it
// is.
void ChatDirectItem::ReadMsg(const std::string& uid) {
    if (partner && partner->GetUid() == uid) RefreshRed();
}

// A muted partner's unread messages still mark the cell; they only leave the channel's dot.
void ChatDirectItem::RefreshRed() { SetActive("RedDotItem", partner->GetIsRed()); }

ChatDirectView::ChatDirectView() : ChatChannelView({md::CHAT_TYPE_FRIEND, &kRefreshDirectData, true, 0, false}) {}

void ChatDirectView::OnInit() {
    ChatChannelView::OnInit();
    BindClick("titleBox/btnExpand", &ChatDirectView::OnExpand);
    // The three buttons share one handler, which tells them apart by name. The names are literals,
    // so the pointers the clicks hold stay valid.
    for (const char* button : {"btnPinned", "btnDisturb", "btnDelete"}) {
        BindClick(std::string("titleBox/expandBox/") + button, [this, button] { OnClick(button); });
    }
    SetActive("titleBox/expandBox", false);
    // The shared OnInit already listens to the same event for the messages; this second listener
    // renews the partner list and title.
    Listen(kRefreshDirectData, &ChatDirectView::RefreshFriendScroll);
}

void ChatDirectView::onShow() {
    // Set first, because the shared onShow reports messages as read and ReadCurSelectChatList does
    // nothing while this is false.
    shown_ = true;
    SetDefaultSelectUID();
    RefreshFriendScroll();
    ChatChannelView::onShow();
}

void ChatDirectView::SetDefaultSelectUID() {
    const auto partners = Data().GetChatDirectData().GetAllChatFriendList();
    // Only fills a gap: a partner chosen earlier, or passed in by the window, is kept.
    if (_curSelectUid.empty() && !partners.empty()) _curSelectUid = partners.front()->GetUid();
}

// From here on a refresh may still redraw the page, but it no longer reports messages as read.
void ChatDirectView::onHide() { shown_ = false; }

void ChatDirectView::RefreshFriendScroll() {
    const auto partners = Data().GetChatDirectData().GetAllChatFriendList();
    friendList.Show(
        partners, [this](ChatDirectItem& cell, const ChatDirectItemPtr& item) { OnGetFriendItemByIndex(cell, item); });
    SetActive("friendListContent/emptyText", partners.empty());
    // The messages and the input field stay hidden until there is a partner to write to.
    SetActive("rankListContent", !_curSelectUid.empty());
    RefreshTitle();
}

void ChatDirectView::OnGetFriendItemByIndex(ChatDirectItem& cell, const ChatDirectItemPtr& item) {
    cell.SetItemData(item, item->GetUid() == _curSelectUid);
    // The id is copied into the click, so a tap selects the person the cell was filled with here.
    cell.BindClick("", [this, uid = item->GetUid()] { OnClickFriendItem(uid); });
}

void ChatDirectView::OnClickFriendItem(const std::string& uid) {
    if (uid == _curSelectUid) return;
    _curSelectUid = uid;
    // Draws the partner cells again to move the selected mark, and the title with them; the
    // messages follow in the next call.
    RefreshFriendScroll();
    RefreshDetailScroll();
}

void ChatDirectView::RefreshDetailScroll() {
    RefreshUI();
    // The second call is needed because isDrag may be left over from the former partner: it goes
    // to the newest message and clears the mark.
    RefreshScrollPosition();
}

void ChatDirectView::RefreshTitle() {
    const ChatDirectItemPtr partner = Data().GetChatDirectData().GetChatItemDataByUid(_curSelectUid);
    // A deleted partner's name does not stay over the empty page: the channel's name comes back.
    const Ref<Text> title = Get<Text>("titleBox/titleText");
    title->SetText(partner ? PlainText(partner->GetName()) : "私聊频道");
    title->SetFontSize(partner ? kPartnerTitleSize : kChannelTitleSize);
    SetActive("titleBox/btnExpand", partner != nullptr);
    if (!partner) return;
    // Each label names what the next tap will do, so a pinned partner shows 取消置顶.
    SetText("titleBox/expandBox/btnPinned/pineedText", partner->GetIsTop() ? "取消置顶" : "置顶");
    SetText("titleBox/expandBox/btnDisturb/disturbText", partner->GetIsDisTurb() ? "取消免扰" : "免扰");
}

void ChatDirectView::OnExpand() {
    isExpand = !isExpand;
    RefreshExpandBox();
}

void ChatDirectView::RefreshExpandBox() {
    SetActive("titleBox/expandBox", isExpand);
    Get("titleBox/btnExpand/expandImg")->SetLocalEulerAngles({isExpand ? 180.0f : 0, 0, -90});
}

// Acts on the selected partner. A name other than btnPinned or btnDisturb deletes the
// conversation, so a new button needs its own branch before the last one.
void ChatDirectView::OnClick(const std::string& button) {
    const ChatDirectItemPtr partner = Data().GetChatDirectData().GetChatItemDataByUid(_curSelectUid);
    if (_curSelectUid.empty()) return OnExpand();
    if (!partner) return;
    if (button == "btnPinned") {
        // Changed before GetIsTop is read, so the list gets the new state, not the old one.
        partner->UpdateTopStatu();
        Data().GetChatDirectData().SetFriendItemInTop(partner, partner->GetIsTop());
    } else if (button == "btnDisturb") {
        partner->SetIsDisturb();
        // Muting decides whether this partner's unread messages count for the channel's dot, so
        // the dot is worked out again.
        Manager().UpdateDirectRed();
    } else {
        Manager().DeleteDirectDataByUid(_curSelectUid);
    }
    // The buttons sit inside the open box, so this toggle closes it.
    OnExpand();
    RefreshTitle();
}

const ChatMsgs& ChatDirectView::Messages() {
    // The method returns a reference, so the case without a partner needs an empty list that lives
    // on after the call.
    static const ChatMsgs kNone;
    return _curSelectUid.empty() ? kNone : Data().GetChatDirectData().GetChatDirectMsgsDicByUid(_curSelectUid).Msgs();
}

// Without a partner the answer is false, and both sending and sharing stop before anything leaves
// the page.
bool ChatDirectView::Address(md::ChatMessage& message) {
    if (_curSelectUid.empty()) return false;
    message.set_fromuserid(LobbyPlayerDataManager::Instance().Uid());
    message.set_touserid(_curSelectUid);
    return true;
}

void ChatDirectView::ReportRead() { ReadCurSelectChatList(); }

// Only a page that the player looks at reports its messages as read.
void ChatDirectView::ReadCurSelectChatList() {
    if (!shown_ || _curSelectUid.empty()) return;
    Manager().ReadChatMsg(md::CHAT_TYPE_FRIEND, Data().GetChatDirectData().GetChatUnreadMsgIDListByUid(_curSelectUid),
                          _curSelectUid);
}

// followAlways is off, so new messages move the list only while the reader is at its end. Sharing
// an item is locked behind the mentoring function.
ChatMentoringView::ChatMentoringView()
    : ChatChannelView({.chatType = md::CHAT_RELATION_SHIP,
                       .refresh = &kRefreshChatMentoringData,
                       .followAlways = false,
                       .shareUnlockFunction = ToInt(EFuncType::Mentoring)}) {}

void ChatMentoringView::OnInit() {
    ChatChannelView::OnInit();
    BindClick("titleBox/mentorGroupBtn", &ChatMentoringView::OnClickGroupBtn);
    Listen(kLiftMentoringRelationShip, &ChatMentoringView::OnChangeMentor);
    // The kind of change does not matter here: both events lead to asking for the member list
    // again.
    Listen(kMentoringRelationShipChangeMsg, [this](md::RELATION_HANDLE_TYPE) { OnChangeMentor(); });
    // The shared OnInit listens to this event for the messages; this listener keeps the head count
    // in the title up to date.
    Listen(kRefreshChatMentoringData, &ChatMentoringView::RefreshTotalPersonText);
    LoadGroup();
}

// The page may be gone by the time the group arrives, with its window.
Task<> ChatMentoringView::LoadGroup() {
    co_await MentoringManager::Instance().ReqGetMentorMemberListAsync();
    if (!IsDestroy()) RefreshTotalPersonText();
}

void ChatMentoringView::OnClickGroupBtn() { UIManager::OpenWindow(WindowModel::MentoringGroupView); }

void ChatMentoringView::onShow() {
    // Set before the shared onShow, as RefreshUnReadRed reports nothing while it is false.
    isInMentoringView = true;
    RefreshTotalPersonText();
    ChatChannelView::onShow();
}

void ChatMentoringView::onHide() { isInMentoringView = false; }

const ChatMsgs& ChatMentoringView::Messages() { return Data().GetMentoringChatMsgs(); }

void ChatMentoringView::ReportRead() { RefreshUnReadRed(); }

void ChatMentoringView::RefreshUnReadRed() {
    if (isInMentoringView) Manager().ReadChatMsg(md::CHAT_RELATION_SHIP, Data().GetChatUnreadMassageList(), "");
}

void ChatMentoringView::RefreshTotalPersonText() {
    const MentoringGroupData& groupData = MentoringManager::Instance().MentorGroupData();
    // Mentors and mentees are added up: 1 mentor and 2 mentees give 师徒频道(3人).
    SetText("titleBox/titleText", Format("师徒频道({0}人)", groupData.MentorCnt() + groupData.MenteeCnt()));
}

// Asks for the members first and decides on the new count. With nobody left, 0 + 0 is below 1, and
// the event closes the whole chat window, not just this page.
Task<> ChatMentoringView::OnChangeMentor() {
    co_await MentoringManager::Instance().ReqGetMentorMemberListAsync();
    if (IsDestroy()) co_return;
    const MentoringGroupData& groupData = MentoringManager::Instance().MentorGroupData();
    if (groupData.MentorCnt() + groupData.MenteeCnt() < 1) co_return EventDispatcher::Fire(kCloseChatView);
    RefreshUI();
    RefreshTotalPersonText();
}

// The first argument is the tab to open, with the world tab as default. The optional second is the
// player to talk to, who is put among the direct partners here, before the pages are drawn.
void ChatMainView::OnInit(const Args& args) {
    curPageType = static_cast<CHATVIEW_TYPE>(args.GetInt(0, ToInt(CHATVIEW_TYPE::World)));
    if (const auto* role = args.Find<md::RoleInfo>(1)) {
        selectFriendChatData = std::make_shared<ChatDirectItemData>();
        selectFriendChatData->SetItemData(*role);
        Data().GetChatDirectData().AddFriendToDirectDic(selectFriendChatData);
    }
}

void ChatMainView::OnLoadComplete() {
    Listen(kCloseChatView, &ChatMainView::CloseSelf);
    // Kept in a variable because the same handler object is needed to register and to unregister.
    const auto onRemoved = Own<const md::NoticeRemovedFromClan&>(&ChatMainView::RefreshUIByNotice);
    SocketManager::RegisteHandler<md::CMD_NOTICE_REMOVED_FROM_CLAN>(onRemoved);
    // The socket's handlers are not tied to this window, so the handler is taken out when the
    // window is released.
    OnRelease([onRemoved] { SocketManager::UnRegisteHandler<md::CMD_NOTICE_REMOVED_FROM_CLAN>(onRemoved); });
    for (const auto& [button, tab] : kTabs) BindClick(button, [this, tab] { OnClick(tab); });
    BindClick("win/Image/btnReturn", &ChatMainView::CloseSelf);
    BindClick("win/Image/btnSetting", [] { UIManager::OpenWindow(WindowModel::ChatSettingView); });
    BindClick("btnMask", &ChatMainView::CloseSelf);
    BindRedDot("win/rewardList/propContent/btn_direct/directRedDot", RedDotID::chatView_Friend);
    BindRedDot("win/rewardList/propContent/btn_guild/guildRedDot", RedDotID::chatView_Guild);
    BindRedDot("win/rewardList/propContent/btn_mentoring/MentorRedDot", RedDotID::chatView_Mentor);
    InitDic();
    // Must come before UpdatePanel shows a page: SetDefaultSelectUID then finds a selection and
    // keeps it.
    if (selectFriendChatData) direct->InitSelectUID(selectFriendChatData->GetUid());
    // Fills ChatButtonsDic, which UpdatePanel reads to know the open tabs, so the order of the two
    // matters.
    UpdateButtons();
    UpdatePanel();
}

// Starts the list of open tabs with the world tab, which has no condition. UpdateButtons only
// appends, so this must run before it.
void ChatMainView::InitDic() { ChatButtonsDic = {CHATVIEW_TYPE::World}; }

void ChatMainView::RefreshUIByNotice(const md::NoticeRemovedFromClan&) { CloseSelf(); }

// Adds each tab whose conditions hold, then hides the buttons of the others. Guild and mentoring
// need both the player's side, a guild or the unlocked function, and their switch in the config
// table.
void ChatMainView::UpdateButtons() {
    if (ChatManager::CanEnter(CHATVIEW_TYPE::Direct)) ChatButtonsDic.push_back(CHATVIEW_TYPE::Direct);
    if (RowIsOn(kRecruitmentRow)) ChatButtonsDic.push_back(CHATVIEW_TYPE::Recruitment);
    if (LobbyPlayerDataManager::Instance().IsJoinGuild() && RowIsOn(kGuildChatRow))
        ChatButtonsDic.push_back(CHATVIEW_TYPE::Guild);
    if (FuncUnlockManager::Instance().IsUnlock(EFuncType::Mentoring).open && RowIsOn(kMentoringChatRow))
        ChatButtonsDic.push_back(CHATVIEW_TYPE::Mentoring);
    for (const auto& [button, tab] : kTabs)
        SetActive(button, std::ranges::find(ChatButtonsDic, tab) != ChatButtonsDic.end());
}

void ChatMainView::OnClick(CHATVIEW_TYPE tab) {
    // The tab can be open to a player who has no mentor or mentee yet; the tip is shown and the
    // current page stays.
    if (tab == CHATVIEW_TYPE::Mentoring && !MentoringManager::Instance().IsHaveMentoringRelationShip())
        return ViewHelper::showTipView("暂时没有师徒关系!");
    curPageType = tab;
    UpdatePanel();
}

ChatBaseView& ChatMainView::GetPage(CHATVIEW_TYPE tab) {
    switch (tab) {
        case CHATVIEW_TYPE::Direct: return *direct;
        case CHATVIEW_TYPE::Guild: return *guild;
        case CHATVIEW_TYPE::Recruitment: return *recruitment;
        case CHATVIEW_TYPE::Mentoring: return *mentoring;
        // The world tab and values without a page of their own both end here, so there is always a
        // page to return.
        default: return *world;
    }
}

// Goes over all tabs, not just the old and the new one, so buttons and pages agree whatever was
// shown before.
void ChatMainView::UpdatePanel() {
    for (const auto& [tabButton, tab] : kTabs) {
        const std::string button = tabButton;
        const bool open = std::ranges::find(ChatButtonsDic, tab) != ChatButtonsDic.end();
        // The tab may come from the window's arguments, so being the current one is not enough: it
        // must be open to the player too.
        const bool selected = open && tab == curPageType;
        SetSprite(button, selected ? ShowPath : unShowPath);
        SetColor(button + "/Text", selected ? kSelectedLabel : kLabel);
        if (selected) {
            GetPage(tab).showPanel();
        } else {
            GetPage(tab).hidePanel();
        }
    }
}

}  // namespace wk
