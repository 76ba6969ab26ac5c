#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/home_base/home_base_build_data.h"
#include "base/home_base/home_base_enums.h"
#include "config/tables/building_tab_type.h"
#include "engine/base/ordered_map.h"
#include "proto/city/ctl_city_build.pb.h"
#include "proto/city/ctl_city_manage.pb.h"

namespace wk {

class HomeBaseBuildMapItemData;

/// What a production building has ready, and when its cycle started.
class HomeBaseBuildProductItemData {
public:
    HomeBaseBuildProductItemData(int posId, const HomeBaseBuildMapItemData& item) : posID(posId), mapItemData(item) {}

    void UpdateWithInfo(const md::CurrentProductData& record) { sevrInfo = record; }
    bool HasReward() const;
    std::optional<std::vector<PropData>> GetReward() const;
    std::optional<PropData> GetItemProductProp() const;
    int GetProductCycleInterval() const;
    int GetCapacity() const;
    int64_t GetProductLeftTime() const;
    float GetProductPassTimeRate() const;
    bool GetIsTopCapacity() const;
    const std::optional<md::CurrentProductData>& Record() const { return sevrInfo; }

private:
    const HomeBaseProductBuildingBuildData* ProductKind() const;

    int posID;
    const HomeBaseBuildMapItemData& mapItemData;
    std::optional<md::CurrentProductData> sevrInfo;
};

/// One build position: its latest record and its building's kind.
class HomeBaseBuildMapItemData {
public:
    void UpdateWithInfo(const md::BuildData& record);
    void SetBuildID(int buildId);

    int GetBuildPosID() const { return buildPosID; }
    int GetBuildID() const { return buildID; }
    const HomeBaseBuildDataBase* GetBuildData() const { return buildData.get(); }
    const HomeBaseBuildProductItemData* GetProductItemData() const { return productItemData.get(); }
    const std::optional<md::BuildData>& Record() const { return buildDataInfo; }

    int64_t GetBuildHandleEndTime() const;
    int64_t GetBuildHandleLeftTime() const;
    BaseBuildStatus GetBuildStatus() const;
    bool IsCanUpgrade() const;
    /// Built and standing, neither in ruins, under repair nor still being built: only such a building can rise.
    bool IsBuilt() const;
    bool UpgradeHasUnlock() const;
    bool IsTopLevel() const;
    bool IsCanAccelerate() const;
    int GetLevel() const;
    std::string GetLevelStr() const;
    std::string GetNextLevelStr() const;
    std::optional<std::vector<PropData>> GetUpgradeConsume() const;
    bool UpgradePropIsEnough() const;
    int GetUpgradeTimeConsume() const;
    std::string GetBuildImgPath() const;
    std::string GetBuildingFxPath() const;
    std::string GetBuildingInfo() const;
    std::string GetEffectDes1() const;
    std::string GetEffectDes2() const;
    std::string GetNextEffectDes1() const;
    std::string GetNextEffectDes2() const;
    std::string GetUpgradeLockTip() const;
    int GetUpgradeLockBuildID() const;
    /// The kind's name; empty for a building without a kind.
    std::string GetName() const;

    void UpdateProductItemData(const md::CurrentProductData& record);
    bool IsCanProduct() const { return productItemData != nullptr; }
    bool HasCanGetReward() const { return productItemData && productItemData->HasReward(); }
    std::optional<std::vector<PropData>> GetProductReward() const;

private:
    int NextLevel() const { return GetLevel() + 1; }

    int buildPosID = 0;
    int buildID = 0;
    std::unique_ptr<HomeBaseBuildDataBase> buildData;
    /// A copy of the latest record: a reply lives only as long as its handler runs.
    std::optional<md::BuildData> buildDataInfo;
    std::unique_ptr<HomeBaseBuildProductItemData> productItemData;
};

using MapItemPtr = std::shared_ptr<HomeBaseBuildMapItemData>;

/// A position's map item as a window argument; the window reads the item afresh from the model.
struct MapItemArg {
    int posId = 0;
};

/// One running timed job of the worker queue.
class HomeBaseHandleQueueItemData {
public:
    void UpdateWithInfo(const md::QuickBuildInfo& record);
    md::SPEED_TYPE GetHandleType() const { return handleType; }
    int64_t GetEndTime() const { return endTime; }
    int64_t GetLeftTime() const;
    std::string GetLeftTimeStr() const;
    std::string GetTitle() const;
    std::optional<std::vector<int>> GetExtraParam() const;

private:
    /// A missing entry gives 0, so a short list from the server cannot be read past its end.
    int Param(int index) const;

