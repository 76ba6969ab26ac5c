#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/item/prop_data.h"
#include "proto/city/ctl_match.pb.h"

namespace wk {

/// One shield card, kept from its first sight.
class HomeBaseRejectBattleListItemData {
public:
    explicit HomeBaseRejectBattleListItemData(int itemId);

    void Update(const md::FreeBattleCardData& record);
    std::string GetName() const { return propData.propName; }
    int GetCurCount() const;
    bool HasProp() const { return GetCurCount() > 0; }
    int GetPropID() const { return propID; }
    int GetLitmitTime() const { return litmitTime; }
    bool GetIsSelect() const { return isSelect; }
    void SetIsSelect(bool selected) { isSelect = selected; }

private:
    int propID;
    PropData propData;
    bool isSelect = false;
    int litmitTime = 0;
};

using ShieldCardPtr = std::shared_ptr<HomeBaseRejectBattleListItemData>;

/// The battle shield: other players cannot raid the base until `endTime`.
class HomeBaseRejectBattleData {
public:
    void UpdateWithGetCityFreeBattleInfo(const md::GetCityFreeBattleInfoRsp& reply);
    void UpdateWithUseFreeBattleCard(const md::UseFreeBattleCardRsp& reply);
    void UpdateWithSingleCardData(const md::FreeBattleCardData& record);
    void UpdateEndTime(int64_t time) { endTime = time; }
    /// The cards by duration, shortest first; equal durations keep their order.
    const std::vector<ShieldCardPtr>& GetPropList();
    int GetPropListFirstID() const;
    ShieldCardPtr GetProp(int itemId) const;
    int64_t GetLeftTime() const;
    std::string GetLeftTimeStr() const;
    bool CurIsRejectBattle() const { return GetLeftTime() > 0; }
    void SetPropListSelect(int itemId);

    /// Server seconds; 0 or past means no shield.
    int64_t endTime = 0;

private:
    std::vector<ShieldCardPtr> propList;
    std::map<int, ShieldCardPtr> propDic;
};

}  // namespace wk
