#include "commerce/draws/recruit_view.h"

#include <algorithm>

#include "commerce/shop/lobby_shop_manager.h"
#include "commerce/shop/shop_draw.h"
#include "commerce/shop/shop_events.h"
#include "config/tables/gacha.h"
#include "config/tables/hero_config.h"
#include "config/tables/language_cn.h"
#include "config/tables/mercenary_config.h"
#include "config/tables/shop_config.h"
#include "core/format.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/text/text_codecs.h"
#include "core/util/time_utils.h"
#include "growth/mercenaries/mercenary_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/tasks/task_manager.h"
#include "net/login/server_manager.h"
#include "net/platform/platform_manager.h"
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
    const auto* row = id >= 1 ? Configs::Language_CN().Find(id) : nullptr;
    return row ? row->Text : "";
}

/// The first row of the page in table order, or the first that also has a featured unit.
const Configs::GachaItem* PageRow(int pageId, bool featured) {
    for (const auto& row : Configs::Gacha()) {
        if (row.PageID == pageId && (!featured || !row.UpID.empty())) return &row;
    }
    return nullptr;
}

}  // namespace

void RecruitView::OnInit(const Args& args) {
    // A jump from a table row names the page as text.
    if (const int page = args.GetInt(0); page > 0) jumpParam = page;
}

void RecruitView::OnLoadComplete() {
    BindClick("Win/btnClose", &RecruitView::CloseSelf);
    BindClick("Win/btnInfo", &RecruitView::OnbtnInfoClick);
    BindClick("Win/Buttons/btnAddFree", &RecruitView::OnbtnAddFreeClick);
    BindClick("Win/Buttons/btnOne", &RecruitView::OnOneBtn);
    BindClick("Win/Buttons/btnTen", &RecruitView::OnTenBtn);
    BindClick("Win/roleInfo/roleInfoBtn", &RecruitView::OnRoleInfoClick);
    costItem->SetCanClick(true);
    BindRedDot("Win/Buttons/btnAddFree/RedDotItem", RedDotID::recruitView_free);
    Listen(kOnUserShoppingRsp, [this](int) { UpdateView(); });
    Listen(kOnGetShopGoodsListRsp, &RecruitView::UpdateView);
}

void RecruitView::OnShow() {
    UpdateListData();
    if (recruitList.empty()) return;
    GuaranteeDescKey = recruitList.front()->GuaranteeDescKey;
    UpdateView();
    Shop().SetFreeRedShowDic(pageId, true);
}

void RecruitView::OnHide() {
    jumpParam = 0;
    Shop().RefreshRecruitRed();
}

void RecruitView::OnDestroy() {
    jumpParam = 0;
    type = kNone;
}

// --- Page and goods ---

void RecruitView::UpdateListData() {
    recruitList = Shop().GetRecruitList();
    if (recruitList.empty()) return;
    std::ranges::stable_sort(recruitList, {}, &Configs::GachaItem::SortID);
    if (jumpParam >= 1) {
        pageId = std::exchange(jumpParam, 0);
    } else if (std::ranges::none_of(recruitList, [this](const auto* row) { return row->PageID == pageId; })) {
        pageId = recruitList.front()->PageID;
    }
}

void RecruitView::UpdateData() {
    UpdateListData();
    if (const auto* row = PageRow(pageId, false)) {
        GuaranteeDescKey = row->GuaranteeDescKey;
        desc3Key = row->RemainGuaranteeDescKey;
    }
    if (const auto goods = Shop().GetAllGoodsByShopIndex(pageId, false); goods && !goods->empty()) {
        data = goods->back();
    }
    if (!data) return;
    itemId = data->replaceprop();
    RestartRestTime();
}

void RecruitView::RestartRestTime() {
    if (timerId > 0) StopTimer(std::exchange(timerId, 0));
    const int64_t endTime = data->endtime();
    SetActive("Win/rectTimeBox", endTime > 0);
    if (endTime <= 0) return;
    RefreshRestTime();
    // A goods that is still past its end after the reload would otherwise reload on every round trip.
    if (endTime > ServerManager::ServerTime()) timerId = Every(1, &RecruitView::RefreshRestTime);
}

