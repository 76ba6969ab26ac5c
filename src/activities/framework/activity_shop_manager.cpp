/*
 * Keeps the goods that activity replies bring and answers which activities of a function sell
 * them. A reply is merged into the function's links, each link with goods then replaces its
 * activity's list and the matching lobby shop page, and the refresh event fires last. The queries
 * read only these stored maps, so they find nothing until a reply has come, and nothing again
 * after the return to login.
 */
#include "activities/framework/activity_shop_manager.h"

#include <algorithm>

#include "commerce/shop/lobby_shop_manager.h"
#include "config/tables/activity.h"
#include "config/tables/shop_config.h"
#include "core/scene/logic_scene_manager.h"
#include "net/session/socket_manager.h"

namespace wk {
namespace {

// An activity without a configuration row matches no kind, so both lookups by kind skip it.
bool IsOfType(int activityId, int specificType) {
    const auto* row = Configs::Activity().Find(activityId);
    return row && row->SpecificType == specificType;
}

}  // namespace

ActivityShopManager::ActivityShopManager() {
    EventDispatcher::Add(kOnBackToLogIn, {this, &ActivityShopManager::Forget});
}

/// Kept, the next account would be offered this one's goods with this one's purchases left.
void ActivityShopManager::Forget() {
    activityLinkDataDic.clear();
    funShopDic.clear();
    actIdToShopDataDic.clear();
}

void ActivityShopManager::GetActivityListAllReq(EFuncType functionId) {
    md::GetActivityListAll request;
    request.set_functionid(ToInt(functionId));
    SocketManager::SendPbMsg<md::CMD_GET_ACTIVITY_LIST_ALL>(
        request, {this, [this, functionId](const Reply<md::GetActivityListAllRsp>& reply) {
                      // An empty body says nothing about the function's shops: no refresh.
                      if (reply && reply->ByteSizeLong() > 0) OnGetActivityListAllRsp(functionId, *reply);
                  }});
}

void ActivityShopManager::OnGetActivityListAllRsp(EFuncType functionId, const md::GetActivityListAllRsp& reply) {
    for (const auto& entry : reply.subactivitylinkdata()) {
        // A link with a known key is overwritten; links that this reply leaves out stay stored.
        activityLinkDataDic[ToInt(functionId)][entry.key()] = entry.value();
    }
    // The stores are filled before the event, so that listeners that read them at once get the new
    // goods.
    UpdateAllInfo(functionId);
    EventDispatcher::Fire(kOnActivityShopRefresh, functionId);
}

void ActivityShopManager::UpdateAllInfo(EFuncType functionId) {
    if (const auto* links = FindValue(activityLinkDataDic, ToInt(functionId))) UpdateAllData(functionId, *links);
}

/// Links without goods leave the shop as it is.
void ActivityShopManager::UpdateAllData(EFuncType functionId, const OrderedMap<int, md::ActivityLinkData>& links) {
    for (const auto& [id, link] : links) {
        if (!link.shopgoodslist().empty())
            UpdateShopData(functionId, link.activityitem().activityid(), link.shopgoodslist());
    }
}

// The goods must not be empty, as the page index is read from the first of them; the caller above
// skips empty lists.
void ActivityShopManager::UpdateShopData(EFuncType functionId, int activityId,
                                         const google::protobuf::RepeatedPtrField<md::ShopGoods>& goods) {
    std::vector<int>& activities = funShopDic[ToInt(functionId)];
    // Listed once, in order of first arrival, which decides the answer of GetActivityIdByType.
    if (std::ranges::find(activities, activityId) == activities.end()) activities.push_back(activityId);
    actIdToShopDataDic[activityId].assign(goods.begin(), goods.end());

    // The whole page of the first goods becomes these goods, those the shop knows.
    ShopGoodsList known;
    // Only the lobby page is filtered; the activity's own list above keeps goods without a
    // configuration row too.
    std::ranges::copy_if(goods, std::back_inserter(known),
                         [](const md::ShopGoods& each) { return Configs::ShopConfig().Contains(each.goodsid()); });
    LobbyShopManager::Instance().UpdateShopIndexShopDatas(goods[0].shopidx(), std::move(known));
}

std::vector<md::ShopGoods> ActivityShopManager::GetShopGoodsListByActId(int activityId) const {
    const auto* stored = FindValue(actIdToShopDataDic, activityId);
    if (!stored) return {};
    std::vector<md::ShopGoods> sorted = *stored;
    // With 0 left of goods 12, 2 of goods 30 and 1 of goods 20, the keys are (1, 12), (-1, 30) and
    // (-1, 20), so the order is 20, 30, 12.
    std::ranges::stable_sort(sorted, {}, [](const md::ShopGoods& goods) {
        return std::pair(GetCanBuyItemCountSort(goods), goods.goodsid());
    });
    return sorted;
}

int ActivityShopManager::GetCanBuyItemCountSort(const md::ShopGoods& goods) {
    // Only the sign matters: however many are left, goods that can be bought share one rank and
    // the id orders them.
    return goods.canbuyitemcount() >= 1 ? -1 : 1;
}

int ActivityShopManager::GetActivityIdByType(EFuncType functionId, int specificType) const {
    const auto* activities = FindValue(funShopDic, ToInt(functionId));
    if (!activities) return 0;
    const auto found = std::ranges::find_if(*activities, [specificType](int id) { return IsOfType(id, specificType); });
    return found == activities->end() ? 0 : *found;
}

std::vector<int> ActivityShopManager::GetActivityIdListByType(EFuncType functionId, int specificType) const {
    std::vector<int> ids;
    if (const auto* activities = FindValue(funShopDic, ToInt(functionId))) {
        std::ranges::copy_if(*activities, std::back_inserter(ids),
                             [specificType](int id) { return IsOfType(id, specificType); });
    }
    // Sorts the copy, so the stored arrival order is untouched.
    std::ranges::sort(ids, std::greater());
    return ids;
}

}  // namespace wk
