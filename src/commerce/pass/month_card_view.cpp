#include "commerce/pass/month_card_view.h"

#include "activities/framework/activity_enum.h"
#include "activities/framework/lobby_acticity_manager.h"
#include "commerce/shop/lobby_shop_manager.h"
#include "config/enums/month_card.h"
#include "config/tables/recharge_activity.h"
#include "core/app_events.h"
#include "core/components/scroll_view_nevigation.h"
#include "core/item/prop_helper.h"
#include "core/month_card_events.h"
#include "core/scene/logic_scene_manager.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/tasks/task_manager.h"
#include "net/login/server_manager.h"
#include "net/platform/purchase_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

/// A few rows stand in the middle of the list rather than at its top.
constexpr size_t kCentredRows = 2;
constexpr float kFrameHeight = 360;
constexpr float kRowHeight = 480;

bool IsRecharge(const md::ShopPrice& price) { return Configs::RechargeActivity().Contains(price.itemid()); }

/// The lobby's activity manager claims the task: it keeps the task store, which the rows and claim-all read, up to
/// date with the claim.
void ClaimTask(int taskId, int system) {
    LobbyActicityManager::Instance().GetTaskRewardReq(taskId, static_cast<md::TASK_SYSTEM_TYPE>(system));
}

}  // namespace

void MonthCardItem::OnInit() {
    BindClick("BG/RightObj/btnGet", &MonthCardItem::OnBtnGetClick);
    BindClick("BG/RightObj/btnBuy", &MonthCardItem::OnBtnBuyClick);
    // The row's background fills the row, so a tap anywhere on it outside its buttons lands here.
    BindClick("BG", &MonthCardItem::OnBtnSelfClick);
    // A touch on the price or the extra reward is a touch on the row, not a look at the item.
    buyCostItem->SetCanClick(false);
    buySendExtraProp->SetCanClick(false);
}

void MonthCardItem::SetCardType(int cardId, bool autoRefresh) {
    mCardType = cardId;
    mData = LobbyMonthCardManager::Instance().GetMonthCardData(cardId);
    if (autoRefresh) RefreshUI();
}

void MonthCardItem::RefreshUI() {
    if (!mData) return;
    const bool valid = mData->GetIsValid();
    const bool canGet = mData->IsCanReceiveReward();
    SetActive(mData->isShow);
    SetText("BG/LeftObj/rectPrivilege/textTip1", mData->GetDurTipText());
    SetText("BG/RightObj/rectHor/textRestTime", mData->GetRemainDayText());
    SetActive("BG/RightObj/rectHor/rectGot", valid);

    const std::vector<PropDataBase> daily = mData->GetDayRewards();
    SetActive("BG/LeftObj/rectHor/rectEveryDayGet", !daily.empty());
    dayRewardProps.Show(static_cast<int>(daily.size()),
                        [&daily](PropItem& cell, int index) { cell.SetData(daily[index].propID, daily[index].count); });
    const std::vector<PropDataBase> extra = mData->GetExtraRewards();
    SetActive("BG/LeftObj/rectHor/rectBuyGet", !extra.empty());
    if (!extra.empty()) buySendExtraProp->SetItemAndText(extra[0].propID, extra[0].count, "", false);

    SetActive("BG/RightObj/btnBuy", mData->IsCanBuy() && !(valid && canGet));
    SetActive("BG/RightObj/btnGet", valid && canGet);
    SetActive("BG/RightObj/btnGot", valid && mData->IsPermanentType() && mData->IsHadReceiveReward());
    RefreshBuyCost(mData->GetShopPrice());
}

void MonthCardItem::RefreshBuyCost(const md::ShopPrice* price) {
    if (!price) {
        SetActive("BG/RightObj/btnBuy", false);
        return;
    }
    const std::string prefix = mData->GetIsBought() && mData->DurationDay() > 0 ? "续费 " : "";
    SetActive("BG/RightObj/btnBuy/ImageTTBg", false);  // its imageTTBg
    if (price->buytype() == md::SHOP_BUY_TYPE_ITEM) {
        buyCostItem->SetItemAndText(static_cast<int>(price->itemid()), price->num(), prefix, false);
        buyCostItem->SetActive(price->num() > 0);
    } else if (price->buytype() == md::SHOP_BUY_TYPE_RECHARGE) {
        // A card whose price names no recharge cannot be sold.
        if (!IsRecharge(*price)) return SetActive(false);
        const float fontSize = buyCostItem->Get<Text>("textCost")->FontSize();
        buyCostItem->SetCostText(
            prefix + LobbyShopManager::Instance().GetRechargePriceStr(static_cast<int>(price->itemid()), fontSize),
            true);
    }
}

