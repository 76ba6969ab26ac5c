#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/event.h"
#include "core/singleton.h"
#include "engine/task/task.h"
#include "proto/growth/db_newweapon.pb.h"
#include "proto/player/ctl_role.pb.h"

namespace wk {

struct PlatformUserInfo;

/// (uid) A profile has arrived or changed.
inline const Event<std::string> kOnGetPlayerInfoSuccess{"OnGetPlayerInfoSuccess"};

/// A kind of gun at the best quality that a player has it in. The fields are in the order that ranks them. It holds
/// what the profile shows of a SingleGunItemData (UpdateInfoWithWeaponId).
struct ProfileGun {
    int quality = 0;
    int type = 0;
    int weaponId = 0;

    auto operator<=>(const ProfileGun&) const = default;
};

/// One player's public profile. Later replies update it in place.
class PlayerInfoData {
public:
    void updateWithInfo(const md::RoleBaseInfo& info) { roleBaseInfo = info; }
    void updateWithPlatUserInfo(const PlatformUserInfo& user);

    const md::RoleBaseInfo& getRoleBaseInfo() const { return roleBaseInfo; }
    /// Its roleInfo.
    const md::RoleInfo& getRoleInfo() const { return roleBaseInfo.roleinfo(); }
    const std::string& getUID() const { return getRoleInfo().uid(); }
    /// What that player is to the local one (roleType).
    md::ROLE_TYPE getRoleType() const { return roleBaseInfo.roletype(); }
    const std::string& getNickName() const { return getRoleInfo().rolename(); }
    int64_t getTopCombatEffect() const { return getRoleInfo().bestfightvalue(); }
    int getPlayerLevel() const { return getRoleInfo().level(); }
    int getNowDesignation() const { return getRoleInfo().currentequipdesignation(); }
    int getLevelCount() const { return roleBaseInfo.currentbattlelevel(); }
    const auto& getEquipItemDatas() const { return roleBaseInfo.currentequipitemmap(); }
    const auto& getArmroMap() const { return roleBaseInfo.currentequipdefencedatamap(); }

    /// The chips of each slot, by id.
    std::vector<md::EquipSlotItem> getPackageDataList() const;
    std::vector<int> GetRoleIDList() const;
    /// The heroes, by falling `GetSortValue`.
    std::vector<md::HeroData> getSortRoleList() const;
    /// Goes by the local player's level of the hero, whoever's profile it is.
    static int GetSortValue(int heroId);
    /// Asks the server for the ten best guns; none when that fails.
    Task<std::vector<ProfileGun>> getWeaponList() const;
    static std::vector<ProfileGun> BestGuns(const md::UserNewWeaponData& guns);

private:
    // Only records that carry a role are stored, so the uid, roleInfo and roleType are read from the record rather
    // than kept beside it, and they can never disagree with it.
    md::RoleBaseInfo roleBaseInfo;
};

/// The profiles that the server has sent for the logged-in player, by uid.
class PlayerInfoManager : public Singleton<PlayerInfoManager> {
public:
    struct Lookup {
        /// Ask the server for a profile that is not there.
        bool isReqInfo = false;
        /// Ask even for one that is.
        bool forceUpdate = false;
        /// Ask only once, however often it is looked up: for chat bubbles.
        bool cachePlayer = false;
    };

    /// There is nothing to set up per login, so there is no initData.
    void Init();
    /// What is known now, or null. Whatever is asked for comes with `kOnGetPlayerInfoSuccess`.
    std::shared_ptr<const PlayerInfoData> getPlayerInfoData(const std::string& uid, Lookup how);
    /// True once the profile has come.
    Task<bool> GetRoleBaseInfo(std::string uid);
    /// Reads a profile again after its relation to the player changed. The one held shows the relation before the
    /// change, so a read that fails forgets it: the next look asks again rather than offer what the change undid.
    Task<> ReadRelationAgain(std::string uid);
    void updatePlayerInfoData(const md::RoleBaseInfo& info);
    /// Writes the platform's name and picture into the local player's profile, if it is known.
    void onUpdatePlayerInfoWithPlatform(const PlatformUserInfo& user);

private:
    void Forget();
    void OnLogin(const std::string& uid);

    std::map<std::string, std::shared_ptr<PlayerInfoData>> playerInfoDic;
    std::set<std::string> m_reqChatPlayerInfoList;
    /// The local player whom the held profiles' relations are to: the one of the last login.
    std::string viewer;
};

}  // namespace wk
