#include "commerce/shop/shop_gift_bag_view.h"

#include <algorithm>
#include <cmath>

#include "commerce/gift_packs/gift_item_select_view.h"
#include "commerce/shop/common_shop_item.h"
#include "commerce/shop/lobby_shop_manager.h"
#include "commerce/shop/shop_enum.h"
#include "commerce/shop/shop_events.h"
#include "config/tables/shop_config.h"
#include "core/app_events.h"
#include "core/format.h"
#include "core/util/time_utils.h"
#include "engine/ui/rect_transform.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "net/login/server_manager.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

using PackType = ShopEnum::ShopPackType;
using Pick = std::pair<int, md::SelectedItem>;

constexpr PackType kTabGroups[] = {PackType::GiftDaily, PackType::GiftWeek, PackType::GiftMonth,
                                   PackType::SelfSelectGift};
const char* const kTabButtons[] = {"btnDay", "btnWeek", "btnMonth", "btnSelfSelectGift"};
constexpr int kPlateOfSelfSelect = 3;

LobbyShopManager& Shop() { return LobbyShopManager::Instance(); }

// A slot holds its chosen-item cell, so "propContent/selectItems/PropItem{0}" stands as "propContent/slot{0}/PropItem".
std::string SlotPath(int slot) { return Format("propContent/slot{0}", slot + 1); }

std::string TabPath(int tab) { return Format("Win/btnScrollView/{0}", kTabButtons[tab]); }

}  // namespace

// The pack cell.

// The red dot is the template's last child, so it draws over the pack without being moved there.
void ShopGiftBagMoneyItem::OnInit() {
    ShopPanelMoneyItem::OnInit();
    SetActive("imgRecommendation", false);
}

void ShopGiftBagMoneyItem::SetData(const md::ShopGoods& goods) {
    ShopPanelMoneyItem::SetData(goods);
    SetActive("imgRecommendation", false);
    if (cfg && Shop().IsContainInGiftList(cfg->ShopIndex)) DressAsPack(cfg->ShopIndex % 100);
}

void ShopGiftBagMoneyItem::DressAsPack(int plate) {
    isPack = true;
    for (const char* badge : {"imgDiscount", "imgMuch", "imgDouble"}) SetActive(badge, false);
    SetActive("imgRecommendation", !cfg->Recommendation.empty());
    SetText("imgRecommendation/textRec", cfg->Recommendation);
    // The group's plate, its "GiftPackBg/shangdian_libao0{0}_s_di.png" picture, drawn in the shop's own style, and
    // the pack drawn on it (imgPack), as our plates carry no pack of their own.
    SetSprite("bg", Format("Shop/gift_bag_bg_{0}", plate));
    SetSprite("imgPack", Format("Shop/gift_pack_{0}", plate));
}

void ShopGiftBagMoneyItem::OnBtnBuyClick() {
    if (isPack && data) return void(UIManager::OpenWindow(WindowModel::ShopBuyPackView, {*data}));
    ShopPanelMoneyItem::OnBtnBuyClick();
}

// The choose-your-own cell.

void ShopGiftBagSelfSelectItem::OnInit() {
    ShopGiftBagMoneyItem::OnInit();
    for (int slot = 0; slot < kSlots; ++slot) {
        propItemList[slot] = GetWidget<PropItem>(SlotPath(slot) + "/PropItem");
        propItemList[slot]->SetActive(false);
        // A tap on a chosen item opens the choice of its slot again.
        propItemList[slot]->SetClickData(false, Own<PropItem&>([this, slot](PropItem&) { OnEmptySlot(slot); }));
        // The slots' buttons, emptySlot1 and emptySlot2 (its buttonList).
        BindClick(SlotPath(slot) + "/emptySlot", [this, slot] { OnEmptySlot(slot); });
    }
}

void ShopGiftBagSelfSelectItem::SetData(const md::ShopGoods& goods) {
    ShopPanelMoneyItem::SetData(goods);
    SetActive("imgRecommendation", false);
    if (!cfg) return;
    if (Shop().IsContainInGiftList(cfg->ShopIndex)) DressAsPack(kPlateOfSelfSelect);
    GetWidget<PropItem>("propContent/PropItem")->SetData(goods.itemid(), goods.itemcount());
    // The cell has two slots, so it asks for two picks at most: more could never be made here.
    needSelectNum = std::min(static_cast<int>(cfg->SelectItemConfig.Count()), kSlots);
    UpdateEmptyButtonList();
}