void MonthCardItem::OnBtnBuyClick() {
    // Every way in to the purchase asks this: a card held for good is not sold to its owner again.
    if (!mData || !mData->IsCanBuy()) return;
    const md::ShopPrice* price = mData->GetShopPrice();
    if (!price) return;
    if (price->buytype() == md::SHOP_BUY_TYPE_RECHARGE) {
        if (!IsRecharge(*price)) return SetActive(false);
        PurchaseManager::PayHandleFlow({.goodsId = static_cast<int>(price->itemid()), .checkCoinStone = true});
    } else if (price->buytype() == md::SHOP_BUY_TYPE_ITEM) {
        const Cost cost{static_cast<int>(price->itemid()), price->num()};
        const auto& player = LobbyPlayerDataManager::Instance();
        const bool enough = LogicSceneManager::Instance().CheckCurSceneIsFight()
                                ? player.CheckEnoughShowQuickBuyPop(cost)
                                : player.CheckBuyEnoughShowPop(cost);
        if (!enough) return;
        // The confirmation may outlive this row.
        ViewHelper::ShowConsumeSure({{cost[0], cost[1]}}, "购买该月卡？", [goodsId = mData->GoodsID()] {
            LobbyShopManager::Instance().GetUserShoppingReq(goodsId, md::SHOP_BUY_TYPE_ITEM, 1);
        });
    }
}

void MonthCardItem::OnBtnGetClick() {
    if (!mData || !mData->IsCanReceiveReward()) return;
    ClaimTask(mData->TaskID(), mData->TaskSystemType());
    LobbyMonthCardManager::Instance().GetPrivilegeCardTaskDataReq();
}

void MonthCardItem::OnBtnSelfClick() {
    if (!mData) return;
    // A tap on the row buys only what its buy button would.
    mData->IsCanReceiveReward() ? OnBtnGetClick() : OnBtnBuyClick();
}

void MonthCardTaskItem::OnInit() { BindClick("btnGet", &MonthCardTaskItem::OnBtnGetClick); }

void MonthCardTaskItem::SetTaskId(int id) {
    taskId = id == -1 ? LobbyMonthCardManager::GetMonthCardDailyGiftTaskId() : id;
    RefreshUI();
}

void MonthCardTaskItem::RefreshUI() {
    // Without a gift task in the card table the id is −1, and no task is stored under it.
    mData = taskId > 0 ? TaskManager::Instance().TaskInfo().GetTaskDataWithID(taskId) : nullptr;
    SetActive("btnGet", mData && mData->IsCanReceveiReward());
    SetActive("btnGot", mData && mData->IsHaveReceivedReward());
    std::vector<PropData> rewards;
    if (mData) {
        rewards = mData->GetRewardList();
    } else if (const auto* row = Configs::TaskList().Find(taskId)) {
        rewards = PropHelper::GetPropDatasWithCfgs(row->TaskRewards);
    } else {
        return;
    }
    mRewardProps.Show(static_cast<int>(rewards.size()),
                      [&rewards](PropItem& cell, int index) { cell.SetItemData(rewards[index]); });
}

void MonthCardTaskItem::OnBtnGetClick() {
    if (mData) ClaimTask(taskId, mData->TaskType());
}

void MonthCardView::OnInit(const Args& args) {
    const auto* params = args.Find<InitParams>(0);
    initParams = params ? std::optional(*params) : std::nullopt;
    needJump = initParams && initParams->jumpType != 0;
}

void MonthCardView::OnLoadComplete() {
    BindClick("btnMask", &MonthCardView::CloseSelf);
    // The dialog kit holds the bottom bar ("Bot") and the close hint inside its frame, "Win".
    BindClick("Win/Bot/btnClose", &MonthCardView::CloseSelf);
    BindClick("Win/Bot/btnGetAll", &MonthCardView::OnBtnGetAllClick);
    mTaskItem->SetTaskId(-1);
    using enum Configs::MonthCardEnum;
    mResourcesItem->SetCardType(MONTH_CARD_SOURCH, false);
    mPrivilegeItem->SetCardType(MONTH_CARD_SWEEP, false);
    mLifelongItem->SetCardType(MONTH_CARD_FOREVER, false);
    mGoldRushItem->SetCardType(MONTH_CARD_INSTANCE_GOLD, false);
    mNoAdItem->SetCardType(MONTH_CARD_AD, false);
    mCardItems = {&*mResourcesItem, &*mPrivilegeItem, &*mLifelongItem, &*mGoldRushItem, &*mNoAdItem};
    // Its AddEventListener: heard from load to close, which is its RemoveEventListener.
    Listen(kOnPrivilegeCardRsp, &MonthCardView::OnCardDataUpdate);
    Listen(kOnMonthCardTaskDataRsp, &MonthCardView::OnCardDataUpdate);
    Listen(kOnOvernight, &MonthCardView::RefreshCardData);
    Listen(kOnTaskRewardStatusChange, &MonthCardView::OnTaskRewardStatusChange);
}

