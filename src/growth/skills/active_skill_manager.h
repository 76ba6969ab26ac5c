#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "config/array.h"
#include "config/enums/skill_attribute.h"
#include "core/event.h"
#include "core/singleton.h"
#include "engine/task/task.h"
#include "net/session/in_flight.h"
#include "proto/growth/ctl_skill.pb.h"

namespace wk::Configs {
struct BattleSkillConfigItem;
}  // namespace wk::Configs

namespace wk {

inline const Event<> kOnActiveSkillDataRefresh{"OnActiveSkillDataRefresh"};
inline const Event<> kUnLockActiveSkill{"UnLockActiveSkill"};
inline const Event<> kActiveSkillUpLev{"ActiveSkillUpLev"};
inline const Event<> kEquipActiveSkill{"EquipActiveSkill"};

/// One configured combat skill, as the lists carry it.
struct ActiveSkillData {
    const Configs::BattleSkillConfigItem* cfg = nullptr;

    int GetBattleSkillID() const;
    int GetSkillQuality() const;
    int GetSkillOrder() const;
    const std::string& GetNameKey() const;
    const std::string& GetSkillIcon() const;
    const Configs::Array<Configs::Array<int>>& GetSkillUnlockConsume() const;
    std::string GetSkillCostNum() const;
    /// An unlocked skill starts at level 1.
    static std::string GetSkillLev() { return "Lv.1"; }
};

/// The combat skills that the player casts by hand in battle: which are unlocked, their levels and the two slots.
class ActiveSkillManager : public Singleton<ActiveSkillManager> {
public:
    using Records = std::map<int, md::SkillBaseData>;
    using Costs = Configs::Array<Configs::Array<int>>;
    static constexpr int kSlots = 2;

    void Init();

    void GetBattleSkillDataReq() const;
    /// Fetches and stores the data; false when the request failed.
    Task<bool> ReqGetBattleSkillData();
    void UnlockBattleSkill(int Id);
    void UpgradeBattleSkill(int skillId, bool IsAll);
    /// Puts a skill into slot `index`; `endCallback` runs once the server has agreed.
    void EquipBattleSkill(int skillId, int index, Action endCallback = {});

    void SetBattleSkillDataMap(const google::protobuf::RepeatedPtrField<md::Int32SkillBaseDataEntry>& records);
    void SetBattleSkillEquipList(const google::protobuf::RepeatedField<int32_t>& list);

    const std::optional<std::vector<int>>& GetBattleSkillEquipList() const { return equipActiveSkillList; }
    /// The stored level; throws for a skill without a record. The level and lock questions read the stored records
    /// only, so they take no map of records.
    int GetActiveSkillLevel(int id) const;
    int GetActiveSkillLevelMap(int id) const { return GetActiveSkillLevel(id); }
    /// True when the skill is unlocked, despite the name; false before the records have come.
    bool GetActiveSkillLockStatus(int id) const;
    bool GetActiveSkillIsLock(int id) const { return GetActiveSkillLockStatus(id); }
    /// The open, unlocked skills in table order; also kept in `openActiveSkillDataList`.
    std::vector<const Configs::BattleSkillConfigItem*> GetOpenActiveSkillDataList();
    std::vector<const Configs::BattleSkillConfigItem*> GetNoEquipActiveSkillList();
    void PrepareAllSkillsDataDic();
    /// The open skills: unlocked first, then by quality, level and order; also kept in `activeSkillDataList`.
    std::vector<ActiveSkillData> GettAllSkillsDataList();
    /// The sort keys of the skill list.
    int GetUnLockSortValue(const ActiveSkillData& data) const;
    static int GetQualitySortValue(const ActiveSkillData& data);
    static int GetOrderSortValue(const ActiveSkillData& data);
    int GetLevelSortValue(const ActiveSkillData& data) const;

    /// The price of rising from `level` to the next; null for none.
    static const Costs* GetActiveSkillUpLevCost(int skillid, int level);
    /// The unlock has one price whatever the level, so it is asked by the skill alone.
    static const Costs* GetActiveSkillUnLockCost(int skillid);
    bool GetActiveSkillUpLevIsEnough(int skillid, int level) const;
    /// Likewise asked by the skill alone.
    static bool GetActiveSkillUnLockIsEnough(int skillid);
    static int GetMaxStars(int skillid);
    bool GetSkillIsMaxStar(int skillid) const;
    /// The position in the sorted list of the first locked skill whose unlock is in hand; -1 for none.
    int GetFirstCanUnlockIndex();
    void UpdateActiveSkillEntranceRed();
    void UpdateRedDotDatas() { UpdateActiveSkillEntranceRed(); }

    // Texts and figures.
    /// `level` when some row describes that star level, else 0. Any skill's rows tell which star levels exist, so the
    /// skill is not asked for.
    static int GetStarsId(int skillid, int level);
    /// The description's text id; 0 without a row.
    static int GetSkillDesId(int skillid, int level);
    static std::string GetSkillDes(int skillid, int level);
    std::string GetSkillShowDes(int skillid, int level, bool isNext = false) const;
    static std::string GetSkillPassiveDesc(int skillid, int level);
    static std::vector<float> GetStarLevelUpAttributeShow(int skillid, int level);
    float CalculateShowDmg(int skillId, int lv) const;
    float GetDmgAttriValue(int skillId, int Lv, int subType) const;
    static float GetDmgSkillAttriValue(int skillId, int attriType, int Lv);
    /// What the player's unlocked skills add to the attack.
    float GetPlayerBattleSkillAct() const;
    /// The player's attack value with this one skill at level `Lv`.
    int GetPlayerNowAct(int skillId, int Lv) const;
    static float GetAllAddCommonAttri(const Records* records, ESkillAttribute attriType);
    static float GetAllAddCommonAttri(const google::protobuf::RepeatedPtrField<md::Int32SkillBaseDataEntry>& records,
                                      ESkillAttribute attriType);
    static float GetOneAddCommonAttri(int Id, int lv, ESkillAttribute attriType);

    std::optional<Records> battleSkillDataMap;
    std::optional<std::vector<int>> equipActiveSkillList;
    std::map<int, ActiveSkillData> allSkillDataDic;
    /// The lists that the last queries made.
    std::vector<ActiveSkillData> activeSkillDataList;
    std::vector<const Configs::BattleSkillConfigItem*> openActiveSkillDataList;

private:
    void OnGetBattleSkillDataRsp(const md::GetBattleSkillDataRsp& reply);
    void OnUnlockBattleSkillRsp(const md::UnlockBattleSkillRsp& reply);
    void OnUpgradeBattleSkillRsp(const md::UpgradeBattleSkillRsp& reply);
    void OnEquipBattleSkillRsp(const md::EquipBattleSkillRsp& reply);
    Task<> SendEquip(std::vector<int> slots, Action endCallback);
    void Store(const md::GetBattleSkillDataRsp& reply);
    void SetLevel(int skillId, int level);
    /// After a change whose reply did not decode: the change went through, so the level-up window, priced for the level
    /// before it, closes and the records are read again.
    void ReadAgainIfUndecoded(const AnyReply& reply);
    /// Whether the slots alone ask the player to act: a lone unlocked skill with nowhere to go, or an empty slot.
    bool SlotsWantAttention();
    /// A return to login: the next account must not see this one's skills and slots before its own reply.
    void Forget();

    /// The skills whose unlock or level-up is on its way: a second tap before the reply would raise a skill the first
    /// one may already have taken to its top.
    InFlight<int> changing_;
};

}  // namespace wk
