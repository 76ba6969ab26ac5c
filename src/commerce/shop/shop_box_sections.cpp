#include "commerce/shop/shop_box_sections.h"

#include "commerce/shop/lobby_shop_manager.h"
#include "commerce/shop/shop_draw.h"
#include "commerce/shop/shop_events.h"
#include "config/tables/shop_config.h"
#include "core/format.h"
#include "core/log/log.h"
#include "core/text/language_manager.h"
#include "core/text/text_codecs.h"
#include "engine/ui/text.h"
#include "lobby/guide/guide_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/tasks/task_manager.h"
#include "net/platform/platform_manager.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr int kTenDraws = 10;
constexpr int kRateTitleText = 4114;
constexpr int kChipBoxPreviewPage = 301;
constexpr int kMercenaryBoxPreviewPage = 303;
constexpr int kGuideNormalChipBox = 311001;
constexpr int kGuidePlusChipBox = 311002;

const char* const kCardTemplate = "grid/ShopBoxCommonItem";

}  // namespace

// Its Init: the section makes the card on its copy of the template, which brings the node and resComp.
void ShopBoxItem::OnInit() {
    BindClick("", &ShopBoxItem::OnbtnPreviewClick);  // its btnPreview, the card root's own button
    BindClick("btnsNode/hor/btnAdFree", &ShopBoxItem::OnbtnAdFreeClick);
    BindClick("btnsNode/hor/btnBuy", &ShopBoxItem::OnbtnBuyClick);
    BindClick("btnsNode/hor/btnBuyTen", &ShopBoxItem::OnbtnBuyTenClick);
    BindClick("btnTip", &ShopBoxItem::OnBtnTipClick);
    SetActive("btnsNode/hor/btnAdFree/Image", PlatformManager::IsOpenVideoAD());
    Listen(kOnUserShoppingRsp, &ShopBoxItem::UpdateAll);
    Listen(kOnItemChangeByNotice, &ShopBoxItem::OnItemChange);  // heard from set-up on, so no isInit flag
}

// Filled at once, as the pictures load on their own. A failure ends this card's fill alone and is logged, so the cards
// after it in a section's refresh are still filled.
void ShopBoxItem::SetData(const md::ShopGoods& goods) {
    try {
        FillCard(goods);
    } catch (const std::exception& error) {
        Log::LogException(error);
    }
}

void ShopBoxItem::FillCard(const md::ShopGoods& goods) {
    data_ = goods;
    goodId = goods.goodsid();
    const auto* row = Configs::ShopConfig().Find(goodId);
    // The sections show each card through this: hidden without a shop row, as a blank card would sell nothing.
    SetActive(row != nullptr);
    if (!row) return;
    shopIndex_ = row->ShopIndex;
    SetText("textName", row->ItemName);
    // The card's template sizes both pictures; the art's own size (setNativeSize) would undo its layout. Each shows
    // once loaded, and stays hidden if its load fails, so a reused card never shows the last box's; an empty column
    // keeps what the card has.
    if (!row->ShowBackImage.empty()) SetSprite("bg", row->ShowBackImage, {.hideUntilLoaded = true});
    if (!row->ShowImage.empty()) SetSprite("imgIcon", row->ShowImage, {.hideUntilLoaded = true});
    UpdateDesc();
    SetText("textReCommend", row->Recommendation);
    UpdateReset();
    UpdateBtns();
    advert_.TrackAdShow(Get("btnsNode/hor/btnAdFree")->ActiveSelf(), &*data_);
    RegistGuideNode();
}

void ShopBoxItem::UpdateAll(int /*boughtGoodsId*/) {
    if (IsDestroy() || goodId == 0) return;
    const md::ShopGoods* stored = LobbyShopManager::Instance().GetGoodsData(goodId);
    if (!stored) {
        data_.reset();
        return;
    }
    data_ = *stored;
    UpdateDesc();
    UpdateReset();
    UpdateBtns();
}

void ShopBoxItem::OnItemChange(int itemId, int /*count*/) {
    // A card whose goods left the store keeps its last buttons until the next fill.
    if (data_ && itemId == replacePropId_) UpdateBtns();
}

