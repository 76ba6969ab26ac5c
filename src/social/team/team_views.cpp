/*
 * Lists players to invite to an elite level, sends the invitations, and lets an invited player
 * accept or refuse. Selecting a tab requests its players; each reply or refresh event leads to
 * RefreshList, which rebuilds the rows of the tab in front and hands them to the cells.
 * Invitations go out through LobbyTeamManager, the recruitment post through ChatManager. Start
 * times of waits and refusal texts live in static maps keyed by uid, which the window and its
 * cells share and which outlast the window. A repeating timer redraws the cells, so a wait runs
 * down without further server traffic. The notice pop-up is separate: it answers one invitation,
 * by button or when its countdown ends.
 */
#include "social/team/team_views.h"

#include <algorithm>
#include <limits>

#include "config/tables/error_code.h"
#include "config/tables/global_base_config.h"
#include "config/tables/item_config.h"
#include "core/format.h"
#include "core/log/log.h"
#include "core/ports.h"
#include "core/text/number_text.h"
#include "core/text/text_utils.h"
#include "engine/ui/toggle.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "net/login/server_manager.h"
#include "proto/player/ctl_user.pb.h"
#include "social/chat/chat_manager.h"
#include "social/friends/friend_manager.h"
#include "social/mentoring/mentoring_manager.h"
#include "social/team/lobby_team_manager.h"
#include "ui/framework/ui_manager.h"
#include "ui/widgets/head_item.h"