    /// A copy, as for the map item's record.
    std::optional<md::QuickBuildInfo> sevrInfo;
    md::SPEED_TYPE handleType = md::SPEED_TYPE_UNKNOWN;
    int64_t endTime = 0;
};

/// One building on offer for an empty plot.
class HomeBaseCanBuildListItemData {
public:
    explicit HomeBaseCanBuildListItemData(const md::CanBuildData& record);

    int GetBuildID() const { return buildID; }
    const HomeBaseBuildDataBase* GetBuildData() const { return buildData.get(); }
    bool IsUnlock() const { return info.isunlock(); }
    bool IsUnlockForBattleLevel() const;
    std::string IsLockForBattleLevelTip() const;
    std::string CanBuildDesc() const;
    std::string GetName() const;
    std::string GetDesc() const;
    std::string GetLockTip() const;
    std::string GetIconPath() const;
    std::optional<std::vector<PropData>> GetBuildConsume() const;
    std::string GetBuildTimeConsumeStr() const;
    int GetSortID() const;
    const md::CanBuildData& Info() const { return info; }

private:
    int buildID = 0;
    std::unique_ptr<HomeBaseBuildDataBase> buildData;
    md::CanBuildData info;
};

using CanBuildItemPtr = std::shared_ptr<HomeBaseCanBuildListItemData>;

/// One tab of the build list.
class HomeBaseCanBuildListTabData {
public:
    explicit HomeBaseCanBuildListTabData(int tabType);

    void AddItemData(const md::CanBuildData& record);
    const std::vector<CanBuildItemPtr>& GetListData();
    void SortList();
    std::string GetName() const;
    int GetTabType() const { return buildingTabType; }
    bool GetIsSelect() const { return isSelect; }
    void SetIsSelect(bool selected) { isSelect = selected; }

private:
    int buildingTabType;
    std::vector<CanBuildItemPtr> listData;
    const Configs::BuildingTabTypeItem* cfg;
    bool isSelect = false;
    bool alreadySort = false;
};

using CanBuildTabPtr = std::shared_ptr<HomeBaseCanBuildListTabData>;

/// The player's home base: its positions, what stands on them, the workers and their jobs.
class MainHomeBasePanelData {
public:
    const std::vector<int>& GetPosIDList();
    void UpdateMapItemDataDicWithInfo(const md::GetAllBuildDataRsp& reply);
    void UpdateMapItemDataWithInfo(const md::BuildData& record);
    void UpdateHandleIngList(const google::protobuf::RepeatedPtrField<md::QuickBuildInfo>& records);
    void UpdateMapProductItemDataDicWithInfo(
        const google::protobuf::RepeatedPtrField<md::Int32CurrentProductDataEntry>& map);
    void UpdateMapProductItemDataWithInfo(const md::CurrentProductData& record);

    HomeBaseBuildMapItemData* GetMapItemData(int posId) const;
    HomeBaseBuildMapItemData* GetMapItemDataByBuildID(int buildId) const;
    HomeBaseBuildMapItemData* IsHadBuildByBuildType(int buildId) const { return GetMapItemDataByBuildID(buildId); }
    HomeBaseBuildMapItemData* GetTopLevelMapItemDataByBuildID(int buildId) const;
    int GetBuildPosIDByBuildType(int buildId) const;
    bool GetBuildAvailableByBuildType(int buildId) const;
    int GetCanBuildPosId() const;
    /// The first empty position whose plot takes that building, or -1.
    int GetCanBuildPosId(int buildId) const;
    int GetCanHandleMaxCount() const { return curCanHandleMaxCount; }
    const std::vector<HomeBaseHandleQueueItemData>& GetHandleIngList() const { return curHandleIngList; }
    float GetFuelMaxNum() const;
    float GetMineralMaxNum() const;
    int GetSlgEnergyMaxNum() const;
    bool BranchMineralFull() const;
    void SetCurDynamicUIShowPosID(int posId) { basePanelDynamicUIShowPosID = posId; }
    int GetCurDynamicUIShowPosID() const { return basePanelDynamicUIShowPosID; }
    /// Every position received so far, in the order of first arrival.
    const OrderedMap<int, MapItemPtr>& MapItems() const { return mapItemDataDic; }

private:
    HomeBaseBuildMapItemData& ItemAt(int posId);

    OrderedMap<int, MapItemPtr> mapItemDataDic;
    int curCanHandleMaxCount = 1;
    std::vector<HomeBaseHandleQueueItemData> curHandleIngList;
    std::optional<std::vector<int>> posIDList;
    int basePanelDynamicUIShowPosID = 0;
};

}  // namespace wk
