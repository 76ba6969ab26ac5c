#include "commerce/draws/recruit_view.h"

#include "commerce/shop/lobby_shop_manager.h"
#include "commerce/shop/shop_draw.h"
#include "commerce/shop/shop_events.h"
#include "config/tables/gacha.h"
#include "config/tables/hero_config.h"
#include "config/tables/mercenary_config.h"
#include "core/format.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "growth/mercenaries/mercenary_manager.h"
#include "net/platform/platform_manager.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

LobbyShopManager& Shop() { return LobbyShopManager::Instance(); }

/// The first row of the page, in table order, that names a featured unit.
const Configs::GachaItem* FeaturedRow(int pageId) {
    for (const auto& row : Configs::Gacha()) {
        if (row.PageID == pageId && !row.UpID.empty()) return &row;
    }
    return nullptr;
}

}  // namespace

// Opened on its own by a ticket's source jump, the window would otherwise land on the first page, not the ticket's.
void RecruitView::OnInit(const Args& args) { ReadJumpArgument(args); }

void RecruitView::OnLoadComplete() {
    // Opened on its own, the window has no tab panel around it to leave by; inside the panel the button is hidden.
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
    // With no page stored there is no first row to read, nor a page to redraw or mark seen.
    if (pageList.empty()) return;
    GuaranteeDescKey = pageList.front()->GuaranteeDescKey;
    UpdateView();
    Shop().SetFreeRedShowDic(pageId, true);
}

void RecruitView::OnHide() {
    jumpParam = 0;
    Shop().RefreshRecruitRed();
}

// The listeners, the red-dot binding, the cost widgets and the tab items are the window's and end with it.
void RecruitView::OnDestroy() {
    jumpParam = 0;
    type = kNone;
}

// --- Page and goods ---

std::vector<const Configs::GachaItem*> RecruitView::StoredPages() const { return Shop().GetRecruitList(); }

void RecruitView::UpdateView() {
    if (!UpdateData()) return;
    LoadBg();
    UpdateRoleInfo();
    UpdateAdBtn();
    UpdateCosts();
    UpdateDesc();
    RefreshList();
    RedDotManager::setRedDotCount(RedDotID::recruitView_free, Shop().CheckShowPageFreeRed(pageId) ? 1 : 0);
}

void RecruitView::UpdateRoleInfo() {
    type = kNone;
    roleId = 0;
    if (const auto* row = FeaturedRow(pageId)) {
        type = row->UpID.ValueOr(0, kNone);
        roleId = row->UpID.ValueOr(1, 0);
    }
    SetActive("Win/roleInfo", roleId >= 1);
    if (roleId < 1) return;
    if (type == kHero) {
        if (const auto* hero = Configs::HeroConfig().Find(roleId)) SetText("Win/roleInfo/name", hero->NameKey);
    } else if (type == kMercenary) {
        if (const auto* mercenary = Configs::MercenaryConfig().Find(roleId))
            SetText("Win/roleInfo/name", mercenary->NameKey);
    }
}

void RecruitView::UpdateCosts() {
    const int cur = PriceItem();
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

// The tabs keep their scroll: every purchase redraws the window, and the tab row stays where the player left it.
void RecruitView::RefreshList() {
    const auto rows = pageList;
    tabListScroll.Show(static_cast<int>(rows.size()), [this, rows](RecruitViewSelectItem& cell, int index) {
        cell.SetClickCallBack(Own<int>(&RecruitView::OnTabClick));
        cell.SetItemData(*rows[index]);
        cell.SetSelectId(pageId);
    });
}

void RecruitView::OnTabClick(int page) {
    if (page == pageId) return;
    Shop().SetFreeRedShowDic(pageId, true);
    Shop().RefreshRecruitRed();
    RedDotManager::setRedDotCount(RedDotID::recruitView_typePage, Shop().CheckShowPageFreeRed(pageId) ? 1 : 0);
    // The tab left updates its marker (UpdateRedDot) when the refresh below refills every tab.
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
    const int priceId = PriceItem();
    const std::string question = Format("确认使用{0}{1}抽1次吗？", UnitPrice(), ShopDraw::ItemName(priceId));
    ShopDraw::PayThenSend(priceId, UnitPrice(), data->goodsid(), 1, question,
                          Own([this] { Buy(1, md::SHOP_BUY_TYPE_ITEM); }));
}

void RecruitView::OnTenBtn() {
    if (!data) return;
    if (Tickets() >= kTenDraws) return Buy(kTenDraws, md::SHOP_BUY_TYPE_ITEM);
    const int cost = kTenDraws * UnitPrice();
    ShopDraw::PayThenSend(PriceItem(), cost, data->goodsid(), kTenDraws, Format("确认使用{0}钻石抽10次吗？", cost),
                          Own([this] { Buy(kTenDraws, md::SHOP_BUY_TYPE_ITEM); }));
}

void RecruitView::OnbtnAddFreeClick() {
    const auto* price = FirstPrice();
    if (!data || !price || price->adid() < 1) return;
    // The advert covers the window while it plays, so the window still stands to take the draw when it ends.
    PlatformManager::ShowVideoAd(Own<VideoAdResult>(&RecruitView::OnWatchedAd), getVideoParam());
}

void RecruitView::OnWatchedAd(VideoAdResult result) {
    if (result == VideoAdResult::Complete && data) Buy(1, md::SHOP_BUY_TYPE_AD);
}

void RecruitView::OnRoleInfoClick() {
    if (type == kMercenary) {
        // A mercenary the player's records do not list has no unlock data to show, so the tap opens nothing.
        if (const MercenaryRoleData* role = MercenaryManager::Instance().GetRoleData(roleId))
            UIManager::OpenWindow(WindowModel::MercenaryLockView, {&role->GetUnLockPanelData(), true});
    } else if (type == kHero) {
        UIManager::OpenWindow(WindowModel::SendItemRoleDetailView, {roleId, true});
    }
}

void RecruitView::OnbtnInfoClick() { OpenRates(); }

}  // namespace wk