void ShopGiftBagSelfSelectItem::OnEmptySlot(int slot) {
    // Before its goods, or past the slots the goods asks for, a slot has no candidates to offer.
    if (!data || slot >= needSelectNum) return;
    emptyIndex = slot;
    const GiftItemSelectView::Chosen onChosen = Own<int, int>(&ShopGiftBagSelfSelectItem::UpdateSinglePropItem);
    std::vector<md::Reward> rewardDataList = GiftItemSelectView::ChoicesOf(*data, slot);
    UIManager::OpenWindow(WindowModel::GiftItemSelectView, {std::move(rewardDataList), onChosen});
}

void ShopGiftBagSelfSelectItem::UpdateSinglePropItem(int itemId, int count) {
    md::SelectedItem pick;
    pick.set_itemid(itemId);
    pick.set_num(count);
    const auto found = std::ranges::find(selectedDataDic, emptyIndex, &Pick::first);
    if (found != selectedDataDic.end()) {
        found->second = pick;
    } else {
        selectedDataDic.emplace_back(emptyIndex, pick);
    }
    propItemList[emptyIndex]->SetData(itemId, count);
    UpdateEmptyButtonList();
}

// A used slot shows its empty button until it is chosen and the chosen item after, never both: an unchosen cell would
// stand blank over the button.
void ShopGiftBagSelfSelectItem::UpdateEmptyButtonList() {
    for (int slot = 0; slot < kSlots; ++slot) {
        const bool used = slot < needSelectNum;
        const bool chosen = std::ranges::find(selectedDataDic, slot, &Pick::first) != selectedDataDic.end();
        SetActive(SlotPath(slot), used);
        SetActive(SlotPath(slot) + "/emptySlot", !chosen);
        propItemList[slot]->SetActive(chosen);
    }
}

ShopSelections ShopGiftBagSelfSelectItem::SelectedItems() const {
    // The server reads each pick by its place, so they go in slot order whatever order they were made in.
    std::vector<Pick> bySlot = selectedDataDic;
    std::ranges::sort(bySlot, {}, &Pick::first);
    ShopSelections picks;
    for (const auto& [slot, item] : bySlot) {
        auto& pick = picks.emplace_back();
        pick.set_itemid(item.itemid());
        // The server hands out the slot's own count for each pick.
        pick.set_num(1);
    }
    return picks;
}

void ShopGiftBagSelfSelectItem::ResetAllStatus() {
    selectedDataDic.clear();
    UpdateEmptyButtonList();
}

void ShopGiftBagSelfSelectItem::OnBtnBuyClick() {
    if (!data) return;
    if (!GiftItemSelectView::ReadyToBuy(*data, static_cast<int>(std::ssize(selectedDataDic)), needSelectNum,
                                        "请选择想要的道具"))
        return;
    const int goodsId = data->goodsid();
    const ShopSelections picks = SelectedItems();
    const auto onBought = Own<const ReplyOf<md::CMD_USER_SHOPPING>&>(&ShopGiftBagSelfSelectItem::OnBought);
    // The discounted price is the one the server takes.
    LobbyPlayerDataManager::Instance().CheckBuyEnoughShowPop(
        price.itemid(), PriceToPay(price),
        [goodsId, picks, onBought] { Shop().GetUserShoppingReq(goodsId, md::SHOP_BUY_TYPE_ITEM, 1, picks, onBought); },
        [] { UIManager::CloseWindow(WindowModel::GiftBagSelectActivityView); }, false);
}

void ShopGiftBagSelfSelectItem::OnBought(const ReplyOf<md::CMD_USER_SHOPPING>& reply) {
    if (reply) ResetAllStatus();
}

// The gift group card.

float ShopPackOverAllItem::CardHeight(float titleHeight, int goodsCount) {
    const int furtherRows = std::max(0, (goodsCount - 1) / horNum);
    return titleHeight + kFirstRowHeight + kRowHeight * static_cast<float>(furtherRows);
}

