#include "commerce/shop/main_new_shop_panel.h"

#include <algorithm>
#include <cmath>

#include "activities/lottery/lucky_turntable_manager.h"
#include "commerce/limit_packs/limit_pack_manager.h"
#include "commerce/shop/common_shop_item.h"
#include "commerce/shop/gun_box_sections.h"
#include "commerce/shop/level_pass_pack_box.h"
#include "commerce/shop/lobby_shop_manager.h"
#include "commerce/shop/lobby_shop_red_mgr.h"
#include "commerce/shop/shop_box_sections.h"
#include "commerce/shop/shop_recharge_sections.h"
#include "config/tables/shop_idex.h"
#include "config/tables/shop_page.h"
#include "core/app_events.h"
#include "core/format.h"
#include "core/log/log.h"
#include "engine/base/math.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "lobby/guide/guide_manager.h"
#include "lobby/shell/lobby_ports.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

constexpr int kFirstShopId = 100;
constexpr int kSelectGiftShop = 20204;
constexpr float kScreenWidth = 1080;
constexpr float kSubTabBarPad = 50;
constexpr float kFollowStep = 0.01f;

const char* const kContent = "Win/shopPanel/itemScrollView/Viewport/Content/";
/// The hidden tab and sub-tab (tabBtnTemplate, subTabBtnTemplate on rectSubTabBtn), copied under their parents
/// (rectShopBtnsRoot, subRectShopBtnsRoot); the sub-tab bar is subShopBtns. Found by path, they need no marker
/// component such as MainNewShopMenueBtn.
const char* const kTabTemplate = "Win/shopBtns/Scroll View/Viewport/Content/btnItem";
const char* const kSubTabTemplate = "Win/shopSubBtns/Scroll View/Viewport/Content/btnItem";

float Round3(float value) { return static_cast<float>(std::nearbyint(static_cast<double>(value) * 1000) / 1000); }

/// The bounds U and D around y among the positions, each compared at three decimals.
std::pair<float, float> Bounds(const std::vector<float>& positions, float y) {
    float upper = 1;
    float lower = 0;
    const float ry = Round3(y);
    for (const float p : positions) {
        if (Round3(p) >= ry && p <= upper) upper = p;
        if (Round3(p) < ry && p > lower) lower = p;
    }
    return {upper, lower};
}

}  // namespace

ShopScrollPositions ShopScrollPositions::Caculate(const Heights& heights, const std::vector<PageType>& pageOrder,
                                                  float viewportHeight) {
    ShopScrollPositions result;
    const double range = result.CaculateTabTypeHeight(heights, pageOrder, viewportHeight);
    result.CaculateAllTabHeight(heights, range);
    return result;
}

namespace {

/// A list no taller than its viewport does not scroll: every position is its top.
float PositionOf(double offset, double range) { return range > 0 ? static_cast<float>(1 - offset / range) : 1.0f; }

}  // namespace

double ShopScrollPositions::CaculateTabTypeHeight(const Heights& heights, const std::vector<PageType>& pageOrder,
                                                  float viewportHeight) {
    double total = 0;
    for (const auto& [page, pageSections] : heights) {
        double sum = 0;
        for (const auto& [id, height] : pageSections) sum += height;
        shopContentHeightDic[page] = sum;
        total += sum;
    }
    const double range = total - viewportHeight;
    double start = 0;
    double lastStart = 0;
    for (const PageType page : pageOrder) {
        const auto height = shopContentHeightDic.find(page);
        if (height == shopContentHeightDic.end()) {
            tabTypePosArgsDic[page] = PositionOf(lastStart, range);
            continue;
        }
        lastStart = start;
        tabTypePosArgsDic[page] = PositionOf(start, range);
        start += height->second;
    }
    return range;
}

void ShopScrollPositions::CaculateAllTabHeight(const Heights& heights, double range) {
    for (const auto& [page, sectionHeights] : heights) {
        const auto pageStart = tabTypePosArgsDic.find(page);
        const float c = pageStart == tabTypePosArgsDic.end() ? 0 : pageStart->second;
        double offset = 0;
        auto& list = tabIdsPosArgsDic[page];
        for (const auto& [id, height] : sectionHeights) {
            const float p = range > 0 ? c - static_cast<float>(offset / range) : 1.0f;
            list[id] = p > 0 ? p : 0;
            offset += height;
        }
    }
}

