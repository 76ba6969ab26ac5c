#include "commerce/pass/passcheck/activity_pass_check_buy_preview_view.h"

#include <exception>

#include "commerce/pass/passcheck/lobby_pass_check_manager.h"
#include "commerce/pass/passcheck/track_purchase.h"
#include "commerce/shop/lobby_shop_manager.h"
#include "core/log/log.h"
#include "core/text/language_manager.h"
#include "engine/base/ordered_map.h"
#include "engine/ui/text.h"
#include "net/events.h"
#include "net/platform/purchase_manager.h"

namespace wk {
namespace {

constexpr int kBuyTypeMoney = 3;
constexpr int kPassTitleText = 1181;
constexpr int kFundTitleText = 1908;
constexpr int kFundTipText = 1909;

LobbyPassCheckManager& Passes() { return LobbyPassCheckManager::Instance(); }

}  // namespace

void ActivityPassCheckBuyPreviewView::OnInit(const Args& args) {
    group = WindowGroup::Info;
    try {
        passId = args.Get<int>(0);
        if (args.size() < 2) return;
        // The opener's function comes as the enum or as its number.
        const int* number = args.Find<int>(1);
        funcType = number ? static_cast<EFuncType>(*number) : args.Get<EFuncType>(1);
    } catch (const std::exception& error) {
        Log::LogError(error.what());
    }
}

void ActivityPassCheckBuyPreviewView::OnLoadComplete() {
    BindClick("btnMask", &ActivityPassCheckBuyPreviewView::CloseSelf);
    // The buy button has no badge image (imageTTBg) here: the view would only have found it, never changed it.
    BindClick("Win/btnBuy", &ActivityPassCheckBuyPreviewView::OnBtnBuyClick);
    // Its AddEventListener; the window's end is its RemoveEventListener.
    Listen(kOnPurchaseSuccess, &ActivityPassCheckBuyPreviewView::OnPurchaseSuccessHandle);
}

void ActivityPassCheckBuyPreviewView::OnShow() {
    cfg = Configs::ActivityBattlePass().Find(passId);
    if (!cfg) return;
    RefreshTexts();
    RefreshPrice();
    // A track that has no level rows shows an empty grid.
    const int levels = ValueOr(Passes().activityMaxLevelDic, passId, 0);
    mListView.Show(levels, [this](PropItem& cell, int index) { ListViewUpdateFunc(index, cell); });
}

void ActivityPassCheckBuyPreviewView::RefreshTexts() {
    const LanguageManager& texts = LanguageManager::Instance();
    if (funcType == EFuncType::Fund) {
        SetText("Win/textTitle", texts.GetText(kFundTitleText));
        SetText("Win/textTip", texts.GetText(kFundTipText));
        return;
    }
    SetText("Win/textTitle", texts.GetText(kPassTitleText));
    // A monthly track is bought for the month; any other for good.
    SetText("Win/textTip", (cfg->Frequency < 1 ? "解锁" : "解锁本月") + cfg->Name);
}

void ActivityPassCheckBuyPreviewView::RefreshPrice() {
    // A row without an activation shows a price of nothing rather than read past the list.
    const auto& price = cfg->Activation.empty() ? Configs::Array<int>() : cfg->Activation[0];
    if (cfg->BuyType == kBuyTypeMoney) {
        rechargeId = price.ValueOr(0, 0);
        // The struck-through full price is sized from the cost's own type.
        const float fontSize = costItem->Get<Text>("textCost")->FontSize();
        costItem->SetCostText(LobbyShopManager::Instance().GetRechargePriceStr(rechargeId, fontSize), true);
        return;
    }
    priceId = price.ValueOr(0, 0);
    priceNum = price.ValueOr(1, 0);
    costItem->SetItemAndText(priceId, priceNum, "", false);
}

void ActivityPassCheckBuyPreviewView::ListViewUpdateFunc(int index, PropItem& cell) const {
    const auto* levels = FindValue(Passes().activityLevelDic, passId);
    ShowFirstAward(cell, levels ? ValueOr(*levels, index + 1, nullptr) : nullptr);
}

void ActivityPassCheckBuyPreviewView::OnBtnBuyClick() {
    if (passId < 1 || !cfg) return;
    if (rechargeId > 0) {
        // The window stays until the goods arrive.
        PurchaseManager::PayHandleFlow({.goodsId = rechargeId});
        return;
    }
    SellTrackForItems(priceId, priceNum, cfg->Name, [id = passId, name = cfg->Name] { Unlock(id, name); });
}

void ActivityPassCheckBuyPreviewView::Unlock(int passId, std::string name) {
    Passes().UnLockActivityBattlePassReq(
        passId, OnTrackUnlocked(std::move(name), WindowModel::ActivityPassCheckBuyPreviewView));
}

void ActivityPassCheckBuyPreviewView::OnPurchaseSuccessHandle(const md::NoticePurchaseSuccess& notice) {
    if (notice.goodsid() > 0) CloseSelf();
}

}  // namespace wk
