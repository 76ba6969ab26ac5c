#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "config/enums/item_type.h"
#include "engine/base/delegate.h"
#include "proto/city/ctl_city_manage.pb.h"
#include "proto/city/db_city_manage.pb.h"

// The skill-card loadouts that plunder attacks take into battle: three plans, each a row of slots that the main base's
// level opens, each slot one base skill with a fixed number of card positions.

namespace wk {

/// The default base skill, which the first slot of a plan always holds.
inline constexpr int kDefaultBaseSkillId = 101;
/// The item that pays for a plan's cards.
inline constexpr int kSlgEnergyItemId = ToInt(EItemType::SlgEnergy);
inline constexpr int kLoadoutPlanCount = 3;

/// One slot of a plan. The loadout windows edit it in place.
class PlunderSkillConfigData;

class PlunderSkillSettingSingleData {
public:
    void Init(int index);
    std::shared_ptr<PlunderSkillSettingSingleData> DeepClone() const;
    void UpdateInfoWithSrvMsg(const md::SkillCardSetting& setting);
    /// The server stored a new base skill: the slot's cards and all that need them come off.
    void UpdateBaseSkillId(int baseSkillId);
    /// The slot as it travels to the server.
    md::SkillCardSetting ToSetting() const;

    int Index() const { return m_Index; }
    int BaseSkillId() const { return m_BaseSkillID; }
    int PlanIndex() const { return m_PlanIndex; }
    int LockLevel() const { return m_LockLevel; }
    int GetMaxSkillCount() const { return MaxSkillCount; }
    void SetPlanIndex(int plan) { m_PlanIndex = plan; }
    void SetUnlockLevel(int level) { m_LockLevel = level; }
    void SetBaseSkill(int baseSkillId) { m_BaseSkillID = baseSkillId; }
    /// The record of every plan, which the plan-wide checks read.
    void SetOwner(PlunderSkillConfigData* owner) { owner_ = owner; }

    bool IsUnlock() const;
    std::string GetUnlockStr() const;
    bool IsEquipBaseSKill() const { return m_BaseSkillID > 0; }
    std::string GetBaseSkillName() const;
    const std::vector<int>& GetSettingSkillIdList() const { return m_SkillIDList; }
    std::vector<int> GetHaveEquipSkillIdList() const;
    int GetTotalEnergy() const;
    int GetSkillEquipCount(int cardId) const;
    int GetSkillEquipMaxCount(int cardId) const;
    bool IsOverLimiteEquipCount(int cardId) const;
    bool IsOverLimiteTotal() const;
    /// Shows why the card cannot go on, and tells whether it can.
    bool CheckIsCanAddSkill(int cardId) const;
    void AddSkillIdToList(int cardId);
    /// Takes the first copy off; asks first when equipped cards of the plan need it, and takes those off too.
    void RemoveSkillIdFromList(int cardId);
    /// Empties every position, or in place those holding one of the cards.
    void ClearCards();
    void ClearCards(const std::vector<int>& cardIds);
    static std::string GetDependencySkillName(const std::vector<int>& cardIds);
    /// Whether the stock and the queue cover the copies of the card in the positions up to this one.
    bool IsHadEnoughEquipNum(int cardId, int position) const;
    int GetScrollToSkillIndex() const;
    bool CheckIsHadEquipPreSkillBuffId(int cardId) const;
    bool CheckIsHadEquipMutexSkillBuffId(int cardId) const;

    /// Takes out the first copy; the later positions move up and an empty one joins the end.
    void RemoveFirst(int cardId);

private:
    int m_Index = 0;
    int m_BaseSkillID = 0;
    int m_PlanIndex = 0;
    std::vector<int> m_SkillIDList;
    int m_LockLevel = 0;
    int MaxSkillCount = 0;
    PlunderSkillConfigData* owner_ = nullptr;
};

using SkillSlotPtr = std::shared_ptr<PlunderSkillSettingSingleData>;
using SkillSlotList = std::vector<SkillSlotPtr>;

/// The client's copy of every loadout.
class PlunderSkillConfigData {
public:
    PlunderSkillConfigData() = default;
    PlunderSkillConfigData(const PlunderSkillConfigData&) = delete;
    PlunderSkillConfigData& operator=(const PlunderSkillConfigData&) = delete;

    using ConstSlots = std::vector<const PlunderSkillSettingSingleData*>;
    /// Who stores slots on the server (250061); the plunder manager sets it.
    using StoreSlots = Delegate<ConstSlots>;

    void Init();
    void InitSkillSettingData();
    void SetStoreSlots(StoreSlots store) { storeSlots = std::move(store); }
    void StoreOnServer(const SkillSlotList& slots) const;

    void UpdateSkillCardListWithSrvMsg(
        const google::protobuf::RepeatedPtrField<md::Int32SkillCardPageSetListEntry>& map);
    void UpdateSkillCardSettingList(const google::protobuf::RepeatedPtrField<md::SkillCardSetting>& list, int plan);
    void UpdateInfoWithSrvMsg(const md::GetBattleSkillCardSettingRsp& reply);
    void UpdateSkillSettingBaseSkillID(int plan, int slot, int baseSkillId);
    void SetCurrentPlanIndex(int plan) { m_CurrentPlanIndex = plan; }
    int CurrentPlanIndex() const { return m_CurrentPlanIndex; }
    int MaxSlgEnergy() const { return m_MaxSlgEnergy; }
    static int CurSlgEnergy();

    /// The plan's slots in order; null for a plan that does not exist.
    const SkillSlotList* GetSkillSettingListByPlanIndex(int plan) const;
    /// The slot of that plan with that index, null when there is none: looked up in the plan's list, which stands for
    /// the map by plan × 10 + slot (m_SettingDataDic).
    SkillSlotPtr FindSlot(int plan, int slot) const;
    void AutoDelteAllBaseSkillConfig(int plan);
    bool IsEquipBaseSkillBySkillBaseID(int baseSkillId, int plan) const;
    int GetSKillBuffEquipCnt(int cardId, int plan) const;
    int GetEquipSkillBuffTotalCnt() const;
    const std::vector<int>& GetAllDependencySkillList(int cardId);
    void RemoveSkillAndDependencies(int cardId);
    std::vector<int> GetHadEquipDependencySKillList(int cardId, int plan);
    void RemoveDependencySkill(const std::vector<int>& cardIds, int plan);
    int GetTotalEnergy(int plan) const;
    bool IsLackEnergy(int plan) const;
    std::optional<std::vector<std::pair<int, int>>> GetLackSkillCardProductList(int plan, bool isNeedAddLack) const;

    /// A return to login: the plans are empty again until the next account's loadout comes.
    void Forget();

private:
    /// The plan's slots that hold a base skill.
    std::vector<SkillSlotPtr> EquippedSlots(int plan) const;

    std::map<int, SkillSlotList> m_PlanIDToSettingDataList;
    int m_CurrentPlanIndex = 0;
    int m_MaxSlgEnergy = 0;
    std::vector<int> dependencyRecordList;
    StoreSlots storeSlots;
};

}  // namespace wk
