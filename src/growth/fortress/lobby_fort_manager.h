#pragma once

#include <map>
#include <optional>
#include <vector>

#include "battle/data/condition.h"
#include "core/event.h"
#include "core/singleton.h"
#include "proto/growth/ctl_skill.pb.h"

namespace wk::Configs {
struct FortressSkillItem;
}  // namespace wk::Configs

namespace wk {

/// The fortress record has been replaced.
inline const Event<> kOnGetFortressData{"OnGetFortressData"};
/// The fortress has gained a level.
inline const Event<> kOnUpgradeFortress{"OnUpgradeFortress"};
/// A level skill of the fortress has gained a level.
inline const Event<> kOnUpgradeFortressSkill{"OnUpgradeFortressSkill"};

/// The player's fortress: every skin shares its level. The static queries work on any player's record.
class LobbyFortManager : public Singleton<LobbyFortManager> {
public:
    void Init();

    void GetFortDataReq() const;
    /// The level is shared, so any known fortress may be named.
    void UpgradeFortressReq(int fortId) const;
    void UpgradeFortressSkillReq(int skillId) const;
    /// The row of a level skill at a level, or null.
    const Configs::FortressSkillItem* SkillRow(int skillId, int level) const;
    /// The fortress level that opens a level skill; 0 for none.
    static int SkillUnlockLevel(int skillId);
    /// The level skills in the order the levels open them.
    static std::vector<int> LevelSkills();

    /// 0 when the table has none.
    static int DefaultFortress();
    /// The default fortress when the record names none.
    static int GetNowUseFort(const md::GetFortressDataRsp& data);
    /// An id below 1 stands for the fortress in use. 0 for one that the record does not have.
    static int GetFortNowLv(const md::GetFortressDataRsp& data, int fortId);
    static bool CheckFortIsUnlocked(const md::GetFortressDataRsp& data, int fortId);
    /// The wall's condition rows: its level's row with the level skills' shares, its skins' stars and special skills.
    ConditionRows GetNowFortAllBattleConditions(const md::GetFortressDataRsp& data) const;
    /// The fortress that an item stands for, or -1.
    static int GetFortIdByItemId(int itemId);
    /// The last level of the table.
    static int GetFortMaxLv();

    int GetNowUseFort() const { return GetNowUseFort(Record()); }
    int GetFortNowLv(int fortId) const { return GetFortNowLv(Record(), fortId); }
    /// The record, or an empty one before the first has come.
    const md::GetFortressDataRsp& Record() const;

    void UpdateRoleUnlockAndLvUpRedDot() const;

    std::optional<md::GetFortressDataRsp> mFortData;

private:
    void OnGetFortressDataRsp(const md::GetFortressDataRsp& reply);
    void OnUpgradeFortressRsp(const md::UpgradeFortressRsp& reply);
    void OnUpgradeFortressSkillRsp(const md::UpgradeFortressSkillRsp& reply);
    void OnItemChange(int itemId, int count) const;
    void Forget();

    /// By level skill, then by its level; made on first use.
    using SkillLevels = std::map<int, std::map<int, const Configs::FortressSkillItem*>>;
    const SkillLevels& SkillLevelDic() const;
    mutable std::optional<SkillLevels> skillLevelDic;
};

}  // namespace wk