std::optional<PageType> ShopScrollPositions::PageAt(float y) const {
    std::vector<float> values;
    for (const auto& [page, p] : tabTypePosArgsDic) values.push_back(p);
    const auto [upper, lower] = Bounds(values, y);
    for (const auto& [page, p] : tabTypePosArgsDic) {
        if (lower < p && p <= upper) return page;
    }
    return std::nullopt;
}

std::optional<int> ShopScrollPositions::SectionAt(PageType page, float y) const {
    const auto found = tabIdsPosArgsDic.find(page);
    if (found == tabIdsPosArgsDic.end()) return std::nullopt;
    std::vector<float> values;
    for (const auto& [id, p] : found->second) values.push_back(p);
    const auto [upper, lower] = Bounds(values, y);
    for (const auto& [id, p] : found->second) {
        if (lower <= p && p <= upper) return id;
    }
    return std::nullopt;
}

// Its Init: the panel makes the button on its copy of the template, which brings the node and resComp.
void MainShopMenueBtn::OnInit() {
    SetActive("RedDotItem", false);  // its redItem
    BindClick("", [this] { OnClick(0); });
}

void MainShopMenueBtn::SetData(PageType page) {
    pageType = page;
    if (const auto* row = Configs::ShopPage().Find(ToInt(page))) SetText("textName", row->PageName);
    BindRedObj();
}

void MainShopMenueBtn::BindRedObj() { BindRedDot("RedDotItem", LobbyShopRedMgr::GetRedDotIdByPageType(pageType)); }

void MainShopMenueBtn::BindSubRedObj() { BindRedDot("RedDotItem", LobbyShopRedMgr::GetRedDotIdByPageId(pageId_)); }

void MainShopMenueBtn::SetShopItemId(int shopId) {
    pageId_ = shopId;
    if (const auto* row = Configs::ShopIdex().Find(shopId)) {
        SetText("textName", row->BookMarkName);
        SetActive("specialBg", shopId == kSelectGiftShop);
    }
    BindSubRedObj();
    RegistGuideNode();
}

void MainShopMenueBtn::SetSelect(PageType nowSelect, bool isHasSubTab) {
    SetActive("imgSelect", nowSelect == pageType);
    SetActive("imgArrow", nowSelect == pageType && isHasSubTab);  // rectImgArrow
}

void MainShopMenueBtn::SetSelect(int nowSelectId) { SetActive("imgSelect", nowSelectId == pageId_); }

void MainShopMenueBtn::OnClick(float extraMoveArgs) {
    if (onClick_) return onClick_(pageType);
    if (onClick2) onClick2(pageId_, extraMoveArgs);
}

void MainShopMenueBtn::RegistGuideNode() {
    constexpr float kGuideMove = 0.1f;
    auto& guide = GuideManager::Instance();
    guide.UnRegistGuideNode(EGuideID::DrawBox_60060);
    if (pageId_ == ShopIndex::kWeaponChest) {
        guide.RegistGuideNode(EGuideID::DrawBox_60060, GetNode(), Own([this] { OnClick(kGuideMove); }));
    }
    guide.TryStartGuide(false);
}

void MainNewShopPanel::OnInit(const Args& args) {
    // An argument of another type leaves the page asked for before.
    if (args.empty()) {
        jumpPage = 0;
    } else {
        if (const int* page = args.Find<int>(0)) jumpPage = *page;
        if (const PageType* page = args.Find<PageType>(0)) jumpPage = ToInt(*page);
        if (const std::string* text = args.Find<std::string>(0)) jumpPage = ParseInt(*text).value_or(jumpPage);
        if (jumpPage > kFirstShopId) jumpShopId = std::exchange(jumpPage, 0);
        if (args.size() > 1) {
            const std::string* text = args.Find<std::string>(1);
            jumpShopId = text ? ParseInt(*text).value_or(0) : args.GetOr<int>(1, 0);
        }
    }
    EventDispatcher::Fire(kOnShopPanelOpen);
}

