#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "growth/collections/collect_enum.h"
#include "growth/condition_table.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "proto/growth/ctl_collectsystem.pb.h"

namespace wk::Configs {
struct CollectiblesItem;
struct CollectiblesSetItem;
struct CollectiblesSetLevelItem;
}  // namespace wk::Configs

namespace wk {

class PassLevelData;
class SinglePassGearData;

/// One collectible of the catalogue, with the player's level and star once unlocked.
class CollectItemData {
public:
    void InitWithCfg(const Configs::CollectiblesItem& cfg);
    void UpdateWithServerData(const md::CollectData& data);
    void UpdateOpenStatus(bool isOpen) { m_IsOpen = isOpen; }
    /// Closed and locked again, as before the first reply.
    void Reset();

    bool IsUnlock() const { return m_IsUnlock; }
    bool IsMaxLv() const { return m_Level >= m_MaxLevel; }
    bool IsMaxStar() const { return m_Star >= m_MaxStar; }
    /// Its `ActivateConsumption`.
    const Costs& GetUnlockCosts() const { return m_ActivateConsumption; }
    Costs GetLevelUpCosts() const;
    int GetLevelUpNeedStar() const;
    Costs GetStarLevelUpCosts() const;
    bool IsCanUnlock() const;
    bool IsCanLvUp() const;
    bool IsCanLvUpStar() const;
    bool IsHadActivate() const;
    std::vector<float> GetCurConditions(bool isExtra) const;
    int GetCurConditionID(bool isExtra) const;
    std::string GetQualityBgPath() const { return CollectEnum::CollectQualityBgDic(m_Quality); }
    std::string GetIconPath() const;

    bool IsOpen() const { return m_IsOpen; }
    int Quality() const { return m_Quality; }
    int Star() const { return std::max(m_Star, 1); }
    int Level() const { return std::max(m_Level, 1); }
    int SuidID() const { return m_SuitID; }
    int CollectionID() const { return m_CollectionID; }
    int MaxStar() const { return m_MaxStar; }
    int MaxLv() const { return m_MaxLevel; }
    const Configs::CollectiblesItem* Cfg() const { return m_Cfg; }

private:
    bool m_IsOpen = false;
    int m_Quality = 0;
    int m_Star = 0;
    int m_Level = 0;
    int m_SuitID = 0;
    int m_CollectionID = 0;
    int m_MaxStar = 0;
    int m_MaxLevel = 0;
    Costs m_ActivateConsumption;
    bool m_IsUnlock = false;
    /// Null only before InitWithCfg; until then every query answers as for a row that gives nothing.
    const Configs::CollectiblesItem* m_Cfg = nullptr;
};

/// One suit: its members and its level rows.
class CollectSuitData {
public:
    /// The members are looked up in the item map handed in, which the suit's entries point into.
    void InitWithCfg(const Configs::CollectiblesSetItem& cfg, const std::map<int, CollectItemData>& items);

    /// A member the catalogue lacks is a null entry, which every test passes over.
    const std::vector<const CollectItemData*>& GetCollectItemList() const { return m_CollectItemList; }
    const std::vector<const Configs::CollectiblesSetLevelItem*>& GetSuitLevelList() const { return m_SuitLevelList; }
    int GetLeastStarInCollectList() const;
    int GetSuitLevelID() const;
    int GetCurConditionID() const;
    std::vector<float> GetConditionsBySuitID(int suitLevelID) const;
    bool CheckSuitItemsIsAllUnlock() const;
    int GetSuitUnlockMaxStar() const;
    std::string GetConditionDescBySuitLevelID(int suitLevelID) const;
    std::string GetQualitySuitTitleBgPath() const { return CollectEnum::CollectSuitTitleBgDic(m_Quality); }

    int SuidID() const { return m_SuitID; }
    const std::string& SuitName() const { return m_SuitName; }
    int Sort() const { return m_Sort; }
    int Quality() const { return m_Quality; }

private:
    void InitCollectList(const std::map<int, CollectItemData>& items);
    void InitSkillList();

    int m_SuitID = 0;
    std::string m_SuitName;
    int m_Sort = 0;
    int m_Quality = 0;
    const Configs::CollectiblesSetItem* m_SuitCfg = nullptr;
    std::vector<int> collectIDList;
    std::vector<const CollectItemData*> m_CollectItemList;
    std::vector<const Configs::CollectiblesSetLevelItem*> m_SuitLevelList;
};

/// One block of bonus descriptions.
struct CollectConditionInfo {
    CollectConditionType ConditionType = CollectConditionType::None;
    std::vector<std::string> ConditionDescList;
    std::string GetTypeName() const { return CollectEnum::CollectConditionTypeDic(ConditionType); }
};

using CollectItemList = std::vector<const CollectItemData*>;

/// Where a collectible stands in a list, or -1.
int IndexOfCollect(const CollectItemList& list, int collectId);
/// The collectible `step` places from `collectId` in a list, or null past either end; one outside the list stands
/// just before its start.
const CollectItemData* StepInCollectList(const CollectItemList& list, int collectId, int step);

/// A title row of a scrolling collection list: a quality, or a group of collectibles that can act.
struct CollectTitleData {
    int m_Quality = 0;
    std::string m_QualityName;
    CollectTitleType m_TitleDataType = CollectTitleType::Quality;

