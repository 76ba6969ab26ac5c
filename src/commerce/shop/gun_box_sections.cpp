#include "commerce/shop/gun_box_sections.h"

#include <algorithm>
#include <utility>

#include "activities/lottery/lucky_turntable_manager.h"
#include "commerce/shop/lobby_shop_manager.h"
#include "commerce/shop/shop_draw.h"
#include "commerce/shop/shop_events.h"
#include "config/tables/shop_config.h"
#include "config/tables/shop_idex.h"
#include "config/tables/shop_page.h"
#include "config/tables/turntable.h"
#include "core/format.h"
#include "core/item/prop_helper.h"
#include "core/log/log.h"
#include "core/util/time_utils.h"
#include "engine/ui/rect_transform.h"
#include "lobby/guide/guide_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "net/login/server_manager.h"
#include "ui/framework/countdown.h"
#include "ui/framework/ui_manager.h"
#include "ui/widgets/prop_item.h"

namespace wk {
namespace {

constexpr int kTenDraws = 10;
constexpr int kSmallChestKind = 2;
constexpr int kGuideFirstSmallChest = 312001;
constexpr int kGuideSecondSmallChest = 312002;
/// `MultPrice` [0] of a rotating chest: [draws, price item, price of one draw, total].
constexpr int kPriceItem = 1, kUnitPrice = 2;
/// Keys of the rotating chests' pity counts: the minor and the major guarantee.
constexpr int kMinorPity = 1, kMajorPity = 2;
constexpr const char* kBtnOne = "box/btnsNode/hor/btnBuy";
constexpr const char* kBtnTen = "box/btnsNode/hor/btnBuyTen";
constexpr const char* kBtnFree = "box/btnsNode/hor/btnFree";

/// The one draw's count, as its label shows it: the tickets held, at most ten and at most the draws left today, and
/// at least one, so that a draw past the day's limit is refused by that limit rather than sent as nothing.
int OneDrawCount(int tickets, int left) { return std::max(1, std::min(std::clamp(tickets, 1, kTenDraws), left)); }

std::pair<int, int> DrawPrice(const Configs::TurntableItem& turntable) {
    if (turntable.MultPrice.empty()) return {0, 0};
    return {turntable.MultPrice[0].ValueOr(kPriceItem, 0), turntable.MultPrice[0].ValueOr(kUnitPrice, 0)};
}

}  // namespace

void RefreshShowRewardListItem(UIElement& owner, const Ref<Node>& rewards, const std::vector<int>& showItemIds) {
    const std::vector<Ref<Node>> cells = rewards->Children();
    for (const Ref<Node>& cell : cells) cell->SetActive(false);
    for (int i = 0; i < std::ssize(showItemIds) && i < std::ssize(cells); ++i) {
        const int itemId = showItemIds[i];
        const auto item = PropHelper::getPropDataByID(itemId);
        if (!item) continue;
        owner.SetSprite(cells[i]->Get("btn/ImgIcon"), item->propIcon);
        // The prizes mix guns with materials and chips, so a cell opens its own item's window, not always a gun's.
        const Ref<Node> button = cells[i]->Get("btn");
        owner.BindClick(button, [itemId, button] { ShowItemDesc(itemId, button->Position()); });
        cells[i]->SetActive(true);
    }
}

// No isInit flag: the listeners start here, once the cell is bound. No shopCfg either: the goods' row is read where it
// is needed, so a refreshed table is never stale, and a goods without one opens no drop rates. No OnDestroy of its
// own either: the listeners end with the cell.
void GunSmallBoxItem::OnInit() {
    BindClick("btnsNode/hor/btnFree", &GunSmallBoxItem::OnBtnFreeClick);
    BindClick("btnsNode/hor/btnBuy", &GunSmallBoxItem::OnBtnBuyClick);
    BindClick("btnsNode/hor/btnBuyTen", &GunSmallBoxItem::OnBtnBuyTenClick);
    BindClick("btnTip", [this] {
        if (const auto* row = Configs::ShopConfig().Find(goodsId_)) {
            UIManager::OpenWindow(WindowModel::ShopBoxRateView, {row->ItemID});
        }
    });
    Listen(kOnUserShoppingRsp, &GunSmallBoxItem::OnShopping);
    Listen(kOnGetShopGoodsListRsp2, &GunSmallBoxItem::OnGoodsList);
    Listen(kOnItemChangeByNotice, &GunSmallBoxItem::OnItemChange);
}

void GunSmallBoxItem::OnShopping(int goodsId) {
    if (data_ && goodsId == data_->goodsid()) RefreshAll();
}

void GunSmallBoxItem::OnGoodsList(int shopIndex) {
    if (shopIndex == ShopIndex::kWeaponChest) RefreshAll();
}

void GunSmallBoxItem::OnItemChange(int itemId, int /*count*/) {
    if (itemId == replacePropId_) RefreshBtnsCost();
}

void GunSmallBoxItem::SetData(int goodsId) {
    goodsId_ = goodsId;
    const md::ShopGoods* goods = LobbyShopManager::Instance().GetGoodsData(goodsId);
    const auto* row = Configs::ShopConfig().Find(goodsId);
    data_ = goods ? std::optional(*goods) : std::nullopt;
    // The free timer reads the goods each second, so it ends with it.
    if (!data_ && timerID_ > 0) StopTimer(std::exchange(timerID_, 0));
    // Shown again once both are there, so a goods that comes back after a hidden fill is not lost for the view's life.
    SetActive(goods && row);
    if (!goods || !row) return;
    // The pictures show once they are there (setImgResWithPath, covering); an empty column keeps the template's.
    if (!row->ShowBackImage.empty()) SetSprite("bg", row->ShowBackImage, {.hideUntilLoaded = true});
    if (!row->ShowImage.empty()) SetSprite("imgIcon", row->ShowImage, {.hideUntilLoaded = true});
    if (!row->PageName.empty()) SetText("textName", row->PageName);
    RefreshBtnsCost();
    RefreshDesc();
    RefreshResetText();
    RefreshFreetimeText();
    RegistGuideNode();
}

void GunSmallBoxItem::RefreshAll() {
    if (IsDestroy() || goodsId_ < 1) return;
    const md::ShopGoods* goods = LobbyShopManager::Instance().GetGoodsData(goodsId_);
    // A goods the store no longer holds keeps what it last showed until the section's next fill.
    if (!goods) return;
    data_ = *goods;
    RefreshBtnsCost();
    RefreshResetText();
    RefreshFreetimeText();
    RefreshDesc();
}

void GunSmallBoxItem::RefreshBtnsCost() {
    // A ticket can change before the first fill, with no goods to price yet.
    if (!data_) return;
    freeNum = 0;
    const md::ShopPrice* itemPrice = nullptr;
    for (const md::ShopPrice& price : data_->pricelist()) {
        if (price.buytype() == md::SHOP_BUY_TYPE_FREE) freeNum = price.num();
        if (price.buytype() == md::SHOP_BUY_TYPE_ITEM) itemPrice = &price;
    }
    const auto* row = Configs::ShopConfig().Find(goodsId_);
    replacePropId_ = row ? row->ReplaceProp : 0;
    replacePropNum_ = ShopDraw::OwnedCount(replacePropId_);
    const int n = replacePropNum_;

    SetActive("btnsNode/hor/btnFree", freeNum >= 1);
    SetActive("btnsNode/hor/btnFree/RedDotItem", freeNum > 0);
    SetActive("btnsNode/hor/btnBuy", freeNum < 1 && n < kTenDraws);
    SetActive("btnsNode/hor/btnBuyTen", freeNum < 1 && n >= kTenDraws);
    if (freeNum >= 1) return;
    SetActive("btnsNode/hor/btnBuyTen/RedDotItem", n > 9);
    SetActive("btnsNode/hor/btnBuy/RedDotItem", n > 0);
    if (n == 0) {
        // The price to pay, as the paid path charges it.
        costItemOne_->SetItemAndText(itemPrice ? itemPrice->itemid() : 0, itemPrice ? PriceToPay(*itemPrice) : 0, "",
                                     false);
        SetText("btnsNode/hor/btnBuy/btnGetText", "抽1次");
    } else if (n >= kTenDraws) {
        costItemTen_->SetItemAndTextWithOwnNum(replacePropId_, kTenDraws, n, false);
    } else {
        // Without a daily count (-1) every ticket can go, as the one-draw button then sends them all.
        const int left = data_->canbuyitemcount();
        const int k = std::max(1, left >= 0 ? std::min(left, n) : n);
        costItemOne_->SetItemAndTextWithOwnNum(replacePropId_, k, n, false);
        SetText("btnsNode/hor/btnBuy/btnGetText", Format("抽{0}次", k));
    }
}

void GunSmallBoxItem::RefreshDesc() {
    const auto* row = Configs::ShopConfig().Find(goodsId_);
    // A goods without a row is hidden by the fill, and its texts are left as they were.
    if (!row) return;
    if (!row->Recommendation.empty()) SetText("textDesc", row->Recommendation);
    SetText("textDesc2", data_ ? ShopDraw::PityText(*row, data_->boughtnumber()) : "");
}

void GunSmallBoxItem::RefreshResetText() {
    const std::string rest = data_ ? ShopDraw::RestText(*data_) : "";
    SetActive("textRest", !rest.empty());
    SetText("textRest", rest);
}

void GunSmallBoxItem::RefreshFreetimeText() {
    if (!data_) return;
    if (data_->nextfreerefreshtime() < 1 || freeNum > 0) return SetActive("freetime", false);
    if (timerID_ > 0) StopTimer(timerID_);
    SetActive("freetime", true);
    SetTimeText();
}

void GunSmallBoxItem::SetTimeText() {
    constexpr const char* kPattern = "{0}后免费";
    const auto refetch = [this] {
        timerID_ = 0;
        LobbyShopManager::Instance().GetShopGoodsListReq({ShopIndex::kWeaponChest});
    };
    timerID_ = ShowCountdown(
        *this, "freetime/textFreetime", [this] { return data_->nextfreerefreshtime(); }, kPattern,
        TimeUtils::FormatSecondToDDHHMMSS,
        {.run = refetch, .text = Format(kPattern, TimeUtils::FormatSecondToDDHHMMSS(0))},
        /*unscaled=*/true);
}

void GunSmallBoxItem::RegistGuideNode() {
    auto& guide = GuideManager::Instance();
    const auto step = goodsId_ == kGuideFirstSmallChest    ? std::optional(EGuideID::DrawBox_60070)
                      : goodsId_ == kGuideSecondSmallChest ? std::optional(EGuideID::DrawBox_60090)
                                                           : std::nullopt;
    if (step) {
        guide.UnRegistGuideNode(*step);
        guide.RegistGuideNode(*step, Get("btnsNode/hor/btnBuy"), Own([this] { OnBtnBuyClick(); }));
    }
    guide.TryStartGuide(false);
}

void GunSmallBoxItem::OnBtnFreeClick() {
    boughtNum = 1;
    SendDraw(md::SHOP_BUY_TYPE_FREE, 1);
}

// The draws need the goods and its price: a tap before the first fill, or on goods without a price, does nothing.
// The tickets (replacePropNum) are counted afresh at the tap, so a change not yet announced is not drawn against.
void GunSmallBoxItem::OnBtnBuyClick() {
    if (!data_) return;
    const int n = ShopDraw::OwnedCount(replacePropId_);
    boughtNum = n != 0 ? n : 1;
    // A goods without a daily count (-1) has no cap to apply.
    const int left = data_->canbuyitemcount();
    // With none left the one draw still asks for one, which the day's limit refuses, rather than for nothing.
    if (left >= 0 && left < boughtNum) boughtNum = std::max(left, 1);
    if (n < 1) return UseCostGetUserShoppingReq();
    SendDraw(md::SHOP_BUY_TYPE_ITEM, boughtNum);
}

void GunSmallBoxItem::OnBtnBuyTenClick() {
    boughtNum = kTenDraws;
    if (ShopDraw::OwnedCount(replacePropId_) < kTenDraws) return UseCostGetUserShoppingReq();
    SendDraw(md::SHOP_BUY_TYPE_ITEM, kTenDraws);
}

void GunSmallBoxItem::UseCostGetUserShoppingReq() {
    if (!data_ || data_->pricelist_size() == 0) return;
    const md::ShopPrice& price = data_->pricelist(0);
    const int unit = PriceToPay(price);
    const int total = boughtNum == kTenDraws ? unit * kTenDraws : unit;
    const int count = boughtNum;
    const std::string question = Format("确认使用{0}{1}抽{2}次吗？", total, ShopDraw::ItemName(price.itemid()), count);
    ShopDraw::PayThenSend(price.itemid(), total, goodsId_, count, question,
                          Own([this, count] { SendDraw(md::SHOP_BUY_TYPE_ITEM, count); }));
}

void GunSmallBoxItem::SendDraw(md::SHOP_BUY_TYPE buyType, int count) {
    LobbyShopManager::Instance().GetUserShoppingReq(
        goodsId_, buyType, count, std::nullopt,
        Own<const ReplyOf<md::CMD_USER_SHOPPING>&>([this](const ReplyOf<md::CMD_USER_SHOPPING>& reply) {
            if (reply) OnDrawReply(*reply);
        }));
}

void GunSmallBoxItem::OnDrawReply(const md::UserShoppingRsp& reply) {
    if (reply.rewarditemlist().empty()) return;
    UIManager::OpenWindow(WindowModel::OpenShopWeaponBoxView, {reply.rewarditemlist(), goodsId_, boughtNum,
                                                               Delegate<int>(Own<int>(&GunSmallBoxItem::ReDraw))});
}

void GunSmallBoxItem::ReDraw(int count) {
    if (freeNum >= count) return OnBtnFreeClick();
    if (count < kTenDraws) return OnBtnBuyClick();
    OnBtnBuyTenClick();
}

// Taps that come before the first data, or on a card whose rows are missing, have nothing to show or draw.
void GunBoxItem::OnInit() {
    BindClick(kBtnFree, &GunBoxItem::OnBtnFreeClick);
    BindClick(kBtnOne, &GunBoxItem::OnBtnBuyClick);
    BindClick(kBtnTen, &GunBoxItem::OnBtnBuyTenClick);
    BindClick("box/btnTip", [this] {
        if (shopCfg) UIManager::OpenWindow(WindowModel::ShopBoxRateView, {shopCfg->ItemID});
    });
    Listen(kOnTryLuckyRsp, &GunBoxItem::OnTurntableChanged);
    // The free draw's count comes only with the turntable's data, asked for after each draw.
    Listen(kGetLuckyTurntableInfoSuccess, &GunBoxItem::OnTurntableChanged);
    Listen(kOnItemChangeByNotice, &GunBoxItem::OnItemChange);
    isInit = true;
}

void GunBoxItem::SetData(const md::ShopGoods& goods, LuckyTurntableDataPtr turntable) {
    data = goods;
    turntableData = std::move(turntable);
    if (!turntableData) return;
    turntableId = turntableData->getCurTurntableID();  // its truntableID
    shopCfg = Configs::ShopConfig().Find(goods.goodsid());
    turntableCfg = Configs::Turntable().Find(turntableId);
    if (!shopCfg || !turntableCfg) {
        Log::LogError("GunBoxItem: goods {0} or turntable {1} has no row", goods.goodsid(), turntableId);
        return;
    }
    RefreshImages();
    RefreshBtns();
    RefreshCost();
    RefreshDesc();
    RefreshBaodi();
    RefreshTime();
    RefreshResetText();
    RefreshShowRewardListItem(*this, Get("box/rewards"),
                              std::vector<int>(shopCfg->ShowItemID.begin(), shopCfg->ShowItemID.end()));
    RectTransform::Of(*GetNode()).RebuildLayout();
}

void GunBoxItem::RefreshAll() {
    // An ended card still hears a late reply; one whose rows are missing never drew its costs in the first place.
    if (IsDestroy() || turntableId == 0) return;
    const auto turntable = LuckyTurntableManager::Instance().GetTurntableDataByTurntableId(turntableId);
    if (!turntable || !turntableCfg) return;
    turntableData = turntable;
    RefreshBtns();
    RefreshCost();
    RefreshBaodi();
    RefreshResetText();
}

void GunBoxItem::OnTurntableChanged(int id) {
    if (id == turntableId) RefreshAll();
}

void GunBoxItem::OnItemChange(int itemId, int /*count*/) {
    if (!isInit || itemId != replacePropId) return;
    RefreshBtns();
    RefreshCost();
}

/// The pictures show once they are there, so a card turned to the next rotation never shows the last one's. The name
/// plate stays shown while it loads: hidden, it would leave its row and the help button beside it would jump.
void GunBoxItem::RefreshImages() {
    constexpr SpriteOptions kOnceLoaded{.hideUntilLoaded = true};
    if (!shopCfg->ShowBackImage.empty()) SetSprite("box/bg", shopCfg->ShowBackImage, kOnceLoaded);
    if (!shopCfg->ShowImage.empty()) SetSprite("box/imgIcon", shopCfg->ShowImage, kOnceLoaded);
    if (!shopCfg->Title.empty()) SetSprite("box/name", shopCfg->Title);
}

void GunBoxItem::RefreshBtns() {
    const int free = turntableData->GetCanFreeUseCount();
    SetActive(kBtnFree, free >= 1);
    SetActive(std::string(kBtnFree) + "/RedDotItem", free > 0);
    SetActive(kBtnOne, free < 1);
    SetActive(kBtnTen, true);
}

int GunBoxItem::DrawsLeftToday() const {
    return std::max(turntableData->GetDayDrawLimit() - turntableData->GetDayDrawCount(), 0);
}

/// Tickets pay while the player holds them, up to the draws left today; without any, the price of one draw.
void GunBoxItem::RefreshCost() {
    const auto [priceItem, unit] = DrawPrice(*turntableCfg);
    replacePropId = turntableCfg->ReplaceProp;
    replacePropNum = ShopDraw::OwnedCount(replacePropId);
    const int n = replacePropNum;
    const int left = turntableData->GetDayDrawLimit() - turntableData->GetDayDrawCount();
    SetActive(std::string(kBtnOne) + "/RedDotItem", n > 0);
    SetActive(std::string(kBtnTen) + "/RedDotItem", n > 9);
    const int k = OneDrawCount(n, left);
    SetText(std::string(kBtnOne) + "/btnGetText", Format("抽{0}次", k));
    if (n >= 1) {
        costItemOne->SetItemAndTextWithOwnNum(replacePropId, k, n, false);
    } else {
        costItemOne->SetItemAndText(priceItem, unit, "", false);
    }
    if (n >= kTenDraws) {
        costItemTen->SetItemAndTextWithOwnNum(replacePropId, k, n, false);
    } else {
        costItemTen->SetItemAndText(priceItem, unit * kTenDraws, "", false);
    }
}

void GunBoxItem::RefreshDesc() {
    if (!shopCfg->Recommendation.empty()) SetText("box/textDesc", shopCfg->Recommendation);
}

void GunBoxItem::RefreshBaodi() {
    const auto& left = turntableData->GetGuaranteedLeftCountMap();
    if (const auto minor = left.find(kMinorPity); minor != left.end())
        SetText("box/baodi2/textBaodi", Format("{0}{1}", minor->second, shopCfg->MinorGuaranteedBottom));
    if (const auto major = left.find(kMajorPity); major != left.end())
        SetText("box/baodi1/textBaodi", Format("{0}{1}", major->second, shopCfg->GuaranteedBottom));
}

void GunBoxItem::RefreshResetText() {
    SetText("box/textRest", Format("今日剩余次数：{0}/{1}", DrawsLeftToday(), turntableData->GetDayDrawLimit()));
}

/// Only a chest that rotates counts down to its next rotation.
void GunBoxItem::RefreshTime() {
    if (turntableCfg->RotationList.Count() < 2) return SetActive("textTime", false);
    const int64_t end = turntableData->GetEndTime();
    if (end == 0) return;
    if (timerID > 0) StopTimer(timerID);
    timerID = 0;
    SetActive("textTime", true);
    if (end < 1) return;
    SetTimeText();
}

/// Each tick shows the time left to the rotation's end (its `GetRemainTime`). At the end the open turntables and the
/// shop's goods are asked for again; the tab redraws from them.
void GunBoxItem::SetTimeText() {
    timerID = ShowCountdown(
        *this, "textTime", [this] { return turntableData->GetEndTime(); }, "剩余时间：{0}",
        TimeUtils::FormatSecondToDDHHMMSS,
        {.run =
             [this] {
                 timerID = 0;
                 SetActive("textTime", false);
                 LuckyTurntableManager::Instance().GetOpenLuckyList();
                 LobbyShopManager::Instance().GetShopPanelGoodsListReq();
             }},
        /*unscaled=*/true);
}

void GunBoxItem::OnBtnFreeClick() {
    if (!turntableData) return;
    // The free draw left comes only with the data read after a draw. Where that read failed the button may offer a
    // draw already taken, which the server would charge at the price, so the tap reads again instead.
    if (turntableData->IsBehindADraw()) return turntableData->GetLuckyData();
    clickBtnNum = 1;
    SendBuyReq(1);
}

void GunBoxItem::OnBtnBuyClick() {
    if (!turntableData) return;
    clickBtnNum = 1;
    const int left = turntableData->GetDayDrawLimit() - turntableData->GetDayDrawCount();
    DoBuy(OneDrawCount(ShopDraw::OwnedCount(replacePropId), left));
}

void GunBoxItem::OnBtnBuyTenClick() {
    clickBtnNum = kTenDraws;
    DoBuy(kTenDraws);
}

void GunBoxItem::DoBuy(int count) {
    if (!data || !turntableCfg) return;
    if (ShopDraw::OwnedCount(replacePropId) >= count) return SendBuyReq(count);
    const auto [priceItem, unit] = DrawPrice(*turntableCfg);
    const std::string question =
        Format("确认使用{0}{1}抽{2}次吗？", unit * count, ShopDraw::ItemName(priceItem), count);
    ShopDraw::PayThenSend(priceItem, unit * count, data->goodsid(), count, question,
                          Own([this, count] { SendBuyReq(count); }));
}

void GunBoxItem::SendBuyReq(int count) {
    if (!turntableData) return;
    turntableData->TryLucky(
        Own<bool, const std::vector<int>&>([this](bool ok, const std::vector<int>&) { OnDrawReply(ok); }), count, 0,
        turntableId);
}

void GunBoxItem::OnDrawReply(bool ok) {
    if (!ok || !data) return;
    turntableData->GetLuckyData();  // the free draws left come only with the turntable's data
    const auto* rewards = turntableData->RewardList();
    if (!rewards || rewards->empty()) return;
    UIManager::OpenWindow(WindowModel::OpenShopWeaponBoxView,
                          {*rewards, data->goodsid(), clickBtnNum, Delegate<int>(Own<int>(&GunBoxItem::SendBuyReq))});
}

// Its textTitle keeps the template's text.
void GunBoxShopItem::OnInit() {
    SetActive("grid/GunBoxItem", false);
    for (const auto& page : Configs::ShopPage()) {
        if (page.PageID == static_cast<int>(PageType::BoxShop)) shopPageList.push_back(&page);
    }
    for (const Configs::ShopPageItem* page : shopPageList) {
        for (const int shopIndex : page->LinkShopIdex) {
            const auto* index = Configs::ShopIdex().Find(shopIndex);
            if (!index) continue;
            if (index->LinkShopID == kSmallChestKind) pageId_ = shopIndex;
            turnTableIds.insert(turnTableIds.end(), index->LinkTurntableID.begin(), index->LinkTurntableID.end());
        }
    }
}

void GunBoxShopItem::RefreshData() {
    const auto goods = LobbyShopManager::Instance().GetAllGoodsByShopIndex(pageId_, false);
    if (!goods) return;
    for (const md::ShopGoods& good : *goods) {
        const auto* row = Configs::ShopConfig().Find(good.goodsid());
        if (!row || row->ShopIndex != pageId_ || !row->AssociationParameter.empty()) continue;
        if (std::ranges::find(goodIds, good.goodsid()) == goodIds.end()) goodIds.push_back(good.goodsid());
    }
}

void GunBoxShopItem::RefreshBoxItems(int turntableId, int index) {
    const auto turntable = LuckyTurntableManager::Instance().GetTurntableDataByTurntableId(turntableId);
    if (!turntable) return;
    int goodsId = turntable->GetCurrentTimeRotationId();
    if (goodsId < 1) {
        const auto* row = Configs::Turntable().Find(turntableId);
        if (row && !row->RotationList.empty()) goodsId = row->RotationList[0];
    }
    const md::ShopGoods* goods = LobbyShopManager::Instance().GetGoodsData(goodsId);
    if (!goods) return;
    Ref<GunBoxItem>& card = gunBoxItemsDic[turntableId];
    if (!card) {
        const Ref<Node> node = Instantiate("grid/GunBoxItem");
        // After the hidden template, which stays first so that its path names it and not a filled card: a second
        // chest copied from the first would keep the texts its own goods leaves unset.
        node->SetSiblingIndex(index + 1);
        card = GetWidget<GunBoxItem>(node);
    }
    card->SetData(*goods, turntable);
    card->SetActive(true);
}

void GunBoxShopItem::RefreshAll(int /*turntableId*/, Action onDone) {
    RefreshData();
    for (int i = 0; i < std::ssize(turnTableIds); ++i) RefreshBoxItems(turnTableIds[i], i);
    // The pair's node (gunTwoBoxItem) and its two slots (rectGunSmallBoxItem1, rectGunSmallBoxItem2).
    const char* const slots[] = {"grid/GunTwoBoxItem/GunSmallBoxItem", "grid/GunTwoBoxItem/GunSmallBoxItem_1"};
    Ref<GunSmallBoxItem>* const chests[] = {&gunSmallBoxItem1, &gunSmallBoxItem2};
    for (int i = 0; i < std::min<int>(2, std::ssize(goodIds)); ++i) {
        if (!*chests[i]) *chests[i] = GetWidget<GunSmallBoxItem>(slots[i]);
        (*chests[i])->SetData(goodIds[i]);
    }
    if (onDone) onDone();
    RectTransform::Of(*GetNode()).RebuildLayout();
}

}  // namespace wk