void MainNewShopPanel::OnLoadComplete() {
    SetActive(kTabTemplate, false);
    SetActive(kSubTabTemplate, false);
    initDatas();
    BuildSections();
    // Heard from load to close, registered once here, so no `listened` flag guards them. The goods-list reply
    // (`OnGetShopGoodsListRsp`) and a purchase (`OnBuyed`) need no handler: the sections refresh themselves.
    Listen(kBuyLimitGiftPackSuccess, &MainNewShopPanel::UpdateLevelPassPackBox);
    Listen(kGetLimitPackListInfoSuccess, &MainNewShopPanel::UpdateLevelPassPackBox);
    Listen(kBlackMarketUpdateDataSuccess, &MainNewShopPanel::UpdateBlackMarketType);
    Listen(kOnNeedJumpShopPageWhenOpen, &MainNewShopPanel::OnNeedJump);
    Listen(kGetLuckyTurntableInfoSuccess, &MainNewShopPanel::OnUpdateGunBoxShop);
    Listen(kOnOvernight, &MainNewShopPanel::OnOvernightCallback);
    itemScrollView_->onValueChanged.Add(Own<Vec2>(&MainNewShopPanel::OnScrollValueChanged));
}

void MainNewShopPanel::BuildSections() {
    const auto hasGoods = [](int shopIndex) {
        return LobbyShopManager::Instance().GetAllGoodsByShopIndex(shopIndex, false).has_value();
    };
    const Ref<LevelPassPackBox> levelPacks = GetWidget<LevelPassPackBox>(std::string(kContent) + "LevelPassPackBox");
    sections_.push_back({PageType::LevelShop, LobbyShopManager::LevelShopFunctionId(), "LevelPassPackBox",
                         [levelPacks] { return levelPacks->RefreshItemList(); }});
    sections_.push_back({PageType::BlackMarket, 0, "BlackMarket", [this] {
                             const auto* market =
                                 BlackMarketManager::Instance().GetNowMarketViewData(kBlackMarketShopPage);
                             if (!market || market->GetNowGoodsList().empty()) return false;
                             blackMarket->RefreshAll();
                             return true;
                         }});
    sections_.push_back({PageType::BoxShop, ShopIndex::kChipBox, "ChipShopItem", [this] {
                             chipShopItem->RefreshAll();
                             return true;
                         }});
    // The weapon chests' completion action (show the section, record its height, recompute the positions) is the
    // work RefreshSections does after every section: the cell runs it inside its refresh, so measuring afterwards
    // puts the height in the same place.
    sections_.push_back({PageType::BoxShop, ShopIndex::kWeaponChest, "GunBoxShopItem", [this, hasGoods] {
                             if (!hasGoods(ShopIndex::kWeaponChest)) return false;
                             gunBoxShopItem->RefreshAll();
                             return true;
                         }});
    const std::pair<ShopEnum::ShopBoxType, RoleBoxShopItem*> boxes[] = {
        {ShopEnum::ShopBoxType::Role, &*roleBoxShopItem}, {ShopEnum::ShopBoxType::mercenary, &*mercenaryBoxShopItem}};
    // Each chest kind's height is kept under the shop that serves it (313 and 314 in the tables), the id its sub-tab
    // scrolls to.
    for (const auto& [kind, section] : boxes) {
        const int shopIndex = LobbyShopManager::GetPageIdByBoxType(kind);
        const std::string node = kind == ShopEnum::ShopBoxType::Role ? "RoleBoxShopItem" : "MercenaryBoxShopItem";
        sections_.push_back({PageType::BoxShop, shopIndex, node, [section, shopIndex, hasGoods] {
                                 if (!hasGoods(shopIndex)) return false;
                                 section->RefreshAll(shopIndex);
                                 return true;
                             }});
    }
    // The pack and recharge pages: a section for each pack kind and each currency, shown while it has goods. The
    // recharge cells (fireCoinShopItem, diamondShopItem, coinShopItem on rectFireCoinShopItem, rectDiamondShopItem,
    // rectCoinShopItem) are the last three, in the order of rechargeShopItems. Each knows its currency's shop index,
    // so they neither take their ids from page 14's shop list nor walk it to refresh: a row listing fewer than three
    // shops leaves no cell without an id.
    const auto addCell = [this]<class Cell>(PageType page, int shopIndex, const char* node, std::type_identity<Cell>) {
        const Ref<Cell> cell = GetWidget<Cell>(std::string(kContent) + node);
        sections_.push_back({page, shopIndex, node, [cell] { return cell->RefreshAll(); }});
    };
    using enum ShopEnum::ShopPackType;
    addCell(PageType::giftBagShop, ToInt(Daily), "DailyShopItem", std::type_identity<DailyShopItem>());
    addCell(PageType::giftBagShop, ToInt(Week), "WeekShopItem", std::type_identity<WeekShopItem>());
    addCell(PageType::giftBagShop, ToInt(Month), "MonthShopItem", std::type_identity<MonthShopItem>());
    addCell(PageType::giftBagShop, ToInt(SelectGift), "ZhiZunShopItem", std::type_identity<ZhiZunShopItem>());
    addCell(PageType::giftBagShop, ToInt(ActivityGift), "ActivityGiftShopItem",
            std::type_identity<ActivityGiftShopItem>());
    // A currency page that the store lists without goods is hidden like one it does not list, rather than shown empty.
    using enum ShopEnum::CoinRechargeShopId;
    addCell(PageType::RechargeShop, ToInt(FireCoin), "FireCoinShopItem", std::type_identity<FireCoinShopItem>());
    addCell(PageType::RechargeShop, ToInt(Diamond), "DiamondShopItem", std::type_identity<DiamondShopItem>());
    addCell(PageType::RechargeShop, ToInt(GoldCoin), "CoinShopItem", std::type_identity<CoinShopItem>());
    // All stay hidden until the goods list says which have goods: the week, month and pick-your-own packs would
    // otherwise stand empty until then.
    for (const auto& section : sections_) SetActive(std::string(kContent) + section.node, false);
}

