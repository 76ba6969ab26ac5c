#pragma once

#include <map>
#include <optional>
#include <vector>

#include "battle/data/condition.h"
#include "core/event.h"
#include "core/singleton.h"
#include "engine/base/delegate.h"
#include "net/session/in_flight.h"
#include "net/session/reply.h"
#include "proto/growth/ctl_skill.pb.h"

namespace wk::Configs {
struct FortressItem;
struct FortressSkillItem;
struct FortressStarItem;
}  // namespace wk::Configs

namespace wk {

/// The fortress record has been replaced.
inline const Event<> kOnGetFortressData{"OnGetFortressData"};
/// The fortress has gained a level.
inline const Event<> kOnUpgradeFortress{"OnUpgradeFortress"};
/// A level skill of the fortress has gained a level.
inline const Event<> kOnUpgradeFortressSkill{"OnUpgradeFortressSkill"};
/// A skin has been unlocked.
inline const Event<> kOnUnlockFortress{"OnUnlockFortress"};
/// Another skin is in use.
inline const Event<> kOnFortressUseChange{"OnFortressUseChange"};
/// A skin has gained a star.
inline const Event<> kOnUpgradeFortressSkin{"OnUpgradeFortressSkin"};
/// A special-skill slot has been filled or emptied.
inline const Event<> kOnFortressEquipSkillChange{"OnFortressEquipSkillChange"};

/// The player's fortress: every skin shares its level. The static queries work on any player's record.
class LobbyFortManager : public Singleton<LobbyFortManager> {
public:
    /// The head index of the fragments that raise skins' stars.
    static constexpr int kFortressFragments = 702;
    /// The kinds of a level skill's figures: the wall's HP and damage reduction, or either of them for each fortress
    /// level.
    static constexpr int kWallRow = 20001, kHpPerLevel = 29999, kDefencePerLevel = 29998;

    void Init();
    /// Indexes the fortress tables, reporting repeated rows; `Init` does it once. The star rows are indexed only the
    /// first time.
    static void BuildLookupTables();

    using SkinStarCallBack = Delegate<const Reply<md::UpgradeFortressSkinRsp>&>;
    using SkillLevelCallBack = Delegate<const Reply<md::UpgradeFortressSkillRsp>&>;

    void GetFortDataReq() const;
    /// The level is shared, so any known fortress may be named.
    void SendUpgradeFortressReq(int fortId);
    /// The skill level-up view's request, sent from here beside the others; `callBack` runs after the handler.
    void UpgradeFortressSkillReq(int skillId, SkillLevelCallBack callBack = {});
    /// Nothing is sent for a skin owned already or whose unlock is on its way.
    void SendUnlockFortReq(int fortId);
    void SendSelectFortressReq(int fortId) const;
    /// `callBack` runs after the manager has stored the reply.
    void SendUpgradeFortressSkinStarReq(int fortId, bool UseCommonFragment, SkinStarCallBack callBack = {});
    /// A skill id of -1 empties the slot.
    /// Nothing is sent while another slot change is on its way.
    void SendEquipFortressSkillReq(int skillId, int slot);
    /// The row of a level skill at a level (its skillLevelDic entry), or null.
    const Configs::FortressSkillItem* SkillRow(int skillId, int level) const;
    /// The fortress level that opens a level skill; 0 for none.
    static int skillUnlockLevelDic(int skillId);
    /// A level skill's top level: the number of its rows, since its levels run from 1.
    static int skillMaxLevelDic(int skillId);
    /// Every level skill belongs to every fortress.
    static bool CheckSkillInFort(int, int) { return true; }
    /// The level skills in the order the levels open them.
    static const std::vector<int>& skillList();

    /// The open skins in their display order.
    static const std::vector<const Configs::FortressItem*>& allFortressList();
    /// A skin's star rows by ascending stars.
    static std::vector<const Configs::FortressStarItem*> fortStarLevelDic(int fortId);
    /// The star row of a skin at a star count, or null.
    static const Configs::FortressStarItem* fortStarLevelKeyDic(int fortId, int stars);

