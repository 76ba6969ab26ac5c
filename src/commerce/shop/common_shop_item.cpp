#include "commerce/shop/common_shop_item.h"

#include <algorithm>

#include "commerce/shop/lobby_shop_manager.h"
#include "commerce/shop/shop_events.h"
#include "config/enums/item_type.h"
#include "config/tables/shop_config.h"
#include "core/app_events.h"
#include "core/format.h"
#include "core/util/time_utils.h"
#include "engine/ui/rect_transform.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "net/events.h"
#include "net/login/server_manager.h"
#include "net/platform/purchase_manager.h"
#include "ui/framework/ui_manager.h"
#include "ui/widgets/prop_item.h"

namespace wk {
namespace {

/// The height of a line of a pack section's goods cards.
constexpr float kPackLineHeight = 467;

LobbyShopManager& Shop() { return LobbyShopManager::Instance(); }

}  // namespace

// The goods card.

void CommonShopGoodsItem::SetData(const md::ShopGoods& goods) {
    ShopPanelMoneyItem::SetData(goods);
    if (!cfg) return;
    if (!cfg->ShowBackImage.empty()) SetSprite("bg", cfg->ShowBackImage);
    // Plain markers (adRedDotItem, freeRedDotItem), no dots of the manager.
    SetActive("hor/btnAdFree/RedDotItem", price.adid() > 0);
    SetActive("hor/btnFree/RedDotItem", price.buytype() == md::SHOP_BUY_TYPE_FREE && price.num() > 0);
    // A sold-out card shows no count of none left.
    if (goods.canbuyitemcount() == 0 && goods.nextcanbuyendtime() < 1) SetActive("textRest", false);
    // Each pack kind has a crate of its own colour.
    static const std::map<int, const char*> kPackPictures{{20202, "Shop/gift_pack_week"},
                                                          {20203, "Shop/gift_pack_month"},
                                                          {20204, "Shop/gift_pack_select"},
                                                          {20104, "Shop/gift_pack_select"}};
    if (!GetNode()->Find("imgPack")) return;
    const auto picture = kPackPictures.find(cfg->ShopIndex);
    SetSprite("imgPack", picture != kPackPictures.end() ? picture->second : "Shop/gift_pack");
}

bool CommonShopGoodsItem::SaysSoldOut() const {
    if (!data || data->canbuyitemcount() != 0) return false;
    UIManager::OpenWindow(WindowModel::CommonMsgView, {"已售罄"});
    return true;
}

void CommonShopGoodsItem::OnBtnBuyClick() {
    if (!SaysSoldOut()) ShopPanelMoneyItem::OnBtnBuyClick();
}

void CommonShopGoodsItem::OnbtnFreeClick() {
    if (!SaysSoldOut()) ShopPanelMoneyItem::OnbtnFreeClick();
}

// Before the advert: one watched for goods that are sold out would buy nothing.
void CommonShopGoodsItem::OnbtnAdFreeClick() {
    if (!SaysSoldOut()) ShopPanelMoneyItem::OnbtnAdFreeClick();
}

void CommonShopGoodsItem::OnbtnPreviewClick() {
    if (data) OnBtnBuyClick();
}

std::string CommonShopGoodsItem::MoneyDiscountText(float discount) const {
    return Format("{0}%", static_cast<int>(discount));
}

// Its soldOut mark is the goods row's "hor/imgSoldOut": the card is drawn from the row's template names.
void CommonShopGoodsItem::ShowSoldOut() {
    const bool countsDown =
        !data->refreshtype().empty() && data->refreshtype(0) == ToInt(ShopEnum::ShopRefreshType::Minute);
    SetActive("hor/textRestTime", countsDown);
    SetActive("hor/imgSoldOut", data->nextcanbuyendtime() < 1);
    if (countsDown) AddTimer();
}

void CommonShopGoodsItem::CheckOpenComfirmTips(Action onBuy) {
    if (AsksBeforeSpendingDiamonds() && price.itemid() != ToInt(EItemType::Diamond)) return;
    ShopPanelMoneyItem::CheckOpenComfirmTips(std::move(onBuy));
}

// A pick slot.

void ShopEmptySelectBaseItem::OnInit() {
    if (GetNode()->Find("btnSelect")) BindClick("btnSelect", &ShopEmptySelectBaseItem::OnBtnSelect);
    // A tap on the chosen item changes it, as a tap on the empty slot chooses one.
    GetWidget<PropItem>("btnSelect/PropItem")->SetClickData(false, Own<PropItem&>([this](PropItem&) {
                                                                OnBtnSelect();
                                                            }));
}

void ShopEmptySelectBaseItem::SetData(const std::optional<PropDataBase>& pick, int slot, const Picks& picks) {
    emptyIndex = slot;
    selectItems = picks;
    SetActive("btnSelect/PropItem", pick.has_value());  // the cell's host, rectPropItem
    SetActive("btnSelect/emptySlot", !pick);
    SetActive("btnSelect/changeImg", pick.has_value());
    if (pick) GetWidget<PropItem>("btnSelect/PropItem")->SetData(pick->propID, pick->count);
}

void ShopEmptySelectBaseItem::OnBtnSelect() {
    // A slot drawn before its card has its pack offers nothing to pick from.
    if (!shopGoodsData) return;
    // The picker hands its copy back through a callback that outlives this slot's tap.
    UIManager::OpenWindow(WindowModel::GiftPackItemSelectView, {*shopGoodsData, selectItems, saveCallBack, emptyIndex});
}

// The choose-your-own card.

void ShopSelectItem::SetData(const md::ShopGoods& goods) {
    CommonShopGoodsItem::SetData(goods);
    // Goods without their shop row stop the base tile early too; they get no pick slots.
    if (!cfg) return;
    needSelectNum = goods.selectitemmap_size();
    // Goods that ask for no pick have no slot layout: the slot row is hidden rather than left empty.
    SetActive("selectSlots", needSelectNum > 0);
    UpdateBaseItems();
}

void ShopSelectItem::UpdateShopEmptySelectBaseItems(const ShopEmptySelectBaseItem::Picks& picks) {
    selectRewardItems = picks;
    UpdateBaseItems();
}

void ShopSelectItem::UpdateBaseItems() {
    const md::ShopGoods goods = *data;
    // Goods with no purchase left show what was chosen for them; a negative count is no limit, not sold out. With
    // nothing recorded the slots keep the picks.
    ShopEmptySelectBaseItem::Picks shown = selectRewardItems;
    if (goods.canbuyitemcount() == 0 && goods.selecteditems_size() > 0) {
        shown.clear();
        for (int slot = 0; slot < goods.selecteditems_size(); ++slot) {
            shown[slot] = {goods.selecteditems(slot).itemid(), goods.selecteditems(slot).num()};
        }
    }
    shopEmptySelectItemList.Show(needSelectNum, [this, goods, shown](ShopEmptySelectBaseItem& slot, int index) {
        slot.SetShopGoodsData(goods);
        slot.SetSaveCallBack(
            Own<const ShopEmptySelectBaseItem::Picks&>(&ShopSelectItem::UpdateShopEmptySelectBaseItems));
        const auto pick = shown.find(index);
        slot.SetData(pick != shown.end() ? std::optional(pick->second) : std::nullopt, index, selectRewardItems);
    });
}

void ShopSelectItem::OnBtnBuyClick() {
    if (!data) return;
    // A negative count is no limit.
    if (data->canbuyitemcount() == 0) {
        UIManager::OpenWindow(WindowModel::CommonMsgView, {"已售罄"});
        return;
    }
    if (static_cast<int>(selectRewardItems.size()) < needSelectNum) {
        UIManager::OpenWindow(WindowModel::CommonMsgView, {"请选择想要的道具"});
        return;
    }
    ShopSelections picks;
    for (const auto& [slot, pick] : selectRewardItems) {
        auto& item = picks.emplace_back();
        item.set_itemid(pick.propID);
        item.set_num(1);
    }
    if (price.buytype() == md::SHOP_BUY_TYPE_RECHARGE) {
        // The order names the recharge id and the picks; the server prices it from its own row, one at a time.
        PurchaseParam purchase{.goodsId = price.itemid()};
        for (const auto& item : picks) purchase.selectedItems.push_back({item.itemid(), item.num()});
        PurchaseManager::PayHandleFlow(purchase);
    } else if (price.buytype() == md::SHOP_BUY_TYPE_ITEM) {
        const int goodsId = data->goodsid();
        const auto onBought = Own<const ReplyOf<md::CMD_USER_SHOPPING>&>(&ShopSelectItem::OnBought);
        // The discounted price is the one the server takes.
        LobbyPlayerDataManager::Instance().CheckBuyEnoughShowPop(
            price.itemid(), PriceToPay(price),
            [goodsId, picks, onBought] {
                Shop().GetUserShoppingReq(goodsId, md::SHOP_BUY_TYPE_ITEM, 1, picks, onBought);
            },
            [] {}, false);
    }
}

void ShopSelectItem::OnBought(const ReplyOf<md::CMD_USER_SHOPPING>& reply) {
    if (!reply) return;
    // The picks are dropped and the slots shown empty again, which is its ResetAllStatus.
    selectRewardItems.clear();
    UpdateBaseItems();
}

// The pack section.

// The section has no second list, so it binds no content under "PackBox/rankScroll": the cards stand under itemContent.
void CommonShopItem::OnInit() {
    Listen(kOnPurchaseSuccess, [this](const md::NoticePurchaseSuccess& notice) {
        if (const int id = PurchaseManager::RechargeIdOf(notice); id > 0) GetShopGoodsListReqByRechargeId(id);
    });
    Listen(kOnUserShoppingRsp, &CommonShopItem::GetShopGoodsListReq);  // its OnBuyed
    Listen(kOnOvernight, &CommonShopItem::UpdateShop);
    Listen(kOnGetShopGoodsListRsp2, [this](int shopIndex) {
        if (shopIndex == shopPackType) RefreshAll(shopIndex);
    });
    Listen(kOnBuyItemReplacePurchase, &CommonShopItem::OnReplacePurchase);
}

// Also its SetItemData: the store holds at most one pack of a kind, and that one is drawn.
bool CommonShopItem::RefreshAll(int packKind) {
    shopPackType = packKind;
    const std::vector<ShopPackBaseData> dailyPackList = Shop().GetGiftListById(packKind);
    if (dailyPackList.empty()) return false;
    _data = dailyPackList.front();
    UpdateShop();
    InitTimer();
    AdjustmentContent();
    return !_data->GetShopDataList().empty();
}

void CommonShopItem::AdjustmentContent() {
    const int goods = static_cast<int>(_data->GetShopDataList().size());
    const auto& time = *Get<RectTransform>("time");
    const float height = time.Height() + kPackLineHeight * static_cast<float>(1 + std::max((goods - 1) / horNum, 0));
    Get<RectTransform>("PackBox")->SetSize({time.Width(), height});  // its packBox
    Get<RectTransform>()->SetHeight(height);
}

void CommonShopItem::UpdateShop() {
    if (!_data) return;
    const bool isSelfSelect = _data->CheckIsSelfSelectGift();
    // The two kinds of card stand in lists of their own, and the heading names the pack kind: one template serves
    // every kind, so it cannot carry the name itself.
    SetActive("PackBox/Content", !isSelfSelect);
    SetActive("PackBox/SelectContent", isSelfSelect);
    SetText("time/textTitle", _data->GetShopPackTitle());
    if (isSelfSelect) {
        RefreshSelectListView();
    } else {
        RefreshListView();
    }
}

// Cards past the goods count are hidden: left as they were, they would still sell goods the pack no longer holds.
void CommonShopItem::RefreshListView() { itemList.Show(_data->GetShopDataList()); }

void CommonShopItem::RefreshSelectListView() { itemSelectList.Show(_data->GetShopDataList()); }

void CommonShopItem::InitTimer() {
    if (timerID) StopTimer(timerID);
    if (!_data->GetShopDataList().empty()) arriveTime = _data->GetShopDataList().front().refreshtime();
    timerID = StartTimer(0, [this] { OnTick(); }, true, 1);
}

void CommonShopItem::OnTick() {
    const int64_t nowTime = ServerManager::ServerTime();
    // Once the refresh time has come, however late the tick, the page is asked for once.
    if (nowTime >= arriveTime && requestedFor != arriveTime) {
        requestedFor = arriveTime;
        GetAllShopGoodsListReq();
    }
    // Goods that never refresh come without a refresh time, and a countdown to it would stand at zero for good: they
    // show neither the countdown nor its clock.
    // Until the new page comes the time stands at zero rather than counting past it.
    const bool refreshes = arriveTime > 0;
    SetActive("time/imgClock", refreshes);
    SetText("time/textRefresh",
            refreshes ? TimeUtils::FormatRefreshTime(std::max<int64_t>(arriveTime - nowTime, 0), "后刷新") : "");
}

void CommonShopItem::GetAllShopGoodsListReq() const { Shop().GetShopGoodsListReq({shopPackType}); }

void CommonShopItem::GetShopGoodsListReq(int goodsId) const {
    const auto* row = Configs::ShopConfig().Find(goodsId);
    if (row && row->ShopIndex == shopPackType) GetAllShopGoodsListReq();
}

void CommonShopItem::GetShopGoodsListReqByRechargeId(int rechargeId) const {
    if (const int goodsId = LobbyShopManager::LinkedGoodsId(rechargeId)) GetShopGoodsListReq(goodsId);
}

void CommonShopItem::OnReplacePurchase(int rechargeId) const { GetShopGoodsListReqByRechargeId(rechargeId); }

}  // namespace wk
