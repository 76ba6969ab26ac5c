/*
 * Runs the time peddler, a stall that is open for a limited time. The manager fetches the
 * activity, passes its end time and visibility to the lobby icon, and turns the stall's shop list
 * into entries for a grid. The window asks for the activity first, because that names the shop
 * index, then for the goods, and only then fills the grid and the countdown. Cells send purchases
 * through ShopManager. Init must run before goods lists are built, since it registers the goods
 * type that the manager later casts to.
 */
#include "commerce/time_peddler/time_peddler.h"

#include "commerce/shop/shop_events.h"
#include "commerce/shop/shop_manager.h"
#include "core/app_events.h"
#include "core/format.h"
#include "core/red_dot/overnight_red_dot.h"
#include "core/red_dot/red_dot_id.h"
#include "core/scene/logic_scene_manager.h"
#include "core/util/time_utils.h"
#include "lobby/icons/lobby_icon_list_manager.h"
#include "lobby/player/func_unlock_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/shell/lobby_ports.h"
#include "net/login/server_manager.h"
#include "net/session/socket_manager.h"
#include "ui/framework/countdown.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

// Goods lists are padded to a multiple of this, so that the last row of the grid is full.
constexpr int kRowOfGrid = 3;

}  // namespace

// A limit of 0 means no limit and gives an empty text. Otherwise the bought number comes first: 2
// bought of 5 reads "限购:2/5".
std::string TimePeddlerGoodsData::GetLimiteStr() const {
    if (m_LimitCount == 0) return "";
    return Format("限购:{0}/{1}", m_BoughtNumber, m_LimitCount);
}

void TimePeddlerManager::Init() {
    EventDispatcher::Add(kLobbyIconTimeEnd, {this, &TimePeddlerManager::OnIconTimeEnd});
    // Another account may come next: its peddler is asked for anew.
    EventDispatcher::Add(kOnBackToLogIn, [this] { m_timePeddlerData.reset(); });
    // Covers the stalls from TimePeddler_1 to TimePeddler_4, both included, and relies on their
    // enum values being consecutive. GetPeddlerGoodsDatas needs entries of this type, as its cast
    // turns others into null.
    for (int stall = ToInt(ShopEnum::ShopType::TimePeddler_1); stall <= ToInt(ShopEnum::ShopType::TimePeddler_4);
         ++stall) {
        ShopGoodsDataFactory::Register(stall, [] { return std::make_shared<TimePeddlerGoodsData>(); });
    }
}

void TimePeddlerManager::OnIconTimeEnd(EFuncType function) {
    // Asking again either brings a new end time or, with no activity in the reply, turns the icon
    // off.
    if (function == EFuncType::TimePeddler) OnSendGetTimePeddlerData();
}

Task<bool> TimePeddlerManager::OnSendGetTimePeddlerData() {
    bool present = false;
    md::GetActivityList request;
    request.set_functionid(ToInt(EFuncType::TimePeddler));
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_GET_ACTIVITY_LIST>(request);
    // A failed request and a reply without an activity are treated alike: `present` stays false.
    // The data of an earlier reply is kept even so, which is why callers must check the result
    // before they use it.
    if (reply && reply->activitylist_size() > 0 && reply->activitylist(0).subsysactivities_size() > 0) {
        // The object is made once and then refilled in place, so whoever shares the pointer sees
        // the new values too.
        if (!m_timePeddlerData) m_timePeddlerData = std::make_shared<SysActivityItemInfo>();
        m_timePeddlerData->initWithMsg(reply->activitylist(0).subsysactivities(0));
        present = true;
    }
    const bool unlocked = FuncUnlockManager::Instance().IsUnlock(EFuncType::TimePeddler).open;
    auto& icons = LobbyIconListManager::Instance();
    if (present && m_timePeddlerData) icons.setEndTime(EFuncType::TimePeddler, m_timePeddlerData->EndTime());
    // The lock affects only the icon: for a player who has not unlocked the peddler, the method
    // still returns true while the activity exists.
    icons.setIsEffective(EFuncType::TimePeddler, present && unlocked);
    co_return present;
}

