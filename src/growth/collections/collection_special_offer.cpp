#include "growth/collections/collection_special_offer.h"

#include "commerce/shop/common_shop_item.h"
#include "commerce/shop/lobby_shop_manager.h"
#include "commerce/shop/shop_events.h"
#include "core/app_events.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/util/time_utils.h"
#include "engine/ui/rect_transform.h"
#include "growth/collections/collect_sys_mgr.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/shell/lobby_ports.h"
#include "net/events.h"
#include "net/login/server_manager.h"
#include "net/platform/platform_manager.h"
#include "ui/framework/countdown.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr char kRefreshSuffix[] = "后刷新";

/// Free now, for an advert, or for a stand-in item that the player holds.
bool CanBeHad(const md::ShopGoods& goods, const md::ShopPrice& price) {
    if (price.adid() >= 1) return true;
    if (price.buytype() == md::SHOP_BUY_TYPE_FREE && price.num() > 0) return true;
    return goods.replaceprop() >= 1 && LobbyPlayerDataManager::Instance().GetItemOwnNums(goods.replaceprop()) >= 1;
}

}  // namespace

void CollectSpecialOfferData::Init() {
    EventDispatcher::Add(kOnGetShopGoodsListRsp2, {this, &CollectSpecialOfferData::OnGetShopGoodList});
    EventDispatcher::Add(kOnUserShoppingRsp, {this, &CollectSpecialOfferData::OnBuyed});
}

void CollectSpecialOfferData::ReqSpecialOfferRefData() const {
    LobbyShopManager::Instance().GetShopGoodsListReq({std::begin(packIds), std::end(packIds)});
}

const std::vector<ShopPackBaseData>& CollectSpecialOfferData::GetPackList() {
    std::vector<ShopPackBaseData>& packs = m_PackList;
    packs.clear();
    const auto& data = LobbyShopManager::Instance().data;
    if (!data) return packs;
    for (const int type : packIds) {
        const auto page = data->find(type);
        if (page == data->end()) continue;
        std::vector<md::ShopGoods> goods;
        std::ranges::copy_if(page->second, std::back_inserter(goods),
                             [type](const md::ShopGoods& each) { return each.shopidx() == type; });
        packs.emplace_back(std::move(goods), type);
    }
    return packs;
}

void CollectSpecialOfferData::UpdateRedPoint() const {
    bool lit = false;
    const auto& data = LobbyShopManager::Instance().data;
    for (const int type : packIds) {
        if (!data) break;
        const auto page = data->find(type);
        if (page == data->end()) continue;
        for (const md::ShopGoods& goods : page->second) {
            lit = lit || std::ranges::any_of(goods.pricelist(),
                                             [&goods](const md::ShopPrice& price) { return CanBeHad(goods, price); });
        }
    }
    RedDotManager::setRedDotCount(RedDotID::Collection_SpecialOffer, lit ? 1 : 0);
}

// A section shows its pack alone, so the list's index is not passed. Its title shares one row with the clock
// ("time"), and its goods grid stands in a box of its own ("PackBox/Content").
void CommonSpecialOfferItem::SetItemData(const ShopPackBaseData& pack) {
    data = pack;
    SetText("time/textTitle", pack.GetShopPackTitle());
    itemList_.Show(pack.GetShopDataList(),
                   [](CommonShopGoodsItem& cell, const md::ShopGoods& goods) { cell.SetData(goods); });
    RefreshTimeText(pack.GetShopDataList().empty() ? 0 : pack.GetShopDataList().front().refreshtime());
    // Laid out now, the goods and then the section, so that the list places the next section below this one.
    RectTransform::Of(*itemList_.GetNode()).RebuildLayout();
    RectTransform::Of(*GetNode()).RebuildLayout();
}

void CommonSpecialOfferItem::RefreshTimeText(int64_t arriveTime) {
    if (timerId > 0) StopTimer(std::exchange(timerId, 0));
    // A reused section never keeps another pack's countdown, and a pack with none shows no clock either.
    SetText("time/textRefresh", "");
    const bool counts = arriveTime - ServerManager::ServerTime() >= 1;
    SetActive("time/imgClock", counts);
    if (!counts) return;
    const auto refetch = [this] {
        timerId = 0;
        CollectSysMgr::Instance().SpecialOfferData().ReqSpecialOfferRefData();
    };
    const auto text = [](int64_t left) { return TimeUtils::FormatRefreshTime(left, kRefreshSuffix); };
    timerId = ShowCountdown(*this, "time/textRefresh", arriveTime, "{0}", text, {.run = refetch});
}

void CollectionSpecialOfferView::OnInit(const Args&) {
    specialOfferData = &CollectSysMgr::Instance().SpecialOfferData();
}

// No OnDestroy: the listeners, the sections with their timers and goods cells, and the offer data's pointer end with
// the window. The sections are one scrolling list ("Win/shopPanel/list"), and the return button sits in the window's
// own footer under "Win".
void CollectionSpecialOfferView::OnLoadComplete() {
    WaitFor(OpenPanel(PanelModel::MainTitlePanel));
    BindClick("Win/btnReturn", &CollectionSpecialOfferView::CloseSelf);
    const auto reload = [this] { specialOfferData->ReqSpecialOfferRefData(); };
    Listen(kOnGetShopGoodsListRsp2, [this](int) { RefreshPanel(); });
    Listen(kOnUserShoppingRsp, [reload](int) { reload(); });
    Listen(kOnOvernight, reload);
    Listen(kOnPurchaseSuccess, [reload](const md::NoticePurchaseSuccess& notice) {
        if (notice.goodsid() > 0) reload();
    });
    Listen(kOnBuyItemReplacePurchase, [reload](int) { reload(); });
    Listen(kOnShopPanelOpen, &CollectionSpecialOfferView::CloseSelf);
    // Without an inset the template's own edges stand.
    if (const float top = PlatformManager::GetSafeAreaTop(); top != 0) {
        Get<RectTransform>("Win/shopPanel")->SetOffsetMax({0, top});
    }
}

void CollectionSpecialOfferView::OnShow() {
    specialOfferData->ReqSpecialOfferRefData();
    RefreshPanel();
}

void CollectionSpecialOfferView::RefreshPanel() {
    if (IsDestroy()) return;
    itemViewList.Show(specialOfferData->GetPackList(),
                      [](CommonSpecialOfferItem& section, const ShopPackBaseData& pack) { section.SetItemData(pack); });
    RectTransform::Of(*itemViewList.GetNode()).RebuildLayout();
}

}  // namespace wk