void MonthCardView::OnShow() {
    // The publishing partner's mini-game SDK would be told of a view of the mall ("Mall") here
    // (`PublisherWXSdkMgr::onViewContent`); no host of ours has it.
    RefreshCardData();
    if (ServerManager::getEnableTiShen()) CloseSelf();
}

void MonthCardView::OnDestroy() {
    mCardItems.clear();
    if (initParams) initParams->onClose();
}

void MonthCardView::RefreshCardData() {
    auto& cards = LobbyMonthCardManager::Instance();
    const std::vector<int> pages = LobbyMonthCardManager::MonthCardPages();
    if (LobbyShopManager::Instance().data) {
        LobbyShopManager::Instance().GetShopGoodsListReq(pages);
        cards.GetPrivilegeCardReq();
        cards.GetPrivilegeCardTaskDataReq();
        return;
    }
    // The card tasks are known from the goods only.
    LobbyShopManager::Instance().GetShopGoodsListReq(pages, [](const auto& reply) {
        if (!reply) return;
        LobbyMonthCardManager::Instance().GetPrivilegeCardReq();
        LobbyMonthCardManager::Instance().GetPrivilegeCardTaskDataReq();
    });
}

void MonthCardView::OnCardDataUpdate() { RefreshAllUI(); }

void MonthCardView::OnTaskRewardStatusChange(int /*taskId*/) { RefreshAllUI(); }

void MonthCardView::RefreshAllUI() {
    if (IsDestroy()) return;
    const bool hideTask = initParams && initParams->needHideTaskItem;
    mTaskItem->SetActive(!hideTask);
    bool canGet = false;
    if (!hideTask) {
        mTaskItem->RefreshUI();
        canGet = mTaskItem->HasRewardCanGet();
    }
    const std::vector<int>* only =
        initParams && !initParams->onlyShowCards.empty() ? &initParams->onlyShowCards : nullptr;
    for (MonthCardItem* row : mCardItems) {
        const bool listed = !only || std::ranges::find(*only, row->CardType()) != only->end();
        row->SetActive(listed);
        if (!listed) continue;
        row->RefreshUI();
        canGet = canGet || row->HasRewardCanGet();
    }
    if (only && only->size() <= kCentredRows) {
        const Ref<RectTransform> content = Get<RectTransform>("Win/rectScrollView/Viewport/Content");
        content->SetPivot({content->Pivot().x, 0.5f});
        // The window shrinks to its few rows rather than leave them in an empty frame.
        Get<RectTransform>("Win")->SetHeight(kFrameHeight + kRowHeight * static_cast<float>(only->size()));
    }
    const bool hideBot = initParams && initParams->needHideBot;
    SetActive("Win/Bot", !hideBot);
    SetActive("Win/textCloseTip", hideBot);
    SetActive("Win/Bot/btnGetAll", canGet);
    if (std::exchange(needJump, false)) {
        for (MonthCardItem* row : mCardItems) {
            if (row->CardType() != initParams->jumpType || !row->GetNode()->ActiveSelf()) continue;
            Get<ScrollViewNevigation>("Win/rectScrollView")->Nevigate(*row->GetNode()->Get<RectTransform>());
            break;
        }
    }
}

std::vector<int64_t> MonthCardView::ClaimAllTaskIds() {
    const auto* ruins = LobbyMonthCardManager::Instance().GetMonthCardData(Configs::MONTH_CARD_RUIN);
    std::vector<int64_t> ids;
    for (const int id : LobbyMonthCardManager::Instance().GetPrivilegeCardTaskIds()) {
        if (!ruins || id != ruins->TaskID()) ids.push_back(id);
    }
    return ids;
}

void MonthCardView::OnBtnGetAllClick() { GetAllReward(); }

Task<> MonthCardView::GetAllReward() {
    TaskManager& tasks = TaskManager::Instance();
    const std::vector<int64_t> ids = ClaimAllTaskIds();
    // The list names every card's task, and the server takes what it can of it; but where none is claimable, as when
    // the one that lit the button is being claimed from its row, the whole list is refused, so nothing is sent.
    if (!tasks.CanClaimAny(ids)) co_return;
    const bool ok = co_await tasks.ReqGetTaskRewardListAsync(md::TASK_SYSTEM_TYPE_UNKNOWN, ids);
    if (ok && !IsDestroy()) RefreshCardData();
}

}  // namespace wk
