#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "commerce/shop/shop_goods_base_data.h"
#include "config/enums/item_type.h"
#include "core/item/prop_data.h"
#include "lobby/tasks/task_record.h"
#include "proto/activity/ctl_activity.pb.h"
#include "proto/commerce/db_sign.pb.h"
#include "proto/task/ctl_task.pb.h"

namespace wk {

namespace Configs {
struct ActivityItem;
struct TaskListItem;
}  // namespace Configs

enum class ComebackActivityPanelType { None = 0, Login = 1, Task = 2, Shop = 3, Preferential = 4 };
enum class ComebackActivitySignStatus { Lock = 1, CanGetReward = 2, AlreadyGet = 3 };
enum class ComebackActivityTaskStatus { OnProgress = 1, CanGetReward = 2, AlreadyGet = 3 };

/// One panel of the returning-player window: the activity the server listed for it and its table row.
class ComebackActivityPanelBaseData {
public:
    explicit ComebackActivityPanelBaseData(ComebackActivityPanelType type) : panelType(type) {}
    virtual ~ComebackActivityPanelBaseData() = default;

    virtual std::string GetName() const { return ""; }
    virtual std::string GetRedPointId() const { return ""; }
    virtual bool HasRedDot() const { return false; }

    void UpdateWithActivityData(const md::SysActivityItem& info);
    void UpdateRedDot() const;
    int GetShopIndex() const;

    ComebackActivityPanelType GetPanelType() const { return panelType; }
    const std::string& GetDescTip() const { return descTip; }
    int GetSortIndex() const { return sortIndex; }
    int GetActivityID() const { return activityID; }
    void SetIsSelected(bool selected) { isSelected = selected; }
    bool GetIsSelected() const { return isSelected; }

private:
    ComebackActivityPanelType panelType;
    int activityID = 0;
    const Configs::ActivityItem* cfg = nullptr;
    std::string descTip;
    int sortIndex = 1;
    bool isSelected = false;
};
using ComebackPanelPtr = std::shared_ptr<ComebackActivityPanelBaseData>;

/// Rows keyed by their id, created on first arrival and updated in place; rows that stop arriving stay.
template <class Row>
class ComebackRows {
public:
    Row& RowOf(int id) {
        auto& row = dataDic[id];
        if (!row) dataList.push_back(row = std::make_shared<Row>());
        return *row;
    }
    bool Holds(int id) const { return dataDic.contains(id); }

