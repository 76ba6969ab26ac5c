#pragma once

#include <optional>
#include <string>

#include "proto/player/ctl_role.pb.h"
#include "proto/player/db_user.pb.h"

// Any player's public data, in the form that views show it.
namespace wk {

/// An avatar: a row of the `Decorate` table or a picture on the web.
struct HeadImgData {
    void UpdateWithSrvInfo(const md::HeadImgInfo& info);
    /// Empty when there is no picture to show.
    std::string GetHeadIconPath() const;

    md::HEAD_IMG_TYPE HeadImgType = md::HEAD_IMG_UNKNOWN;
    std::string HeadData;
};

struct HeadFrameInfo {
    std::string icon;
    std::string effect;
};

/// A player's name, levels, guild and looks.
class RoleBaseData {
public:
    void InitWithRoleInfo(const md::RoleInfo& info) { role_ = info; }
    void InitWithRoleBaseInfo(const md::RoleBaseInfo& info);

    const std::string& UID() const { return role_.uid(); }
    const std::string& RoleName() const { return role_.rolename(); }
    int Level() const { return role_.level(); }
    int BestFightValue() const { return role_.bestfightvalue(); }
    const std::string& GuildId() const { return role_.clanid(); }
    int Designation() const { return role_.currentequipdesignation(); }
    int LvRankId() const { return role_.lvrankid(); }
    int TotalFightValue() const { return _RoleBaseInfo ? _RoleBaseInfo->totalfightvalue() : 0; }
    const md::RoleInfo& RoleInfo() const { return role_; }
    /// Null unless it was filled from one.
    const md::RoleBaseInfo* RoleBaseInfo() const { return _RoleBaseInfo ? &*_RoleBaseInfo : nullptr; }

    std::string GetHeadIconPath() const;
    std::optional<HeadFrameInfo> GetHeadFrameInfo() const;

private:
    // The record is kept whole and read where it is shown, in place of copies of its fields (_UID, _roleName, _sex,
    // _createTime, _level, _exp, _battleLevel, _energy, _bestFightValue, headImgData, _guildId, _headFrameID,
    // _designation, _LvRankId, _LvRankScore); `_totalFightValue` is read from the base record.
    md::RoleInfo role_;
    std::optional<md::RoleBaseInfo> _RoleBaseInfo;
};

/// Whether a player is online.
class RoleStatus {
public:
    void UpdateUserStatuWithSrvInfo(const md::UserStatus& status) { status_ = status; }
    /// Teaming up and fighting count as online.
    bool IsOnline() const { return status_.olstatus() != md::OLSTATUS_OFF_LINE; }
    std::string GetStatuStr() const;
    const md::UserStatus& Status() const { return status_; }

private:
    // Kept whole, in place of copies of its fields (_isOffline, _olStatus, _lastChangeTime, _detail, _extend).
    md::UserStatus status_;
};

/// Base of the entries of member, friend and ranking lists.
struct UserData {
    /// Refills the record in place: a base record without its role keeps the role it had.
    void UpdateRoleBaseInfo(const md::RoleBaseInfo& info) {
        if (!userInfo) userInfo.emplace();
        userInfo->InitWithRoleBaseInfo(info);
    }

    std::optional<RoleBaseData> userInfo;
};

}  // namespace wk
