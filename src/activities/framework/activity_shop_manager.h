#pragma once

#include <map>
#include <vector>

#include "activities/framework/activity_enum.h"
#include "core/singleton.h"
#include "engine/base/ordered_map.h"
#include "proto/activity/ctl_activity.pb.h"
#include "proto/commerce/ctl_shop.pb.h"

namespace wk {

/// The goods of the shop activities that the server links to a function, by activity. Each list also becomes the
/// lobby shop's page of its goods, so that buying goes through the shop and its reply updates the same goods.
class ActivityShopManager : public Singleton<ActivityShopManager> {
public:
    ActivityShopManager();

    void GetActivityListAllReq(EFuncType functionId);
    /// Those still to buy first, then by goods id.
    std::vector<md::ShopGoods> GetShopGoodsListByActId(int activityId) const;
    static int GetCanBuyItemCountSort(const md::ShopGoods& goods);
    /// The first activity of that kind that came with goods; 0 when none did.
    int GetActivityIdByType(EFuncType functionId, int specificType) const;
    /// Highest id first.
    std::vector<int> GetActivityIdListByType(EFuncType functionId, int specificType) const;
    void UpdateAllInfo(EFuncType functionId);
    void UpdateAllData(EFuncType functionId, const OrderedMap<int, md::ActivityLinkData>& links);
    void UpdateShopData(EFuncType functionId, int activityId,
                        const google::protobuf::RepeatedPtrField<md::ShopGoods>& goods);
    // No UpdateRedInfo: the dots of these shops are kept by the features that show them, so it would do nothing.

private:
    void OnGetActivityListAllRsp(EFuncType functionId, const md::GetActivityListAllRsp& reply);
    void Forget();

    std::map<int, OrderedMap<int, md::ActivityLinkData>> activityLinkDataDic;
    std::map<int, std::vector<int>> funShopDic;
    std::map<int, std::vector<md::ShopGoods>> actIdToShopDataDic;
};

}  // namespace wk