// Before a fill, or for goods without a shop row, the pity line is empty.
void ShopBoxItem::UpdateDesc() {
    const auto* row = Configs::ShopConfig().Find(goodId);
    SetText("textDesc", row && data_ ? ShopDraw::PityText(*row, data_->boughtnumber()) : "");
}

// Before a fill the rest line is hidden.
void ShopBoxItem::UpdateReset() {
    const std::string rest = data_ ? ShopDraw::RestText(*data_) : "";
    SetActive("textRest", !rest.empty());
    SetText("textRest", rest);
}

const md::ShopPrice* ShopBoxItem::FirstPrice() const {
    return data_ && data_->pricelist_size() > 0 ? &data_->pricelist(0) : nullptr;
}

void ShopBoxItem::UpdateBtns() {
    // A box listed without a price gets an empty one: no advert, a cost of nothing, rather than an unfilled card.
    const md::ShopPrice price = FirstPrice() ? *FirstPrice() : md::ShopPrice();
    RefreshAdFreeCount(price);
    priceId_ = price.itemid();
    priceCount_ = PriceToPay(price);
    replacePropId_ = data_ ? data_->replaceprop() : 0;
    replacePropNum_ = ShopDraw::OwnedCount(replacePropId_);
    // The markers oneDrawRedDotItem and tenDrawRedDotItem: plain nodes, no dots of the manager.
    SetActive("btnsNode/hor/btnBuy/RedDotItem", replacePropNum_ >= 1);
    SetActive("btnsNode/hor/btnBuyTen/RedDotItem", replacePropNum_ >= kTenDraws);
    if (replacePropNum_ >= 1) {
        costItem_->SetItemAndTextWithOwnNum(replacePropId_, 1, replacePropNum_, false);
    } else {
        costItem_->SetItemAndText(priceId_, priceCount_, "", false);
    }
    if (replacePropNum_ >= kTenDraws) {
        costItemTen_->SetItemAndTextWithOwnNum(replacePropId_, kTenDraws, replacePropNum_, false);
    } else {
        costItemTen_->SetItemAndText(priceId_, priceCount_ * kTenDraws, "", false);
    }
    SetActive("btnsNode/hor/btnAdFree", price.adid() >= 1);
}

Task<> ShopBoxItem::RefreshAdFreeCount(md::ShopPrice price) {
    lastReqAdid = price.adid();
    std::string label = "明日刷新";
    if (price.adid() >= 1) {
        const auto unit = co_await TaskManager::ReqGetAdCountByIdAsync(price.adid());
        if (IsDestroy()) co_return;  // the shop closed while the count was asked for
        if (unit && lastReqAdid == price.adid()) label = ShopDraw::AdFreeText(*unit);
    }
    // The free button's marker and label (freeRedDotItem, textAdFree); a spent advert has nothing left to take.
    SetActive("btnsNode/hor/btnAdFree/RedDotItem", price.adid() >= 1 && !TaskManager::IsAdSpent(lastReqAdid));
    SetText("btnsNode/hor/btnAdFree/Text", label);
    ShopGoodsAdvert::ShowSpent(*this, "btnsNode/hor/btnAdFree", lastReqAdid);
}

void ShopBoxItem::SendDraw(int count, md::SHOP_BUY_TYPE buyType) const {
    LobbyShopManager::Instance().GetUserShoppingReq(goodId, buyType, count);
}

void ShopBoxItem::OnbtnBuyClick() {
    if (!data_) return;
    if (ShopDraw::OwnedCount(data_->replaceprop()) >= 1) return SendDraw(1, md::SHOP_BUY_TYPE_ITEM);
    const md::ShopPrice* price = FirstPrice();
    const int costId = price ? price->itemid() : 0;
    const int costNum = price ? PriceToPay(*price) : 0;
    const std::string question = Format("确认使用{0}{1}抽1次吗？", costNum, ShopDraw::ItemName(costId));
    ShopDraw::PayThenSend(costId, costNum, goodId, 1, question, Own([this] { SendDraw(1, md::SHOP_BUY_TYPE_ITEM); }));
}