void MainNewShopPanel::OnShow() {
    LuckyTurntableManager::Instance().GetOpenLuckyList();
    BlackMarketManager::Instance().GetBlackMarketDataReq();
    LobbyShopManager::Instance().GetShopPanelGoodsListReq(
        Own<const ReplyOf<md::CMD_GET_SHOP_GOODS_LIST>&>([this](const auto&) { OnGoodsListArrived(); }));
}

void MainNewShopPanel::OnGoodsListArrived() {
    canClick_ = true;
    curSelectPage_ = jumpPage >= 1 ? static_cast<PageType>(jumpPage) : PageType::BlackMarket;
    // The tabs as this reply leaves them, not as an earlier read did: a page that lost its tab meanwhile would stay
    // selected without one.
    tabTypeList = LobbyShopManager::Instance().GetMainShopTabTypeList();
    if (!tabTypeList.empty() && std::ranges::find(tabTypeList, curSelectPage_) == tabTypeList.end()) {
        curSelectPage_ = tabTypeList.front();
    }
    UpdateView();
    if (jumpShopId >= 1) return OnSwitchSubTab(jumpShopId, 0);
    InitSubSelectId();
    RefreshTabBtnsSelect();
    if (jumpPage < 1) return SetScrollY(1);
    RefreshScrollContentPos(curSelectPage_);
}

void MainNewShopPanel::OnHide() {
    LimitPackManager::Instance().lastBuyLevelShopPackIndex = 0;
    jumpShopId = 0;
    subSelectId = 0;
}

void MainNewShopPanel::OnOvernightCallback() {
    LuckyTurntableManager::Instance().GetOpenLuckyList();
    BlackMarketManager::Instance().GetBlackMarketDataReq();
    LobbyShopManager::Instance().GetShopPanelGoodsListReq();
}

void MainNewShopPanel::OnSwitchTab(PageType page) {
    if (page == curSelectPage_ || !canClick_) return;
    curSelectPage_ = page;
    InitSubSelectId();
    RefreshTabBtnsSelect();
    RefreshScrollContentPos(page);
}

void MainNewShopPanel::OnSwitchSubTab(int shopId, float extraMoveArgs) {
    if (shopId == subSelectId) return;
    subSelectId = shopId;
    curSelectPage_ = LobbyShopManager::Instance().GetPageTypeById(shopId);
    RefreshSubTabBtnsSelect();
    RefreshScrollContentPos(shopId, extraMoveArgs);
    RefreshTabBtnsSelect();
}

void MainNewShopPanel::OnNeedJump(int shopId) {
    jumpShopId = shopId;
    if (shopId <= 0) return;
    try {
        OnSwitchSubTab(shopId, 0);
    } catch (const std::exception& error) {
        Log::LogException(error);
    }
}

void MainNewShopPanel::RefreshScrollContentPos(PageType page) {
    const auto found = positions_.tabTypePosArgsDic.find(page);
    if (found != positions_.tabTypePosArgsDic.end()) SetScrollY(found->second);
}

