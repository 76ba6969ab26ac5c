#include "social/chat/chat_views.h"

#include "config/tables/bubble.h"
#include "config/tables/title.h"
#include "core/format.h"
#include "core/item/item_rules.h"
#include "core/log/log.h"
#include "core/text/number_text.h"
#include "core/text/text_utils.h"
#include "engine/ui/input.h"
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
#include "ui/view_helper.h"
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
/// Another sender's profile, which is asked for once in a login; null for the player's own message and until it comes.
std::shared_ptr<const PlayerInfoData> SenderProfile(const ChatMsg& message) {
    if (message.IsMe() || message.GetSendID().empty()) return nullptr;
    return PlayerInfoManager::Instance().getPlayerInfoData(message.GetSendID(),
                                                           {.isReqInfo = true, .cachePlayer = true});
}

/// The name and title of the player's own record, or of the sender's profile. Until the profile comes the name is
/// the one the message carries, and no title shows.
struct Sender {
    std::string name;
    Color color;
    int designation = 0;
    std::optional<int64_t> bestFight;
};

Sender SenderOf(const ChatMsg& message) {
    const auto& self = LobbyPlayerDataManager::Instance();
    if (message.IsMe())
        return {self.Name(), LobbyPlayerDataManager::GetMineUserNameColor(), self.GetNowDesignation(),
                self.GetBestFightVal()};
    const auto profile = SenderProfile(message);
    if (!profile) return {message.GetSendName(), LobbyPlayerDataManager::getUserNameColor(nullptr)};
    return {profile->getNickName().empty() ? message.GetSendName() : profile->getNickName(),
            LobbyPlayerDataManager::getUserNameColor(&profile->getRoleBaseInfo()), profile->getNowDesignation(),
            profile->getTopCombatEffect()};
}

/// The name label of `prefix` and, where the row has one, its title image.
void ShowSender(UIElement& cell, const std::string& prefix, const Sender& sender) {
    cell.SetText(prefix + "nameText", PlainText(sender.name));
    cell.SetColor(prefix + "nameText", sender.color);
    if (!cell.FindComponent(prefix + "designation")) return;
    // A title missing from the table shows none rather than a wrong one.
    const auto* title = sender.designation != 0 ? Configs::Title().Find(sender.designation) : nullptr;
    cell.SetActive(prefix + "designation", title != nullptr);
    if (title) cell.SetSprite(prefix + "designation", title->Icon);
}

}  // namespace

/// A sender's profile that comes later colours the name again.
void ChatMsgItem::OnInit() {
    Listen(kOnGetPlayerInfoSuccess, [this](const std::string& uid) {
        if (chatData && !chatData->IsMe() && chatData->GetSendID() == uid) SetPanel();
    });
}

void ChatMsgItem::SetItemData(const ChatMsgPtr& message) {
    chatData = message;
    SetPanel();
}

void ChatMsgItem::SetPanel() {
    const ChatMsgPtr& message = chatData;
    const bool isRecruitImg = message->GetChatType() == md::CHAT_TYPE_MEMBER_RECRUIT;
    const bool isMentoringImg = message->GetChatType() == md::CHAT_RELATION_SHIP_RECRUIT;
    const bool card = isRecruitImg || isMentoringImg;
    const bool mine = message->IsMe();
    SetActive("left", !card && !mine);
    SetActive("right", !card && mine);
    SetActive("recruitBox", isRecruitImg);
    SetActive("mentoringBox", isMentoringImg);
    if (isMentoringImg) return SetMentoringBox(*message);
    if (isRecruitImg) return SetRecruitBox(*message);
    SetHeadItemImage(mine ? "right" : "left", message);
    SetTextBox(mine ? "right" : "left", message);
    if (!mine) BindClick("left/bubble", [message] { OnClickText(message); });
}

void ChatMsgItem::SetHeadItemImage(const std::string& side, const ChatMsgPtr& message) {
    ShowSender(*this, side + "/", SenderOf(*message));
    (message->IsMe() ? rightHead : leftHead)->SetDataByRoleInfo(message->GetFromRoleInfo());
}