void RecruitView::RefreshRestTime() {
    if (!data || data->endtime() < 1) return;
    const int64_t left = data->endtime() - ServerManager::ServerTime();
    SetText("Win/rectTimeBox/timeText", LanguageText(kRestTimeLabel) + ":" + TimeUtils::FormatSecondToDDHHMM(left));
    if (left > 0) return;
    if (timerId > 0) StopTimer(std::exchange(timerId, 0));
    if (reloadedEndTime == data->endtime()) return;
    reloadedEndTime = data->endtime();
    Shop().GetShopPanelGoodsListReq();
}

void RecruitView::UpdateView() {
    if (IsDestroy()) return;
    UpdateData();
    if (!data) return;
    LoadBg();
    UpdateRoleInfo();
    UpdateAdBtn();
    UpdateCosts();
    UpdateDesc();
    RefreshList();
    RedDotManager::setRedDotCount(RedDotID::recruitView_free, Shop().CheckShowPageFreeRed(pageId) ? 1 : 0);
}

void RecruitView::LoadBg() {
    const auto* row = PageRow(pageId, false);
    if (row && !row->GachaBgPath.empty()) SetSprite("imgBg", row->GachaBgPath);
}

void RecruitView::UpdateRoleInfo() {
    type = kNone;
    roleId = 0;
    if (const auto* row = PageRow(pageId, true)) {
        type = row->UpID.ValueOr(0, kNone);
        roleId = row->UpID.ValueOr(1, 0);
    }
    SetActive("Win/roleInfo", roleId >= 1);
    if (roleId < 1) return;
    if (type == kHero) {
        if (const auto* hero = Configs::HeroConfig().Find(roleId)) {
            SetText("Win/roleInfo/name", hero->NameKey);
            SetSprite("Win/roleInfo/imgRole", hero->HeroIntactIcon);
        }
    } else if (type == kMercenary) {
        if (const auto* mercenary = Configs::MercenaryConfig().Find(roleId)) {
            SetText("Win/roleInfo/name", mercenary->NameKey);
            SetSprite("Win/roleInfo/imgRole", mercenary->MercenaryShowIcon);
        }
    }
}

const md::ShopPrice* RecruitView::FirstPrice() const {
    return data && !data->pricelist().empty() ? &data->pricelist(0) : nullptr;
}

int RecruitView::UnitPrice() const {
    const auto* price = FirstPrice();
    if (!price) return 0;
    return price->discountnum() >= 1 ? price->discountnum() : price->num();
}

int RecruitView::Tickets() const { return itemId >= 1 ? LobbyPlayerDataManager::Instance().GetItemOwnNums(itemId) : 0; }

void RecruitView::UpdateAdBtn() {
    const auto* price = FirstPrice();
    const bool offered = price && price->adid() >= 1;
    SetColor("Win/Buttons/btnAddFree/imgBtnAddFree", offered ? kWhiteTint : kGreyTint);
    if (!offered) return SetText("Win/Buttons/btnAddFree/freeText", kRefreshTomorrow);
    RefreshAdFreeCount(price->adid());
}

Task<> RecruitView::RefreshAdFreeCount(int adId) {
    lastReqAdid = adId;
    const auto unit = co_await TaskManager::ReqGetAdCountByIdAsync(adId);
    // A later request wins.
    if (IsDestroy() || lastReqAdid != adId || !unit) co_return;
    const int left = unit->dailylimit() - unit->viewcount();
    SetText("Win/Buttons/btnAddFree/freeText", left < 1 ? kRefreshTomorrow : Format("今日剩余{0}次", left));
}

void RecruitView::UpdateCosts() {
    const auto* price = FirstPrice();
    const int cur = price ? price->itemid() : 0;
    const int unit = UnitPrice();
    const int tickets = Tickets();
    // Tickets go first; ten draws take tickets only when ten are held.
    const bool oneByTicket = tickets >= 1;
    const bool tenByTicket = tickets >= kTenDraws;
    costItem1->SetItemAndText(oneByTicket ? itemId : cur, oneByTicket ? 1 : unit, "", false);
    costItem2->SetItemAndText(tenByTicket ? itemId : cur, tenByTicket ? kTenDraws : kTenDraws * unit, "", false);
    SetActive("Win/rectCost", itemId >= 1);
    if (itemId >= 1) costItem->SetItemAndText(itemId, tickets, "", false);
}

