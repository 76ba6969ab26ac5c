#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/item/prop_data.h"
#include "proto/commerce/ctl_limit_gift_pack.pb.h"
#include "proto/instance/db_instance.pb.h"

namespace wk::Configs {
struct BattlePassTypeItem;
}

namespace wk {

class PassLevelData;
class SinglePassGearData;

/// The ruins' daily gift, which grows with the highest floor reached.
class RuinsDailyGiftData {
public:
    void UpdateInfoWithSrvMsg(const md::DailyGiftData* message);
    /// Null before the first message.
    std::optional<std::vector<PropData>> GetRewardList() const;
    std::string GetRewardTips() const;
    void Clear();

    bool IsDailyGiftReceived = false;
    int LastPassLvel = 0;
    std::optional<md::DailyGiftData> m_SrvInfo;
};

/// One limited pack of the ruins.
class RuinsLimitePackItemData {
public:
    void UpdateDataWithSrvInfo(const md::LimitGiftPackData* pack);
    std::string GetPackName() const;

    int GiftId() const { return m_GiftId; }
    const std::vector<PropData>& PriceProps() const { return m_PriceProp; }
    const std::vector<PropData>& RewardProps() const { return m_RewardProps; }

    int m_GiftId = 0;
    std::vector<PropData> m_PriceProp;
    std::vector<PropData> m_RewardProps;
    int64_t EndTime = 0;
};

/// The ruins' limited packs: every pack seen, and those of the latest answer.
class RuinsLimitePackData {
public:
    using Pack = std::shared_ptr<RuinsLimitePackItemData>;

    void UpdateDataWithSrvInfo(const md::GetLimitGiftPackRsp* reply);
    RuinsLimitePackItemData* GetRuinsLimitePackItemDataById(int giftId) const;
    /// Ascending by gift id; the pack window holds this very list.
    const std::vector<Pack>& GetAllOpenedLimitePackDataList() const { return m_OpenedList; }
    bool IsHadPackOpened() const { return !m_OpenedList.empty(); }
    /// The latest end among the open packs; 0 when none is open.
    int64_t GetLastlyEndTime() const;
    void Clear();

private:
    std::map<int, Pack> m_PackItemDataMap;
    std::vector<Pack> m_OpenedList;
};

/// The progress of a ruins pass, computed from the pass store at each call.
class RuinsBattlePassData {
public:
    const std::vector<PassLevelData>* GetAllPassLevelData(int passType) const;
    const std::vector<SinglePassGearData>* GetAllPassGearDataByPassType(int passType) const;
    /// The progress within the current step; 0 once every level is reached.
    int GetCurProgress(int passType) const;
    int GetNeedProgress(int passType) const;
    /// 0 to 1; a step that needs nothing counts as full.
    float GetPassProgressPercent(int passType) const;
};

/// One tab of the ruins pass window.
class RuinsBattlePassTabData {
public:
    void InitWithCfg(const Configs::BattlePassTypeItem* row) { cfg = row; }
    std::string GetTabName() const;
    int GetBattlePassType() const;

    const Configs::BattlePassTypeItem* cfg = nullptr;
};

}  // namespace wk
