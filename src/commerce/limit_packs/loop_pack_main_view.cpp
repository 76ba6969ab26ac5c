#include "commerce/limit_packs/loop_pack_main_view.h"

#include <algorithm>

#include "commerce/shop/lobby_shop_manager.h"
#include "config/enums/interstitial_pop_behavior.h"
#include "config/enums/item_type.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/text/text_codecs.h"
#include "engine/task/waits.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/pop_pipeline/pop_pipeline_system.h"
#include "lobby/shell/lobby_ports.h"
#include "net/platform/platform_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

constexpr int kFireCoinJump = 31;
constexpr float kRewardWidth = 140;
/// Two rewards show whole; from the third on the list scrolls, the next reward peeking in at its edge.
constexpr float kMaxRewardsWidth = 300;
constexpr float kStepSeconds = 0.5F;
constexpr double kStagger = 0.05;
constexpr const char* kUnopened = "暂未开放";

/// The function's gifts (`packData`), read live from the manager, so that every reply shows through; the shown
/// gift's panel (`curPanelData`) is `CurPanel`. Null once a return to login has dropped the function's data: the
/// window then closes where it would for no gift, and otherwise draws nothing.
LoopPackData* DataOf(int functionId) { return LoopPackManager::Instance().GetLoopPackData(functionId); }

/// The position nodes (`posDic`) and their arrows (`arrowIconDic`), found by number.
std::string Position(int position) { return "content/listContent/posLocalContent/pos" + std::to_string(position); }

std::string Arrow(int position) { return "content/listContent/posLocalContent/arrowIcon" + std::to_string(position); }

}  // namespace

// A tier's row.

void LoopPackListItem::OnInit() {
    BindClick("btnContent/buyBtn", [this] { OnBtnClick(md::ENDLESS_GIFT_BUY_TYPE_ITEM); });
    BindClick("btnContent/btnAdFree", [this] { OnBtnClick(md::ENDLESS_GIFT_BUY_TYPE_AD); });
    BindClick("btnContent/btnFree", [this] { OnBtnClick(md::ENDLESS_GIFT_BUY_TYPE_FREE); });
}

void LoopPackListItem::SetItemData(const LoopPackDataCell* tier, int position) {
    itemData.reset();
    if (tier) itemData = *tier;
    const md::EndlessGiftPrice* price = tier ? tier->GetPriceData() : nullptr;
    if (!price) return;
    GetNode()->SetActive(true);
    curIndex = position;
    const std::vector<PropData> props = tier->getRewardList();
    Get<RectTransform>("itemContent/ListScroll")
        ->SetWidth(std::min(kRewardWidth * static_cast<float>(props.size()), kMaxRewardsWidth));
    rewards.Show(props, [](PropItem& item, const PropData& prop) { item.SetItemData(prop); });
    // A row reused for another tier shows that tier's rewards from the first.
    Get<ScrollRect>("itemContent/ListScroll")->SetHorizontalNormalizedPosition(0);
    SetSprite("bgConent/bg", tier->getBGPath());
    const auto type = price->buytype();
    SetActive("btnContent/buyBtn", type == md::ENDLESS_GIFT_BUY_TYPE_ITEM);
    SetActive("btnContent/btnAdFree", type == md::ENDLESS_GIFT_BUY_TYPE_AD);
    SetActive("btnContent/btnFree", type != md::ENDLESS_GIFT_BUY_TYPE_ITEM && type != md::ENDLESS_GIFT_BUY_TYPE_AD);
    SetActive("lockIcon", !tier->GetIsUnlock());
    if (type == md::ENDLESS_GIFT_BUY_TYPE_ITEM) {
        if (!priceCostItem) priceCostItem = GetWidget<CostItem>("btnContent/buyBtn/CostItemHor");
        priceId = price->itemid();
        priceNum = price->num();
        priceCostItem->SetItemAndText(priceId, priceNum, "", false);
    }
    SetActive("RedDotItem", tier->hasRedDot());
    const std::string discount = tier->GetDisCountStr();
    SetActive("discount", !discount.empty());
    SetText("discount/discountLabel", discount);
}

