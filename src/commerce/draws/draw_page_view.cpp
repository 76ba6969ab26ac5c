/*
 * Keeps the state of a draw page and writes its texts, picture, countdown and advert button.
 * `UpdateData` comes first: it settles the page, copies its last goods into `data` and starts the
 * countdown, and the price, ticket and text methods then read that copy. When the countdown ends,
 * the shop's goods are asked for again.
 */
#include "commerce/draws/draw_page_view.h"

#include <algorithm>

#include "commerce/shop/lobby_shop_manager.h"
#include "commerce/shop/shop_draw.h"
#include "config/tables/gacha.h"
#include "config/tables/language_cn.h"
#include "config/tables/shop_config.h"
#include "core/format.h"
#include "core/text/language_manager.h"
#include "core/text/text_codecs.h"
#include "core/util/time_utils.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/tasks/task_manager.h"
#include "net/login/server_manager.h"
#include "ui/framework/countdown.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr int kRestTimeLabel = 1117;
constexpr int kRatesTitle = 4114;
const char* const kRefreshTomorrow = "明日刷新";
const Color kGreyTint{0.5f, 0.5f, 0.5f, 1};
const Color kWhiteTint{1, 1, 1, 1};

LobbyShopManager& Shop() { return LobbyShopManager::Instance(); }

std::string LanguageText(int id) {
    // Ids below 1 mean that no text is set, so they give an empty string without a lookup.
    const auto* row = id >= 1 ? Configs::Language_CN().Find(id) : nullptr;
    return row ? row->Text : "";
}

}  // namespace

std::string DrawPageView::RemainText(int textKey, const md::ShopGoods& goods) {
    const auto* row = Configs::ShopConfig().Find(goods.goodsid());
    const auto left = row ? ShopDraw::PityLeft(*row, goods.boughtnumber()) : std::nullopt;
    if (!left) return "";
    return Format(LanguageText(textKey), *left);
}

void DrawPageView::ReadJumpArgument(const Args& args) {
    // A page of zero or less leaves an earlier jump request standing.
    if (const int page = args.GetInt(0); page > 0) jumpParam = page;
}

void DrawPageView::UpdateListData() {
    pageList = StoredPages();
    // Leaving here keeps `jumpParam`, so a jump asked for before the store has pages is honoured
    // on a later call.
    if (pageList.empty()) return;
    std::ranges::stable_sort(pageList, {}, &Configs::GachaItem::SortID);
    if (jumpParam >= 1) {
        // The jump is used up as it is read; later updates keep the page while it is still listed,
        // and otherwise fall back to the first by `SortID`.
        pageId = std::exchange(jumpParam, 0);
    } else if (std::ranges::none_of(pageList, [this](const auto* row) { return row->PageID == pageId; })) {
        pageId = pageList.front()->PageID;
    }
}

bool DrawPageView::UpdateData() {
    UpdateListData();
    const auto row = std::ranges::find(pageList, pageId, &Configs::GachaItem::PageID);
    if (row != pageList.end()) {
        GuaranteeDescKey = (*row)->GuaranteeDescKey;
        desc3Key = (*row)->RemainGuaranteeDescKey;
        ReadPage(**row);
    }
    if (const auto goods = Shop().GetAllGoodsByShopIndex(pageId, false); goods && !goods->empty()) {
        // A copy, so `data` does not depend on the store's own list afterwards.
        data = goods->back();
    }
    if (!data) return false;
    itemId = data->replaceprop();
    RestartRestTimer();
    return true;
}

// Needs `data` to be set. The old countdown is stopped even when the new goods has no end time, or
// it would go on beside the new page.
void DrawPageView::RestartRestTimer() {
    if (timerId > 0) StopTimer(std::exchange(timerId, 0));
    const int64_t endTime = data->endtime();
    SetActive("Win/rectTimeBox", endTime > 0);
    if (endTime <= 0) return;
    RefreshRestTime();
}