void MainNewShopPanel::RefreshScrollContentPos(int shopId, float extraMoveArgs) {
    const auto page = positions_.tabIdsPosArgsDic.find(curSelectPage_);
    if (page == positions_.tabIdsPosArgsDic.end()) return;
    const auto found = page->second.find(shopId);
    if (found != page->second.end()) SetScrollY(found->second - extraMoveArgs);
}

void MainNewShopPanel::SetScrollY(float y) {
    // A fling still under way would carry the list on past the page or shop just chosen.
    itemScrollView_->StopMovement();
    itemScrollView_->SetVerticalNormalizedPosition(y);
}

void MainNewShopPanel::InitSubSelectId() {
    const auto found = subTabDic.find(curSelectPage_);
    if (found != subTabDic.end() && !found->second.empty()) subSelectId = found->second.front();
}

// The argument is not consulted: whether the current page has sub-tabs decides.
bool MainNewShopPanel::CheckHasSubTab(PageType /*page*/) const {
    const auto found = subTabDic.find(curSelectPage_);
    return found != subTabDic.end() && !found->second.empty();
}

void MainNewShopPanel::initDatas() {
    auto& shop = LobbyShopManager::Instance();
    tabTypeAllList = shop.GetMainShopTabAllTypeList();
    tabTypeList = shop.GetMainShopTabTypeList();
    subTabDic = shop.GetMainShopSubTabTypeDic();
}

void MainNewShopPanel::UpdateView() {
    initDatas();
    UpdateTab();
    UpdateSubTab();
    UpdateBlackMarketType();
    UpdateShopTypeItem();
    if (std::exchange(isFirstEnter_, false)) RectTransform::Of(*Get(kContent)).RebuildLayout();
}

void MainNewShopPanel::UpdateTab() {
    const Ref<Node> root = Get("Win/shopBtns/Scroll View/Viewport/Content");
    for (int i = 0; i < std::ssize(tabTypeList); ++i) {
        if (i >= std::ssize(tabBtns)) {
            const Ref<MainShopMenueBtn> button = GetWidget<MainShopMenueBtn>(Instantiate(kTabTemplate, root));
            button->SetClickFunc(Own<PageType>(&MainNewShopPanel::OnTabBtnClick));
            tabBtns.push_back(button);
        }
        tabBtns[i]->SetData(tabTypeList[i]);
        tabBtns[i]->SetSelect(curSelectPage_, CheckHasSubTab(curSelectPage_));
        tabBtns[i]->SetActive(true);
    }
}

void MainNewShopPanel::RefreshTabBtnsSelect() {
    for (const auto& button : tabBtns) button->SetSelect(curSelectPage_, CheckHasSubTab(curSelectPage_));
    UpdateSubTab();
}

void MainNewShopPanel::UpdateSubTab() {
    for (const auto& [id, button] : subTabBtns) {
        if (button) button->SetActive(false);
    }
    const auto found = subTabDic.find(curSelectPage_);
    if (found == subTabDic.end()) return;
    subTabTypeList = found->second;
    if (subTabTypeList.size() <= 1) return SetActive("Win/shopSubBtns", false);
    SetActive("Win/shopSubBtns", true);
    const Ref<Node> root = Get("Win/shopSubBtns/Scroll View/Viewport/Content");
    for (const int id : subTabTypeList) {
        auto& button = subTabBtns[id];
        if (!button) {
            button = GetWidget<MainShopMenueBtn>(Instantiate(kSubTabTemplate, root));
            button->SetShopItemId(id);
            button->SetClickFunc(Own<int, float>(&MainNewShopPanel::OnSubTabBtnClick));
        }
        button->SetActive(true);
        button->SetSelect(subSelectId);
    }
    const float width = RectTransform::Of(*Get(kSubTabTemplate)).Width();
    RectTransform::Of(*Get("Win/shopSubBtns"))
        .SetWidth(width * static_cast<float>(subTabTypeList.size()) + kSubTabBarPad);
    if (CheckHasSubTab(curSelectPage_)) SetSubTabPos();
}

