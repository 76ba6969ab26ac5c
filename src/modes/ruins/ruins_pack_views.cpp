#include "modes/ruins/ruins_pack_views.h"

#include "config/enums/shop_type.h"
#include "core/format.h"
#include "core/util/time_utils.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "modes/ruins/lobby_ruins_trial_manager.h"
#include "net/login/server_manager.h"
#include "ui/framework/countdown.h"
#include "ui/framework/ui_manager.h"
#include "ui/widgets/prop_item.h"

namespace wk {
namespace {

constexpr char kTabTemplate[] = "content/win/tabScrollView/Viewport/TabContent/RuinsPackTabItem";
constexpr char kRemainTime[] = "content/win/remainTimesContent/remainTimesText";

LobbyRuinsTrialManager& Manager() { return LobbyRuinsTrialManager::Instance(); }

/// The first open pack, the lowest gift id.
const RuinsLimitePackItemData* FirstOpenPack(const std::vector<RuinsLimitePackData::Pack>& open) {
    return open.empty() ? nullptr : open.front().get();
}

/// The dot is recounted also when the window has closed meanwhile.
Task<> ReceiveDailyGift() {
    co_await Manager().ReqGetDailyGiftReward(md::InstanceTypeRuinsSystem);
    Manager().UpdateDailyRewardRedPoint();
}

}  // namespace

void RuinsRewardCells::Fill(UIElement& owner, const std::optional<std::vector<PropData>>& props) {
    if (!props || props->empty()) return;
    for (const Ref<PropItem>& cell : cells_) cell->SetActive(false);
    for (size_t i = 0; i < props->size(); ++i) {
        if (cells_.size() < i + 1) {
            const Ref<Node> copy = owner.Instantiate(templatePath_);
            copy->SetActive(true);
            cells_.push_back(owner.GetWidget<PropItem>(copy));
        }
        cells_[i]->SetData((*props)[i].propID, (*props)[i].count);
        cells_[i]->SetActive(true);
    }
}

// Neither pack window has a destroy step of its own: the gift and pack data are the manager's, and the cells, tabs,
// listeners and countdown are the window's and end with it.
void RuinsDailyPackView::OnInit(const Args&) { dailyGiftData = &Manager().DailyGiftData(); }

// The template cell is only copied: left shown, it would stand as a blank reward beside the copies.
void RuinsDailyPackView::OnLoadComplete() {
    SetActive("content/rewardContent/rewardList/Viewport/propContent/PropItem", false);
    BindClick("maskBg", &RuinsDailyPackView::CloseSelf);
    BindClick("content/closeBtn", &RuinsDailyPackView::CloseSelf);
    BindClick("content/recieveBtn", [this] { OnReceive(); });
}

void RuinsDailyPackView::OnShow() { FetchAndRefresh(); }

Task<> RuinsDailyPackView::FetchAndRefresh() {
    co_await Manager().ReqGetDailyGiftData(md::InstanceTypeRuinsSystem);
    RefreshPanel();
}

void RuinsDailyPackView::RefreshPanel() {
    if (IsDestroy() || !dailyGiftData) return;
    const RuinsDailyGiftData& gift = *dailyGiftData;
    rewardItemViewList.Fill(*this, gift.GetRewardList());
    SetActive("content/hadReceiveBg", gift.IsDailyGiftReceived);
    SetActive("content/recieveBtn", !gift.IsDailyGiftReceived);
    SetText("content/TipsText", gift.GetRewardTips());
}

Task<> RuinsDailyPackView::OnReceive() {
    // Before the first answer there is no gift known to claim.
    if (!dailyGiftData || !dailyGiftData->m_SrvInfo || dailyGiftData->IsDailyGiftReceived) co_return;
    co_await ReceiveDailyGift();
    RefreshPanel();
}

void RuinsPackTabItem::OnInit() { BindClick("", &RuinsPackTabItem::OnClickItem); }

void RuinsPackTabItem::SetItemData(const RuinsLimitePackItemData* pack) {
    data = pack;
    if (pack) RefreshButtonText(pack->GetPackName());
}

void RuinsPackTabItem::SetSelectBg(int giftId) {
    if (data) SetActive("selectBg", giftId == data->GiftId());
}

// A tab not yet given its pack has no gift to name.
void RuinsPackTabItem::OnClickItem() {
    if (clickAction && data) clickAction(data->GiftId());
}

void RuinsLimitePackView::OnInit(const Args&) {
    packData = &Manager().PackData();
    openPackDataList = &packData->GetAllOpenedLimitePackDataList();
}

// The tab and cell templates are only copied: left shown, each would stand as a blank beside its copies.
void RuinsLimitePackView::OnLoadComplete() {
    SetActive(kTabTemplate, false);
    SetActive("content/win/rewardContent/rewardList/Viewport/propContent/PropItem", false);
    BindClick("maskBg", &RuinsLimitePackView::CloseSelf);
    BindClick("content/win/purchaseBtn", [this] { OnPurchase(); });
}

void RuinsLimitePackView::OnShow() { FetchAndSelectFirst(); }

Task<> RuinsLimitePackView::FetchAndSelectFirst() {
    co_await Manager().ReqGetRuinsLimiteGiftPack();
    // A window closed while the packs were asked for has nothing left to draw.
    if (IsDestroy()) co_return;
    if (const RuinsLimitePackItemData* first = FirstOpenPack(*openPackDataList)) selectPack = first;
    RefreshPanel();
}

void RuinsLimitePackView::RefreshPanel() {
    if (IsDestroy() || !packData || !packData->IsHadPackOpened() || !selectPack) return;
    RefreshTabs();
    RefreshPurchaseBtn();
    rewardItemViewList.Fill(*this, selectPack->RewardProps());
    RefreshCountdown();
}

void RuinsLimitePackView::RefreshTabs() {
    for (const Ref<RuinsPackTabItem>& tab : tabItemViewList) tab->SetActive(false);
    const auto& open = *openPackDataList;
    for (size_t i = 0; i < open.size(); ++i) {
        if (tabItemViewList.size() < i + 1) {
            const Ref<Node> copy = Instantiate(kTabTemplate);
            copy->SetActive(true);
            const Ref<RuinsPackTabItem> tab = GetWidget<RuinsPackTabItem>(copy);
            tab->InitClickAction(Own<int>(&RuinsLimitePackView::OnTabClick));
            tabItemViewList.push_back(tab);
        }
        const Ref<RuinsPackTabItem>& tab = tabItemViewList[i];
        tab->SetItemData(open[i].get());
        tab->SetSelectBg(selectPack->GiftId());
        tab->SetActive(true);
    }
}

void RuinsLimitePackView::RefreshPurchaseBtn() {
    if (selectPack->PriceProps().empty()) return;
    const PropData& price = selectPack->PriceProps().front();
    SetSprite("content/win/purchaseBtn/content/currencyIcon", price.propIcon);
    SetText("content/win/purchaseBtn/content/priceText", price.count);
}

void RuinsLimitePackView::RefreshCountdown() {
    StopTimer(std::exchange(timerId, 0));
    // The seconds left stay in 64 bits: an end far ahead would wrap to a negative count in an int.
    const auto secondsLeft = [this] { return ServerManager::TimeLeft(selectPack->EndTime); };
    SetActive(kRemainTime, secondsLeft() >= 1);
    if (secondsLeft() < 1) return;
    const auto close = [this] {
        timerId = 0;
        SetActive(kRemainTime, false);
        CloseSelf();
    };
    timerId = ShowCountdown(*this, kRemainTime, [this] { return selectPack->EndTime; }, "{0}后活动结束",
                            TimeUtils::FormatSecondToHHMMSS, {.run = close});
}

void RuinsLimitePackView::OnTabClick(int giftId) {
    if (!selectPack || giftId == selectPack->GiftId()) return;
    selectPack = packData->GetRuinsLimitePackItemDataById(giftId);
    RefreshPanel();
}

Task<> RuinsLimitePackView::OnPurchase() {
    if (!selectPack || selectPack->PriceProps().empty()) co_return;
    const PropData& price = selectPack->PriceProps().front();
    if (!LobbyPlayerDataManager::Instance().CheckIsEnough(price.propID, price.count)) {
        UIManager::OpenWindow(WindowModel::ShopQuickBuyPopView,
                              {ToInt(ShopEnum::CoinRechargeShopId::FireCoin), nullptr, true});
        co_return;
    }
    co_await Manager().ReqBuyLimitGiftPack(selectPack->GiftId());
    co_await Manager().ReqGetRuinsLimiteGiftPack();
    // A window closed meanwhile neither selects nor closes again.
    if (IsDestroy()) co_return;
    selectPack = FirstOpenPack(*openPackDataList);
    if (!selectPack) co_return CloseSelf();
    RefreshPanel();
}

}  // namespace wk