    /// 0 when the table has none, or before the tables are indexed.
    static int DefaultFortress();
    /// The default fortress when the record names none.
    static int GetNowUseFort(const md::GetFortressDataRsp& data);
    /// An id below 1 stands for the fortress in use. 0 for one that the record does not have.
    static int GetFortNowLv(const md::GetFortressDataRsp& data, int fortId);
    static bool CheckFortIsUnlocked(const md::GetFortressDataRsp& data, int fortId);
    /// The record's entry of a skin (an id below 1 stands for the one in use), or null.
    static const md::FortressData* GetFortData(const md::GetFortressDataRsp& data, int fortId);
    /// 0 for a skin that the record does not have.
    static int GetFortNowStar(const md::GetFortressDataRsp& data, int fortId);
    /// The special skills owned: those without a rank first, then the best rank owned of each group.
    static std::vector<int> GetNowOwnFortSkills(const md::GetFortressDataRsp& data);
    /// The special skill in a slot; 0 for an empty slot.
    static int EquippedSkill(const md::GetFortressDataRsp& data, int slot);
    /// The wall's condition rows: its level's row with the level skills' shares, its skins' stars and special skills.
    ConditionRows GetNowFortAllBattleConditions(const md::GetFortressDataRsp& data) const;
    /// The fortress that an item stands for, or -1.
    static int GetFortIdByItemId(int itemId);
    /// The last level of the table.
    static int fortMaxLv();
    /// The lowest and highest ids of the open skins: the ends of the skin browser.
    static int minFortId();
    static int maxFortId();

    int GetNowUseFort() const { return GetNowUseFort(Record()); }
    int GetFortNowLv(int fortId) const { return GetFortNowLv(Record(), fortId); }
    bool CheckFortIsUnlocked(int fortId) const { return CheckFortIsUnlocked(Record(), fortId); }
    int GetFortNowStar(int fortId) const { return GetFortNowStar(Record(), fortId); }
    std::vector<int> GetNowOwnFortSkills() const {
        return mFortData ? GetNowOwnFortSkills(*mFortData) : std::vector<int>{};
    }
    /// The record, or an empty one before the first has come.
    const md::GetFortressDataRsp& Record() const;

    void UpdateRoleUnlockAndLvUpRedDot() const;
    void UpdateRedDotDatas() const { UpdateRoleUnlockAndLvUpRedDot(); }

    std::optional<md::GetFortressDataRsp> mFortData;

private:
    /// The skins whose unlock is on its way: a second tap before the reply came would ask for a skin the first owns.
    InFlight<int> unlocks;
    /// A slot change on its way: one tapped before its reply came, the same skill into another slot, would be judged
    /// by the slots as they were.
    InFlight<> equips;
    /// The fortress's level-up on its way; the skins whose star is; the skills whose level-up is.
    InFlight<> levelUps;
    InFlight<int> stars;
    InFlight<int> skillLevelUps;

    void OnGetFortressDataRsp(const md::GetFortressDataRsp& reply);
    void OnUpgradeFortressRsp(const md::UpgradeFortressRsp& reply);
    void OnUpgradeFortressSkillRsp(const md::UpgradeFortressSkillRsp& reply);
    void OnUnlockFortressRsp(const md::UnLockFortressRsp& reply);
    void OnSelectFortressRsp(const md::SelectFortressRsp& reply);
    void OnUpgradeFortressSkinRsp(const md::UpgradeFortressSkinRsp& reply);
    void OnEquipFortressSkillRsp(const md::EquipFortressSkillRsp& reply);
    /// Stores a skin's entry in place of the one the record has.
    void StoreFortData(const md::FortressData& data);
    void OnItemChange(int itemId, int count) const;
    /// A return to login: the next account must not see this one's fortress before its own reply.
    void Forget();

    /// The indexes of the fortress tables.
    struct LookupTables {
        /// By level skill, then by its level.
        std::map<int, std::map<int, const Configs::FortressSkillItem*>> skillLevelDic;
        std::map<int, int> skillMaxLevelDic;
        std::map<int, int> skillUnlockLevelDic;
        std::vector<int> skillList;
        int fortMaxLv = 0;
        int minFortId = 0;
        int maxFortId = 0;
        std::vector<const Configs::FortressItem*> allFortressList;
        int DefaultFortress = 0;
        /// Made by the first indexing only.
        std::optional<std::map<int, std::vector<const Configs::FortressStarItem*>>> fortStarLevelDic;
        std::map<int, std::map<int, const Configs::FortressStarItem*>> fortStarLevelKeyDic;
    };
    static LookupTables& Tables();
    static void IndexStars(LookupTables& tables);
};

}  // namespace wk
