#include "social/chat/chat_views.h"

#include "config/tables/bubble.h"
#include "config/tables/title.h"
#include "core/format.h"
#include "core/item/item_rules.h"
#include "core/log/log.h"
#include "core/text/number_text.h"
#include "core/text/text_utils.h"
#include "engine/ui/image.h"
#include "engine/ui/input.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"
#include "growth/guns/lobby_gun_manager.h"
#include "growth/guns/single_gun_item_data.h"
#include "growth/guns/weapon_config_hepler.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/profile/player_info_manager.h"
#include "net/login/server_manager.h"
#include "proto/growth/ctl_newweapon.pb.h"
#include "proto/map.h"
#include "social/chat/chat_links.h"
#include "social/chat/chat_windows.h"
#include "social/mentoring/mentoring_manager.h"
#include "social/team/lobby_team_manager.h"
#include "ui/controls/text_link_helper.h"
#include "ui/framework/ui_manager.h"
#include "ui/widgets/prop_desc_data.h"

namespace wk {

namespace {

/// The player's own gun is drawn from the link; another player's is asked of the server, and opens only while the
/// sender still has it.
Task<> OpenSharedGun(int itemId, std::string uniqueId, int quality, ChatMsgPtr message) {
    NewGunDetailShowInfoParam param;
    param.IsShowEquipInfo = false;
    param.gunItemData = std::make_shared<SingleGunItemData>();
    if (message->IsMe()) {
        param.gunItemData->UpdateInfoWithWeaponId(itemId / kGunItemIdFactor, quality);
    } else {
        const auto reply =
            co_await LobbyGunManager::ReqGetUserNewWeaponDataByUid(uniqueId, false, message->GetSendID());
        const md::StringWeaponDataEntry* gun = reply ? MapFind(reply->data().weapondatamap(), uniqueId) : nullptr;
        if (!gun) co_return;
        param.gunItemData->UpdateInfoWithSrvMsg(&gun->value());
        param.IsShowMySelf = false;
        // Without the sender's data the attributes would be worked out from the viewer's own armoury.
        param.rspData = std::make_shared<md::UserNewWeaponData>(reply->data());
    }
    UIManager::OpenWindow(WindowModel::NewGunDetailView, {param});
}

/// The head, name and title of the player's own record, or of the sender's profile.
struct Sender {
    /// Null for the player's own before the login.
    const md::RoleInfo* role;
    std::string name;
    Color color;
    int designation = 0;
    std::optional<int64_t> bestFight;
};

// Until another sender's profile comes (the row's _playerinfo), a reused cell would still show the previous sender: the
// row shows the record that the message carries, without a title or a fight value.
Sender SenderOf(const ChatMsg& message) {
    const auto& self = LobbyPlayerDataManager::Instance();
    if (message.IsMe())
        return {self.RoleInfo(), self.Name(), LobbyPlayerDataManager::GetMineUserNameColor(), self.GetNowDesignation(),
                self.GetBestFightVal()};
    const auto profile = message.GetRoleInfo();
    if (!profile)
        return {&message.GetFromRoleInfo(), message.GetSendName(), LobbyPlayerDataManager::getUserNameColor(nullptr)};
    return {&profile->getRoleInfo(), profile->getNickName(),
            LobbyPlayerDataManager::getUserNameColor(&profile->getRoleBaseInfo()), profile->getNowDesignation(),
            profile->getTopCombatEffect()};
}

/// Where the name and title of each side of a row stand.
struct SenderPaths {
    const char* name;
    const char* designation;
};
constexpr SenderPaths kMine{"myBox/myName", "myBox/myDesignation"};
constexpr SenderPaths kOther{"otherBox/otherName", "otherBox/otherDesignation"};

/// The least height of a card's row.
constexpr float kLeastCardHeight = 280;
/// What a card's row adds to the team card's picture, and a text's row to its label.
constexpr float kCardMargin = 20;
constexpr float kTextRowMargin = 140;

}  // namespace

void ChatMsgItem::OnInit() {
    Listen(kOnGetPlayerInfoSuccess, &ChatMsgItem::RefreshData);
    // A touch on a head asks for the player's profile afresh.
    otherHand->infoViewForceUpdate = true;
    myHead->infoViewForceUpdate = true;
    templatePaint = Get<Text>("textBox/textContent")->paint;
    // A cell touched before the list has filled it has no message to act on.
    BindClick("textBox/textBg", [this] {
        if (_data) OnClickText(_data);
    });
    Get<TextLinkHelper>("textBox/extraContent")->callback = {this, [this](const std::vector<std::string>& parts) {
                                                                 if (_data) OnClickLinks(parts, _data);
                                                             }};
}

void ChatMsgItem::RefreshData(const std::string& uid) {
    if (_data && _data->GetSendID() == uid) SetHeadItemImage();
}

void ChatMsgItem::SetItemData(const ChatMsgPtr& message) {
    _data = message;
    SetPanel();
}

void ChatMsgItem::SetPanel() {
    isRecruitImg = _data->GetChatType() == md::CHAT_TYPE_MEMBER_RECRUIT;
    isMentoringImg = _data->GetChatType() == md::CHAT_RELATION_SHIP_RECRUIT;
    const bool mine = _data->IsMe();
    SetActive("otherBox", !mine);
    SetActive("myBox", mine);
    // The row stands on the sender's side.
    const Ref<LayoutGroup> row = Get<LayoutGroup>();
    LayoutSettings settings = row->Settings();
    settings.justify = mine ? Alignment::End : Alignment::Start;
    row->SetSettings(settings);
    const std::string link = ShownItemLink(_data->GetMsgBody().GetChatText(), _data->GetContent());
    SetActive("textBox/textContent", link.empty());
    SetActive("textBox/extraContent", !link.empty());
    nowContent = Get<Text>(link.empty() ? "textBox/textContent" : "textBox/extraContent");
    // A link's bubble offers no report, so its touches are the link's.
    Get<Image>("textBox/textBg")->raycastTarget = link.empty();
    SetHeadItemImage();
    SetActive("textBox", !isRecruitImg && !isMentoringImg);
    SetActive("recruitBox", isRecruitImg);
    SetActive("mentoringBox", isMentoringImg);
    if (isRecruitImg) return SetRecruitBox();
    if (isMentoringImg) return SetMentoringBox();
    SetTextBox(link);
}

void ChatMsgItem::SetHeadItemImage() {
    const Sender sender = SenderOf(*_data);
    const SenderPaths& paths = _data->IsMe() ? kMine : kOther;
    if (sender.role) (_data->IsMe() ? myHead : otherHand)->SetDataByRoleInfo(*sender.role);
    SetText(paths.name, PlainText(sender.name));
    SetColor(paths.name, sender.color);
    // A title missing from the table shows none rather than a wrong one.
    const auto* title = sender.designation != 0 ? Configs::Title().Find(sender.designation) : nullptr;
    SetActive(paths.designation, title != nullptr);
    if (title) SetSprite(paths.designation, title->Icon);
    if (isRecruitImg)
        SetText("recruitBox/nowFight", sender.bestFight ? MyUtils::FormatCombatEffectVal(*sender.bestFight) : "");
}

// Text that comes from other players is plain. A shared item is shown only as the link that our own tables build
// for it; a body that is no such link is shown as the text it is.
void ChatMsgItem::SetTextBox(const std::string& link) {
    SetActive("textBox/unSendTips", _data->IsMe() && _data->GetIsUnSend());
    nowContent->SetText(link.empty() ? _data->GetMsgBody().GetChatText() : link);
    const Ref<Text> text = Get<Text>("textBox/textContent");
    // A reused cell would keep the previous message's bubble and colours where this one's bubble has no row.
    text->paint = templatePaint;
    ResComp()->ClearSprite(Get<Image>("textBox/textBg"));
    if (const auto* bubble = Configs::Bubble().Find(_data->GetBubbleID())) {
        SetSprite("textBox/textBg", bubble->Icon);
        if (text->GetNode()->ActiveSelf()) ChatBubbleItemData(*bubble).PaintText(*text);
    }
    AdjustmentContentText();
}

// The bubble's 20 over its label, each way, is the text box's padding in the template.
void ChatMsgItem::AdjustmentContentText() {
    RectTransform& cell = RectTransform::Of(*GetNode());
    cell.RebuildLayout();
    cell.SetHeight(RectTransform::Of(*nowContent->GetNode()).Size().y + kTextRowMargin);
}

void ChatMsgItem::AdjustmentContentImg() {
    const float picture = RectTransform::Of(*Get("recruitBox/nowImage")).Size().y;
    RectTransform::Of(*GetNode()).SetHeight(std::max(picture + kCardMargin, kLeastCardHeight));
}

// What is shown as text can be reported, a share that is no link of ours too; a shared item cannot.
void ChatMsgItem::OnClickText(const ChatMsgPtr& message) {
    if (message->IsMe()) return;
    if (ShownItemLink(message->GetMsgBody().GetChatText(), message->GetContent()).empty())
        UIManager::OpenWindow(WindowModel::ChatBubbleView, {message, Input::PointerPosition()});
}

Task<> ChatMsgItem::OnClickLinks(std::vector<std::string> parts, ChatMsgPtr message) {
    Log::LogWarning("点击聊天");
    // The numbers come from another player's message: a link whose numbers are missing or not ints opens nothing.
    const std::optional<int> parsed = parts.size() < 2 ? std::nullopt : ParseInt(parts[1]);
    if (!parsed) co_return;
    const int id = *parsed;
    if (parts[0] == EnumName(PropType::Chip)) {
        if (IsSuperChip(id)) {
            UIManager::OpenWindow(WindowModel::SuperChipDetailView,
                                  {SuperChipDetailViewParam{.chipId = id, .packageId = -1, .IsShowBtns = false}});
        } else {
            UIManager::OpenWindow(WindowModel::SendItemChipDetailView,
                                  {Get("textBox/extraContent")->Position(), id, false});
        }
    } else if (parts[0] == EnumName(PropType::Role) && parts.size() > 2) {
        if (const std::optional<int> stars = ParseInt(parts[2]))
            UIManager::OpenWindow(WindowModel::SendItemRoleDetailView, {id, false, *stars});
    } else if (parts[0] == EnumName(PropType::NewGun) && parts.size() > 3) {
        if (const std::optional<int> quality = ParseInt(parts[3]))
            co_await OpenSharedGun(id, parts[2], *quality, message);
    }
}

void ChatMsgItem::SetRecruitBox() {
    BindClick("recruitBox", &ChatMsgItem::OnAddTeam);
    _inviteMsg = *_data->GetMsgBody().GetInviteMsg();
    SetText("recruitBox/nowLevel", Format("精英模式—第{0}关", _inviteMsg.battlelevel()));
    AdjustmentContentImg();
}

void ChatMsgItem::SetMentoringBox() {
    BindClick("mentoringBox", &ChatMsgItem::OnMentoring);
    _mentoringMsg = *_data->GetMsgBody().GetMentoringMsg();
    const bool master = _mentoringMsg.mentoringStatus == MentoryingStatus::Master;
    SetText("mentoringBox/nowmentext", master ? "收徒" : "拜师");
    SetText("mentoringBox/nowmenBubble", master ? "传艺授业，匠心待徒" : "虚心求学，拜入师门");
    SetText("mentoringBox/nowmenAttend", master ? "前往拜师" : "前往收徒");
    SetText("mentoringBox/nowmenFight", "战力:" + std::to_string(_mentoringMsg.bestFightValue));
    AdjustmentContentImg();
}

void ChatMsgItem::OnMentoring() {
    // A cell touched before the list has filled it has no message to act on; the player's own card applies to no one.
    if (!_data || _data->IsMe()) return;
    const int64_t now = ServerManager::ServerTime();
    if (now - lastOperationTimestamp < sendInterval) {
        UIManager::OpenWindow(WindowModel::CommonMsgView,
                              {Format("您点击太快了，休息{0}秒", lastOperationTimestamp + sendInterval - now)});
        return;
    }
    MentoringManager::Instance().ChatToApplyMentoring(_data->GetSendID());
    lastOperationTimestamp = now;
}

void ChatMsgItem::OnAddTeam() {
    Log::LogInfo("点击加入 跳转加入队伍");
    LobbyTeamManager::Instance().JoinCustomTeamReq(_inviteMsg.customteamid(), _inviteMsg.inviteruid(),
                                                   _inviteMsg.battlelevel(), md::COSTOM_TEAM_JOIN_AGREE,
                                                   {this, [](const Reply<md::JoinCustomTeamRsp>& reply) {
                                                        if (reply) EventDispatcher::Fire(kCloseChatView);
                                                    }});
}

}  // namespace wk
