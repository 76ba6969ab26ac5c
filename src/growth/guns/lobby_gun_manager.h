#pragma once

#include <optional>
#include <string>
#include <vector>

#include "battle/data/condition.h"
#include "config/enums/default_ids.h"
#include "core/event.h"
#include "core/singleton.h"
#include "engine/task/task.h"
#include "growth/guns/lobby_gun_data.h"
#include "growth/guns/weapon_config_hepler.h"
#include "net/session/in_flight.h"
#include "net/session/reply.h"
#include "proto/growth/ctl_newweapon.pb.h"
#include "proto/growth/db_newweapon.pb.h"

namespace wk::Configs {
struct NewWeaponCollectionItem;
}

namespace wk {

inline const Event<> kComposeGunMsg{"ComposeGunMsg"};
inline const Event<> kUpgradeWeaponryLevel{"UpgradeWeaponryLevel"};
/// The unique id of the copy now equipped.
inline const Event<std::string> kSwitchEquipGunMsg{"SwitchEquipGunMsg"};
/// The weapon id of the copy reset.
inline const Event<int> kResetGunSuccess{"ResetGunSuccess"};

/// The player's guns. The static queries work on any player's record; none means the default gun.
class LobbyGunManager : public Singleton<LobbyGunManager> {
public:
    static constexpr int DefaultWeapon = kDefaultWeaponId;
    static constexpr int defaultWeaponQuality = 1;

    /// Once, at start-up.
    void Init();

    // Requests: true once the reply has been applied.
    Task<bool> ReqGetUserNewWeaponData();
    Task<bool> ReqComposeNewWeapon(std::string weaponUniqueId, std::vector<std::string> selectWeapons, int materialId,
                                   bool IsAll);
    Task<bool> ReqUpgradeNewWeaponryLevel(bool isAll);
    Task<bool> ReqEquipNewWeapon(std::string weaponUniqueId);
    Task<bool> ReqResetWeaponQuality(std::string weaponUniqueId);
    Task<bool> ReqPreviewNewWeapon(std::string weaponUniqueId, std::vector<std::string> uids);
    /// Another player's guns; nothing of the player's own changes.
    static Task<Reply<md::GetUserNewWeaponDataByUidRsp>> ReqGetUserNewWeaponDataByUid(std::string gunUid, bool isAll,
                                                                                      std::string playerUid);
    /// Stores a data reply, as its request does.
    void ApplyDataReply(const md::GetUserNewWeaponDataRsp& reply);
    /// The battle tab's data request, until one has completed since the last login.
    void ReqEquipInfoFirst();

    /// The equipped copy, or null.
    static const md::WeaponData* GetCurEquipSrvInfo(const md::UserNewWeaponData* data);
    static const md::WeaponData* GetCurEquipSrvInfo(const md::UserNewWeaponData& data) {
        return GetCurEquipSrvInfo(&data);
    }
    static int GetCurUseWeaponIdFromSrvData(const md::UserNewWeaponData& data);
    static int GetCurUseWeaponQualityFromSrvData(const md::UserNewWeaponData& data);
    int GetCurUseWeaponId() const;
    int GetCurUseWeaponQuality() const;

    /// 0 without data.
    static int GetCurWeaponAttackValFromSrvData(const md::UserNewWeaponData* data);
    /// The attack of any weapon at any quality; a weaponry level below 1 takes the data's. Null data is the own.
    static int GetOneWeaponAttackVal(int weaponId, int qualityLevel, int weaponryLv, const md::UserNewWeaponData* data);
    static ConditionRows GetNowWeaponAbilitys(const md::UserNewWeaponData& data);
    /// Without the attack-rate rows, which the attack already holds: what a battle adds to its conditions.
    static ConditionRows GetNowWeaponAbilitysExceptAct(const md::UserNewWeaponData& data);
    /// The level of the gun's shot.
    static int GetNowCollectionSkillLvFromSrvData(const md::UserNewWeaponData* data);
    int GetCurCollectionVal(const WeaponDetailMap* detailMap = nullptr) const;
    int GetTotalWeaponPassiveAttr(const WeaponDetailMap* detailMap = nullptr) const;
    int GetWeaponStartQuality(int weaponId) const;
    /// The attack percent of the earlier gun tables.
    static int GetWeaponTotalAttackAttr(int weaponId, int level);

    void UpdateComposeRedDot();
    void UpdateUpgradeRedDot();
    void UpdateRedDot();

    LobbyGunData& GunData() { return m_LobbyGunData; }
    int WeaponryMaxLv() const { return weaponryMaxLv; }
    /// The gun data as last received, or null before the first reply.
    const md::UserNewWeaponData* SrvData() const { return srvRspData ? &*srvRspData : nullptr; }
    /// Takes the copy that a battle start carries; the model follows only the manager's own replies.
    void AdoptBattleData(const md::UserNewWeaponData& data) { srvRspData = data; }
    bool IsFirst() const { return isFirst_; }

    /// Collection milestones with a skill description, by ascending score.
    std::vector<const Configs::NewWeaponCollectionItem*> collectSkillList;

private:
    void OnItemChange(int itemId, int count);
    /// A new account starts with nothing: no data, no copies, no dots, and a first request to come.
    void Forget();
    void StoreData(const md::UserNewWeaponData& data);
    Task<> FirstRequest();
    /// A change refused, or answered by a reply that did not decode, may have been made all the same: the guns are
    /// read again and the list redrawn, so that no window offers what the data before it showed.
    Task<> ReadAgainAfterFailure(int status);

    LobbyGunData m_LobbyGunData;
    int weaponryMaxLv = 0;
    /// Read through SrvData, replaced by a battle start through AdoptBattleData: only the replies here edit it.
    std::optional<md::UserNewWeaponData> srvRspData;
    bool isFirst_ = true;
    bool initialised_ = false;
    /// The weaponry's level-up on its way: the window keeps the old level's costs until its reply, so a second tap
    /// would pay for a level that the bag may no longer hold.
    InFlight<> levelingUp_;
};

}  // namespace wk
