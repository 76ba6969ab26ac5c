#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/enums/talent_effect.h"
#include "config/tables/talent_effect.h"
#include "config/tables/talent_level.h"
#include "config/tables/talent_tree.h"
#include "core/item/prop_data.h"
#include "engine/base/ordered_map.h"
#include "proto/city/ctl_city_talent.pb.h"

namespace wk {

/// The `ValueType` of a talent effect.
enum class TalentTreePropertyValueType : int { None = 0, Type1 = 100, Type2 = 101, Type3 = 200, Type4 = 201 };

/// One effect with its raw value (percentages as whole percent).
class TalentTreePropertyStruct {
public:
    TalentTreePropertyStruct(int id, float value);

    /// The value as the lookup applies it: a fraction for percentages, negative for the kinds that take away.
    float GetRealVal() const;
    /// "+5", "-5", "+10%"; a percentage taken away also shows a plus.
    std::string GetValStr() const;
    std::string GetDesc() const;
    void AddVal(float value) { val += value; }
    int GetID() const { return ID; }
    float GetVal() const { return val; }

private:
    int ID;
    float val;
    TalentTreePropertyValueType valType = TalentTreePropertyValueType::None;
    const Configs::TalentEffectItem* cfg = nullptr;
};

enum class TalentTreeItemDataStatus : int { None = 0, Lock = 1, CanUpgrade = 2, UpgradeIng = 3, TopLevel = 4 };

class TalentTreeData;

/// The table side of one talent.
class TalentTreeCfgDataCell {
public:
    explicit TalentTreeCfgDataCell(const Configs::TalentTreeItem& row) : ID(row.ID), cfg(row) {}

    std::string GetName() const;
    std::string GetDesc() const;
    std::string GetIconPath() const { return cfg.TalentImgPath; }
    int GetFloorVal() const { return cfg.Floor; }
    const Configs::TalentLevelItem* GetLevelCfg(int level) const;
    std::optional<std::vector<PropData>> GetUpgradeConsume(int level) const;
    /// The effects at a level; at 0 the first level's, valued 0.
    const std::vector<TalentTreePropertyStruct>& GetpropertyEffect(int level) const;
    int GetUpgradeTimeConsume(int level) const;
    /// A table time shortened by the research talents and the research building.
    static int GetUpgradeTimeConsumeForTalentTreeVal(int seconds);
    std::string GetUpgradeTimeConsumeStr(int level) const;
    /// The prerequisite talents, [talent, level].
    const std::vector<std::pair<int, int>>& GetUnlockTalentIDList() const;
    void AddControlOther(int level, int talentId);
    void ClearControlOther() { controlOtherTalentIDList.clear(); }
    const std::map<int, std::vector<int>>& GetControlOtherTalentIDList() const { return controlOtherTalentIDList; }
    /// One text per unlock condition, named from the tables so that a building not yet built is named too.
    /// Only fixed data goes into it, so it is made once and kept.
    const std::vector<std::string>& GetUnlockTipList() const;

private:
    int ID;
    const Configs::TalentTreeItem& cfg;
    mutable std::map<int, std::vector<TalentTreePropertyStruct>> propertyEffectDic;
    mutable std::optional<std::vector<std::pair<int, int>>> unlockTalentIDList;
    mutable std::optional<std::vector<std::string>> unlockTipList;
    std::map<int, std::vector<int>> controlOtherTalentIDList;
};

/// One talent, updated in place from the server's records.
class TalentTreeItemData {
public:
    void UpdateWithInfo(const md::CityTalent& record);

    int GetID() const { return ID; }
    md::CITY_TALENT_TYPE GetTalentType() const { return talentType; }
    int GetCurLevel() const { return curLevel; }
    int GetMaxLevel() const { return maxLevel; }
    bool GetIsUnlock() const { return isUnlock; }
    int64_t GetHandleEndTime() const { return upgradeEndTime; }
    TalentTreeCfgDataCell* GetCfgData() const { return cfgData.get(); }
    std::string GetName() const { return cfgData ? cfgData->GetName() : std::string(); }
    std::string GetIconPath() const { return cfgData ? cfgData->GetIconPath() : std::string(); }
    int GetFloor() const { return cfgData ? cfgData->GetFloorVal() : 0; }

