#include "activities/comeback/comeback_activity_view.h"

#include "activities/comeback/comeback_activity_manager.h"
#include "activities/framework/panel_switch.h"
#include "config/enums/item_type.h"
#include "config/tables/item_config.h"
#include "core/format.h"
#include "core/item/item_events.h"
#include "lobby/icons/lobby_icon_list_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "ui/framework/countdown.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"
#include "ui/widgets/prop_desc_data.h"
#include "ui/widgets/prop_item.h"
#include "ui/widgets/prop_item_bar.h"
#include "ui/widgets/prop_strip.h"

namespace wk {
namespace {

using PanelType = ComebackActivityPanelType;

/// The currency bar of the offers jumps to its top-up here.
constexpr int kFireCoinJump = 36;
// The page kit holds the window's nodes under its "Win": the panels, the tab list and the footer's return button.
constexpr char comebackActivityLoginPanel[] = "Win/panelContent/ComebackActivityLoginPanel";
constexpr char comebackActivityTaskPanel[] = "Win/panelContent/ComebackActivityTaskPanel";
constexpr char comebackActivityShopPanel[] = "Win/panelContent/ComebackActivityShopPanel";
constexpr char comebackActivityPreferentialPanel[] = "Win/panelContent/ComebackActivityPreferentialPanel";
constexpr const char* kGoodsActions[] = {"btnContent/btnAdFree", "btnContent/btnFree", "btnContent/btnBuy",
                                         "btnContent/imgSoldOut"};

ComebackActivityManager& Manager() { return ComebackActivityManager::Instance(); }
ComebackActivityData& Data() { return Manager().Data(); }

int Owned(int itemId) { return LobbyPlayerDataManager::Instance().GetItemOwnNums(itemId); }

/// How the rewards of an offer fill its two rows: the number in the first, by the number of rewards.
int FirstRowCount(std::size_t rewards) { return rewards == 4 ? 2 : rewards >= 1 && rewards <= 3 ? 1 : 0; }

}  // namespace

void ComebackActivityTab::OnInit() { BindClick("", &ComebackActivityTab::OnButtonClicked); }

void ComebackActivityTab::SetItemData(const ComebackPanelPtr& data, int /*index*/) {
    itemData = data;
    SetText("selectContent/text1", data->GetName());
    SetText("unSelectContent/text2", data->GetName());
    SetActive("selectContent", data->GetIsSelected());
    SetActive("unSelectContent", !data->GetIsSelected());
    BindRedPoint(data->GetRedPointId());
}

/// A reused tab gives up the dot of its former panel: the element's binding keeps the last id (lastRetDotId) and
/// unbinds it (unBindObj) before it binds the new one (bindObj) on the redDotItem.
void ComebackActivityTab::BindRedPoint(const std::string& redDotID) { BindRedDot("RedDotItem", redDotID); }

// A tab not yet given its panel has none to open. It holds no widget of its own, so it has no OnDestroy either.
void ComebackActivityTab::OnButtonClicked() {
    if (mClickHandler && itemData) mClickHandler(itemData->GetPanelType(), false);
}

/// The panel's Init: its nodes are reached by path, so there is no initViewVar step.
void ComebackActivityBasePanel::Open(ComebackActivityPanelBaseData& data) {
    panelData = &data;
    AddEvent();
    InitView();
}

/// The countdown runs from the panel's making to the window's end, hidden or not; it and the listeners end with the
/// panel, which is its RemoveEvent.
void ComebackActivityBasePanel::AddEvent() { OnSecondTimer(); }

void ComebackActivityBasePanel::InitView() {
    SetText("topBg/descTip", panelData->GetDescTip());
    InitList();
}

void ComebackActivityBasePanel::ShowPanel() {
    SetActive(true);
    OnShow();
}

void ComebackActivityBasePanel::HidePanel() {
    SetActive(false);
    OnHide();
}

// Starts the timer that writes the time left each second; its tick needs no timer id. It runs past the end, where the
// activity's own text reads zero.
void ComebackActivityBasePanel::OnSecondTimer() {
    secondTimerId = ShowEverySecond(*this, "topBg/Image2/leftTimeText", [] { return Data().GetLeftTimeStr(); });
}

// The rows hold nothing that outlives them, so neither has an OnDestroy of its own.
void ComebackActivityLoginItem::OnInit() {
    BindClick("bottomContent/rightContent/receiveBtn", &ComebackActivityLoginItem::OnReceiveBtn);
}

void ComebackActivityLoginItem::SetItemData(const std::shared_ptr<ComebackActivityLoginData>& data, int /*index*/) {
    itemData = data;
    SetText("titleContent/title", data->GetDesc());
    SetActive("bottomContent/rightContent/receiveBtn", data->HasCanGetReward());
    SetActive("bottomContent/rightContent/alreadyGetBtn", data->IsAlreadyGet());
    SetActive("bottomContent/rightContent/noCanGetText", data->IsLock());
    SetText("bottomContent/rightContent/noCanGetText", data->GetLockTip());
    UpdateRewards();
}

/// The strip is the row's reward list: it makes its cells as it needs them (its InitList and OnGetItemByIndex).
void ComebackActivityLoginItem::UpdateRewards() {
    GetWidget<PropStrip>("bottomContent/leftContent/rewardList")->Show(itemData->GetRewardList());
}

void ComebackActivityLoginItem::OnReceiveBtn() {
    if (itemData) Manager().UserSign(itemData->GetDayCount());
}

void ComebackActivityTaskItem::SetItemData(const std::shared_ptr<ComebackActivityTaskData>& data, int /*index*/) {
    itemData = data;
    ShowTask(*data);
}

/// One tap claims every claimable returning task.
void ComebackActivityTaskItem::OnReceiveBtn() {
    if (itemData) Data().Panel<ComebackActivityTaskPanelData>(PanelType::Task).GetTaskRewardList();
}

// Its AddEvent. The goods rows keep no widget or list beyond their nodes, so they have no OnDestroy of their own.
void ComebackActivityGoodsItem::OnInit() {
    BindClick("btnContent/btnAdFree", &ComebackActivityGoodsItem::OnBtnAdFree);
    BindClick("btnContent/btnFree", &ComebackActivityGoodsItem::OnBtnFree);
    BindClick("btnContent/btnBuy", &ComebackActivityGoodsItem::OnBtnBuy);
}

ComebackActivityGoodsItem::ComebackActivityGoodsItem(std::string name, std::string item)
    : GoodsCell({.item = std::move(item),
                 .name = std::move(name),
                 .limit = "tipText",
                 .price = "btnContent/btnBuy/costBuy",  // its costItem
                 .soldOut = "btnContent/imgSoldOut",
                 .nameKey = true}) {}

void ComebackActivityGoodsItem::SetItemData(const std::shared_ptr<ComebackActivityGoodsData>& data, int /*index*/) {
    itemData = data;
    ShopGoodsBaseData& goods = *data->GetShopGoodsData();
    FillLimit(*this, goods);
    SetGoodsView(goods);
    SetBtnView(goods);
    SetActive("RedDotItem", data->HasRedDot());
}

/// Sold out shows only its mark; a goods sold for money has no action here.
void ComebackActivityGoodsItem::ResetBtnView() {
    for (const char* action : kGoodsActions) SetActive(action, false);
}

void ComebackActivityGoodsItem::SetBtnView(ShopGoodsBaseData& goods) {
    ResetBtnView();
    FillSoldOut(*this, goods.IsSoldOut());
    if (goods.IsSoldOut()) return;
    SetActive("btnContent/btnAdFree", goods.IsADFreeBuyType());
    SetActive("btnContent/btnFree", goods.IsFreeBuyType());
    SetActive("btnContent/btnBuy", goods.IsItemBuyType());
    if (goods.IsItemBuyType()) FillPrice(*this, goods);
}

void ComebackActivityGoodsItem::OnBtnBuy() { Buy(md::SHOP_BUY_TYPE_ITEM); }

void ComebackActivityGoodsItem::Buy(md::SHOP_BUY_TYPE buyType) const {
    if (itemData) Manager().UserShopping(itemData->GetGoodsID(), buyType, 1);
}

void ComebackActivityShopItem::SetGoodsView(ShopGoodsBaseData& goods) {
    FillName(*this, goods);
    FillItemOrClear(*this, goods.GetItemData());
}

void ComebackActivityShopItem::OnBtnBuy() {
    if (!itemData) return;
    CurrencyData* price = itemData->GetShopGoodsData()->GetCurrencyData();
    if (!LobbyPlayerDataManager::Instance().CheckIsEnough(Data().GetComeBackCoinID(),
                                                          price ? price->CurrentPrice() : 0)) {
        return ViewHelper::showTipView("兑换货币不足，快去参与回归任务吧！", 1);
    }
    Buy(md::SHOP_BUY_TYPE_ITEM);
}

void ComebackActivityPreferentialItem::SetGoodsView(ShopGoodsBaseData& goods) {
    FillName(*this, goods);
    SetText("imgRecommendation/textRec", goods.GetRecommendationTip());
    SetRewardView(goods);
}

/// Up to four rewards in two rows; an offer of more shows none.
void ComebackActivityPreferentialItem::SetRewardView(ShopGoodsBaseData& goods) {
    SetActive("rewardContent/rewardContent1", false);
    SetActive("rewardContent/rewardContent2", false);
    ClearPropItemList();
    const std::vector<PropData> rewards = goods.GetAllItemData();
    const int first = FirstRowCount(rewards.size());
    if (first == 0) return;
    for (int i = 0; i < std::ssize(rewards); ++i) {
        CreatePropItem(rewards[i], i < first ? "rewardContent/rewardContent1" : "rewardContent/rewardContent2");
    }
}

Ref<PropItem> ComebackActivityPreferentialItem::CreatePropItem(const PropData& reward, const std::string& row) {
    SetActive(row, true);
    const Ref<Node> cell = Instantiate("rewardContent/PropItem", Get(row));
    cell->SetActive(true);
    const Ref<PropItem> item = GetWidget<PropItem>(cell);
    item->SetData(reward.propID, reward.count);
    propItemList.push_back(cell);
    return item;
}

void ComebackActivityPreferentialItem::ClearPropItemList() {
    for (const Ref<Node>& cell : propItemList) cell->Destroy();
    propItemList.clear();
}

void ComebackActivityLoginPanel::AddEvent() {
    Listen(kGetComebackSignInfoSuccess, &ComebackActivityLoginPanel::UpdateTabList);
    ComebackActivityBasePanel::AddEvent();
}

/// The count follows each reply: fixed at the panel's making, a list made before the days came would stay empty.
void ComebackActivityLoginPanel::UpdateTabList() {
    if (const auto* data = GetPanelData<ComebackActivityLoginPanelData>()) listScroll.Show(data->GetDataList());
}

void ComebackActivityTaskPanel::AddEvent() {
    Listen(kGetComebackTaskInfoSuccess, &ComebackActivityTaskPanel::UpdateTabList);
    ComebackActivityBasePanel::AddEvent();
}

/// One task of each chain, as the chains stand now; the list keeps the rows on display (its dataList).
void ComebackActivityTaskPanel::UpdateTabList() {
    if (const auto* data = GetPanelData<ComebackActivityTaskPanelData>()) listScroll.Show(data->GetDataList());
}

void ComebackActivityShopPanel::AddEvent() {
    BindClick("item/itemBtn", &ComebackActivityShopPanel::OnItemBtn);
    Listen(kGetComebackShopInfoSuccess, &ComebackActivityShopPanel::UpdateTabList);
    Listen(kOnItemCountChange, &ComebackActivityShopPanel::UpdateCoinItemView);
    // A full refresh names no item, so it redraws the coin.
    Listen(kNeedAllItemCountRefresh, [this] { UpdateCoinItemView(Data().GetComeBackCoinID(), 0); });
    ComebackActivityBasePanel::AddEvent();
}

void ComebackActivityShopPanel::InitView() {
    ComebackActivityBasePanel::InitView();
    UpdateCoinItemView(Data().GetComeBackCoinID(), 0);
}

/// The count follows each reply: fixed at the panel's making, goods that came later would never be shown.
void ComebackActivityShopPanel::UpdateTabList() {
    if (const auto* data = GetPanelData<ComebackActivityShopPanelData>()) listScroll.Show(data->GetDataList());
}

void ComebackActivityShopPanel::UpdateCoinItemView(int id, int /*num*/) {
    if (id != Data().GetComeBackCoinID()) return;
    // A coin the item table lacks has no icon; its count still shows, and the icon is tried again on the next call.
    if (const auto prop = PropHelper::getPropDataByID(id); prop && !std::exchange(isInitIconItem, true)) {
        SetSprite("item/icon", prop->propIcon);
    }
    SetText("item/textNum", Owned(id));
}

void ComebackActivityShopPanel::OnItemBtn() {
    const int coin = Data().GetComeBackCoinID();
    const auto* row = Configs::ItemConfig().Find(coin);
    if (!row) return;
    const PropDescData tip{Get("item/tipPos")->Position(), PropDescEnum::item, row->Description, coin};
    UIManager::OpenWindow(WindowModel::PropDescTipView, {tip});
}

void ComebackActivityPreferentialPanel::AddEvent() {
    Listen(kGetComebackPreferentialInfoSuccess, &ComebackActivityPreferentialPanel::UpdateTabList);
    ComebackActivityBasePanel::AddEvent();
}

// The tip and the list come from the base first, then the currency bar: neither reads the other.
void ComebackActivityPreferentialPanel::InitView() {
    ComebackActivityBasePanel::InitView();
    InitPropItemBar();
}

void ComebackActivityPreferentialPanel::InitPropItemBar() {
    const auto goldBrickItem = GetWidget<PropItemBar>("topBg/PropItemBar");
    goldBrickItem->SetJumpHandle(kFireCoinJump);
    goldBrickItem->SetItem(ToInt(EItemType::FireCoin));
}

/// The count follows each reply: fixed at the panel's making, offers that came later would never be shown.
void ComebackActivityPreferentialPanel::UpdateTabList() {
    if (const auto* data = GetPanelData<ComebackActivityPreferentialPanelData>()) listScroll.Show(data->GetDataList());
}

// The nodes are found by their paths where they are used, so there is no look-up step (initViewVar).
void ComebackActivityView::OnLoadComplete() { AddEvent(); }

/// The window hears the end of the activity's time for as long as it stands, shown or not.
void ComebackActivityView::AddEvent() {
    BindClick("Win/Bot/btnReturn", &ComebackActivityView::CloseSelf);
    OnIconTimeEnd();
}

/// A window whose activity is over closes at once, asking nothing.
void ComebackActivityView::OnShow() {
    if (!Data().IsEffective()) return CloseSelf();
    Manager().GetComeBackData();
    InitList();
    OnTabClick(initShowType, true);
}

/// The window closes once the returning activity's lobby icon runs out of time; the shared step tells that icon's end
/// from the others', so no function comes in here.
void ComebackActivityView::OnIconTimeEnd() { CloseWhenOver(EFuncType::ComebackActivity); }

/// The tabs are the panels that the data holds as the window shows: its panelList, read in place, not kept here.
void ComebackActivityView::InitList() {
    tabScroll.Show(Data().GetPanelList(),
                   [this](ComebackActivityTab& tab, const ComebackPanelPtr& panel) { OnGetItemByIndex(tab, panel); });
}

// The cell list hands over the cell of an index with that index's panel, and makes none past the list's end; the
// click handler is given with each fill, as the list binds its cells itself.
void ComebackActivityView::OnGetItemByIndex(ComebackActivityTab& tab, const ComebackPanelPtr& panel) {
    tab.SetClickCallBack([this](PanelType type, bool force) { OnTabClick(type, force); });
    tab.SetItemData(panel, tab.Index());
}

void ComebackActivityView::ClearPanelView() {
    for (auto& [type, panel] : panelViewDic) panel->Destroy();
    panelViewDic.clear();
}

void ComebackActivityView::OnTabClick(ComebackActivityPanelType panelType, bool isForceUpdate) {
    if (panelType == curShowType && !isForceUpdate) return;
    curShowType = panelType;
    Data().SetPanelIsSelected(panelType);
    UpdateTabList();
    UpdatePanel();
}

void ComebackActivityView::UpdatePanel() {
    GetPanelView(curShowType);
    ShowOnlyPanel(panelViewDic, curShowType);
}

ComebackActivityBasePanel& ComebackActivityView::GetPanelView(ComebackActivityPanelType type) {
    if (const auto found = panelViewDic.find(type); found != panelViewDic.end()) return *found->second;
    Ref<ComebackActivityBasePanel> panel;
    switch (type) {
        case PanelType::Login: panel = GetWidget<ComebackActivityLoginPanel>(comebackActivityLoginPanel); break;
        case PanelType::Task: panel = GetWidget<ComebackActivityTaskPanel>(comebackActivityTaskPanel); break;
        case PanelType::Shop: panel = GetWidget<ComebackActivityShopPanel>(comebackActivityShopPanel); break;
        default: panel = GetWidget<ComebackActivityPreferentialPanel>(comebackActivityPreferentialPanel); break;
    }
    panel->Open(Data().GetPanelData(type));
    return *panelViewDic.emplace(type, panel).first->second;
}

}  // namespace wk