// Text that comes from other players is plain. A shared item is shown only as the link that our own tables build
// for it; a body that is no such link is shown as the text it is.
void ChatMsgItem::SetTextBox(const char* side, const ChatMsgPtr& message) {
    const std::string root = side;
    const Ref<Text> text = Get<Text>(root + "/bubble/msgText");
    TextStyle plain = text->Style();
    plain.richText = false;
    text->SetStyle(plain);
    text->SetText(message->GetMsgBody().GetChatText());
    const std::string link = ShownItemLink(message->GetMsgBody().GetChatText(), message->GetContent());
    text->GetNode()->SetActive(link.empty());
    SetActive(root + "/bubble/linkText", !link.empty());
    if (!link.empty()) {
        SetText(root + "/bubble/linkText", link);
        Get<TextLinkHelper>(root + "/bubble/linkText")->callback = {
            this, [this, message](const std::vector<std::string>& parts) { OnClickLinks(parts, message); }};
    }
    SetActive(root + "/unSend", message->GetIsUnSend());
    if (const auto* bubble = Configs::Bubble().Find(message->GetBubbleID())) {
        SetSprite(root + "/bubble", bubble->Icon);
        ChatBubbleItemData(*bubble).PaintText(*text);
    }
}

// Only text can be reported; a shared item is not.
void ChatMsgItem::OnClickText(const ChatMsgPtr& message) {
    if (ShownItemLink(message->GetMsgBody().GetChatText(), message->GetContent()).empty())
        UIManager::OpenWindow(WindowModel::ChatBubbleView, {message, Input::PointerPosition()});
}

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
            const char* side = message->IsMe() ? "right" : "left";
            UIManager::OpenWindow(WindowModel::SendItemChipDetailView,
                                  {Get(std::string(side) + "/bubble/linkText")->Position(), id, false});
        }
    } else if (parts[0] == EnumName(PropType::Role) && parts.size() > 2) {
        if (const std::optional<int> stars = ParseInt(parts[2]))
            UIManager::OpenWindow(WindowModel::SendItemRoleDetailView, {id, false, *stars});
    } else if (parts[0] == EnumName(PropType::NewGun) && parts.size() > 3) {
        if (const std::optional<int> quality = ParseInt(parts[3]))
            co_await OpenSharedGun(id, parts[2], *quality, message);
    }
}

void ChatMsgItem::SetRecruitBox(const ChatMsg& message) {
    _inviteMsg = *message.GetMsgBody().GetInviteMsg();
    cardHead->SetDataByRoleInfo(message.GetFromRoleInfo());
    const Sender sender = SenderOf(message);
    ShowSender(*this, "recruitBox/", sender);
    SetActive("recruitBox/fightIcon", sender.bestFight.has_value());
    SetText("recruitBox/nowFight", sender.bestFight ? MyUtils::FormatCombatEffectVal(*sender.bestFight) : "");
    SetText("recruitBox/nowLevel", Format("精英模式—第{0}关", _inviteMsg.battlelevel()));
    BindClick("recruitBox", &ChatMsgItem::OnAddTeam);
}

void ChatMsgItem::SetMentoringBox(const ChatMsg& message) {
    _mentoringMsg = *message.GetMsgBody().GetMentoringMsg();
    mentoringHead->SetDataByRoleInfo(message.GetFromRoleInfo());
    ShowSender(*this, "mentoringBox/", SenderOf(message));
    const bool master = _mentoringMsg.mentoringStatus == MentoryingStatus::Master;
    SetText("mentoringBox/nowmentext", master ? "收徒" : "拜师");
    SetText("mentoringBox/nowmenBubble", master ? "传艺授业，匠心待徒" : "虚心求学，拜入师门");
    SetText("mentoringBox/nowmenAttend", master ? "前往拜师" : "前往收徒");
    // The server writes the body's fight value from the sender's record.
    SetText("mentoringBox/nowmenFight", "战力:" + std::to_string(_mentoringMsg.bestFightValue));
    BindClick("mentoringBox", [this] { OnMentoring(); });
}

void ChatMsgItem::OnMentoring() {
    if (!chatData || chatData->IsMe()) return;
    const int64_t now = ServerManager::ServerTime();
    if (now - lastMentoringApply < kMentoringApplyInterval)
        return ViewHelper::showTipView(
            Format("您点击太快了，休息{0}秒", lastMentoringApply + kMentoringApplyInterval - now));
    MentoringManager::Instance().ChatToApplyMentoring(chatData->GetSendID());
    lastMentoringApply = now;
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