    /// Takes the collectible's quality and its name.
    void InitWithCollectItemData(const CollectItemData& item);
    /// Its `QualityName`.
    const std::string& GetQualityTypeName() const { return m_QualityName; }
    void SetTitleDataType(CollectTitleType type) { m_TitleDataType = type; }
    CollectTitleType TitleDataType() const { return m_TitleDataType; }
    CollectTitleType GetTitleType() const { return m_TitleDataType; }
    std::string GetQualityTitleBgPath() const { return CollectEnum::CollectTitleBgDic(m_Quality); }
    std::string GetCollectTitleBgPath() const { return CollectEnum::CollectTitleTypeBgDic(m_TitleDataType); }
    std::string GetCollectTitleName() const { return CollectEnum::CollectTiteTypeNameDic(m_TitleDataType); }
    /// Unlocked of this quality (those that pass the filter) over all of this quality.
    std::string GetIllsQualityTitleNumStr(int curSelectType) const;
    /// The same, counting only the unlocked ones that can neither level up nor star up.
    std::string GetMyCollectTitleNumStr(int curSelectType) const;
};

/// One row of a scrolling collection list: a title, or a line of at most four collectibles. A title row carries its
/// `CollectTitleData` as a member rather than being a subclass, so that the rows of a list are kept by value.
struct CollectItemBaseData {
    /// Set where the row is built (`SetDataType`).
    CollectDataType m_DataType = CollectDataType::CollectTitle;
    CollectTitleData title;
    CollectItemList itemDatas;

    CollectDataType DataType() const { return m_DataType; }
};
using CollectRows = std::vector<CollectItemBaseData>;

/// The catalogue built from the tables and the player's records applied to it.
class CollectSysInfo {
public:
    void Init();
    /// Every item closed and locked and every suit back, as at start-up.
    void Reset();

    void UpdateWithServerData(const md::GetUserCollectDataRsp& rsp);
    void UpdateSingleWithServerData(const md::UnlockCollectRsp& rsp);
    void UpdateUpgradeDataWithServerData(const md::UpgradeCollectLevelRsp& rsp);
    void UpdateUpgradeStarWithServerData(const md::UpgradeCollectStarRsp& rsp);

    const CollectItemData* GetCollectItemData(int id) const;
    const CollectSuitData* GetCollectSuitData(int id) const;
    /// Null before the first full reply.
    const CollectRecords* GetSrvCollectMap() const { return srvInfo ? &srvInfo->datamap() : nullptr; }

    CollectItemList GetIllsSortAllDataList(int skillType) const;
    CollectItemList GetMyCollectUnlockAllDataList(bool isIncludeDebris, int skillType) const;
    CollectItemList GetAllUnLockCollectItemList(bool isUnlock, int quality, int skillType) const;
    CollectItemList GetMyAllShowCollectItemList(bool isUnlock, int quality, int skillType) const;
    std::vector<const CollectSuitData*> GetAllUnlockCellectSuitList() const;
    std::vector<const CollectSuitData*> GetAllCollectSuitList() const;

    CollectRows GetIllsLoopScrollAllDataList(int skillType) const;
    CollectRows GetMyCollectLoopScrollAllDataList(int skillType) const;
    static CollectTitleType GetCollectTitleType(const CollectItemData& item);
    /// Adds a title row for the collectible's quality, of the given kind.
    static void AddTitleData(CollectRows& rows, const CollectItemData& item, CollectTitleType titleType);
    static bool ShouldStartNewLine(const CollectItemData& current, const CollectItemData* next);

    std::vector<CollectConditionInfo> GetAllConDitionDesList() const;
    std::optional<CollectConditionInfo> GetConDitionDesListByType(CollectConditionType type) const;
    std::vector<std::string> GetConditionsDescMergeListByType(CollectConditionType type) const;
    std::optional<ConditionTable> GetAllHadItemConditoins(bool isExtra) const;
    std::optional<ConditionTable> GetAllSuitConditions() const;

private:
    void InitItemMap();
    void InitSuitMap();
    void ApplyRecord(const md::CollectData& data);
    template <class Keep>
    CollectItemList Filtered(int skillType, Keep keep) const;

    std::map<int, CollectItemData> m_AllCollectItemMap;
    std::map<int, CollectSuitData> m_AllCollectSuitMap;
    std::optional<md::UserCollectSystemData> srvInfo;
};

/// The collection trial's pass, read from the shared pass store whenever it is asked; it keeps nothing itself.
class CollectBattlePassData {
public:
    const std::vector<PassLevelData>* GetAllPassLevelData() const;
    const std::vector<SinglePassGearData>* GetAllPassGearDataByPassType() const;
    /// Progress inside the first unreached level.
    int GetCurProgress() const;
    int GetNeedProgress() const;
    float GetPassProgressPercent() const;
};

/// The model of the collection: the catalogue with the player's state, and the collection trial's pass. Replies go
/// straight to `collectSysInfo()` (its `UpdateWithServerData` and the like), which is all its own forwarders did.
class CollectData {
public:
    void Init() { m_CollectSysInfo.Init(); }
    CollectSysInfo& collectSysInfo() { return m_CollectSysInfo; }
    const CollectSysInfo& collectSysInfo() const { return m_CollectSysInfo; }
    const CollectBattlePassData& battlePassData() const { return m_CollectBattlePassData; }
    const CollectRecords* GetSrvCollectMap() const { return m_CollectSysInfo.GetSrvCollectMap(); }

private:
    CollectSysInfo m_CollectSysInfo;
    CollectBattlePassData m_CollectBattlePassData;
};

}  // namespace wk
