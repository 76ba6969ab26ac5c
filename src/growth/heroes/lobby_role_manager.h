#pragma once

#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "battle/data/attack_attr.h"
#include "battle/data/condition.h"
#include "core/event.h"
#include "core/singleton.h"
#include "engine/base/ordered_map.h"
#include "engine/task/task.h"
#include "growth/skills/active_skill_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "net/session/in_flight.h"
#include "net/session/reply.h"
#include "proto/growth/ctl_hero.pb.h"
#include "proto/growth/db_hero.pb.h"

namespace wk::Configs {
struct HeroConfigItem;
struct HeroLevelconfigItem;
}  // namespace wk::Configs

namespace wk {

inline const Event<> kUserRoleAvatarDataGet{"UserRoleAvatarDataGet"};
inline const Event<> kUserRoleUnlocked{"UserRoleUnlocked"};
inline const Event<> kUserRoleAvatarUpdate{"UserRoleAvatarUpdate"};
inline const Event<> kUserRoleEquipSkillChange{"UserRoleEquipSkillChange"};
inline const Event<> kEquipedRoleAvatarChange{"EquipedRoleAvatarChange"};

/// The kind of an attribute entry: kind, attribute id, value.
enum class EChipAttriType { Unknow = 0, Common = 1, Skill = 2, DmgType = 4, Contidition = 5 };

/// The player's heroes (roles). The static queries work on any player's record; a hero's `Level` is its stars.
class LobbyRoleManager : public Singleton<LobbyRoleManager> {
public:
    /// A request's reply callback hears only whether it succeeded (status 0 with a body): no caller reads more.
    using ReplyCallback = std::function<void(bool)>;

    /// Once, at start-up.
    void Init();

    void GetUserRoleDataReq();
    /// True once the reply has been stored.
    Task<bool> ReqUserRoleData();
    void UpgradeRoleReq(int Id, bool UseCommonFragment, ReplyCallback callback = {});
    void EquipHeroReq(int Id, ReplyCallback callback = {});
    /// A skill id of -1 empties the slot.
    void EquipHeroSkillReq(int skillId, int slot);
    void UnlockRoleReq(int roleId);

    /// The hero that needs no obtaining (its row has no `ObtainType`); 0 when the table has none. Read from the table,
    /// not from the last hero list, so that a battle resumed before the first hero reply still fields a hero.
    static int DefaultRole();
    static int GetCurUseRoleId(const md::UserHeroData* record);
    static bool IsOwn(const md::UserHeroData* record, int roleId);
    /// 0 for a hero that is not owned.
    static int GetHeroLevel(const md::UserHeroData* record, int roleId);
    static int GetCurUseRoleId(const md::UserHeroData& record) { return GetCurUseRoleId(&record); }
    static bool IsOwn(const md::UserHeroData& record, int roleId) { return IsOwn(&record, roleId); }
    static int GetHeroLevel(const md::UserHeroData& record, int roleId) { return GetHeroLevel(&record, roleId); }
    int GetCurUseRoleId() const { return GetCurUseRoleId(Data()); }
    bool IsOwn(int roleId) const { return IsOwn(Data(), roleId); }
    int GetHeroLevel(int roleId) const { return GetHeroLevel(Data(), roleId); }

    /// -1 when no hero can be unlocked now.
    int GetOneCanUnlockId() const;
    bool CheckIsCanUnlock(int id) const;

    static std::string GetQualityName(int quality);
    static std::string GetQualityHexColorStr(int quality);
    /// A format with one place for the text.
    static std::string GetQualityColorStr(int quality);

    /// Over the rows of the hero up to `lv` stars: star-ups are cumulative.
    static float GetOneRoleAddCommonAttri(int roleId, int lv, ESkillAttribute type);
    static float GetOneRoleAddCommonAttri(const md::HeroData* hero, ESkillAttribute type);
    /// Over every owned hero, not only the one in use.
    static float GetAllRoleAddCommonAttri(const md::UserHeroData* record, ESkillAttribute type);
    static ConditionRows GetAllRoleAbilitys(const md::UserHeroData* record, EChipAttriType kind);
    static ConditionRows GetAbilitysContiditionArry(const md::UserHeroData* record, EChipAttriType kind);
    static ConditionRows GetAbilitysContiditionArry(const md::UserHeroData* record,
                                                    const std::vector<EChipAttriType>& kinds);
    static ConditionRows GetEquipedSkillsAbilitysArry(const md::UserHeroData* record);
    static ConditionRows GetBattleAbilitysContiditionArry(const md::UserHeroData* record);
    static OrderedMap<AttackAttr, float> GetActAttriBuff(const md::UserHeroData* record);

    /// Skills of the owned heroes' reached stars; of an advance chain only its top reached step.
    std::vector<int> GetNowOwnRoleSkills() const;
    void UpdateRedDotDatas();

    /// Stores a data reply, as its handler does.
    void ApplyDataReply(const md::GetUserHeroDataRsp& reply);
    /// Null before the first reply.
    const md::UserHeroData* Data() const { return data ? &*data : nullptr; }

    /// The heroes shown to the player, by ascending `Order`.
    std::vector<const Configs::HeroConfigItem*> allRoleList;
    /// By hero, by ascending stars.
    std::map<int, std::vector<const Configs::HeroLevelconfigItem*>> heroLevelDic;
    /// By hero, then by stars.
    std::map<int, std::map<int, const Configs::HeroLevelconfigItem*>> heroLevelKeyDic;
    /// The row of a hero's star level, or null.
    const Configs::HeroLevelconfigItem* LevelRow(int roleId, int stars) const;
    std::optional<md::UserHeroData> data;
    std::map<int, md::HeroConfigData> configData;

private:
    void BuildLevelTables();
    void RebuildRoleList();
    bool IsShown(const Configs::HeroConfigItem& row, bool hideUnobtainable) const;
    void UpdateUnlockAndStarDots();
    void UpdateSkillSlotDot();
    bool CanStarUp(const Configs::HeroConfigItem& hero, int stars) const;
    /// The hero's route, [kind, item, count], as the server's configuration gives it or else the table's; empty for
    /// none.
    std::span<const int> Obtain(int id) const;
    /// What the hero's next star takes, as the server charges it.
    Costs StarCosts(int roleId, bool useCommon) const;
    void OnData(const md::GetUserHeroDataRsp& reply);
    void OnUnlock(const md::UnlockHeroRsp& reply);
    void OnUpgrade(const md::UpgradeHeroRsp& reply);
    void OnEquipSkill(const md::EquipHeroSkillRsp& reply);
    void OnEquip(const md::EquipHeroRsp& reply);
    void OnItemChange(int itemId, int count);
    /// A new account starts with no heroes, no list and no dots.
    void Forget();

    /// The heroes whose unlock or star is on its way.
    InFlight<int> changing_;
    bool initialised_ = false;
};

}  // namespace wk