    std::map<int, std::shared_ptr<Row>> dataDic;
    std::vector<std::shared_ptr<Row>> dataList;
};

/// One day of the returning sign-in.
class ComebackActivityLoginData {
public:
    void updateWithInfo(const md::DailySignItem& info);
    std::string GetDesc() const;
    std::string GetLockTip() const;
    int GetDayCount() const { return dayCount; }
    const std::vector<PropData>& GetRewardList() const { return rewardList; }
    ComebackActivitySignStatus GetTaskStatus() const { return taskStatus; }
    bool HasCanGetReward() const { return taskStatus == ComebackActivitySignStatus::CanGetReward; }
    bool IsAlreadyGet() const { return taskStatus == ComebackActivitySignStatus::AlreadyGet; }
    bool IsLock() const { return taskStatus == ComebackActivitySignStatus::Lock; }

private:
    int dayCount = 0;
    std::vector<PropData> rewardList;
    ComebackActivitySignStatus taskStatus = ComebackActivitySignStatus::Lock;
};

/// One returning task; its CurProgress and TargetProgress are the base's.
class ComebackActivityTaskData : public TaskStatusRecord<ComebackActivityTaskStatus> {
public:
    void updateWithInfo(const md::TaskData& data);
    /// A task without a row stands on its own.
    int GetGroupID() const;
};

/// One goods of the returning shop or of the special offers.
class ComebackActivityGoodsData {
public:
    void updateWithInfo(const md::ShopGoods& goods) { shopGoodsData->UpdateGoodsInfoWithSrv(goods); }
    int GetGoodsID() const { return shopGoodsData->GoodsId(); }
    const ShopGoodsPtr& GetShopGoodsData() const { return shopGoodsData; }
    /// What costs only a tap or a video is lit; what costs items never is.
    bool HasRedDot() const;

private:
    ShopGoodsPtr shopGoodsData = std::make_shared<ShopGoodsBaseData>();
};
using ComebackActivityShopData = ComebackActivityGoodsData;
using ComebackActivityPreferentialData = ComebackActivityGoodsData;

class ComebackActivityLoginPanelData : public ComebackActivityPanelBaseData,
                                       public ComebackRows<ComebackActivityLoginData> {
public:
    ComebackActivityLoginPanelData() : ComebackActivityPanelBaseData(ComebackActivityPanelType::Login) {}
    std::string GetName() const override { return "登录奖励"; }
    std::string GetRedPointId() const override;
    bool HasRedDot() const override;
    void UpdateWithInfo(const google::protobuf::RepeatedPtrField<md::DailySignItem>& items);
    const auto& GetDataList() const { return dataList; }

    void SortDataList();
};

class ComebackActivityTaskPanelData : public ComebackActivityPanelBaseData,
                                      public ComebackRows<ComebackActivityTaskData> {
public:
    ComebackActivityTaskPanelData() : ComebackActivityPanelBaseData(ComebackActivityPanelType::Task) {}
    std::string GetName() const override { return "回归任务"; }
    std::string GetRedPointId() const override;
    bool HasRedDot() const override;
    void UpdateWithInfo(const google::protobuf::RepeatedPtrField<md::TaskData>& items);
    /// One task per chain: the claimable one, else the one under way, else the chain's last.
    std::vector<std::shared_ptr<ComebackActivityTaskData>> GetDataList() const;
    std::vector<int64_t> GetCanGetRewardTaskID() const;
    void GetTaskRewardList() const;
};

/// The returning shop and the special offers hold the same rows.
class ComebackActivityGoodsPanelData : public ComebackActivityPanelBaseData,
                                       public ComebackRows<ComebackActivityGoodsData> {
public:
    ComebackActivityGoodsPanelData(ComebackActivityPanelType type, std::string name, std::string redDot)
        : ComebackActivityPanelBaseData(type), name(std::move(name)), redDot(std::move(redDot)) {}
    std::string GetName() const override { return name; }
    std::string GetRedPointId() const override { return redDot; }
    bool HasRedDot() const override;
    void UpdateWithInfo(const google::protobuf::RepeatedPtrField<md::ShopGoods>& goods);
    const auto& GetDataList() const { return dataList; }
    bool GoodIDIsBelong(int goodsId) const { return Holds(goodsId); }

private:
    std::string name;
    std::string redDot;
};
class ComebackActivityShopPanelData : public ComebackActivityGoodsPanelData {
public:
    ComebackActivityShopPanelData();
};
class ComebackActivityPreferentialPanelData : public ComebackActivityGoodsPanelData {
public:
    ComebackActivityPreferentialPanelData();
};

/// The state of the returning-player activity, as the server last reported it.
class ComebackActivityData {
public:
    static constexpr int kDefaultCoinID = ToInt(EItemType::ComebackCoin);

    ComebackActivityData();

    void UpdateWithInfo(const md::GetComeBackDataRsp& info);
    void UpdateWithActivityDatas(const google::protobuf::RepeatedPtrField<md::SysActivityItem>& items);
    void TryUpdateWithActivityData(const md::SysActivityItem& info);
    ComebackActivityPanelBaseData& GetPanelData(ComebackActivityPanelType type);
    template <class Kind>
    Kind& Panel(ComebackActivityPanelType type) {
        return static_cast<Kind&>(GetPanelData(type));
    }
    const std::vector<ComebackPanelPtr>& GetPanelList() const { return panelList; }
    int GetComeBackCoinID() const { return comeBackCoinID; }
    int64_t GetEndTime() const { return endTime; }
    void SetPanelIsSelected(ComebackActivityPanelType type);
    /// In full 64 bits: cut to 32, an end time far ahead would wrap to a past one and hide the icon.
    int64_t GetLeftTime() const;
    /// Reads zero once the end has passed, never a negative count.
    std::string GetLeftTimeStr() const;
    bool IsEffective() const;
    void UpdateRedDot() const;
    /// Another account starts with nothing of this one's.
    void Forget();

private:
    void ReportReturn(int64_t startTime) const;

    std::map<int, ComebackActivityPanelType> activityIDAndPanelDic;
    std::map<ComebackActivityPanelType, ComebackPanelPtr> panelDataDic;
    std::vector<ComebackPanelPtr> panelList;
    int64_t endTime = 0;
    bool isOpen = false;
    int comeBackCoinID = kDefaultCoinID;
};

}  // namespace wk