void LoopPackListItem::OnBtnClick(md::ENDLESS_GIFT_BUY_TYPE type) {
    if (!itemData) return;
    if (!itemData->GetIsUnlock()) return ViewHelper::showTipView("领取上一档奖励后解锁");
    // The last claim's new tiers have not come yet: this row may be the tier it took.
    if (LoopPackManager::Instance().IsClaiming(itemData->GetGiftID())) return;
    if (type == md::ENDLESS_GIFT_BUY_TYPE_FREE) return Claim();
    if (type == md::ENDLESS_GIFT_BUY_TYPE_AD) {
        if (!curVideoParam) {
            curVideoParam =
                PlayVideoParam{.AdvertiseId = static_cast<Configs::AdvertiseIdEnum>(itemData->GetPriceData()->adid()),
                               .unitId = MyUtils::GetGUID()};
        }
        return PlatformManager::ShowVideoAd(Own<VideoAdResult>([this](VideoAdResult result) {
                                                if (result == VideoAdResult::Complete) Claim();
                                            }),
                                            *curVideoParam);
    }
    if (priceId < 1) return;
    if (!LobbyPlayerDataManager::Instance().CheckEnoughTip(priceId, priceNum).empty()) {
        return LobbyShopManager::CheckShowQuickRechargePop();
    }
    const int giftId = itemData->GetGiftID();
    const int tierId = itemData->GetSubPackID();
    // The claim stands on its own: the confirmation may outlive the window.
    ViewHelper::ShowConsumeSure({{priceId, priceNum}}, "购买",
                                [giftId, tierId] { LoopPackManager::Instance().BuyEndlessGiftPack(giftId, tierId); });
}

void LoopPackListItem::Claim() const {
    if (itemData) LoopPackManager::Instance().BuyEndlessGiftPack(itemData->GetGiftID(), itemData->GetSubPackID());
}

// A gift's tab.

void LoopPackTab::SetItemData(const LoopPackPanelData& panel, int /*index*/) {
    SetText("text2", panel.GetName());
    SetActive("selectContent", panel.GetIsSelected());
    SetSprite("icon", panel.GetTabPath());
    BindRedPoint(panel.GetRedDotID());
}

void LoopPackTab::BindRedPoint(const std::string& id) {
    if (!lastRetDotId.empty()) RedDotManager::unBindObj(lastRetDotId, Get("RedDotItem"));
    lastRetDotId = id;
    RedDotManager::bindObj(id, Get("RedDotItem"));
}

// The window.

void LoopPackMainView::OnInit(const Args& args) {
    if (args.size() > 0) curFunctionID = args.GetInt(0, -1);
    if (args.size() > 1) initShowGiftID = args.GetInt(1, -1);
}

void LoopPackMainView::OnShow() {
    const LoopPackData* data = DataOf(curFunctionID);
    if (!data || !data->IsEffective()) {
        ViewHelper::showTipView(kUnopened);
        return CloseSelf();
    }
    if (initShowGiftID < 1) initShowGiftID = data->GetFirstEffectGiftID();
    if (initShowGiftID < 1) {
        ViewHelper::showTipView(kUnopened);
        return CloseSelf();
    }
    BindClick("content/btnClose", &LoopPackMainView::CloseSelf);
    BindClick("btnMask", &LoopPackMainView::CloseSelf);
    Listen(kGetEndlessGiftPackInfoSuccess, &LoopPackMainView::OnGetInfo);
    Listen(kTryTriggerEndlessGiftPackAni, &LoopPackMainView::OnGetRewardEnd);
    Listen(kOnShopPanelOpen, &LoopPackMainView::CloseSelf);
    // The per-second timer (`secondTimerId`) ends with the window.
    StartTimer(0, &LoopPackMainView::onSecondTimer, true, 1);
    InitView();
    OnTabClick(initShowGiftID, true);
}