namespace wk {
namespace {

// Row ids in the global base table. A missing row is tolerated wherever one is read: the two
// durations keep their built-in values, and the bonus tip stays hidden.
constexpr int kRefuseSecondsRow = 410;
constexpr int kWaitRow = 411;
constexpr int kBonusRow = 412;
constexpr int kBonusRateRow = 413;
// Waits are counted in whole seconds of server time, so two ticks a second keep a label from
// lagging by much more than half a second.
constexpr float kCountdownInterval = 0.5f;
constexpr Color kOnline{0, 1, 0, 1};
constexpr Color kOffline{0.5f, 0.5f, 0.5f, 1};

using View = EliteInviteMemberView;
LobbyTeamManager& Teams() { return LobbyTeamManager::Instance(); }

/// A code that the error table lacks still says that the invitation failed, rather than leaving the row blank.
std::string ErrorText(int status) {
    const auto* row = Configs::ErrorCode().Find(status);
    return row ? row->Text : Format("邀请失败({0})", status);
}

std::string FightText(int64_t fight) {
    return "战力：<color=#D9CD00>" + MyUtils::FormatCombatEffectVal(fight) + "</color>";
}

/// A friend's row carries only its role record's lifelong card, which colours the name the same way.
Color FriendNameColor(bool ownsForeverCard) {
    md::RoleBaseInfo record;
    record.set_isownforevercard(ownsForeverCard);
    return LobbyPlayerDataManager::getUserNameColor(&record);
}

/// Online first, then in a team, then in a battle; offline last.
int OnlineOrder(const md::UserStatus& status) {
    // The other states sort by their own enum value, so offline stays last only while those values
    // are below 4.
    return status.olstatus() == md::OLSTATUS_OFF_LINE ? 4 : static_cast<int>(status.olstatus());
}

}  // namespace

// Built afresh for each send from the static battleLevel, so a cell can call it without a pointer
// to its window.
md::InviteJoinTeamMessage View::Invitation() {
    md::InviteJoinTeamMessage message;
    message.set_inviteruid(ports::Uid());
    message.set_invitername(LobbyPlayerDataManager::Instance().Name());
    message.set_teammembercount(2);
    message.set_battlelevel(battleLevel);
    return message;
}

// With a wait of 60 s and an invitation at 1000, a call at 1045 returns 15. At 1060 the rest is 0,
// so the entry is erased and 0 returned; a uid without an entry also gives 0.
int64_t View::WaitLeft(const std::string& uid) {
    const auto found = timeDic.find(uid);
    if (found == timeDic.end()) return 0;
    // The recruitment post shares the map under its own key, but its wait is the fixed constant
    // and not the one read from the table.
    const int64_t wait = uid == kRecruitKey ? publicInviteTimeDown : waitSec;
    const int64_t rest = found->second + wait - ServerManager::ServerTime();
    // The erasure has an effect of its own: OnInviteAll skips a uid for as long as it has an
    // entry, without working out the time left.
    if (rest < 1) timeDic.erase(found);
    return std::max<int64_t>(rest, 0);
}

std::string View::NameWithServer(const std::string& name, int serverId) {
    // An unknown server (0) leaves the name unmarked, as does the player's own. For a player of
    // server 12 seen from server 3, the name is followed by a small red "(12服)".
    if (serverId < 1 || serverId == ports::SelectedServerId()) return name;
    return Format("{0}<color=red><size=44>({1}服)</size></color>", name, serverId);
}

void EliteInviteMemberViewItem::SetItemData(const Row& row) {
    // The cell keeps its own copy because RefreshStatus runs again later, from the window's timer
    // and after a reply, with no row passed in. It must be set before the call to RefreshStatus
    // below.
    row_ = row;
    // PlainText is applied to the player's name alone, before NameWithServer adds its colour and
    // size tags; the other way round it would be handed those tags too.
    SetText("textName", View::NameWithServer(PlainText(row.info.rolename()), row.serverId));
    SetColor("textName", row.nameColor);
    const Ref<HeadItem> head = GetWidget<HeadItem>("HeadItem");
    head->SetDataByRoleInfo(row.info);
    head->infoViewForceUpdate = true;
    SetText("rectMemberAct/root/textMemberAct", FightText(row.info.currentfightvalue()));
    SetActive("hasTogether", row.showMentoringStatus && row.together);
    // The handler reads row_ when pressed, so a cell that has been given another row invites the
    // player it shows then.
    BindClick("btnInvite", [this] { OnInvite(); });
    RefreshStatus();
}

// At most one of refusal text, wait and invite button is visible. A refusal hides the other two
// until its entry is cleared; otherwise an online player gets the button, or "(12s)" in its place
// with 12 seconds left. An offline player gets neither.
void EliteInviteMemberViewItem::RefreshStatus() {
    const std::string& uid = row_.info.uid();
    const auto error = View::statusErrorDesc.find(uid);
    const bool hasError = error != View::statusErrorDesc.end() && !error->second.empty();
    const bool online = row_.statusData.olstatus() != md::OLSTATUS_OFF_LINE;
    const int64_t rest = View::WaitLeft(uid);
    SetActive("textStatus", hasError);
    if (hasError) SetText("textStatus", error->second);
    SetActive("btnInvite", !hasError && online && rest < 1);
    SetActive("rectWaitTime", !hasError && online && rest >= 1);
    SetText("rectWaitTime/textWaitTime", rest >= 1 ? Format("({0}s)", rest) : std::string("0s"));
    SetActive("textOnLineStatus", row_.hasStatus && row_.showOnlineStatus && !hasError);
    SetText("textOnLineStatus", online ? "在线" : "离线");
    SetColor("textOnLineStatus", online ? kOnline : kOffline);
}

void EliteInviteMemberViewItem::OnInvite() {
    // Copied because the cell may hold another player by the time the reply comes. The verdict is
    // filed under the uid that was invited, and the redraw then shows whatever row the cell has.
    const std::string uid = row_.info.uid();
    // The wait starts at the press and not at the reply, so the button gives way at once and
    // cannot be pressed twice. A failed invitation keeps its wait as well.
    View::timeDic[uid] = ServerManager::ServerTime();
    RefreshStatus();
    Teams().InviteJoinTeamReq(uid, View::Invitation(),
                              {this,
                               [this, uid](const Reply<md::InviteJoinTeamRsp>& reply) {
                                   if (reply) {
                                       View::statusErrorDesc.erase(uid);
                                   } else {
                                       View::statusErrorDesc[uid] = ErrorText(reply.status);
                                   }
                                   RefreshStatus();
                               }},
                              row_.inFriendUI);
}

void View::OnInit(const Args& args) {
    // Opened without an argument, the window invites to the level of the last opening, since
    // battleLevel is static; it is 1 at first.
    if (args.empty()) return;
    // The smallest int serves as the fallback that GetInt returns, so an unusable argument can be
    // told from a real level, 0 included.
    constexpr int kNotANumber = std::numeric_limits<int>::min();
    const int level = args.GetInt(0, kNotANumber);
    if (level == kNotANumber) return Log::LogError("组队邀请窗口的关卡参数不是数字，仍邀请第{0}关", battleLevel);
    battleLevel = level;
}

void View::OnLoadComplete() {
    // A table without the row keeps the last wait, 60 s at first.
    if (const auto* row = Configs::GlobalBaseConfig().Find(kWaitRow)) waitSec = row->IntPara;
    BindClick("btnMask", &View::CloseSelf);
    BindClick("Win/btnClose", &View::CloseSelf);
    BindClick("Win/hor/btnAll", &View::OnInviteAll);
    BindClick("Win/hor/btnPublicInvite", [this] { OnPublicInvite(); });
    BindToggle("Win/toggleRecommond", [this](bool on) {
        // The handler is also told when a toggle goes off; reacting to that would select the tab
        // being left.
        if (on) Select(Menu::Recommond);
    });
    BindToggle("Win/toggleFriend", [this](bool on) {
        if (on) Select(Menu::Friend);
    });
    BindToggle("Win/toggleMentoring", [this](bool on) {
        if (on) Select(Menu::Mentoring);
    });
    SetActive("Win/textTipNoBody", false);
    // The countdown (its timeId) ticks from load to close rather than from each show.
    StartTimer(
        0,
        [this] {
            // Besides redrawing, this expires the waits: RefreshStatus calls WaitLeft, which drops
            // a finished entry.
            for (const auto& cell : list_.Cells()) cell->RefreshStatus();
            RefreshPublicInvite();
        },
        true, kCountdownInterval);
}

void View::OnShow() {
    Listen(kOnNoticeCustomTeamChange, [this] {
        // A leader who is still alone does not count as a team, so the window stays open through
        // that change and closes once there is a team-mate.
        if (Teams().HasTeam()) CloseSelf();
    });
    Listen(kRefreshFriendData, &View::OnFriendData);
    Listen(kRefreshMentoringData, &View::OnMentoringData);
    // Set without notifying, so that the toggle's handler does not select the tab as well; the
    // explicit Select below is the one request.
    Get<Toggle>("Win/toggleRecommond")->SetIsOnWithoutNotify(true);
    // Each showing asks for fresh recommendations, even when the window was left on that tab.
    nowMenue = Menu::None;
    // This relies on the reset to None above: with the tab already current, Select would return
    // before asking for anything.
    Select(Menu::Recommond);
}

// Recommendations come back to the callback given here, while friends and mentoring partners
// arrive through the refresh events that OnShow listens to. Selecting the current tab again does
// nothing, so it sends no second request.
void View::Select(Menu menu) {
    if (menu == nowMenue) return;
    nowMenue = menu;
    if (menu == Menu::Recommond) {
        Teams().GetRecommendPlayerReq(battleLevel,
                                      {this, [this](const Reply<md::GetRecommendPlayerRsp>& reply) {
                                           // A failed reply leaves the earlier recommendations,
                                           // and any refusals shown on them, as they were.
                                           if (!reply) return;
                                           data = *reply;
                                           for (const auto& player : data->playerlist())
                                               statusErrorDesc.erase(player.rolebaseinfo().roleinfo().uid());
                                           // The player may have changed tabs meanwhile. The reply
                                           // is stored either way, and this redraws the tab in
                                           // front, not necessarily the recommended one.
                                           RefreshList();
                                       }});
    } else if (menu == Menu::Mentoring) {
        MentoringManager::Instance().GetMainListData(true);
    } else {
        FriendManager::Instance().SendToGetFriendList(md::FRIEND_LIST, "", {}, 0, FriendData::kListSize);
    }
    SetActive("Win/hor/btnPublicInvite", menu == Menu::Recommond);
    RefreshPublicInvite();
    // The tab's rows held so far show at once; what was asked for redraws them when it comes.
    RefreshList();
}

int View::ServerOf(const std::string& uid) const {
    // Until the user records arrive the server is 0, which NameWithServer shows as a plain name.
    const auto found = serverIdDic.find(uid);
    return found == serverIdDic.end() ? 0 : found->second;
}

// The friends' and the mentoring rows are read from their managers at each call rather than kept by the window
// (friendList, mentoringList).
std::vector<EliteInviteMemberViewItem::Row> View::Rows(Menu menu) const {
    // The tab is a parameter because OnListData needs the rows of the list that has just arrived,
    // which may not be the one in front. Friends are the last case, reached by any value other
    // than the two tested.
    std::vector<EliteInviteMemberViewItem::Row> rows;
    if (menu == Menu::Recommond) {
        if (!data) return rows;
        for (const auto& player : data->playerlist()) {
            const md::RoleBaseInfo& record = player.rolebaseinfo();
            if (!record.has_roleinfo()) continue;
            // The flags left out keep their defaults: no online label is drawn, and the invitation
            // is sent as one to a player outside the friends tabs.
            rows.push_back({.info = record.roleinfo(),
                            .statusData = player.userstatus(),
                            .hasStatus = player.has_userstatus(),
                            .serverId = player.serverid(),
                            .nameColor = LobbyPlayerDataManager::getUserNameColor(&record)});
        }
        return rows;
    }
    if (menu == Menu::Mentoring) {
        for (const MentoringBaseItemData& row : MentoringManager::Instance().GetMainListData(false)) {
            const md::RelationItem& item = row.GetNowItem();
            // A partner whose role record has not come has no name or head to draw.
            if (!item.rolebaseinfo().has_roleinfo()) continue;
            const md::RoleInfo& role = row.GetRoleInfo();
            rows.push_back({.info = role,
                            .statusData = item.userstatus(),
                            .hasStatus = item.has_userstatus(),
                            .serverId = ServerOf(role.uid()),
                            .showOnlineStatus = true,
                            .inFriendUI = true,
                            .nameColor = LobbyPlayerDataManager::getUserNameColor(&item.rolebaseinfo()),
                            .together = row.GetIsTogetherBattle(),
                            .showMentoringStatus = true});
        }
        return rows;
    }
    // The sort below is stable, so friends with the same status keep the friend list's order among
    // themselves.
    for (const FriendBaseItemData& row : FriendManager::Instance().GetFriendData().m_FriendListData.GetFriendsList()) {
        const md::FriendListItem& item = row.GetNowListItem();
        // As on the mentoring tab: a friend without a role record has no name, head or uid to invite.
        if (!item.has_friendroleinfo()) continue;
        const md::RoleInfo& role = item.friendroleinfo();
        rows.push_back({.info = role,
                        .statusData = item.userstatus(),
                        .hasStatus = item.has_userstatus(),
                        .serverId = ServerOf(role.uid()),
                        .showOnlineStatus = true,
                        .inFriendUI = true,
                        .nameColor = FriendNameColor(item.isownforevercard())});
    }
    // Sorted for this window's rows alone: the friend list itself keeps the order that the friends window shows.
    std::ranges::stable_sort(rows, {}, [](const auto& row) { return OnlineOrder(row.statusData); });
    return rows;
}

// This starts the list from the top again, so a reply that lands while the player is scrolling
// moves it back. Changes to a single row go through the cell's RefreshStatus instead.
void View::RefreshList() {
    const auto rows = Rows();
    list_.Show(rows);
    list_.ScrollTo(0);
    const bool recommended = nowMenue == Menu::Recommond;
    SetText("Win/textTipNoBody", recommended                   ? "暂无合适玩家"
                                 : nowMenue == Menu::Mentoring ? "你还没有师徒"
                                                               : "你还没有好友，快去认识一些吧");
    SetActive("Win/textTipNoBody", rows.empty());

    // The bonus tip is the recommended tab's: the other tabs hide it rather than show the last recommendation's.
    const auto* bonus = Configs::GlobalBaseConfig().Find(kBonusRow);
    const auto* rate = Configs::GlobalBaseConfig().Find(kBonusRateRow);
    // Without either bonus row there is no bonus to tell of.
    const bool tip = recommended && data && bonus && rate && !bonus->IntSecondPara.empty();
    // The dereferences of data, bonus and rate further down depend on this test and on the early
    // return after it.
    SetActive("Win/textTip", tip);
    if (!tip) return;
    // Only the first pair is used: an item id, then the amount. It must hold both numbers. An id
    // that the item table lacks leaves the name blank but still shows the amount.
    const auto& pair = bonus->IntSecondPara.at(0);
    const auto* item = Configs::ItemConfig().Find(pair.at(0));
    // The tip shows the maximum less the reply's count: with a maximum of 3 and a count of 1 it
    // reads (2/3).
    const int most = data->maxhardbattlelevelteamaddratecount();
    SetText("Win/textTip",
            Format("战斗力高于队友{0}倍时，通关可额外获得<color=green>{1}</color>{2} (<color=orange>{3}</color>/{4})",
                   MyUtils::FormatToTwoDecimalPlace(rate->FloatPara), pair.at(1), item ? item->Name : "",
                   most - data->hardbattlelevelteamaddratecount(), most));
}

// The list is drawn twice: at once with the servers known so far, then again when the user records
// bring the rest. If that request fails, the servers already held stay in use.
void View::OnListData(Menu menu) {
    std::vector<std::string> uids;
    for (const auto& row : Rows(menu)) {
        // A row without a role record has no uid to ask about.
        if (row.info.uid().empty()) continue;
        uids.push_back(row.info.uid());
        statusErrorDesc.erase(row.info.uid());
    }
    if (!uids.empty()) {
        LobbyPlayerDataManager::Instance().GetUserInfoReq(uids, true,
                                                          {this, [this](const Reply<md::GetUserInfoRsp>& reply) {
                                                               if (!reply) return;
                                                               for (const md::UserInfo& user : reply->list())
                                                                   serverIdDic[user.uid()] = user.servergroupid();
                                                               RefreshList();
                                                           }});
    }
    RefreshList();
}

void View::OnInviteAll() {
    std::vector<std::string> uids;
    for (const auto& row : Rows()) {
        const bool online = !row.statusData.offline();
        // Players with a wait entry are passed over, so pressing again asks only those not yet
        // invited. The online test applies to friends and mentoring partners, not to recommended
        // players.
        if (timeDic.contains(row.info.uid()) || (nowMenue != Menu::Recommond && !online)) continue;
        uids.push_back(row.info.uid());
    }
    if (uids.empty()) return;
    // Unlike a single invitation, the waits start in the reply. A request that fails as a whole
    // therefore leaves no wait behind, and the same players can be asked again at once.
    Teams().InviteAllJoinTeamReq(uids, Invitation(),
                                 {this,
                                  [this](const Reply<md::CustomTeamSendInviteAllPlayerRsp>& reply) {
                                      if (!reply) return;
                                      // The map names only players who were asked, so each takes its verdict
                                      // whichever tab is shown when the reply comes.
                                      for (const auto& entry : reply->playerdatamap()) {
                                          if (entry.value().code() != 0) {
                                              statusErrorDesc[entry.key()] = ErrorText(entry.value().code());
                                          } else {
                                              statusErrorDesc.erase(entry.key());
                                          }
                                          // The wait starts for a refused player too, though the
                                          // refusal text hides it while it is there.
                                          timeDic[entry.key()] = ServerManager::ServerTime();
                                      }
                                      list_.Refresh();
                                  }},
                                 nowMenue != Menu::Recommond);
}

// The wait starts once the server has taken the post: a refused post would leave a wait on a post nobody saw.
Task<> View::OnPublicInvite() {
    // The wait entry exists only after the server has answered. The flag covers the time before
    // that, when a second press would otherwise post again.
    if (publishing || WaitLeft(kRecruitKey) > 0) co_return;
    publishing = true;
    const bool sent = co_await ChatManager::Instance().SendGroupInvitations(Invitation());
    publishing = false;
    // The map is static, so the wait is recorded even if the window was closed during the post;
    // the button is redrawn only while the window still exists.
    if (sent) timeDic[kRecruitKey] = ServerManager::ServerTime();
    if (!IsDestroy()) RefreshPublicInvite();
}

void View::RefreshPublicInvite() {
    const int64_t rest = WaitLeft(kRecruitKey);
    SetText("Win/hor/btnPublicInvite/textPublicInvite", rest > 0 ? Format("发布招募({0}s)", rest) : "发布招募");
    SetInteractable("Win/hor/btnPublicInvite", rest < 1);
    // A button that cannot be pressed during the wait is also drawn grey.
    SetGrey("Win/hor/btnPublicInvite", rest > 0);
}

void EliteInviteNoticePop::OnInit(const Args& args) {
    const auto* notice = args.Find<md::NoticeInviteJoinTeam>(0);
    // The notice is copied into the window, since it is needed again when the player answers.
    // Opened without one, the window drops any earlier notice, and both buttons merely close it.
    data = notice ? std::optional(*notice) : std::nullopt;
}

void EliteInviteNoticePop::OnLoadComplete() {
    // A table without the row still refuses in the end, after the default 15 s.
    if (const auto* row = Configs::GlobalBaseConfig().Find(kRefuseSecondsRow)) autoRefuseTime = row->IntPara;
    BindClick("Win/hor/btnAccept", &EliteInviteNoticePop::Accept);
    BindClick("Win/hor/btnRefuse", &EliteInviteNoticePop::Refuse);
    SetText("Win/toggleRecommond/Label", "本次登录不接受他人邀请");
    // The box starts clear, so a countdown that runs out refuses this one invitation and does not
    // block later ones unless the player has ticked it.
    Get<Toggle>("Win/toggleRecommond")->SetIsOnWithoutNotify(false);
}

void EliteInviteNoticePop::OnShow() {
    const md::NoticeInviteJoinTeam& notice = Notice();
    const md::RoleInfo& inviter = notice.inviterroleinfo();
    GetWidget<HeadItem>("Win/Item/HeadItem")->SetDataByRoleInfo(inviter);
    SetText("Win/Item/textName", View::NameWithServer(PlainText(inviter.rolename()), notice.inviterserverid()));
    SetText("Win/Item/rectMemberAct/root/textMemberAct", FightText(inviter.bestfightvalue()));
    SetText("Win/textTip", Format("玩家邀请你一起挑战 <color=red>精英{0}关</color>", notice.message().battlelevel()));
    // The notice's relation is read as it came (the pop-up's mentoringstatus): 1 the master, 2 an apprentice.
    SetActive("Win/mentoringTips", notice.relationtype() != 0);
    // Any relation other than 0 and 1 reads as apprentice; with 0 the text is set but its parent
    // stays hidden.
    SetText("Win/mentoringTips/mentoringText", notice.relationtype() == 1 ? "师傅" : "徒弟");
    timeData = 0;
    // Showing the window again restarts the count but not the timer: a second timer would make the
    // countdown run twice as fast.
    if (timerId == 0) timerId = StartTimer(0, [this] { Tick(); }, true, 1);
}

// With 15 seconds, the first tick shows 14 and the fifteenth shows 0 and refuses.
void EliteInviteNoticePop::Tick() {
    ++timeData;
    const int left = autoRefuseTime - timeData;
    SetText("Win/hor/btnRefuse/textRefuse", Format("拒绝({0}s)", left));
    // Testing for zero or less means that a table value of 0 or below refuses at the first tick
    // instead of counting on past zero.
    if (left <= 0) Refuse();
}

void EliteInviteNoticePop::Accept() {
    if (data) {
        // No callback is passed, because the window closes right after sending and does not wait
        // for the outcome.
        Teams().JoinCustomTeamReq(data->message().customteamid(), data->inviterroleinfo().uid(),
                                  data->message().battlelevel(), md::COSTOM_TEAM_JOIN_AGREE);
    }
    CloseSelf();
}

// Both the button and the end of the countdown come here, so the box for declining further
// invitations is honoured in either case.
void EliteInviteNoticePop::Refuse() {
    if (data) {
        Teams().RefuseInviteReq(data->message().customteamid(), data->inviterroleinfo().uid(),
                                Get<Toggle>("Win/toggleRecommond")->IsOn());
    }
    CloseSelf();
}

}  // namespace wk