std::optional<std::vector<TimePeddlerGoodsPtr>> TimePeddlerManager::GetPeddlerGoodsDatas() const {
    // No value means that no activity is known, while an empty list means that its shop has no
    // goods.
    if (!m_timePeddlerData) return std::nullopt;
    std::vector<TimePeddlerGoodsPtr> list;
    const ShopData::GoodsList* goods =
        ShopManager::Instance().GetShopGoodsListByType(m_timePeddlerData->GetShopIndex());
    if (!goods || goods->empty()) return list;
    // An entry of another type becomes null and keeps its place in the list, so readers must check
    // each pointer.
    for (const ShopGoodsPtr& entry : *goods) list.push_back(std::dynamic_pointer_cast<TimePeddlerGoodsData>(entry));
    // Seven goods get two placeholders, making nine; six get none. Null entries count as well.
    while (list.size() % kRowOfGrid != 0) {
        auto placeholder = std::make_shared<TimePeddlerGoodsData>();
        placeholder->IsVirtualData = true;
        list.push_back(std::move(placeholder));
    }
    return list;
}

// The item has a member of its own, the limit is the peddler's own text, and the buttons follow the kind of purchase.
TimePeddlerGoodsItem::TimePeddlerGoodsItem()
    : GoodsCell({.name = "Content/goodsName",
                 .price = "Content/hor/buyBtn/content/currencyNum",
                 .soldOut = "Content/hor/soldOutBg",
                 .priceLook = GoodsPriceLook::IconAndNumber,
                 .priceIcon = "Content/hor/buyBtn/content/currencyIcon",
                 .nameKey = true}) {}

// Its bg is the template's plate, never changed.
void TimePeddlerGoodsItem::OnInit() {
    BindClick("Content/hor/buyBtn", &TimePeddlerGoodsItem::OnClickBuyBtn);
    BindClick("Content/hor/btnFree", &TimePeddlerGoodsItem::OnClickFreeBtn);
}

void TimePeddlerGoodsItem::SetItemData(const TimePeddlerGoodsPtr& goods, int /*index*/) {
    // Stored before the checks, even when null, so a reused cell cannot sell the goods it showed
    // earlier.
    goodsData_ = goods;
    // An entry of another kind has no cell: its place stays blank.
    SetActive("Content", goods && !goods->IsVirtualData);
    SetActive("noDataContent", goods && goods->IsVirtualData);
    if (!goods) return;
    // A placeholder has nothing set but its flag, so there is nothing to fill in.
    if (goods->IsVirtualData) return;
    // Its RefreshItemNode, RefreshItemName and RefreshLimiteNumLabel, then the price and RefreshBuyState.
    if (const auto& item = goods->GetItemData()) propItemView_->SetData(item->propID, item->count);
    FillName(*this, *goods);
    SetText("Content/limiteText", goods->GetLimiteStr());
    RefreshCurrencyContentAsync(*goods);
    FillSoldOut(*this, goods->IsSoldOut());
    RefreshBtnState(*goods);
}

void TimePeddlerGoodsItem::RefreshBtnState(TimePeddlerGoodsData& goods) {
    const bool soldOut = goods.IsSoldOut();
    // At most one kind of button fits the goods, and a sold-out goods shows neither, leaving the
    // place to the sold-out mark.
    SetActive("Content/hor/buyBtn", !soldOut && goods.IsItemBuyType());
    SetActive("Content/hor/btnFree", !soldOut && goods.IsFreeBuyType());
}

void TimePeddlerGoodsItem::OnClickBuyBtn() {
    if (!goodsData_ || !goodsData_->IsItemBuyType()) return;
    CurrencyData* price = goodsData_->GetCurrencyData();
    if (!price) return;
    const int goodsId = goodsData_->GoodsId();
    // The cell's CloseSelf: going to get the item leaves the stall.
    const Action close = [] { UIManager::CloseWindow(WindowModel::TimePeddlerMainView); };
    // The follow-up action is left empty because the purchase hangs on the returned result
    // instead. It is sent below for one unit, and only when the check passes.
    if (LobbyPlayerDataManager::Instance().CheckBuyEnoughShowPop(price->GetCurrencyPropId(), price->CurrentPrice(), {},
                                                                 close)) {
        ShopManager::Instance().ReqUserShoppingAsync(goodsId, 1, md::SHOP_BUY_TYPE_ITEM);
    }
}

