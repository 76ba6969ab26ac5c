#include "base/home_base/reject_battle_views.h"

#include "base/home_base/main_home_base_panel_manager.h"
#include "config/enums/shop_type.h"
#include "core/item/item_events.h"
#include "core/text/language_manager.h"
#include "core/util/time_utils.h"
#include "lobby/shell/lobby_navigation.h"
#include "lobby/shell/lobby_ports.h"
#include "ui/framework/countdown.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

constexpr int kTurnOffText = 11035;
const std::vector<int> kShieldGoods{402007, 402008, 402009, 402010};

MainHomeBasePanelManager& Manager() { return MainHomeBasePanelManager::Instance(); }
HomeBaseRejectBattleData& Shield() { return Manager().rejectBattleData; }

void OpenCardPop() { UIManager::OpenWindow(WindowModel::HomeBaseUseRejecBattlePropPop); }

}  // namespace

void RejectBattleContentView::OnInit() {
    BindClick("openStatus/useBtn", OpenCardPop);
    BindClick("closeStatus/openContent", OpenCardPop);
    BindClick("openStatus/closeContent", [] {
        ViewHelper::showComfirmView(LanguageManager::Instance().GetText(kTurnOffText),
                                    [] { MainHomeBasePanelManager::Instance().OpenFreeBattleSwitch(false); });
    });
    Listen(kGetHomeBaseRejectBattleInfo, &RejectBattleContentView::UpdateView);
    UpdateView();
}

void RejectBattleContentView::UpdateView() {
    const bool shielded = Shield().CurIsRejectBattle();
    SetActive("openStatus", shielded);
    SetActive("closeStatus", !shielded);
    if (!shielded) return;
    StartTimerID();
}

void RejectBattleContentView::StartTimerID() {
    StopTimer(std::exchange(timerId_, -1));
    if (Shield().GetLeftTime() < 1) return;
    const auto over = [this] {
        timerId_ = -1;
        UpdateView();
    };
    // The end is read at each tick: a card used meanwhile lengthens the shield. The text is the shield's
    // `GetLeftTimeStr`, its time left in days, hours and minutes.
    timerId_ = ShowCountdown(*this, "openStatus/leftTime", [] { return Shield().endTime; }, "{0}",
                             TimeUtils::FormatSecondToDDHHMM, {.run = over, .atZero = true});
}

void HomeBaseUseRejecBattlePropPop::OnLoadComplete() {
    BindClick("btnMask", &HomeBaseUseRejecBattlePropPop::CloseSelf);
    BindClick("Win/buyBtn", &HomeBaseUseRejecBattlePropPop::OnBuy);
    BindClick("Win/useBtn", &HomeBaseUseRejecBattlePropPop::OnUse);
    Listen(kOnShopPanelOpen, &HomeBaseUseRejecBattlePropPop::CloseSelf);
    Listen(kGetHomeBaseRejectBattleInfo, &HomeBaseUseRejecBattlePropPop::OnGetInfo);
    // Beyond the answer's redraw: a card's count can fall after it, when the use's own notice was lost with the
    // connection and the relogin's item list brings it, and a use button left up would offer a card that is gone.
    Listen(kOnItemCountChange, [this](int, int) { OnGetInfo(); });
    Listen(kNeedAllItemCountRefresh, &HomeBaseUseRejecBattlePropPop::OnGetInfo);
    ShowEverySecond(*this, "Win/leftTime", [] { return Shield().GetLeftTimeStr(); });
    cards_.Show(Shield().GetPropList(), [this](HomeBaseUseRejecBattlePropItem& cell, const ShieldCardPtr& card) {
        cell.SetItemData(card, {this, &HomeBaseUseRejecBattlePropPop::OnItemClick});
    });
    // Before the cards' list has come none is chosen (-1), and the use button hides rather than send item 0.
    OnItemClick(Shield().GetPropListFirstID(), true);
}

void HomeBaseUseRejecBattlePropPop::OnItemClick(int itemId, bool forced) {
    if (itemId == selected_ && !forced) return;
    selected_ = itemId;
    Shield().SetPropListSelect(itemId);
    cards_.Refresh();
    UpdateBtns();
}

void HomeBaseUseRejecBattlePropPop::UpdateBtns() {
    const auto card = Shield().GetProp(selected_);
    const bool held = card && card->HasProp();
    SetActive("Win/useBtn", held);
    SetActive("Win/buyBtn", !held);
}

void HomeBaseUseRejecBattlePropPop::OnGetInfo() {
    if (selected_ < 1) selected_ = Shield().GetPropListFirstID();
    OnItemClick(selected_, true);
}

void HomeBaseUseRejecBattlePropPop::OnBuy() {
    OpenFeatureWindow(WindowModel::ShopQuickBuyPopView, {ShopIndex::kResources, kShieldGoods});
    CloseSelf();
}

void HomeBaseUseRejecBattlePropPop::OnUse() { Manager().UseFreeBattleCard(selected_); }

}  // namespace wk