void MainNewShopPanel::SetSubTabPos() {
    const auto at = std::ranges::find(tabTypeList, curSelectPage_);
    const int i = at == tabTypeList.end() ? 0 : static_cast<int>(at - tabTypeList.begin());
    const int n = static_cast<int>(tabTypeList.size());
    const float m = n <= 1 ? 0 : (static_cast<float>(i) + 0.5f) * static_cast<float>(Truncate(kScreenWidth) / n);
    auto& bar = RectTransform::Of(*Get("Win/shopSubBtns"));
    const int limit = Truncate(kScreenWidth - bar.Width()) / 2 - Truncate(kSubTabBarPad);
    int x = Truncate(m <= kScreenWidth / 2 ? -m : m);
    if (x < 0 && x <= -limit) x = -limit;
    if (x >= 1 && x >= limit) x = limit;
    // A bar too wide to move stays centred rather than pushed off the screen.
    if (limit < 0) x = 0;
    bar.SetAnchoredPosition({static_cast<float>(x), bar.AnchoredPosition().y});
}

void MainNewShopPanel::RefreshSubTabBtnsSelect() {
    for (const auto& [id, button] : subTabBtns) {
        if (button) button->SetSelect(subSelectId);
    }
}

void MainNewShopPanel::OnScrollValueChanged(Vec2 position) {
    if (lastY == 0) lastY = position.y;
    if (std::abs(position.y - lastY) < kFollowStep) return;
    lastY = position.y;
    UpdateTabSelct(position.y);
}

void MainNewShopPanel::UpdateTabSelct(float y) {
    if (const auto page = positions_.PageAt(y)) {
        if (*page != PageType::LevelShop) {
            curSelectPage_ = *page;
        } else if (!tabTypeList.empty()) {
            curSelectPage_ = tabTypeList.front();
        }
    }
    RefreshTabBtnsSelect();
    UpdateSubTab();
    UpdateSubTabSelect(y);
}

void MainNewShopPanel::UpdateSubTabSelect(float y) {
    if (!CheckHasSubTab(curSelectPage_)) return;
    if (const auto id = positions_.SectionAt(curSelectPage_, y)) subSelectId = *id;
    RefreshSubTabBtnsSelect();
}

void MainNewShopPanel::UpdateBlackMarketType() { RefreshSections({PageType::BlackMarket}); }

void MainNewShopPanel::UpdateShopTypeItem() {
    RefreshSections({PageType::LevelShop, PageType::BoxShop, PageType::giftBagShop, PageType::RechargeShop});
}

void MainNewShopPanel::OnUpdateGunBoxShop(int turntableId) { UpdateTurnTableItem(turntableId); }

// The weapon chests alone; their cell refreshes each of its turntables, so the id is not passed on.
void MainNewShopPanel::UpdateTurnTableItem(int /*turntableId*/) {
    RefreshSections([](const Section& section) { return section.heightId == ShopIndex::kWeaponChest; });
}

// The sections below follow the new height too, or a tab would scroll them to where they stood before.
void MainNewShopPanel::UpdateLevelPassPackBox() { RefreshSections({PageType::LevelShop}); }

void MainNewShopPanel::RefreshSections(std::initializer_list<PageType> pages) {
    RefreshSections([pages](const Section& section) { return std::ranges::find(pages, section.page) != pages.end(); });
}

// Sections are refreshed first and measured once the list has been laid out again, each in its recorded place.
void MainNewShopPanel::RefreshSections(const std::function<bool(const Section&)>& wanted) {
    std::vector<std::pair<const Section*, bool>> refreshed;
    for (const Section& section : sections_) {
        if (!wanted(section)) continue;
        const bool shown = section.refresh();
        Get(std::string(kContent) + section.node)->SetActive(shown);
        refreshed.emplace_back(&section, shown);
    }
    RectTransform::Of(*Get(kContent)).RebuildLayout();
    for (const auto& [section, shown] : refreshed) {
        const float height = shown ? RectTransform::Of(*Get(std::string(kContent) + section->node)).Height() : 0;
        AddContentHeight(section->page, section->heightId, height);
    }
    UpdateHeightInfo();
}

void MainNewShopPanel::AddContentHeight(PageType page, int id, float height) {
    shopsContentHeightDic[page][id] = static_cast<double>(Truncate(height));
}

void MainNewShopPanel::UpdateHeightInfo() {
    const float viewport = RectTransform::Of(*Get("Win/shopPanel/itemScrollView/Viewport")).Height();
    positions_ = ShopScrollPositions::Caculate(shopsContentHeightDic, tabTypeAllList, viewport);
}

}  // namespace wk