void LoopPackMainView::InitView() {
    goldBrickItem->SetJumpHandle(kFireCoinJump);
    goldBrickItem->SetItem(ToInt(EItemType::FireCoin));
    // The window shown again keeps its seven rows; made anew, the old ones would stay under the new.
    if (itemsDic.empty()) {
        for (int row = 1; row <= kRows; ++row) {
            const Ref<Node> node =
                Instantiate("content/listContent/LoopPackListItem", Get("content/listContent/itemContent"));
            itemsDic[row] = GetWidget<LoopPackListItem>(node);
        }
    }
    HideAllItems();
    SetMaskShow(false);
    // The rows are placed on the position nodes, so those must stand where the layout puts them first.
    RectTransform::Of(*Get("content")).RebuildLayout();
}

LoopPackPanelData* LoopPackMainView::CurPanel() const {
    LoopPackData* data = DataOf(curFunctionID);
    return data ? data->GetPanelData(curShowGiftID) : nullptr;
}

void LoopPackMainView::OnTabClick(int giftID, bool force) {
    if (giftID == curShowGiftID && !force) return;
    LoopPackData* data = DataOf(curFunctionID);
    if (!data) return;
    curShowGiftID = giftID;
    data->SetPanelIsSelected(giftID);
    UpdateTabList();
    if (const LoopPackPanelData* panel = CurPanel())
        SetSprite("content/BG/descIcon", panel->GetDescPath(), {.nativeSize = true});
    StaticUpdateItems();
}

void LoopPackMainView::UpdateTabList() {
    const LoopPackData* data = DataOf(curFunctionID);
    if (!data) return;
    std::vector<const LoopPackPanelData*> panels(data->GetPanelDataList().begin(), data->GetPanelDataList().end());
    tabs.Show(panels, [this](LoopPackTab& tab, const LoopPackPanelData* panel) {
        tab.SetItemData(*panel, tab.Index());
        const int giftId = panel->GetGiftID();
        // The window binds the tab's click itself, in place of the tab's SetClickCallBack and `mClickHandler`.
        BindClick(tab.GetNode(), [this, giftId] { OnTabClick(giftId, false); });
    });
}

Vec3 LoopPackMainView::PositionOf(int position) { return Get(Position(position))->LocalPosition(); }

void LoopPackMainView::HideAllArrowIcon() {
    for (int position = 1; position <= kPositions; ++position) {
        if (const auto arrow = FindComponent<Node>(Arrow(position))) arrow->SetActive(false);
    }
}

void LoopPackMainView::ShowArrowIcon(int position) {
    if (const auto arrow = FindComponent<Node>(Arrow(position))) arrow->SetActive(true);
}

void LoopPackMainView::HideAllItems() {
    for (const auto& [row, item] : itemsDic) item->GetNode()->SetActive(false);
}

void LoopPackMainView::SetMaskShow(bool shown) { SetActive("btnMask2", shown); }

void LoopPackMainView::UpdateItemWithPosID(int position, const LoopPackDataCell& tier) {
    const auto row = itemsDic.find(position);
    if (row == itemsDic.end()) return;
    row->second->SetItemData(&tier, position);
    row->second->GetNode()->SetLocalPosition(PositionOf(position));
    curShowItemList.push_back(row->second);
}

void LoopPackMainView::StaticUpdateItems() {
    HideAllArrowIcon();
    HideAllItems();
    curShowItemList.clear();
    const LoopPackPanelData* panel = CurPanel();
    if (!panel) return;
    const auto& tiers = panel->GetViewShowPackList();
    // A seventh tier has no position node to stand on; laying out six keeps the chain from failing on it.
    const int shown = std::min<int>(static_cast<int>(tiers.size()), kPositions);
    for (int k = 0; k < shown; ++k) {
        ShowArrowIcon(k + 1);
        UpdateItemWithPosID(k + 1, tiers[k]);
    }
    std::ranges::sort(curShowItemList, {}, [](const Ref<LoopPackListItem>& row) { return row->curIndex; });
}

