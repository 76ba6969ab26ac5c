#include "commerce/shop/gun_box_sections.h"

#include <algorithm>

#include "commerce/shop/lobby_shop_manager.h"
#include "commerce/shop/shop_draw.h"
#include "commerce/shop/shop_events.h"
#include "config/tables/shop_config.h"
#include "config/tables/shop_idex.h"
#include "config/tables/shop_page.h"
#include "core/format.h"
#include "core/item/prop_helper.h"
#include "core/util/time_utils.h"
#include "engine/ui/rect_transform.h"
#include "lobby/guide/guide_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "net/login/server_manager.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr int kTenDraws = 10;
constexpr int kSmallChestKind = 2;
constexpr int kGuideFirstSmallChest = 312001;
constexpr int kGuideSecondSmallChest = 312002;

}  // namespace

void RefreshShowRewardListItem(UIElement& owner, const Ref<Node>& rewards, const std::vector<int>& showItemIds) {
    const std::vector<Ref<Node>> cells = rewards->Children();
    for (const Ref<Node>& cell : cells) cell->SetActive(false);
    for (int i = 0; i < std::ssize(showItemIds) && i < std::ssize(cells); ++i) {
        const int itemId = showItemIds[i];
        const auto item = PropHelper::FindPropData(itemId);
        if (!item) continue;
        owner.SetSprite(cells[i]->Get("btn/ImgIcon"), item->propIcon);
        owner.BindClick(cells[i]->Get("btn"),
                        [itemId] { UIManager::OpenWindow(WindowModel::NewGunDetailView, {itemId}); });
        cells[i]->SetActive(true);
    }
}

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
    SetActive(goods && row);
    if (!goods || !row) return;
    data_ = *goods;
    SetSprite("bg", row->ShowBackImage);
    SetSprite("imgIcon", row->ShowImage);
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
    if (!goods) return;
    data_ = *goods;
    RefreshBtnsCost();
    RefreshResetText();
    RefreshFreetimeText();
    RefreshDesc();
}

void GunSmallBoxItem::RefreshBtnsCost() {
    if (!data_) return;
    freeNum_ = 0;
    const md::ShopPrice* itemPrice = nullptr;
    for (const md::ShopPrice& price : data_->pricelist()) {
        if (price.buytype() == md::SHOP_BUY_TYPE_FREE) freeNum_ = price.num();
        if (price.buytype() == md::SHOP_BUY_TYPE_ITEM) itemPrice = &price;
    }
    const auto* row = Configs::ShopConfig().Find(goodsId_);
    replacePropId_ = row ? row->ReplaceProp : 0;
    replacePropNum_ = ShopDraw::OwnedCount(replacePropId_);
    const int n = replacePropNum_;

    SetActive("btnsNode/hor/btnFree", freeNum_ >= 1);
    SetActive("btnsNode/hor/btnFree/RedDotItem", freeNum_ > 0);
    SetActive("btnsNode/hor/btnBuy", freeNum_ < 1 && n < kTenDraws);
    SetActive("btnsNode/hor/btnBuyTen", freeNum_ < 1 && n >= kTenDraws);
    if (freeNum_ >= 1) return;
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
        const int left = data_->canbuyitemcount();
        const int k = std::max(1, left >= 0 ? std::min(left, n) : n);
        costItemOne_->SetItemAndTextWithOwnNum(replacePropId_, k, n, false);
        SetText("btnsNode/hor/btnBuy/btnGetText", Format("抽{0}次", k));
    }
}

void GunSmallBoxItem::RefreshDesc() {
    const auto* row = Configs::ShopConfig().Find(goodsId_);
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
    if (data_->nextfreerefreshtime() < 1 || freeNum_ > 0) return SetActive("freetime", false);
    if (timerID_ > 0) StopTimer(timerID_);
    timerID_ = Every(1, &GunSmallBoxItem::SetTimeText);
    SetActive("freetime", true);
    SetTimeText();
}

void GunSmallBoxItem::SetTimeText() {
    if (!data_) return;
    const int64_t left = data_->nextfreerefreshtime() - ServerManager::ServerTime();
    SetText("freetime/textFreetime", TimeUtils::FormatSecondToDDHHMMSS(left) + "后免费");
    if (left >= 0) return;
    StopTimer(timerID_);
    timerID_ = 0;
    LobbyShopManager::Instance().GetShopGoodsListReq({ShopIndex::kWeaponChest});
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
    boughtNum_ = 1;
    SendDraw(md::SHOP_BUY_TYPE_FREE, 1);
}

