#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/array.h"
#include "core/event.h"
#include "core/item/prop_data.h"
#include "proto/growth/db_mercenary.pb.h"

namespace wk::Configs {
struct MercenaryConfigItem;
struct MercenaryLevelConfigItem;
struct MercenaryStarConfigItem;
}  // namespace wk::Configs

namespace wk {

/// What can be spent of an item: its count less the spends on their way. A cost or unlock row without an item, or a
/// mercenary without a common fragment, names none and has 0.
int SpendableCount(int itemId);

/// The local line-up changed: a mercenary went in or out before the save.
inline const Event<> kMercenaryEquipRoleListUpdate{"MercenaryEquipRoleListUpdate"};

class MercenaryRoleData;

/// One attribute row as the mercenary windows show it.
class MercenaryPropertyStruct {
public:
    /// Empty texts keep the old ones; the value is always replaced.
    void UpdateData(const std::string& name, const std::string& valueText, float value);
    const std::string& GetName() const { return name; }
    const std::string& GetValStr() const { return valStr; }
    float GetVal() const { return val; }

private:
    std::string name;
    std::string valStr;
    float val = 0;
};

/// A row of now against next; the next is none at the top step.
using MercenaryPropertyPair = std::array<std::optional<MercenaryPropertyStruct>, 2>;

/// The item that unlocks a mercenary, and how many it takes.
class MercenaryUnLockPropData {
public:
    MercenaryUnLockPropData(int propID, int maxCount);

    int GetUnlockPropID() const { return propID; }
    std::string GetIconPath() const;
    int GetCurCount() const;
    int GetNeedCount() const { return maxCount; }

private:
    int propID = 0;
    int maxCount = 0;
    std::optional<PropData> propData;
};

/// One cost item of a level or quality step; without an item it costs nothing.
class MercenaryUpgradePropData {
public:
    MercenaryUpgradePropData(const Configs::Array<int>& entry, int belongRoleID);

    int GetPropID() const;
    int GetQuality() const;
    int GetNeedCount() const;
    std::string GetIconPath() const;
    std::string GetDesc() const;
    int GetBelongRoleID() const { return belongRoleID; }
    int GetCurCount() const;
    bool PropIsFull() const { return GetCurCount() >= GetNeedCount(); }

private:
    std::optional<PropData> propData;
    int belongRoleID = 0;
};

/// A mercenary's names and pictures at one quality.
class MercenaryRolePropData {
public:
    explicit MercenaryRolePropData(int roleID);

    void SetQuality(int value);
    int GetQuality() const { return quality; }
    std::string GetName() const;
    std::string GetIconPath() const;
    std::string GetWholeBodyPicPath() const;
    std::string GetQualityName() const;
    std::string GetQualityBgPath() const;
    std::string GetRoleFramePath() const;

private:
    int RoleID = 0;
    int quality = 1;
    const Configs::MercenaryConfigItem* cfg = nullptr;
    const Configs::MercenaryStarConfigItem* qualityCfg = nullptr;
};

/// One skill, or one quality-gated upgrade of a skill, of a mercenary.
class MercenaryRoleSkillDataCell {
public:
    MercenaryRoleSkillDataCell(const Configs::Array<int>& row, bool isBuffRow);

    std::string GetIconPath() const;
    std::string GetSkillFramePath() const;
    std::string GetQualityName() const;
    std::string GetQualityBgPath() const;
    const std::string& GetSkillName() const { return skillName; }
    const std::string& GetSkillDesc() const { return skillDesc; }
    int GetQuality() const { return quality; }
    bool GetIsUnlock() const { return isUnlock; }
    void SetIsUnlock(bool value) { isUnlock = value; }

private:
    void UpdateWithSkillBaseCfg(int skillId);
    void UpdateWithSkillBuffCfg(int buffId);

    int skillID = 0;
    std::string iconPath;
    std::string skillName;
    std::string skillDesc;
    bool isUnlock = false;
    int quality = 1;
    const Configs::MercenaryStarConfigItem* qualityCfg = nullptr;
};

/// What the two upgrade tabs share: the mercenary, its row, the tab's selection and its red dot.
class MercenaryUpgradePanelBaseData {
public:
    explicit MercenaryUpgradePanelBaseData(int propID);
    virtual ~MercenaryUpgradePanelBaseData() = default;

    virtual std::string GetPanelName() const { return {}; }
    virtual std::string GetRedDotID() const { return {}; }
    virtual bool HasRedDot() const { return false; }

    int GetRoleID() const { return propID; }
    const MercenaryRoleData* GetMercenaryRoleData() const;
    bool GetIsUnlock() const;
    void UpdateRedDot() const;
    void setIsSelected(bool value) { isSelected = value; }
    bool getIsSelected() const { return isSelected; }

protected:
    /// Looks up the mercenary's row. Not virtual: both records look it up alike, from the constructor.
    void InitCfg();
    /// Lit when the mercenary is owned, a next step exists and every cost is held.
    bool StepIsAffordable(bool hasNext, const std::vector<MercenaryUpgradePropData>& costs) const;
    /// The mercenary's own id below its cell's red dot.
    std::string ChildRedDotID(const char* prefix) const;