void RecruitView::UpdateDesc() {
    const auto* row = Configs::ShopConfig().Find(data->goodsid());
    const auto left = row ? ShopDraw::PityLeft(*row, data->boughtnumber()) : std::nullopt;
    // A goods without a positive cycle has no guaranteed prize to count down to.
    SetText("Win/desc3", left ? Format(LanguageText(desc3Key), *left) : "");
    SetText("Win/desc1", LanguageText(GuaranteeDescKey));
    SetText("Win/desc2", "");
}

void RecruitView::RefreshList() {
    const auto rows = recruitList;
    tabListScroll.Show(static_cast<int>(rows.size()), [this, rows](RecruitViewSelectItem& cell, int index) {
        cell.SetClick(Own<int>(&RecruitView::OnTabClick));
        cell.SetItemData(*rows[index], index);
        cell.SetSelectId(pageId);
    });
}

void RecruitView::OnTabClick(int page) {
    if (page == pageId) return;
    Shop().SetFreeRedShowDic(pageId, true);
    Shop().RefreshRecruitRed();
    RedDotManager::setRedDotCount(RedDotID::recruitView_typePage, Shop().CheckShowPageFreeRed(pageId) ? 1 : 0);
    pageId = page;
    UpdateView();
    Shop().SetFreeRedShowDic(pageId, true);
}

// --- Draws ---

void RecruitView::Buy(int count, md::SHOP_BUY_TYPE buyType) const {
    Shop().GetUserShoppingReq(data->goodsid(), buyType, count);
}

void RecruitView::OnOneBtn() {
    if (!data) return;
    if (Tickets() >= 1) return Buy(1, md::SHOP_BUY_TYPE_ITEM);
    const auto* price = FirstPrice();
    const int priceId = price ? price->itemid() : 0;
    const std::string question = Format("确认使用{0}{1}抽1次吗？", UnitPrice(), ShopDraw::ItemName(priceId));
    ShopDraw::PayThenSend(priceId, UnitPrice(), data->goodsid(), 1, question,
                          Own([this] { Buy(1, md::SHOP_BUY_TYPE_ITEM); }));
}

void RecruitView::OnTenBtn() {
    if (!data) return;
    if (Tickets() >= kTenDraws) return Buy(kTenDraws, md::SHOP_BUY_TYPE_ITEM);
    const auto* price = FirstPrice();
    const int cost = kTenDraws * UnitPrice();
    ShopDraw::PayThenSend(price ? price->itemid() : 0, cost, data->goodsid(), kTenDraws,
                          Format("确认使用{0}钻石抽10次吗？", cost),
                          Own([this] { Buy(kTenDraws, md::SHOP_BUY_TYPE_ITEM); }));
}

void RecruitView::OnbtnAddFreeClick() {
    const auto* price = FirstPrice();
    if (!data || !price || price->adid() < 1) return;
    if (!curVideoParam) {
        const auto* row = Configs::ShopConfig().Find(data->goodsid());
        curVideoParam = PlayVideoParam{.name = row ? row->PageName : "",
                                       .AdvertiseId = static_cast<Configs::AdvertiseIdEnum>(price->adid()),
                                       .unitId = MyUtils::GetGUID()};
    }
    PlatformManager::ShowVideoAd(Own<VideoAdResult>(&RecruitView::OnWatchedAd), *curVideoParam);
}

void RecruitView::OnWatchedAd(VideoAdResult result) {
    if (result == VideoAdResult::Complete && data) Buy(1, md::SHOP_BUY_TYPE_AD);
}

void RecruitView::OnRoleInfoClick() {
    if (type == kMercenary) {
        if (const MercenaryRoleData* role = MercenaryManager::Instance().GetRoleData(roleId))
            UIManager::OpenWindow(WindowModel::MercenaryLockView, {&role->GetUnLockPanelData(), true});
    } else if (type == kHero) {
        // TODO(chat): open SendItemRoleDetailView with the hero id and true.
    }
}

void RecruitView::OnbtnInfoClick() {
    if (!data) return;
    const auto* price = FirstPrice();
    UIManager::OpenWindow(
        WindowModel::RecruitProbabilityView,
        {data->goodsid(), price ? price->itemid() : 0, UnitPrice(), data->replaceprop(), LanguageText(kRatesTitle)});
}

}  // namespace wk