// Its Init binds nothing ahead: the card reaches its title bar, countdown and grids by path where it fills them, and
// its content is the rankScroll grid's own.
void ShopPackOverAllItem::SetItemData(const ShopPackBaseData& group, int /*index*/) {
    _data = group;
    UpdateTaskList();
    SetText("packRefreshBox/textTitle", _data->GetShopPackTitle());
    InitTimer();
    AdjustmentContent();
}

void ShopPackOverAllItem::UpdateTaskList() {
    const bool selfSelect = _data->CheckIsSelfSelectGift();
    SetActive("PackBox/rankScroll", !selfSelect);
    SetActive("PackBox/giftScroll", selfSelect);
    if (selfSelect) {
        giftScroll.Show(_data->GetShopDataList(), &ShopPackOverAllItem::OnGetSelfSelectGiftItemByIndex2);
    } else {
        rankScroll.Show(_data->GetShopDataList(), &ShopPackOverAllItem::OnGetItemByIndex2);
    }
}

// The pack's items are laid out by the cell's own strip: the fixed places of `ShopPackAdjustTool` are for a card whose
// item cells stand free, and would pull these out of their row.
void ShopPackOverAllItem::OnGetItemByIndex2(ShopGiftBagMoneyItem& cell, const md::ShopGoods& goods) {
    cell.inWin = "ShopGiftBagView";
    cell.SetData(goods);
}

void ShopPackOverAllItem::OnGetSelfSelectGiftItemByIndex2(ShopGiftBagSelfSelectItem& cell, const md::ShopGoods& goods) {
    OnGetItemByIndex2(cell, goods);
}

void ShopPackOverAllItem::InitTimer() {
    if (timerID) StopTimer(timerID);
    arriveTime = _data->GetArriveTime();
    nowTime = 0;
    timerID = StartTimer(0, [this] { OnTick(); }, true, 1);
}

void ShopPackOverAllItem::OnTick() {
    const int64_t now = ServerManager::ServerTime();
    // Once the reset time has passed, however late the tick, the shop is asked for once. A group without a reset
    // time never asks, and a passed time reads as none left until the new goods come.
    if (arriveTime > 0 && nowTime < arriveTime && now >= arriveTime) {
        Shop().GetShopPanelGoodsListReq();
        arriveTime = _data->GetArriveTime();
    }
    nowTime = now;
    SetText("packRefreshBox/textRefresh",
            TimeUtils::FormatRefreshTime(std::max<int64_t>(arriveTime - now, 0), "后刷新"));
}

// The card stacks its title bar over the box, so the box's height, and with it the card's, is set here.
void ShopPackOverAllItem::AdjustmentContent() {
    const float titleHeight = RectTransform::Of(*Get("packRefreshBox")).Height();
    RectTransform::Of(*Get("PackBox"))
        .SetMinHeight(CardHeight(titleHeight, std::ssize(_data->GetShopDataList())) - titleHeight);
}

void ShopPackOverAllItem::OnDestroy() {
    if (timerID) StopTimer(std::exchange(timerID, 0));
    _data.reset();
}

// The gift-bag window.

ShopGiftBagView::TabStarts ShopGiftBagView::CaculateTabStarts(const std::array<int, kTabs>& counts) {
    TabStarts starts{};
    if (counts[0] == -1 && counts[1] == -1 && counts[2] == -1) return starts;
    std::array<int, kTabs> rows{};
    int total = 0;
    for (int tab = 0; tab < kTabs; ++tab) {
        rows[tab] = std::max(0, (counts[tab] + ShopPackOverAllItem::horNum - 1) / ShopPackOverAllItem::horNum);
        total += rows[tab];
    }
    // With no rows at all only the day tab follows the scroll.
    if (total == 0) return {0, 2, 2, 2};
    int before = 0;
    for (int tab = 0; tab < kTabs; ++tab) {
        starts[tab] = static_cast<float>(before) / static_cast<float>(total);
        before += rows[tab];
    }
    return starts;
}

std::optional<int> ShopGiftBagView::TabAt(const TabStarts& starts, float y) {
    for (int tab = kTabs - 1; tab >= 0; --tab) {
        if (y >= starts[tab]) return tab;
    }
    return std::nullopt;
}

void ShopGiftBagView::OnInit(const Args&) { group = WindowGroup::Pop; }