    bool isSelected = false;
    int propID = 0;
    const Configs::MercenaryConfigItem* propCfg = nullptr;
};

/// One level of a mercenary: its attack row and what the next level costs.
class MercenaryUpgradeLevelDataStruct {
public:
    explicit MercenaryUpgradeLevelDataStruct(int roleID) : RoleID(roleID) {}

    void SetLevel(int value);
    const std::vector<MercenaryPropertyStruct>& GetAdditionData() const { return additionData; }
    const std::vector<MercenaryUpgradePropData>& GetUpgradePropDatas() const { return upgradePropDatas; }
    bool UpgradePropIsChange(int itemId) const;
    /// Rereads the row of `level`: its costs, then its attack line.
    void UpdateData();
    void UpdateUpgradePropDatas();
    void UpdateAdditionData();

private:
    std::vector<MercenaryPropertyStruct> additionData;
    std::vector<MercenaryUpgradePropData> upgradePropDatas;
    const Configs::MercenaryLevelConfigItem* levelCfg = nullptr;
    int level = 1;
    int RoleID = 0;
};

/// The level tab: the current level and the next, when there is one.
class MercenaryUpgradeLevelPanelData : public MercenaryUpgradePanelBaseData {
public:
    explicit MercenaryUpgradeLevelPanelData(int propID);

    void SetCurLevel(int level);
    int GetCurLevel() const { return curLevel; }
    const std::optional<MercenaryUpgradeLevelDataStruct>& GetNextStatusData() const { return nextStatusData; }
    const std::vector<MercenaryUpgradePropData>& GetUpgradePropDatas() const;
    std::vector<MercenaryPropertyPair> GetAdditionDescList() const;
    bool UpgradePropIsChange(int itemId) const { return curStatusData.UpgradePropIsChange(itemId); }

    std::string GetPanelName() const override { return "升级"; }
    std::string GetRedDotID() const override;
    bool HasRedDot() const override;

private:
    MercenaryUpgradeLevelDataStruct curStatusData;
    std::optional<MercenaryUpgradeLevelDataStruct> nextStatusData;
    int curLevel = 1;
};

/// One quality of a mercenary: its inherited attack, its attributes, what the next quality costs and its looks.
class MercenaryUpgradeQualityDataStruct {
public:
    explicit MercenaryUpgradeQualityDataStruct(int roleID);

    void SetCurQuality(int value);
    const std::vector<MercenaryPropertyStruct>& GetExtendAttackData() const { return extendAttackData; }
    const std::vector<MercenaryPropertyStruct>& GetAdditionData() const { return additionData; }
    const MercenaryRolePropData& GetRolePropData() const { return rolePropData; }
    const std::vector<MercenaryUpgradePropData>& GetUpgradePropDatas() const { return upgradePropDatas; }
    bool UpgradePropIsChange(int itemId) const;
    static MercenaryPropertyStruct GetPropertyStruct(const std::string& name, const std::string& valueText,
                                                     float value);

private:
    void UpdateData();
    int StepCost() const;

    std::vector<MercenaryPropertyStruct> extendAttackData;
    std::vector<MercenaryPropertyStruct> additionData;
    std::vector<MercenaryUpgradePropData> upgradePropDatas;
    MercenaryRolePropData rolePropData;
    int curQuality = 1;
    int RoleID = 0;
    const Configs::MercenaryConfigItem* cfg = nullptr;
    const Configs::MercenaryStarConfigItem* qualityCfg = nullptr;
};

/// The quality tab: the current quality and the next, and the skills with their locks.
class MercenaryUpgradeQualityPanelData : public MercenaryUpgradePanelBaseData {
public:
    explicit MercenaryUpgradeQualityPanelData(int propID);

    void SetCurQuality(int quality);
    int GetCurQuality() const { return curQuality; }
    const MercenaryUpgradeQualityDataStruct& GetCurStatusData() const { return curStatusData; }
    const std::optional<MercenaryUpgradeQualityDataStruct>& GetNextStatusData() const { return nextStatusData; }
    const std::vector<MercenaryRoleSkillDataCell>& GetSkillData() const { return skillData; }
    const std::vector<MercenaryUpgradePropData>& GetUpgradePropDatas() const;
    const MercenaryRolePropData& GetCurRolePropData() const { return curStatusData.GetRolePropData(); }
    std::vector<MercenaryPropertyPair> GetExtendAttackDescList() const;
    /// Leaves out a row whose next value is 0 or less; at the top every row stays.
    std::vector<MercenaryPropertyPair> GetAdditionDescList() const;
    bool UpgradePropIsChange(int itemId) const { return curStatusData.UpgradePropIsChange(itemId); }