    std::string GetLevelStr() const;
    bool IsTopLevel() const { return maxLevel >= 1 && curLevel == maxLevel; }
    TalentTreeItemDataStatus GetCurStatus() const;
    int64_t GetHandleLeftTime() const;
    std::string GetHandleLeftTimeStr() const;
    std::string GetUpgradeTimeConsumeStr() const;
    std::optional<std::vector<PropData>> GetUpgradeConsume() const;
    std::vector<TalentTreePropertyStruct> GetCurPropertyEffect() const;
    std::vector<std::string> GetUnlockTipList() const;
    /// The upgrade window's comparison rows: levels, then one row per effect.
    std::vector<std::vector<std::string>> GetUpgradeTipStrList() const;
    bool DependentHasOneUnlock() const;
    bool ControlOtherHasOneUnlock() const;

private:
    int ID = 0;
    std::unique_ptr<TalentTreeCfgDataCell> cfgData;
    int curLevel = 0;
    int maxLevel = 0;
    int64_t upgradeEndTime = 0;
    bool isUnlock = false;
    md::CITY_TALENT_TYPE talentType = md::CITY_TALENT_UNKNOWN;
};

using TalentPtr = std::shared_ptr<TalentTreeItemData>;

/// One tab of the tree, with its floors.
class TalentTreePanelData {
public:
    explicit TalentTreePanelData(md::CITY_TALENT_TYPE type) : type(type) {}

    void AddItemData(const TalentPtr& item);
    void ParseFloor();
    /// The sums of the tab's effects in order of first appearance.
    std::vector<TalentTreePropertyStruct> GetAllProperty() const;
    std::string GetName() const;
    md::CITY_TALENT_TYPE GetTalentType() const { return type; }
    const std::vector<std::vector<TalentPtr>>& GetItemDataList() const { return itemDataList; }
    bool GetIsSelected() const { return isSelected; }
    void SetIsSelected(bool selected) { isSelected = selected; }

private:
    md::CITY_TALENT_TYPE type;
    OrderedMap<int, TalentPtr> itemDataDic;
    std::vector<std::vector<TalentPtr>> itemDataList;
    bool isSelected = false;
};

using TalentTabPtr = std::shared_ptr<TalentTreePanelData>;

/// The whole tree and the summed effects that buildings and troops look up.
class TalentTreeData {
public:
    void UpdateItemWithInfo(const md::CityTalent& record);
    /// Tabs, floors and links; done again whenever a talent arrives that no tab holds yet.
    void ClassifyItemData();
    void ParseItemDataDependent();
    void UpdateTalentEffectDic();

    TalentPtr GetItemData(int id) const;
    TalentTabPtr GetPanelData(md::CITY_TALENT_TYPE type) const;
    const std::vector<TalentTabPtr>& GetPanelDataList() const { return panelDataList; }
    void SetPanelIsSelected(md::CITY_TALENT_TYPE type);
    /// Each tab's sums by tab type, in the order the tabs were first met.
    OrderedMap<md::CITY_TALENT_TYPE, std::vector<TalentTreePropertyStruct>> GetAllAddPropertyOverViewDic() const;
    /// 0 when the player has no such effect.
    float GetTalentEffectVal(int effectId) const;
    float GetTalentEffectVal(Configs::TalentEffectEnum effect) const { return GetTalentEffectVal(ToInt(effect)); }
    bool IsClassified() const { return isClassify; }

private:
    static int ToInt(Configs::TalentEffectEnum effect) { return static_cast<int>(effect); }

    OrderedMap<int, TalentPtr> itemDataDic;
    OrderedMap<md::CITY_TALENT_TYPE, TalentTabPtr> panelDataDic;
    std::vector<TalentTabPtr> panelDataList;
    std::map<int, TalentTreePropertyStruct> talentEffectDic;
    bool isClassify = false;
    /// The talents that the last classification placed.
    size_t classified = 0;
};

}  // namespace wk