void ShopBoxItem::OnbtnBuyTenClick() {
    if (!data_) return;
    if (ShopDraw::OwnedCount(data_->replaceprop()) >= kTenDraws) return SendDraw(kTenDraws, md::SHOP_BUY_TYPE_ITEM);
    const int costNum = priceCount_ * kTenDraws;
    const std::string question = Format("确认使用{0}钻石抽10次吗？", costNum);
    ShopDraw::PayThenSend(priceId_, costNum, goodId, kTenDraws, question,
                          Own([this] { SendDraw(kTenDraws, md::SHOP_BUY_TYPE_ITEM); }));
}

void ShopBoxItem::OnbtnAdFreeClick() {
    const md::ShopPrice* price = FirstPrice();
    if (!price || price->adid() < 1) return;
    LobbyShopManager::Instance().BuyWithAdvert(goodId, getVideoParam());
}

void ShopBoxItem::OnbtnPreviewClick() {
    if (!data_ || (shopIndex_ != kChipBoxPreviewPage && shopIndex_ != kMercenaryBoxPreviewPage)) return;
    UIManager::OpenWindow(WindowModel::ShopBuyChipBoxView,
                          {goodId, priceId_, priceCount_, data_->replaceprop(), Get<Text>("textDesc")->GetText()});
}

void ShopBoxItem::OnBtnTipClick() {
    if (!data_) return;
    const md::ShopPrice* price = FirstPrice();
    UIManager::OpenWindow(WindowModel::RecruitProbabilityView,
                          {goodId, price ? price->itemid() : 0, price ? PriceToPay(*price) : 0, data_->replaceprop(),
                           LanguageManager::Instance().GetText(kRateTitleText)});
}

void ShopBoxItem::RegistGuideNode() {
    auto& guide = GuideManager::Instance();
    const Ref<Node> button = Get("btnsNode/hor/btnBuy");
    const Action press = Own([this] { OnbtnBuyClick(); });
    if (goodId == kGuideNormalChipBox) {
        for (const EGuideID step : {EGuideID::ClickDrawOneNormalBox, EGuideID::EParentGuideID_55030}) {
            guide.UnRegistGuideNode(step);
            guide.RegistGuideNode(step, button, press);
        }
    } else if (goodId == kGuidePlusChipBox) {
        guide.UnRegistGuideNode(EGuideID::ClickDrawOnePlusBox);
        guide.RegistGuideNode(EGuideID::ClickDrawOnePlusBox, button, press);
    }
    guide.TryStartGuide(false);
}

// Its Init: made by the shop tab on the section's node; the card template is hidden and textTitle keeps the
// template's text.
void RoleBoxShopItem::OnInit() { SetActive(kCardTemplate, false); }

void RoleBoxShopItem::RefreshAll(int pageId) {
    const auto goods = LobbyShopManager::Instance().GetAllGoodsByShopIndex(pageId, false);
    SetActive(goods.has_value());
    if (!goods) return;
    for (int i = 0; i < std::ssize(*goods); ++i) {
        const md::ShopGoods& good = (*goods)[i];
        auto& item = roleBoxItemsDic[good.goodsid()];
        if (!item) {
            const Ref<Node> node = Instantiate(kCardTemplate, Get("grid"));
            // After the hidden template, which stays first so that its path names it and not a filled card.
            node->SetSiblingIndex(i + 1);
            item = GetWidget<ShopBoxItem>(node);
        }
        item->SetData(good);
    }
}

// Its Init, as the role boxes': textTitle keeps the template's text.
void ChipShopItem::OnInit() { SetActive(kCardTemplate, false); }

void ChipShopItem::RefreshAll() { RefreshBoxItems(ShopIndex::kChipBox); }

void ChipShopItem::RefreshBoxItems(int pageId) {
    const auto goods = LobbyShopManager::Instance().GetAllGoodsByShopIndex(pageId, false);
    if (!goods) return;
    for (int i = 0; i < std::ssize(*goods); ++i) {
        auto& card = chipBoxItemsDic[i];
        if (!card) card = GetWidget<ShopBoxItem>(Instantiate(kCardTemplate, Get("grid")));
        card->SetData((*goods)[i]);
    }
}

}  // namespace wk