void ShopGiftBagView::OnLoadComplete() {
    BindClick("btnMask", &ShopGiftBagView::CloseSelf);
    BindClick("Win/btnClose", &ShopGiftBagView::CloseSelf);
    for (int tab = 0; tab < kTabs; ++tab) BindClick(TabPath(tab), [this, tab] { OnFuncBtnsClick(tab); });
    // Its AddEventListener: heard from load to close, which is its RemoveEventListener.
    Listen(kOnGetShopGoodsListRsp, &ShopGiftBagView::UpdateTaskList);
    Listen(kOnUserShoppingRsp, [this](int) { UpdateTaskList(); });  // its OnBuyed
    Listen(kOnOvernight, &ShopGiftBagView::UpdateTaskList);
    scrollRect->onValueChanged.Add(Own<Vec2>(&ShopGiftBagView::OnScrollValueChanged));
}

void ShopGiftBagView::OnShow() {
    UpdateTaskList();
    UpdateBtnSelect(0);
    rankScroll.ScrollTo(0);
    RefreshBtnsStatus();
}

void ShopGiftBagView::UpdateTaskList() {
    packList = Shop().GetAllGiftList();
    // The fill is its OnGetItemByIndex: a card for each group.
    rankScroll.Show(packList, [](ShopPackOverAllItem& card, const ShopPackBaseData& group) {
        card.SetItemData(group, card.Index());
    });
    // The tabs follow the groups as the store changes, not only as the window loads.
    InitScroll();
    RefreshBtnsStatus();
}

void ShopGiftBagView::RefreshBtnsStatus() {
    const auto& store = Shop().data;
    SetActive(TabPath(3), store && store->contains(ToInt(PackType::SelfSelectGift)));
}

void ShopGiftBagView::InitScroll() {
    std::array<int, kTabs> counts{};
    // Counted by this window's own groups: the main shop's day, week and month packs would place the tabs wrongly.
    for (int tab = 0; tab < kTabs; ++tab) counts[tab] = Shop().GetGiftNum(ToInt(kTabGroups[tab]));
    buttonStarts = CaculateTabStarts(counts);
}

void ShopGiftBagView::OnScrollValueChanged(Vec2 position) { UpdateScroll(1 - position.y); }

void ShopGiftBagView::UpdateScroll(float y) {
    if (const auto tab = TabAt(buttonStarts, y)) UpdateBtnSelect(*tab);
}

void ShopGiftBagView::OnFuncBtnsClick(int tab) {
    // A missing group does not shift the later tabs: each finds its own group. The tap lights its own tab rather
    // than the tab at its start, which for two groups starting together would be the later one.
    const auto found = std::ranges::find(packList, ToInt(kTabGroups[tab]), &ShopPackBaseData::GetShopPackType);
    if (found != packList.end()) rankScroll.ScrollTo(static_cast<int>(found - packList.begin()));
    UpdateBtnSelect(tab);
}

// Each tab carries its own highlight (rectSelect), so none is moved from tab to tab.
void ShopGiftBagView::UpdateBtnSelect(int tab) {
    for (int other = 0; other < kTabs; ++other) SetActive(TabPath(other) + "/rectSelect", other == tab);
}

// The pack dialog.

void ShopBuyPackView::OnInit(const Args& args) {
    if (const auto* goods = args.Find<md::ShopGoods>(0)) _data = *goods;
}

// Its initViewVar: btnMask and btnCancle are found by path where InitBut binds them.
void ShopBuyPackView::OnLoadComplete() {
    InitData();
    InitBut();
}

void ShopBuyPackView::InitBut() {
    BindClick("btnMask", &ShopBuyPackView::CloseSelf);
    BindClick("Win/btnCancle", &ShopBuyPackView::CloseSelf);
}

void ShopBuyPackView::InitData() {
    item->inWin = "ShopBuyPackView";
    // The dialog buys exactly one, and closes whatever the purchase's outcome.
    BindClick("Win/ShopGiftBagMoneyItem/hor/btnBuy", [this] {
        item->BuyWithNum(1);
        CloseSelf();
    });
    // Opened without goods, the card stays blank rather than reading a pack that is not there.
    if (_data) item->SetData(*_data);
    item->SetRecommendataionActive(false);
}

}  // namespace wk
