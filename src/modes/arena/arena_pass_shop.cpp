#include "modes/arena/arena_pass_shop.h"

#include "commerce/pass/battle_pass_manager.h"
#include "commerce/pass/pass_events.h"
#include "commerce/shop/shop_events.h"
#include "commerce/shop/shop_goods_base_data.h"
#include "commerce/shop/shop_manager.h"
#include "config/tables/shop_config.h"
#include "core/app_events.h"
#include "core/format.h"
#include "core/log/log.h"
#include "core/ports.h"
#include "engine/ui/rect_transform.h"
#include "lobby/player/func_type.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/shell/lobby_events.h"
#include "lobby/shell/lobby_ports.h"
#include "modes/arena/arena_manager.h"
#include "modes/leaderboard/leader_board_base_panel.h"
#include "ui/framework/ui_manager.h"
#include "ui/widgets/cost_item.h"
#include "ui/widgets/prop_item.h"

namespace wk {
namespace {

constexpr int64_t kDaySeconds = 86400;
constexpr size_t kGears = 3;
constexpr float kSegmentX = -148;
constexpr float kHalfSegment = 95;
constexpr float kFullSegment = 190;
constexpr float kSegmentHeight = 40;
constexpr float kSegmentOffset = 47.5f;
constexpr const char* kRewardCells[] = {"Root/btnFree", "Root/btnLv1", "Root/btnLv2"};
constexpr const char* kGearButtons[] = {"Win/rectLvBtns/btnLv1", "Win/rectLvBtns/btnLv2"};
constexpr const char* kGearCosts[] = {"Win/rectLvBtns/btnLv1/CostItemLv1", "Win/rectLvBtns/btnLv2/CostItemLv2"};

BattlePassManager& Passes() { return BattlePassManager::Instance(); }

}  // namespace

void ArenaBattleRewardItem::SetItemData(const SinglePassRewardData* reward, int passType) {
    pass_type = passType;
    if (!reward) return;
    gearId_ = reward->PassType();
    level_ = reward->Level();
    claimable_ = reward->IsCanRecieve();
    const auto item = GetWidget<PropItem>("rectPropRoot/PropItem");
    item->SetClickData(false);
    if (const PropData* prop = reward->GetFirstProp()) item->SetData(prop->propID, prop->count);
    const bool reached = reward->IsUnlocked();
    SetActive("rectLocked", !reached);
    SetActive("rectUnLocked", reached && reward->IsBuy());
    SetActive("rectUnLockedButNoBuy", reached && !reward->IsBuy());
    SetActive("redDot", claimable_);
    SetActive("rectGet", reward->IsHadReceived());
    BindClick("", &ArenaBattleRewardItem::OnItemBtnClick);
}

Task<> ArenaBattleRewardItem::OnItemBtnClick() {
    if (!claimable_) co_return;
    co_await Passes().ReqTakeBattlePassReward(false, pass_type, gearId_, level_);
    ArenaManager::Instance().UpdateArenaBattlePassRedInfo();
    EventDispatcher::Fire(kOnBattlePassDataRefresh);
}

void ArenaBattlePassItem::SetItemData(const PassLevelData& level, int passType) {
    const auto& rewards = level.GetRewardList();
    if (rewards.size() >= std::size(kRewardCells)) {
        for (size_t i = 0; i < std::size(kRewardCells); ++i) {
            GetWidget<ArenaBattleRewardItem>(kRewardCells[i])->SetItemData(&rewards[i], passType);
        }
    }
    SetText("Root/textLv", level.Level());
    const int levels = Passes().GetBattlePassItemCount(passType);
    const auto segment = Get<RectTransform>("Root/rectProgress");
    const bool first = level.Level() == 1;
    const bool last = !first && level.Level() == levels;
    segment->SetSizeDelta({first || last ? kHalfSegment : kFullSegment, kSegmentHeight});
    segment->SetAnchoredPosition({kSegmentX, first ? -kSegmentOffset : last ? kSegmentOffset : 0});
    SetActive("Root/rectProgress/imgExp", level.IsAchieve());
}

void TrackPassView::OnLoadComplete() {
    WaitFor(OpenPanel(PanelModel::MainTitlePanel));
    FitBelowSafeArea(*this, "Win");
    BindClick("Win/Bot/btnReturn", &TrackPassView::CloseSelf);
    BindClick("btnMask", &TrackPassView::CloseSelf);
    BindClick("Win/btnGetAll", [this] { OnClickGetAllBtn(); });
    BindClick(kGearButtons[0], [this] { OnClickGearBtn(0); });
    BindClick(kGearButtons[1], [this] { OnClickGearBtn(1); });
    Listen(kOnBattlePassDataRefresh, [this] {
        if (!IsDestroy()) RefreshPanel(true);
    });
    Listen(kOnShopPanelOpen, &TrackPassView::CloseSelf);
}

void TrackPassView::OnDestroy() { EventDispatcher::Fire(kNeedRefreshCoinBar, EFuncType::Battle); }

Task<> TrackPassView::ShowAsync() {
    co_await Passes().ReqGetBattlePassDataAsync(PassType());
    if (IsDestroy()) co_return;
    ShowCurrencies();
    RefreshPanel(false);
}

Task<> TrackPassView::RefreshPanel(bool request) {
    if (IsDestroy()) co_return;
    if (request) co_await Passes().ReqGetBattlePassDataAsync(PassType());
    if (IsDestroy()) co_return;
    const int type = PassType();
    const SinglePassData* pass = Passes().PassData().GetSinglePassData(type);
    const int64_t rest = pass ? pass->RefreshTime() - ports::ServerTime() : 0;
    SetActive("Win/GameObject/rectRestTime", rest >= 1);
    if (rest >= 1) SetText("Win/GameObject/rectRestTime/textRestTime", std::to_string(rest / kDaySeconds) + "天");
    if (pass) RefreshPassTitle(*pass);
    const auto* levels = Passes().PassData().GetAllPassLevelDataByPassType(type);
    passItemList.Show(levels ? static_cast<int>(levels->size()) : 0, [levels, type](ArenaBattlePassItem& cell, int i) {
        if (levels && i >= 0 && i < static_cast<int>(levels->size())) cell.SetItemData((*levels)[i], type);
    });
    if (levels && !levels->empty()) passItemList.ScrollTo(0);
    RefreshGearbtn();
    const PassProgress progress = GetPassProgress(pass);
    SetFill("Win/GameObject/rectExpProgress/imgExp", progress.percent);
    SetText("Win/GameObject/rectExpProgress/textExp",
            progress.need < 1 ? "已满级" : Format("{0}/{1}", progress.current, progress.need));
    RefreshOwn();
}

void TrackPassView::RefreshPassTitle(const SinglePassData& pass) {
    SetText("Win/titleBg/textTitle", pass.GetBattlePassName());
    SetText("Win/rectTitle/textTip", pass.GetBattlePassDesc());
}

void TrackPassView::RefreshGearbtn() {
    const auto* gears = Passes().PassData().GetAllPassGearDataByPassType(PassType());
    if (!gears || gears->size() < kGears) return;
    RefreshGear(0, (*gears)[1]);
    RefreshGear(1, (*gears)[2]);
}

void TrackPassView::RefreshGear(int track, const SinglePassGearData& gear) {
    gearData[track] = gear;
    const std::string button = kGearButtons[track];
    const std::string suffix = std::to_string(track + 1);
    SetActive(button + "/imgGotLv" + suffix, gear.IsUnlocked);
    SetInteractable(button, !gear.IsUnlocked);
    if (const PropData* price = gear.GetActiveConsumProp())
        GetWidget<CostItem>(kGearCosts[track])->SetItemAndText(price->propID, price->count, "", false);
}

void TrackPassView::OnClickGearBtn(int track) {
    if (gearData[track]) UIManager::OpenWindow(WindowModel::PassCheckBuyPreviewView, {gearData[track]->Id});
}

Task<> TrackPassView::OnClickGetAllBtn() {
    if (!co_await Passes().ReqTakeBattlePassReward(true, PassType(), 0, 0) || IsDestroy()) co_return;
    OnAllClaimed();
    RefreshPanel(false);
}

void ArenaBattlePassView::ShowCurrencies() { ArenaManager::ChangeCostCurrency(); }

void ArenaBattlePassView::OnAllClaimed() { ArenaManager::Instance().UpdateArenaBattlePassRedInfo(); }

void ArenaShopListItem::SetItemData(const std::shared_ptr<ShopGoodsBaseData>& goods, int) {
    goods_ = goods;
    if (const auto& item = goods->GetItemData()) RefreshItemNode(*item);
    RefreshItemName();
    RefreshLimiteNumLabel();
    if (CurrencyData* price = goods->GetCurrencyData(); price && price->PropData()) {
        GetWidget<CostItem>("btnContent/btnBuy/costBuy")
            ->SetItemAndText(price->PropData()->propID, price->CurrentPrice(), "", false);
    }
    RefreshBuyState(goods->IsSoldOut());
    RefreshSpecialLimitBuy(goods->IsSpecialLimitBuy());
    BindClick("btnContent/btnBuy", &ArenaShopListItem::OnClickBuyBtn);
}

void ArenaShopListItem::RefreshItemNode(const PropData& item) {
    GetWidget<PropItem>("PropItem")->SetData(item.propID, item.count);
}

void ArenaShopListItem::RefreshItemName() { SetText("title", goods_->GetGoodsName()); }
void ArenaShopListItem::RefreshLimiteNumLabel() { SetText("tipText", goods_->GetGoodsLimiteStr()); }

void ArenaShopListItem::RefreshBuyState(bool soldOut) {
    SetActive("btnContent/btnBuy", !soldOut);
    SetActive("imgSoldOut", soldOut);
}

void ArenaShopListItem::RefreshSpecialLimitBuy(bool limited) {
    SetActive("btnContent", !limited);
    SetActive("limitText", limited);
    if (limited) SetText("limitText", goods_->GetBuyConditionTips());
}

void ArenaShopListItem::OnClickBuyBtn() {
    if (!goods_) return;
    const auto* row = Configs::ShopConfig().FindIf([id = goods_->GoodsId()](const auto& r) { return r.GoodsId == id; });
    // The quantity picker buys for itself; until it exists a good is bought one at a time.
    if (row && row->IsManyTimes == 1 && UIManager::IsRegistered(WindowModel::FishinShopNumSelectView)) {
        UIManager::OpenWindow(WindowModel::FishinShopNumSelectView, {goods_});
        return;
    }
    CurrencyData* price = goods_->GetCurrencyData();
    if (!price || !price->PropData()) {
        Log::LogWarning("goods " + std::to_string(goods_->GoodsId()) + " has no price");
        return;
    }
    const int goodsId = goods_->GoodsId();
    LobbyPlayerDataManager::Instance().CheckBuyEnoughShowPop(
        price->PropData()->propID, price->CurrentPrice(),
        [goodsId] { ShopManager::Instance().ReqUserShoppingAsync(goodsId, 1, md::SHOP_BUY_TYPE_ITEM); });
}

void ArenaShopView::OnLoadComplete() {
    WaitFor(OpenPanel(PanelModel::MainTitlePanel));
    BindClick("win/btnClose", &ArenaShopView::OnClickCloseBtn);
    Listen(kOnShopPucharseReqSucc, &ArenaShopView::OnShopPurchaseSuccCallback);
    Listen(kOnOvernight, &ArenaShopView::RefreshPanel);
    Listen(kOnShopPanelOpen, &ArenaShopView::OnShopView);
}

void ArenaShopView::OnShow() { ShowAsync(); }

Task<> ArenaShopView::ShowAsync() {
    co_await ShopManager::Instance().ReqShopGoodsListWithShopTypeAsync({kArenaShopType});
    RefreshPanel();
}

void ArenaShopView::RefreshPanel() {
    if (IsDestroy()) return;
    ArenaManager::ChangeCostCurrency();
    goodsList_ = ArenaManager::Instance().ArenaInfo().ShopData.GetShopGoodsList();
    goods_.Show(static_cast<int>(goodsList_.size()),
                [this](ArenaShopListItem& cell, int index) { OnGetGoodsItemByIndex(cell, index); });
}

void ArenaShopView::OnGetGoodsItemByIndex(ArenaShopListItem& cell, int index) {
    if (index >= 0 && index < static_cast<int>(goodsList_.size()) && goodsList_[index])
        cell.SetItemData(goodsList_[index], index);
}

void ArenaShopView::OnClickCloseBtn() { CloseSelf(); }
void ArenaShopView::OnShopView() { CloseSelf(); }
void ArenaShopView::OnShopPurchaseSuccCallback() { RefreshPanel(); }

void ArenaShopView::OnDestroy() { EventDispatcher::Fire(kNeedRefreshCoinBar, EFuncType::Battle); }

}  // namespace wk
