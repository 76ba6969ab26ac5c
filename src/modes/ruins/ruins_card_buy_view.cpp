/*
 * Shows the ruins privilege card and carries its purchase, its remaining time and the claim of its
 * daily reward. The card's state belongs to the month-card manager; the window takes a pointer to
 * it once and reads it at each redraw. Opening the window asks for fresh card and task data but
 * draws at once from what is held, and the listeners added on load redraw it as replies come in.
 * Purchases go through the shop manager and claims through the task manager, so the window itself
 * records neither.
 */
#include "modes/ruins/ruins_card_buy_view.h"

#include "commerce/pass/lobby_month_card_manager.h"
#include "commerce/shop/lobby_shop_manager.h"
#include "commerce/shop/shop_events.h"
#include "config/enums/item_type.h"
#include "config/enums/shop_type.h"
#include "core/item/prop_helper.h"
#include "core/month_card_events.h"
#include "core/util/time_utils.h"
#include "engine/ui/rect_transform.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/tasks/task_manager.h"
#include "modes/ruins/lobby_ruins_trial_manager.h"
#include "net/login/server_manager.h"
#include "ui/framework/countdown.h"
#include "ui/framework/ui_manager.h"
#include "ui/widgets/prop_item.h"

namespace wk {
namespace {

constexpr int kRuinsCard = ToInt(EItemType::RuinsPrivilegeCard);
constexpr char kCard[] = "panel/Win/LifelongCard/";
constexpr const char* kDailyCells[] = {"panel/Win/LifelongCard/reward/reward2/dailyRewardItem1",
                                       "panel/Win/LifelongCard/reward/reward2/dailyRewardItem2"};

// Joins a child path to the card's root: Part("buyBtn") gives "panel/Win/LifelongCard/buyBtn".
std::string Part(const char* child) { return std::string(kCard) + child; }

/// What the card costs: the discounted count when there is one. Goods without a discount carry 0 there, which read
/// as it stands would show a free card and let a player without the coins send the purchase.
int PriceCount(const md::ShopPrice& price) { return price.discountnum() > 0 ? price.discountnum() : price.num(); }

/// The dot is recounted also when the window has closed meanwhile.
Task<> ReceiveDaily(md::TASK_SYSTEM_TYPE type, int64_t taskId) {
    // The claim is awaited first, because the dot has to be counted from the state the claim
    // leaves. Type and id are passed by value, so nothing in this function touches the window
    // after the wait.
    co_await TaskManager::Instance().ReqGetTaskRewardAsync(type, taskId);
    LobbyRuinsTrialManager::Instance().UpdateRuinsPrivelegeRedPoint();
}

}  // namespace

// No destroy step of its own: the card is the month-card manager's, and the listeners and countdown end with the
// window.
void RuinsCardBuyView::OnInit(const Args&) {
    // The pointer is treated as possibly null: OnShow, RefreshPanel, OnBuy and OnReceive each test
    // it before use.
    ruinsCardData = LobbyMonthCardManager::Instance().GetMonthCardData(kRuinsCard);
}

void RuinsCardBuyView::OnLoadComplete() {
    BindClick("btnMask", &RuinsCardBuyView::CloseSelf);
    BindClick("panel/closeBtn", &RuinsCardBuyView::CloseSelf);
    BindClick(Part("buyBtn"), &RuinsCardBuyView::OnBuy);
    BindClick(Part("receiveBtn"), [this] { OnReceive(); });
    // The event carries the shop of the purchase, and a purchase in another shop does not concern
    // this window.
    Listen(kOnUserShoppingRsp, [this](int shopId) {
        if (shopId == ShopIndex::kRuinsPrivilege) RefreshPanel();
    });
    // Card data and task data are requested separately, so each reply redraws on its own, in
    // whichever order they arrive.
    Listen(kOnPrivilegeCardRsp, &RuinsCardBuyView::RefreshPanel);
    Listen(kOnMonthCardTaskDataRsp, &RuinsCardBuyView::RefreshPanel);
}

void RuinsCardBuyView::OnShow() {
    LobbyMonthCardManager& cards = LobbyMonthCardManager::Instance();
    cards.GetPrivilegeCardReq();
    if (ruinsCardData) cards.GetListTaskDataReq({ruinsCardData->TaskID()});
    RefreshPanel();
}

void RuinsCardBuyView::RefreshPanel() {
    // OnReceive calls this after a wait, when the window may already be destroyed. The three parts
    // below use the card without a null test of their own, so they must be reached through here.
    if (IsDestroy() || !ruinsCardData) return;
    RefreshRewards();
    RefreshValidity();
    RefreshButtons();
}

void RuinsCardBuyView::RefreshRewards() {
    // The first cell doubles as the mark that all cells were found. Without this test the daily
    // list would grow by two at each redraw, from 2 cells to 4 and so on.
    if (!baseRewardItemView) {
        baseRewardItemView = GetWidget<PropItem>(Part("reward/reward1/baseRewardItem"));
        for (const char* cell : kDailyCells) dailyRewardItemViewList.push_back(GetWidget<PropItem>(cell));
    }
    const std::vector<PropDataBase> once = ruinsCardData->GetExtraRewards();
    if (!once.empty()) {
        baseRewardItemView->SetActive(true);
        baseRewardItemView->SetData(once[0].propID, once[0].count);
    }
    const std::vector<PropDataBase> daily = ruinsCardData->GetDayRewards();
    // The loop runs over the cells, not the rewards: one daily reward fills the first cell and
    // hides the second, while a third reward has no cell and is not drawn.
    for (size_t i = 0; i < dailyRewardItemViewList.size(); ++i) {
        dailyRewardItemViewList[i]->SetActive(i < daily.size());
        if (i < daily.size()) dailyRewardItemViewList[i]->SetData(daily[i].propID, daily[i].count);
    }
}

void RuinsCardBuyView::RefreshValidity() {
    const bool bought = ruinsCardData->GetIsBought();
    SetActive(Part("textRestTime"), bought);
    SetActive(Part("Got"), bought);
    if (!bought) return;
    // The old countdown is stopped before a new one can start, since redraws come often and two
    // countdowns would write the same text. The exchange leaves 0, so the same id is not stopped
    // twice.
    StopTimer(std::exchange(timerID, 0));
    // The seconds left stay in 64 bits: an end far ahead would wrap to a negative count in an int.
    const auto left = [this] { return ServerManager::TimeLeft(ruinsCardData->EndTime()); };
    SetActive(Part("textRestTime"), left() >= 1);
    // An end already reached starts no countdown, so `expired` does not run and no request is
    // sent. Otherwise a reply that still reports the card as bought would redraw, expire at once
    // and ask again without end.
    if (left() < 1) return;
    // The id is dropped because this countdown has ended. The buttons are left alone here; they
    // change with the redraw that the reply to the card request brings.
    const auto expired = [this] {
        timerID = 0;
        SetActive(Part("textRestTime"), false);
        SetActive(Part("Got"), false);
        LobbyMonthCardManager::Instance().GetPrivilegeCardReq();
    };
    // Game time: the lobby always runs at the real rate, so its seconds are the wall clock's.
    timerID = ShowCountdown(*this, Part("textRestTime"), [this] { return ruinsCardData->EndTime(); }, "剩余{0}",
                            TimeUtils::GetRemainTimeStr, {.run = expired});
}

void RuinsCardBuyView::RefreshButtons() {
    const bool bought = ruinsCardData->GetIsBought();
    SetActive(Part("buyBtn"), !bought);
    SetActive(Part("receiveBtn"), bought && ruinsCardData->IsCanReceiveReward());
    SetActive(Part("hadReceiveBg"), bought && ruinsCardData->IsHadReceiveReward());
    if (bought) return;
    const md::ShopPrice* price = ruinsCardData->GetShopPrice();
    // With num 100 and discountnum 80 this shows 80; with discountnum 0 it shows 100. OnBuy checks
    // the player's coins against the same count. Without a price or a known item, the cost is left
    // undrawn.
    const auto prop = price ? PropHelper::getPropDataByID(price->itemid(), PriceCount(*price)) : std::nullopt;
    if (!prop) return;
    SetSprite(Part("buyBtn/costContent/costImg"), prop->propIcon);
    SetText(Part("buyBtn/costContent/costNum"), prop->count);
    // Rebuilt after the text is set, so that the layout is measured with the new number's width.
    Get<RectTransform>(Part("buyBtn/costContent"))->RebuildLayout();
}

void RuinsCardBuyView::OnBuy() {
    if (!ruinsCardData || ruinsCardData->GetIsBought()) return;
    const md::ShopPrice* price = ruinsCardData->GetShopPrice();
    if (!price) return;
    LobbyPlayerDataManager& player = LobbyPlayerDataManager::Instance();
    // A player who is short is sent to the quick-buy page of the missing item, if it has one; a
    // page of 0 or less opens nothing. No purchase is sent in either case.
    if (!player.CheckIsEnough(price->itemid(), PriceCount(*price))) {
        const int page = LobbyPlayerDataManager::GetShopPageIdByItemId(price->itemid());
        if (page > 0) UIManager::OpenWindow(WindowModel::ShopQuickBuyPopView, {page, nullptr, true});
        return;
    }
    // The reply is not awaited here; the shopping listener redraws the window when it arrives.
    LobbyShopManager::Instance().GetUserShoppingReq(ruinsCardData->GoodsID(), md::SHOP_BUY_TYPE_ITEM, 1);
    RefreshPanel();
}

Task<> RuinsCardBuyView::OnReceive() {
    // Whether today's reward is still claimable is not tested here: RefreshButtons shows the
    // receive button only while it is.
    if (!ruinsCardData || !ruinsCardData->GetIsBought()) co_return;
    co_await ReceiveDaily(static_cast<md::TASK_SYSTEM_TYPE>(ruinsCardData->TaskSystemType()), ruinsCardData->TaskID());
    RefreshPanel();
}

}  // namespace wk