    std::string GetPanelName() const override { return "升品"; }
    std::string GetRedDotID() const override;
    bool HasRedDot() const override;
    /// Unlocks each skill cell whose quality the current quality has reached.
    void UpdateSkillData();

private:
    void InitSkillData();

    MercenaryUpgradeQualityDataStruct curStatusData;
    std::optional<MercenaryUpgradeQualityDataStruct> nextStatusData;
    std::vector<MercenaryRoleSkillDataCell> skillData;
    int curQuality = 1;
};

/// What unlocking a mercenary costs.
class MercenaryUnLockPanelData {
public:
    explicit MercenaryUnLockPanelData(const MercenaryRoleData& roleData);

    const MercenaryRoleData& GetRoleData() const { return *roleData; }
    int GetRoleID() const;
    const MercenaryUnLockPropData& GetUnLockPropData() const { return unLockPropData; }
    const std::vector<MercenaryPropertyStruct>& GetExtendAttackData() const;
    const std::vector<MercenaryPropertyStruct>& GetAdditionData() const;
    const std::vector<MercenaryRoleSkillDataCell>& GetSkillData() const;
    bool HasRedDot() const;
    std::string GetRedDotID() const;
    void UpdateRedDot() const;

private:
    MercenaryUnLockPropData unLockPropData;
    const MercenaryRoleData* roleData;
};

/// One configured mercenary: its row, its unlock, level and quality records, and what the server says of it.
class MercenaryRoleData {
public:
    explicit MercenaryRoleData(const Configs::MercenaryConfigItem& row);
    MercenaryRoleData(const MercenaryRoleData&) = delete;
    MercenaryRoleData& operator=(const MercenaryRoleData&) = delete;

    void UpdateWithInfo(const md::MercenaryData* info);
    int GetRoleID() const { return propID; }
    int GetCurLevel() const { return level; }
    int GetCurQuality() const { return quality; }
    int GetSortIndex() const;
    bool getIsUnlock() const { return isUnlock; }
    bool getIsEquip() const { return isEquip; }
    void setIsEquip(bool value) { isEquip = value; }
    const Configs::MercenaryConfigItem& GetCfg() const { return *cfg; }
    const MercenaryUnLockPanelData& GetUnLockPanelData() const { return unLockPanelData; }
    MercenaryUpgradeLevelPanelData& GetLevelPanelData() { return upgradeLevelPanelData; }
    MercenaryUpgradeQualityPanelData& GetQualityPanelData() { return upgradeQualityPanelData; }
    const MercenaryUpgradeLevelPanelData& GetLevelPanelData() const { return upgradeLevelPanelData; }
    const MercenaryUpgradeQualityPanelData& GetQualityPanelData() const { return upgradeQualityPanelData; }
    const MercenaryUnLockPropData& GetUnLockPropData() const { return unLockPanelData.GetUnLockPropData(); }
    const MercenaryRolePropData& GetRolePropData() const { return upgradeQualityPanelData.GetCurRolePropData(); }
    /// The quality tab first: the order of the upgrade window's tabs.
    std::vector<MercenaryUpgradePanelBaseData*> GetPanelDataList();
    bool UpgradePropIsChange(int itemId) const;
    std::string GetRedDotID() const;
    void UpdateRedDot() const;

private:
    int propID = 0;
    // Ahead of the three records rather than after them: the unlock record reads the row while it is built.
    const Configs::MercenaryConfigItem* cfg = nullptr;
    MercenaryUpgradeQualityPanelData upgradeQualityPanelData;
    MercenaryUpgradeLevelPanelData upgradeLevelPanelData;
    MercenaryUnLockPanelData unLockPanelData;
    int level = 1;
    int quality = 1;
    bool isUnlock = false;
    bool isEquip = false;
};

/// The roster: every open mercenary, the grid's list, the unlocked and the line-up.
class MercenaryData {
public:
    using RolePtr = std::shared_ptr<MercenaryRoleData>;

    MercenaryData() { InitData(); }

    void InitData();
    void UpdateDataWithInfo(const md::UserMercenaryData* info);
    void UpdateRoleWithInfo(const md::MercenaryData& info);
    void UpdateShowList();
    void UpdateUnLockList();
    void UpdateEquipRoleList();

    MercenaryRoleData* GetRoleData(int id) const;
    const std::map<int, RolePtr>& GetAllRoleDic() const { return roleDic; }
    const std::vector<RolePtr>& GetAllRoleList() const { return allRoleList; }
    const std::vector<RolePtr>& GetUnLockRoleList() const { return unLockRoleList; }
    const std::vector<RolePtr>& GetCurEquipRoleList() const { return curEquipRoleList; }
    std::vector<int> GetCurEquipRoleIDList() const;
    /// The local edit of the line-up; two at most.
    void TrySetRoleEquipStatus(int id, bool equip);
    bool GetIsCanUnlock() const;

private:
    std::map<int, RolePtr> roleDic;
    std::vector<RolePtr> allRoleList;
    std::vector<RolePtr> unLockRoleList;
    std::vector<RolePtr> curEquipRoleList;
};

}  // namespace wk
