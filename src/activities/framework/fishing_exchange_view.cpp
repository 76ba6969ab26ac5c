#include "activities/framework/fishing_exchange_view.h"

#include <algorithm>
#include <exception>

#include "activities/fishing/fishing_activity_manager.h"
#include "commerce/shop/lobby_shop_manager.h"
#include "commerce/shop/shop_events.h"
#include "config/tables/activity.h"
#include "config/tables/shop_config.h"
#include "core/format.h"
#include "core/item/item_events.h"
#include "core/log/log.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/shell/lobby_ports.h"
#include "ui/widgets/prop_item.h"

namespace wk {
namespace {

constexpr int kCoinSlots = 3;
constexpr const char* kPurchaseButtons[] = {"rectShop/btnBuy", "rectShop/btnAdFree", "rectShop/btnFree"};

}  // namespace

// The cover lets the pointer through to the goods' contents, whose icons still describe them; the server sells locked
// goods to no one, so their buttons take no press.
void FishingExchangeOneItem::SetUnlocked(bool unlocked) {
    SetActive("rectNotUnlock", !unlocked);
    for (const char* button : kPurchaseButtons) SetInteractable(button, unlocked);
}

void FishingExchangeThreeItem::SetItemData(const FishingExchangeData& row) {
    // One cell template holds a heading and a row of goods and shows the part its row needs, so a reused cell turns
    // from one kind into the other without a second pool of cells.
    const bool title = row.itemType == ScoreExchangeRow::ItemType::UnlockTitle;
    SetActive("TitleItem", title);
    SetActive("ContainThreeItem", !title);
    if (title) return SetText("TitleItem/hor/textTitle", Format("积分累计{0}分解锁", row.needScore));
    // The goods' rows rename their nodes, so the slots are taken in child order; a row has at most as many goods as
    // the cell has slots.
    const auto& slots = Get("ContainThreeItem")->Children();
    for (int i = 0; i < std::min<int>(FishingExchangeData::kGoods, std::ssize(slots)); ++i) {
        const Ref<Node>& slot = slots[i];
        slot->SetActive(i < std::ssize(row.datas));
        if (i >= std::ssize(row.datas)) continue;
        const Ref<FishingExchangeOneItem> goods = GetWidget<FishingExchangeOneItem>(slot);
        goods->SetData(row.datas[i]);
        goods->SetText("textTimeLimit", goods->GetLimitStr(row.datas[i]));
        goods->SetUnlocked(row.isUnlock);
    }
}

void FishingExchangeView::OnInit(const Args& args) {
    try {
        curActId = args.Get<int>(0);
    } catch (const std::exception& error) {
        Log::LogError(error.what());
    }
}

void FishingExchangeView::OnLoadComplete() {
    BindClick("btnMask", &FishingExchangeView::CloseSelf);
    BindClick("Win/btnClose", &FishingExchangeView::CloseSelf);
    BindClick("Win/Content/btnNormal", &FishingExchangeView::OnNormalTabClick);
    BindClick("Win/Content/btnSpecial", &FishingExchangeView::OnSpecialTabClick);
    list.Clear();
    // Its AddEventListener. The listeners end with the window (its RemoveEventListener), as do the rows and the coins'
    // items, which are its widgets: its OnDestroy has nothing left to destroy.
    Listen(kOnGetShopGoodsListRsp, &FishingExchangeView::OnGetShopGoodList);
    Listen(kOnUserShoppingRsp, &FishingExchangeView::OnBuyed);
    Listen(kOnShopPanelOpen, &FishingExchangeView::OnShopPanelOpen);
    Listen(kOnItemCountChange, &FishingExchangeView::OnItemCountChange);
}

/// Any purchase may have spent the currencies shown, so both are redrawn from what is held.
void FishingExchangeView::OnBuyed(int /*shopId*/) {
    RefreshCoins();
    RefreshListView();
}

void FishingExchangeView::OnItemCountChange(int /*itemId*/, int /*count*/) { RefreshCoins(); }

/// The goods' reply draws the rows; a missing activity is an error of the tables.
void FishingExchangeView::OnShow() {
    curSelectActCfg = curActId > 0 ? Configs::Activity().Find(curActId) : nullptr;
    if (!curSelectActCfg) {
        Log::LogError("配置错误!");
        return CloseSelf();
    }
    RequestScore();
    LobbyShopManager::Instance().GetShopGoodsListReq({curSelectActCfg->ShopIdex});
    shopTabDic.clear();
    for (const int id : ValueOr(LobbyShopManager::Instance().pageGoodsDic, curSelectActCfg->ShopIdex)) {
        const auto* row = Configs::ShopConfig().Find(id);
        // A first entry without a string names no tab, like a row without the column.
        if (!row || row->SpecialParams.empty() || row->SpecialParams[0].empty()) continue;
        const std::string& tab = row->SpecialParams[0][0];
        if (tab == "Normal") shopTabDic[ExchangeShopType::Normal][id] = row;
        if (tab == "Special") shopTabDic[ExchangeShopType::Special][id] = row;
    }
    curSelectShopTab = StartTab();
    RefreshCoins();
}

void FishingExchangeView::RefreshAll() {
    RefreshTabBtns();
    RefreshDesc();
    RefreshListView();
    if (restTimerId > 0) StopTimer(restTimerId);
    restTimerId = StartTimer(0, &FishingExchangeView::RefreshRestTime, true, 1);
}

void FishingExchangeView::OnNormalTabClick() { SelectTab(ExchangeShopType::Normal); }

void FishingExchangeView::OnSpecialTabClick() { SelectTab(ExchangeShopType::Special); }

void FishingExchangeView::SelectTab(ExchangeShopType tab) {
    curSelectShopTab = tab;
    RefreshListView();
    RefreshTabBtns();
}

void FishingExchangeView::RefreshTabBtns() {
    SetActive("Win/Content/btnNormal", ShowsTabButtons());
    SetActive("Win/Content/btnSpecial", ShowsTabButtons());
    SetBtnSelectState("Win/Content/btnNormal", curSelectShopTab == ExchangeShopType::Normal);
    SetBtnSelectState("Win/Content/btnSpecial", curSelectShopTab == ExchangeShopType::Special);
}

void FishingExchangeView::SetBtnSelectState(const std::string& button, bool isSelect) {
    if (const Ref<Node> on = FindComponent(button + "/rectSelect")) on->SetActive(isSelect);
    if (const Ref<Node> off = FindComponent(button + "/rectUnSelect")) off->SetActive(!isSelect);
}

int FishingExchangeView::NowScore() const { return FishingActivityManager::Instance().GetNowAllScore(); }

std::optional<std::string> FishingExchangeView::ScoreText() const { return Format("累计积分:{0}", NowScore()); }

void FishingExchangeView::RequestScore() const { FishingActivityManager::Instance().GetFishDataReq(); }

std::string FishingExchangeView::RestTimeText() const {
    const auto& manager = FishingActivityManager::Instance();
    const bool listed = manager.actData && manager.actData->contains(curActId);
    return listed ? "剩余时间: " + manager.GetRestTimeStr(curActId) : "";
}

void FishingExchangeView::RefreshListView() {
    // A window that found no activity at its show is closing, and has no shop page to read.
    if (!curSelectActCfg) return;
    UpdateMyDatas();
    list.Show(loopListDatas, OnGetItemByIndex);
    if (RedrawsFromTheTop()) list.ScrollTo(0);
}

void FishingExchangeView::OnGetItemByIndex(FishingExchangeThreeItem& row, const FishingExchangeData& data) {
    row.SetItemData(data);
}

void FishingExchangeView::UpdateMyDatas() {
    // The tab's goods (its goodsDatas) are needed only while the rows are built.
    std::vector<md::ShopGoods> goodsDatas;
    const auto tab = shopTabDic.find(curSelectShopTab);
    if (const auto page = LobbyShopManager::Instance().GetAllGoodsByShopIndex(curSelectActCfg->ShopIdex, false);
        page && tab != shopTabDic.end()) {
        std::ranges::copy_if(*page, std::back_inserter(goodsDatas),
                             [&](const md::ShopGoods& goods) { return tab->second.contains(goods.goodsid()); });
    }
    loopListDatas = BuildRows(goodsDatas, NowScore());
}

void FishingExchangeView::RefreshCoins() {
    const std::vector<int> coins = Coins();
    for (int k = 0; k < kCoinSlots; ++k) {
        const std::string slot = "Win/Coins/coin" + std::to_string(k + 1);
        SetActive(slot, k < std::ssize(coins));
        if (k >= std::ssize(coins)) continue;
        const int owned = LobbyPlayerDataManager::Instance().GetItemOwnNums(coins[k]);
        // The slot's own number shows the count, so its small item shows none.
        GetWidget<PropItem>(slot + "/item")->SetData(coins[k]);
        SetText(slot + "/num", owned);
    }
}

void FishingExchangeView::RefreshDesc() {
    SetText("Win/textDesc", "");
    SetText("Win/textTime", "");
    if (const auto score = ScoreText()) SetText("Win/textScore", *score);
    if (curActId < 1 || !curSelectActCfg) return;
    if (!curSelectActCfg->TipsText.empty()) SetText("Win/textDesc", "活动内容: " + curSelectActCfg->TipsText);
    RefreshRestTime();
}

void FishingExchangeView::RefreshRestTime() { SetText("Win/textTime", RestTimeText()); }

}  // namespace wk