void DrawPageView::RefreshRestTime() {
    const std::string pattern = LanguageManager::Instance().GetText(kRestTimeLabel) + ":{0}";
    const auto reload = [this] {
        // Cleared first, as this countdown is over and `RestartRestTimer` stops only ids above
        // zero.
        timerId = 0;
        // A goods that is still past its end after the reload would otherwise reload on every round trip.
        if (!data || reloadedEndTime == data->endtime()) return;
        // With an end time of 1000, the first expiry stores 1000 and asks for the goods; if they
        // come back with 1000 the next expiry does nothing, while 2000 allows one more request.
        reloadedEndTime = data->endtime();
        Shop().GetShopPanelGoodsListReq();
    };
    timerId = ShowCountdown(
        *this, "Win/rectTimeBox/timeText", [this] { return data->endtime(); }, pattern, TimeUtils::FormatSecondToDDHHMM,
        {.run = reload, .text = Format(pattern, TimeUtils::FormatSecondToDDHHMM(0)), .atZero = true});
}

void DrawPageView::LoadBg() {
    for (const auto& row : Configs::Gacha()) {
        if (row.PageID != pageId) continue;
        // A row without a path leaves the present picture in place.
        if (!row.GachaBgPath.empty()) SetSprite("imgBg", row.GachaBgPath);
        return;
    }
}

const md::ShopPrice* DrawPageView::FirstPrice() const {
    return data && !data->pricelist().empty() ? &data->pricelist(0) : nullptr;
}

int DrawPageView::UnitPrice() const {
    const auto* price = FirstPrice();
    if (!price) return 0;
    // A discount below 1 means none: 300 with a discount of 270 costs 270, and 300 with 0 costs
    // 300.
    return price->discountnum() >= 1 ? price->discountnum() : price->num();
}

int DrawPageView::PriceItem() const {
    const auto* price = FirstPrice();
    return price ? price->itemid() : 0;
}

int DrawPageView::Tickets() const {
    // `itemId` is the goods' `replaceprop`, set by `UpdateData`; without one the count is zero.
    return itemId >= 1 ? LobbyPlayerDataManager::Instance().GetItemOwnNums(itemId) : 0;
}

void DrawPageView::UpdateAdBtn() {
    const auto* price = FirstPrice();
    const bool offered = price && price->adid() >= 1;
    SetColor("Win/Buttons/btnAddFree/imgBtnAddFree", offered ? kWhiteTint : kGreyTint);
    if (!offered) return SetText("Win/Buttons/btnAddFree/freeText", kRefreshTomorrow);
    RefreshAdFreeCount(price->adid());
}

Task<> DrawPageView::RefreshAdFreeCount(int adId) {
    // Noted before the wait, so that an answer for another advert can be told apart when it
    // arrives.
    lastReqAdid = adId;
    const auto unit = co_await TaskManager::ReqGetAdCountByIdAsync(adId);
    // A later request wins; a closed window or a count that did not come shows nothing new.
    if (IsDestroy() || lastReqAdid != adId || !unit) co_return;
    // A limit of 5 with 3 views leaves 2; with 5 views nothing is left and the text points to
    // tomorrow.
    const int left = unit->dailylimit() - unit->viewcount();
    SetText("Win/Buttons/btnAddFree/freeText", left < 1 ? kRefreshTomorrow : Format("今日剩余{0}次", left));
}

// Needs `data`, and the two keys that `UpdateData` took from the page's row.
void DrawPageView::UpdateDesc() {
    SetText("Win/desc3", RemainText(desc3Key, *data));
    SetText("Win/desc1", LanguageText(GuaranteeDescKey));
    SetText("Win/desc2", "");
}

void DrawPageView::OpenRates() const {
    if (!data) return;
    UIManager::OpenWindow(WindowModel::RecruitProbabilityView,
                          {data->goodsid(), PriceItem(), UnitPrice(), data->replaceprop(),
                           LanguageManager::Instance().GetText(kRatesTitle)});
}

PlayVideoParam DrawPageView::getVideoParam() {
    // Later calls return the same parameters, and so the same `unitId`, instead of drawing a new
    // GUID each time.
    if (curVideoParam) return *curVideoParam;
    const auto* row = data ? Configs::ShopConfig().Find(data->goodsid()) : nullptr;
    const auto* price = FirstPrice();
    curVideoParam = PlayVideoParam{.name = row ? row->PageName : "",
                                   .AdvertiseId = static_cast<Configs::AdvertiseIdEnum>(price ? price->adid() : 0),
                                   .unitId = MyUtils::GetGUID()};
    return *curVideoParam;
}

}  // namespace wk
