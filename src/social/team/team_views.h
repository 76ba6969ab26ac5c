#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/task/task.h"
#include "proto/social/ctl_custom_team.pb.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// One player who can be invited: name, fight value, online state, and the invite button or its wait. Its head
/// widget is made through the cell and ends with it.
class EliteInviteMemberViewItem : public ListItem {
public:
    struct Row {
        md::RoleInfo info;
        md::UserStatus statusData;
        /// A row without a status shows no online state.
        bool hasStatus = true;
        /// The player's server; 0 when unknown.
        int serverId = 0;
        bool showOnlineStatus = false;
        bool inFriendUI = false;
        /// The colour of the player's name, from the player's role record.
        Color nameColor = Color::kWhite;
        /// A mentoring partner who has fought an elite level with the player.
        bool together = false;
        /// The row is on the mentoring tab, the only one that shows the together mark.
        bool showMentoringStatus = false;
    };
    /// The row's `SetData`: the list fills its cells through this name.
    void SetItemData(const Row& row);
    void RefreshStatus();

private:
    void OnInvite();

    Row row_;
};

/// Invites recommended players, friends or mentoring partners to an elite level, one by one, all at once, or by a
/// recruitment post. Argument: the level.
class EliteInviteMemberView : public UIWindowBase {
public:
    enum class Menu { None, Recommond, Friend, Mentoring };

    /// The server time of the last invitation of each uid, kept across openings.
    static inline std::map<std::string, int64_t> timeDic;
    static inline std::map<std::string, std::string> statusErrorDesc;
    static inline int waitSec = 60;
    static inline int battleLevel = 1;
    static constexpr int publicInviteTimeDown = 60;
    static constexpr const char* kRecruitKey = "TimeUid_ZhaoMu";

    /// The invitation that the window sends.
    static md::InviteJoinTeamMessage Invitation();
    /// Seconds left before the uid may be invited again; 0 when it may.
    static int64_t WaitLeft(const std::string& uid);
    /// The name, with the server in red when the player is on another server than ours.
    static std::string NameWithServer(const std::string& name, int serverId);

private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    void Select(Menu menu);
    void RefreshList();
    void OnFriendData() { OnListData(Menu::Friend); }
    void OnMentoringData() { OnListData(Menu::Mentoring); }
    /// Fresh rows lose the refusals that earlier invitations left on them, and their servers are asked for.
    void OnListData(Menu menu);
    void OnInviteAll();
    Task<> OnPublicInvite();
    void RefreshPublicInvite();
    std::vector<EliteInviteMemberViewItem::Row> Rows() const { return Rows(nowMenue); }
    std::vector<EliteInviteMemberViewItem::Row> Rows(Menu menu) const;
    int ServerOf(const std::string& uid) const;

    /// The rows made so far (the window's `items`).
    CellList<EliteInviteMemberViewItem> list_{this, "Win/ScrollView", "Item"};
    Menu nowMenue = Menu::None;
    std::optional<md::GetRecommendPlayerRsp> data;
    /// Friends' and mentoring partners' servers, from the user records.
    std::map<std::string, int> serverIdDic;
    /// A recruitment post is on its way to the server.
    bool publishing = false;
};

/// An invitation to a team, with a countdown that refuses it at its end. Argument: the notice.
class EliteInviteNoticePop : public UIWindowBase {
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    void Tick();
    void Accept();
    void Refuse();

    /// The notice shown, or an empty one for a window opened without it.
    const md::NoticeInviteJoinTeam& Notice() const {
        return data ? *data : md::NoticeInviteJoinTeam::default_instance();
    }

    /// It hears no event, so no `listened` flag is kept. Without a notice nothing is answered.
    std::optional<md::NoticeInviteJoinTeam> data;
    int timeData = 0;
    int autoRefuseTime = 15;
    int timerId = 0;
};

}  // namespace wk
