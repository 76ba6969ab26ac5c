#pragma once

#include <map>
#include <optional>
#include <vector>

#include "core/event.h"
#include "core/singleton.h"
#include "net/session/in_flight.h"
#include "proto/growth/ctl_skill.pb.h"

namespace wk::Configs {
struct SkillLevelItem;
}  // namespace wk::Configs

namespace wk {

/// The player's skill records have been replaced.
inline const Event<> kOnSkillDataRefresh{"OnSkillDataRefresh"};
/// A skill has gained a level.
inline const Event<int> kOnUpgradeSkill{"OnUpgradeSkill"};

/// The kinds of attribute that a lobby skill shows.
enum class ELobbySkillAttriType {
    PierceCount = 1,
    CD = 2,
    DmgeRange = 3,
    DmgeRatio = 4,
    LevelUpDamage = 5,
    SkillDamage = 6,
    DmgeCount = 7,
    DmgeInterval = 8,
    CatapultCount = 9,
    LevelUpDamageRatio = 100,
    LevelUpDamageCount = 101,
};

/// The parts that an attribute's shown value adds up, as the attribute table lists them.
enum class ELobbyAttriSubType { Base = 1, LvUp = 2, Chip = 3 };

/// The damage ratio that every level from the first adds to a skill.
inline constexpr float kDamageRatioPerLevel = 0.08f;

/// The levels of the player's skills outside a battle, what they show and what they bring into one.
class LobbySkillManager : public Singleton<LobbySkillManager> {
public:
    using SkillRecords = std::map<int, md::SkillBaseData>;
    using LevelRows = std::map<int, const Configs::SkillLevelItem*>;

    /// The gun's shot, which is levelled with the gun and not here.
    static constexpr int kGunSkill = 101;

    void Init();

    void GetUserSKillDataReq() const;
    /// Does nothing while a level-up of the same skill waits for its answer.
    void UpgradeSkillReq(int skillId);
    /// One record per `SkillBase` row; skills that `records` lacks are at level 0.
    void SetSkillDataMap(const google::protobuf::RepeatedPtrField<md::Int32SkillBaseDataEntry>* records);

    /// One part (`subType` 1 base, 2 level growth, 3 equipment) of a skill's attribute at a level.
    float GetAttriValue(int skillId, int Lv, int attriId, int subType) const;
    static float GetSkillAttriValue(int skillId, ELobbySkillAttriType attriType, int Lv);
    float GetCriticalDamageAdd(int skillId) const;
    float GetCriticalDamageAdd(const SkillRecords* records, int skillId) const;
    /// As a fraction, over any player's records.
    float GetAllSkillsCriticalDamageAdd(const SkillRecords* records) const;
    float GetAllSkillsCriticalDamageAdd(
        const google::protobuf::RepeatedPtrField<md::Int32SkillBaseDataEntry>& records) const;

    bool CheckIsUnlock(int skillId) const;
    /// Whether a player of that level, who has passed that campaign level, may use the skill.
    static bool CheckIsUnlock(int skillId, int playerLv, int playerPassLevel);
    static bool CheckEnough(int costId, int costNum);
    /// Whether every pair of the cost is in hand; an empty cost is.
    static bool CheckEnough(const Configs::SkillLevelItem& row);
    /// 1 for a skill without level rows.
    int MaxLevel(int skillId) const;
    /// The row of a skill's level, or null.
    const Configs::SkillLevelItem* LevelRow(int skillId, int level) const;
    /// 0 before the records have come.
    int LevelOf(int skillId) const;

    void UpdateRedDot() const;
    /// An item count changed: the costs in hand may have too.
    void OnItemChange(int itemid, int num) const;

    /// Null until the first records have come.
    std::optional<SkillRecords> skillDataMap;
    std::map<int, LevelRows> skillLevelDic;
    std::map<int, int> skillMaxLevelDic;
    std::map<int, std::vector<const Configs::SkillLevelItem*>> skillLevelDescDic;

    void OnGetUserSkillDataRsp(const md::GetUserSKillDataRsp& reply);
    void OnUpgradeSkillRsp(const md::UpgradeSkillRsp& reply);
    void OnRandomUpgradeSkillRsp(const md::RandomUpgradeSkillRsp& reply);

private:
    void BuildLevelIndexes();
    /// Gives the record a new level and tells the views.
    void SetLevel(int skillId, int level);
    /// A return to login: the next account must not see this one's levels before its own reply.
    void Forget();

    /// The skills whose level-up is on its way.
    InFlight<int> upgrading;
};

}  // namespace wk