bool LoopPackMainView::TryRefreshView() {
    if (!isOnGetInfo || isAniIng) return false;
    isOnGetInfo = false;
    const LoopPackData* data = DataOf(curFunctionID);
    if (!data || data->GetPanelDataList().empty()) {
        CloseSelf();
        return true;
    }
    UpdateTabList();
    const int first = data->GetFirstEffectGiftID();
    if (first < 1) {
        CloseSelf();
        return true;
    }
    if (first == curShowGiftID) return false;
    OnTabClick(first, true);
    return true;
}

Task<> LoopPackMainView::ShowItemsAniFlow() {
    isAniIng = true;
    SetMaskShow(true);
    HideAllArrowIcon();
    const std::vector<Ref<LoopPackListItem>> laidOut = curShowItemList;
    for (int i = 0; i < static_cast<int>(laidOut.size()); ++i) {
        const Ref<Node> row = laidOut[i]->GetNode();
        if (i == 0) {
            ItemScaleAni(row, 1.0F, 0.0F, [row] {
                row->SetActive(false);
                row->SetLocalScale(1.0F);
            });
        } else {
            ItemMoveAni(row, PositionOf(i));
        }
        co_await Delay(kStagger, this);
    }
    TryShowEndNewItemAni(static_cast<int>(laidOut.size()));
    co_await Delay(kStepSeconds, this);
    SetMaskShow(false);
    isAniIng = false;
    if (!TryRefreshView()) OnGetRewardHandle();
}

void LoopPackMainView::TryShowEndNewItemAni(int laidOut) {
    const LoopPackPanelData* panel = CurPanel();
    if (!panel) return;
    const auto& tiers = panel->GetViewShowPackList();
    // As in the static layout, only six tiers have a place to stand on.
    const int count = std::min<int>(static_cast<int>(tiers.size()), kPositions);
    if (count < 1 || count < laidOut) return;
    const Ref<LoopPackListItem> spare = itemsDic.at(kRows);
    spare->SetItemData(&tiers[count - 1], count);
    spare->GetNode()->SetLocalPosition(PositionOf(count));
    ItemScaleAni(spare->GetNode(), 0.0F, 1.0F, {});
}

void LoopPackMainView::ItemScaleAni(const Ref<Node>& row, float from, float to, std::function<void()> done) {
    row->SetLocalScale(from);
    auto tween = Tween::Scale(row, to, kStepSeconds).SetTarget(GetNode());
    if (done) tween.OnComplete({this, std::move(done)});
}

void LoopPackMainView::ItemMoveAni(const Ref<Node>& row, Vec3 target) {
    Tween::LocalMove(row, target, kStepSeconds).SetTarget(GetNode());
}

void LoopPackMainView::OnGetInfo(bool isForBuy) {
    if (isForBuy) return;
    isOnGetInfo = true;
    TryRefreshView();
}

void LoopPackMainView::OnGetRewardEnd() { ShowItemsAniFlow(); }

void LoopPackMainView::OnGetRewardHandle() {
    if (CurPanel()) return StaticUpdateItems();
    const LoopPackData* data = DataOf(curFunctionID);
    const int first = data ? data->GetFirstEffectGiftID() : -1;
    if (first < 1) return CloseSelf();
    OnTabClick(first, true);
}

void LoopPackMainView::onSecondTimer() {
    const LoopPackPanelData* panel = CurPanel();
    if (panel) SetText("content/Image2/leftTimeText", panel->GetLeftTimeStr());
}

void LoopPackMainView::OnDestroy() {
    // Its removeEvent: the listeners, the per-second timer and the currency bar end with the window by themselves.
    ClearItems();
    PopPipelineSystem::Instance().onCtrlComplete(Configs::INTERSTITIAL_POP_BEHAVIOR_ENDLESSGIFT, false);
}

void LoopPackMainView::ClearItems() {
    // The rows' widgets end with the window; only the handles to them are dropped here.
    curShowItemList.clear();
    itemsDic.clear();
}

}  // namespace wk