void GunSmallBoxItem::OnBtnBuyClick() {
    if (!data_) return;
    const int n = ShopDraw::OwnedCount(replacePropId_);
    boughtNum_ = n != 0 ? n : 1;
    // A goods without a daily count (-1) has no cap to apply.
    const int left = data_->canbuyitemcount();
    if (left >= 0 && left < boughtNum_) boughtNum_ = left;
    if (n < 1) return UseCostGetUserShoppingReq();
    SendDraw(md::SHOP_BUY_TYPE_ITEM, boughtNum_);
}

void GunSmallBoxItem::OnBtnBuyTenClick() {
    boughtNum_ = kTenDraws;
    if (ShopDraw::OwnedCount(replacePropId_) < kTenDraws) return UseCostGetUserShoppingReq();
    SendDraw(md::SHOP_BUY_TYPE_ITEM, kTenDraws);
}

void GunSmallBoxItem::UseCostGetUserShoppingReq() {
    if (!data_ || data_->pricelist_size() == 0) return;
    const md::ShopPrice& price = data_->pricelist(0);
    const int unit = PriceToPay(price);
    const int total = boughtNum_ == kTenDraws ? unit * kTenDraws : unit;
    const int count = boughtNum_;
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
    UIManager::OpenWindow(WindowModel::OpenShopWeaponBoxView, {reply.rewarditemlist(), goodsId_, boughtNum_,
                                                               Delegate<int>(Own<int>(&GunSmallBoxItem::ReDraw))});
}

void GunSmallBoxItem::ReDraw(int count) {
    if (freeNum_ >= count) return OnBtnFreeClick();
    if (count < kTenDraws) return OnBtnBuyClick();
    OnBtnBuyTenClick();
}

void GunBoxShopItem::OnInit() {
    SetActive("grid/GunBoxItem", false);
    for (const auto& page : Configs::ShopPage()) {
        if (page.PageID != static_cast<int>(PageType::BoxShop)) continue;
        for (const int shopIndex : page.LinkShopIdex) {
            const auto* index = Configs::ShopIdex().Find(shopIndex);
            if (!index) continue;
            if (index->LinkShopID == kSmallChestKind) pageId_ = shopIndex;
            turnTableIds_.insert(turnTableIds_.end(), index->LinkTurntableID.begin(), index->LinkTurntableID.end());
        }
    }
}

void GunBoxShopItem::RefreshData() {
    const auto goods = LobbyShopManager::Instance().GetAllGoodsByShopIndex(pageId_, false);
    if (!goods) return;
    for (const md::ShopGoods& good : *goods) {
        const auto* row = Configs::ShopConfig().Find(good.goodsid());
        if (!row || row->ShopIndex != pageId_ || !row->AssociationParameter.empty()) continue;
        if (std::ranges::find(goodIds_, good.goodsid()) == goodIds_.end()) goodIds_.push_back(good.goodsid());
    }
}

void GunBoxShopItem::RefreshAll(int /*turntableId*/, Action onDone) {
    RefreshData();
    // TODO(rotating-chests): a GunBoxItem card for each of turnTableIds_, over
    // LuckyTurntableManager::GetTurntableDataByTurntableId.
    const char* const slots[] = {"grid/GunTwoBoxItem/GunSmallBoxItem", "grid/GunTwoBoxItem/GunSmallBoxItem_1"};
    Ref<GunSmallBoxItem>* const chests[] = {&gunSmallBoxItem1_, &gunSmallBoxItem2_};
    for (int i = 0; i < 2; ++i) {
        const bool shown = i < std::ssize(goodIds_);
        SetActive(slots[i], shown);
        if (!shown) continue;
        if (!*chests[i]) *chests[i] = GetWidget<GunSmallBoxItem>(slots[i]);
        (*chests[i])->SetData(goodIds_[i]);
    }
    SetActive("grid/GunTwoBoxItem", !goodIds_.empty());
    if (onDone) onDone();
    RectTransform::Of(*GetNode()).RebuildLayout();
}

}  // namespace wk