void TimePeddlerGoodsItem::OnClickFreeBtn() {
    // The kind is checked again at the tap, and no balance check is needed as nothing is paid.
    if (!goodsData_ || !goodsData_->IsFreeBuyType()) return;
    ShopManager::Instance().ReqUserShoppingAsync(goodsData_->GoodsId(), 1, md::SHOP_BUY_TYPE_FREE);
}

void TimePeddlerMainView::OnLoadComplete() {
    BindClick("win/bottom/btn_return", &TimePeddlerMainView::CloseSelf);
    BindClick("btnMask", &TimePeddlerMainView::CloseSelf);
    OnIconTimeEnd();
    Listen(kOnOvernight, &TimePeddlerMainView::OnOvernightCallback);
    Listen(kOnShopPucharseReqSucc, &TimePeddlerMainView::OnShopPurchaseSuccCallback);
    Listen(kOnShopPanelOpen, &TimePeddlerMainView::OnShopView);
}

void TimePeddlerMainView::OnShow() {
    // The red dot is cleared on opening, whether or not the fetch that follows succeeds.
    MyUtils::clearOvernightRedDot(RedDotID::mainView_TimePeddler);
    RefreshPanel();
}

void TimePeddlerMainView::OnDestroy() {
    actInfo_.reset();
    goodsArr_.clear();
    // The id is zeroed as the timer stops, so the same timer is not stopped twice.
    if (actTimerId_ > 0) StopTimer(std::exchange(actTimerId_, 0));
}

/// The window closes once the peddler's lobby icon runs out of time.
void TimePeddlerMainView::OnIconTimeEnd() { CloseWhenOver(EFuncType::TimePeddler); }

Task<> TimePeddlerMainView::RefreshPanel() {
    auto& manager = TimePeddlerManager::Instance();
    const bool present = co_await manager.OnSendGetTimePeddlerData();
    // The window may close during either wait, so both are followed by a check. Without the
    // activity the window's content stays as it was.
    if (!present || IsDestroy()) co_return;
    actInfo_ = manager.GetTimePeddlerData();
    if (!actInfo_) co_return;
    const bool listed = co_await ShopManager::Instance().ReqShopGoodsListWithShopTypeAsync({actInfo_->GetShopIndex()});
    // OnDestroy drops `actInfo_`, so this check has to come before it is read again below. A
    // failed goods request leaves the grid and the countdown untouched.
    if (!listed || IsDestroy()) co_return;
    RefreshGoodsList();
    RefreshTimeLabel(actInfo_->EndTime());
}

void TimePeddlerMainView::RefreshGoodsList() {
    // A missing activity is shown like an empty shop, as a grid without cells.
    goodsArr_ = TimePeddlerManager::Instance().GetPeddlerGoodsDatas().value_or(std::vector<TimePeddlerGoodsPtr>());
    goodsList_.Show(goodsArr_, &TimePeddlerMainView::OnGetItemByIndex2);
}

void TimePeddlerMainView::OnGetItemByIndex2(TimePeddlerGoodsItem& cell, const TimePeddlerGoodsPtr& goods) {
    cell.SetItemData(goods, cell.Index());
}

void TimePeddlerMainView::RefreshTimeLabel(int64_t endTime) {
    // A refresh can come while a countdown runs; without this stop, the old and the new timer
    // would both write to the label.
    if (actTimerId_ > 0) StopTimer(std::exchange(actTimerId_, 0));
    actEndTime_ = endTime;
    // An end time of 0 or less hides the label.
    SetActive("win/top/timeLabel", endTime > 0);
    SetActTimeText();
}

/// Past the end the label keeps its last text.
void TimePeddlerMainView::SetActTimeText() {
    // The id is kept so that the next refresh or OnDestroy can stop this countdown.
    actTimerId_ =
        ShowCountdown(*this, "win/top/timeLabel", actEndTime_, "{0}  后将关闭", TimeUtils::FormatSecondToHHMMSS);
}

}  // namespace wk
