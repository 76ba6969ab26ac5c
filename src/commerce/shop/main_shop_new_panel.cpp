#include "commerce/shop/main_shop_new_panel.h"

#include <algorithm>

#include "commerce/draws/draw_page_view.h"
#include "commerce/limit_packs/limit_pack_manager.h"
#include "commerce/limit_packs/shop_limit_pack_box_item.h"
#include "commerce/pass/lobby_month_card_manager.h"
#include "commerce/shop/lobby_shop_manager.h"
#include "commerce/shop/shop_draw.h"
#include "commerce/shop/shop_events.h"
#include "config/tables/shop_config.h"
#include "config/tables/shop_idex.h"
#include "config/tables/shop_page.h"
#include "config/tables/window_text.h"
#include "core/format.h"
#include "core/item/item_rules.h"
#include "core/item/prop_helper.h"
#include "core/log/log.h"
#include "core/red_dot/red_dot_id.h"
#include "core/text/text_codecs.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "lobby/guide/guide_events.h"
#include "lobby/guide/guide_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/shell/lobby_ports.h"
#include "lobby/tasks/task_manager.h"
#include "net/platform/platform_manager.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

constexpr int kTenDraws = 10;
constexpr int kChipBoxPage = 301;
constexpr int kWeaponBoxPage = 302;
constexpr int kMercenaryBoxPage = 303;
constexpr int kLastMenuId = 99;
constexpr int kLastPageId = 10000;
constexpr int kLastClassicPage = 9;
constexpr int kBoxShops[] = {kChipBoxPage, kWeaponBoxPage, kMercenaryBoxPage};
constexpr int kGoodsShops[] = {401, 402, 403, 404, 501};
/// The pages that show a window's view of their own, and the node of the page that it runs on.
struct EmbeddedPage {
    PageType page;
    WindowModel view;
    const char* node;
};
constexpr EmbeddedPage kEmbeddedPages[] = {{PageType::GiftBag, WindowModel::ShopGiftBagView, "ShopGiftBagView"},
                                           {PageType::Recruit, WindowModel::RecruitView, "RecruitView"},
                                           {PageType::GunDraw, WindowModel::GunDrawView, "GunDrawView"}};
constexpr const char* kPreviewFrame = "Common/qipao_img.png";
/// The hidden page button (menueBtnTemplate), whose copies its parent (rectMenueBtnsRoot) lines up.
const char* const kMenuTemplate = "Win/rectMenueBtns/Scroll View/Viewport/Content/btnItem";

template <class Range, class Value>
bool Contains(const Range& range, const Value& value) {
    return std::ranges::find(range, value) != std::ranges::end(range);
}

/// The cells of a grid for the goods, each a copy of its first child, which is the template. `items` keeps the
/// cells' widgets, in grid order; it grows with the grid and never shrinks. For a goods section the grid and its
/// template are what moneyItemsRootDic and moneyItemTemplateDic would hold.
template <class Cell>
// Boxes and rows grow with the goods rather than one per goods the tables list (`pageGoodsDic`), so a grid never
// needs more children in its template than its first.
void FillGrid(UIElement& owner, const Ref<Node>& grid, const ShopGoodsList& goods, std::vector<Ref<Cell>>& items) {
    const Ref<Node> cellTemplate = grid->Children().front();
    cellTemplate->SetActive(false);
    std::vector<Ref<Node>> cells = grid->Children();
    for (int i = 0; i < std::ssize(goods); ++i) {
        if (i + 1 >= std::ssize(cells)) cells.push_back(owner.Instantiate(cellTemplate, grid));
        cells[i + 1]->SetActive(true);
        if (i >= std::ssize(items)) items.push_back(owner.GetWidget<Cell>(cells[i + 1]));
        items[i]->SetData(goods[i]);
    }
    for (int i = std::ssize(goods) + 1; i < std::ssize(cells); ++i) cells[i]->SetActive(false);
}

std::optional<ShopGoodsList> StoredGoods(int shopIndex) {
    auto goods = LobbyShopManager::Instance().GetAllGoodsByShopIndex(shopIndex, false);
    if (goods && goods->empty()) return std::nullopt;
    return goods;
}

}  // namespace

void ShopPanelBoxItem::OnInit() {
    BindClick("", &ShopPanelBoxItem::OnbtnPreviewClick);  // its btnPreview, on the card root
    BindClick("btnsNode/hor/btnAdFree", &ShopPanelBoxItem::OnbtnAdFreeClick);
    BindClick("btnsNode/hor/btnBuy", &ShopPanelBoxItem::OnbtnBuyClick);
    BindClick("btnsNode/hor/btnBuyTen", &ShopPanelBoxItem::OnbtnBuyTenClick);
    BindClick("textName/btnTip", &ShopPanelBoxItem::OnBtnTipClick);
    SetActive("btnsNode/hor/btnAdFree/Image", PlatformManager::IsOpenVideoAD());
    Listen(kOnUserShoppingRsp, &ShopPanelBoxItem::NoticeToUpdateKeyNum);
}

void ShopPanelBoxItem::NoticeToUpdateKeyNum(int) { UpdateKeyNum(); }

void ShopPanelBoxItem::SetData(const md::ShopGoods& goods) {
    data_ = goods;
    const auto* row = Configs::ShopConfig().Find(goods.goodsid());
    // A reused cell hidden for an earlier goods would otherwise stay hidden for this one.
    SetActive(row != nullptr);
    if (!row) return;
    shopIndex_ = row->ShopIndex;
    SetText("textName", row->ItemName);
    // Shown once the picture is there, so a reused cell never flashes the last box's. It keeps the template's 280
    // square rather than the art's own size (`setNativeSize`): the preview bubbles are laid out inside it.
    if (!row->ShowImage.empty()) SetSprite("imgIcon", row->ShowImage, {.hideUntilLoaded = true});
    // The tip is kept hidden, as on every box; its click names the weapon box's rule should it be shown.
    SetActive("textName/btnTip", false);
    SetActive("KeyBox", false);  // its keyBox
    SetActive("imgIcon/showBox", false);
    // Only the chip and mercenary boxes have a pity line; a reused cell drops the last one's.
    SetText("textDesc", "");
    if (shopIndex_ == kChipBoxPage || shopIndex_ == kMercenaryBoxPage) ShowPity(*row);

    // A box listed without a price gets an empty one: no advert, a cost of nothing, rather than an unfilled cell.
    const md::ShopPrice price = goods.pricelist_size() > 0 ? goods.pricelist(0) : md::ShopPrice();
    SetActive("btnsNode/hor/btnAdFree", price.adid() > 0);
    RefreshAdFreeCount(price);
    priceId_ = price.itemid();
    priceCount_ = PriceToPay(price);
    if (goods.replaceprop() != 0) {
        costItem_->SetItemAndText(priceId_, priceCount_, goods.replaceprop(), 1, false);
        costItemTen_->SetItemAndText(priceId_, priceCount_ * kTenDraws, goods.replaceprop(), kTenDraws, false);
    } else {
        costItem_->SetItemAndText(priceId_, priceCount_, "", false);
        costItemTen_->SetItemAndText(priceId_, priceCount_ * kTenDraws, "", false);
    }
    const std::string rest = ShopDraw::RestText(goods);
    SetActive("textRest", !rest.empty());
    SetText("textRest", rest);
    advert_.TrackAdShow(price.adid() > 0, &*data_);
}

void ShopPanelBoxItem::ShowPity(const Configs::ShopConfigItem& row) {
    if (!row.ShowItemID.empty()) {
        SetActive("imgIcon/showBox", true);
        if (!isInitShowBox) InitShowBox(row);
    }
    SetActive("KeyBox", true);
    if (const auto key = data_->replaceprop() != 0 ? PropHelper::getPropDataByID(data_->replaceprop()) : std::nullopt) {
        SetSprite("KeyBox/keyIcon", key->propIcon, {.hideUntilLoaded = true});
    }
    UpdateKeyNum();
    const auto left = ShopDraw::PityLeft(row, data_->boughtnumber());
    const int quality = row.GoodsExtraPram.Count() > 1 ? row.GoodsExtraPram[1].ValueOr(0, 0) : 0;
    // The chip manager's quality text (its GetQualityStr with no suffix), from the item rules this layer reads.
    const std::string qualityText = Format(GetQualityColorFormatStr(quality), GetQualityNameStr(quality));
    const char* const pattern = shopIndex_ == kChipBoxPage ? "剩余{0}次必得{1}芯片x1" : "剩余{0}次必得{1}佣兵碎片x1";
    SetText("textDesc", left ? Format(pattern, *left, qualityText) : "");
}

// The items a box may give, made once for the cell: each in a bubble, its icon cut to it, without glow.
void ShopPanelBoxItem::InitShowBox(const Configs::ShopConfigItem& row) {
    std::vector<PropData> items;
    for (const auto& item : PropHelper::GetPropDataListWithCfg(row.ShowItemID)) {
        if (item) items.push_back(*item);
    }
    showBox_.Show(items, [](PropItem& cell, const PropData& item) {
        cell.SetEffectActive(false);
        cell.SetItemData(item);
        cell.SetFrameImg(UITexture(kPreviewFrame));
        cell.SetMaskType(EPropItemMaskType::Custom, {PropItem::EImgResType::Icon});
    });
    isInitShowBox = true;
}

void ShopPanelBoxItem::UpdateKeyNum() {
    if (data_ && data_->replaceprop() != 0) SetText("KeyBox/keyNum", ShopDraw::OwnedCount(data_->replaceprop()));
}

Task<> ShopPanelBoxItem::RefreshAdFreeCount(md::ShopPrice price) {
    std::string label = "免费";
    if (price.adid() >= 1) {
        const auto unit = co_await TaskManager::ReqGetAdCountByIdAsync(price.adid());
        if (IsDestroy()) co_return;  // the shop closed while the count was asked for
        if (unit) label = ShopDraw::AdFreeText(*unit);
    }
    SetText("btnsNode/hor/btnAdFree/Text", label);  // its textAdFree
    ShopGoodsAdvert::ShowSpent(*this, "btnsNode/hor/btnAdFree", price.adid());
}

bool ShopPanelBoxItem::KeyClickToDo(bool ten) {
    const int count = ten ? kTenDraws : 1;
    if (!data_ || data_->replaceprop() == 0 || ShopDraw::OwnedCount(data_->replaceprop()) < count) return false;
    priceId_ = data_->replaceprop();
    priceCount_ = count;
    return true;
}

void ShopPanelBoxItem::SendDraw(int count, md::SHOP_BUY_TYPE buyType) const {
    LobbyShopManager::Instance().GetUserShoppingReq(data_->goodsid(), buyType, count);
}

void ShopPanelBoxItem::OnbtnBuyClick() {
    if (!data_) return;
    if (KeyClickToDo(false)) return SendDraw(1, md::SHOP_BUY_TYPE_ITEM);
    const md::ShopPrice price = data_->pricelist_size() > 0 ? data_->pricelist(0) : md::ShopPrice();
    const int cost = PriceToPay(price);
    const std::string question = Format("确认使用{0}{1}抽1次吗？", cost, ShopDraw::ItemName(price.itemid()));
    ShopDraw::PayThenSend(price.itemid(), cost, data_->goodsid(), 1, question,
                          Own([this] { SendDraw(1, md::SHOP_BUY_TYPE_ITEM); }));
}

void ShopPanelBoxItem::OnbtnBuyTenClick() {
    if (!data_) return;
    const bool keys = KeyClickToDo(true);
    const int amount = keys ? priceCount_ : priceCount_ * kTenDraws;
    const Action send = Own([this] { SendDraw(kTenDraws, md::SHOP_BUY_TYPE_ITEM); });
    // Keys are checked like any price; a draw paid by keys asks no confirmation.
    if (keys) {
        LobbyPlayerDataManager::Instance().CheckBuyEnoughShowPop(priceId_, amount, send);
        return;
    }
    ShopDraw::PayThenSend(priceId_, amount, data_->goodsid(), kTenDraws, Format("确认使用{0}钻石抽10次吗？", amount),
                          send);
}

// A tap on a cell that has not been given its goods yet does nothing.
void ShopPanelBoxItem::OnbtnAdFreeClick() {
    if (!data_) return;
    LobbyShopManager::Instance().BuyWithAdvert(data_->goodsid(), getVideoParam());
}

void ShopPanelBoxItem::OnbtnPreviewClick() {
    if (!data_ || (shopIndex_ != kChipBoxPage && shopIndex_ != kMercenaryBoxPage)) return;
    UIManager::OpenWindow(WindowModel::ShopBuyChipBoxView,
                          {static_cast<int>(data_->goodsid()), priceId_, priceCount_,
                           static_cast<int>(data_->replaceprop()), Get<Text>("textDesc")->GetText()});
}

void ShopPanelBoxItem::OnBtnTipClick() {
    if (!data_ || shopIndex_ != kWeaponBoxPage) return;
    const auto* row = Configs::ShopConfig().Find(data_->goodsid());
    const int textId = row && row->GoodsExtraPram.Count() > 0 ? row->GoodsExtraPram[0].ValueOr(0, 0) : 0;
    if (const auto* text = Configs::WindowText().Find(textId))
        ViewHelper::ShowCommonDescPopView(text->Title, text->Des);
}

void MainShopPanelMenueBtn::OnInit() {
    SetActive("RedDotItem", false);  // its redItem
    // Its btn, on the button's root.
    BindClick("", &MainShopPanelMenueBtn::OnClick);
}

void MainShopPanelMenueBtn::OnClick() {
    if (onClick_) onClick_(pageType);
}

void MainShopPanelMenueBtn::SetData(PageType page) {
    pageType = page;
    if (const auto* row = Configs::ShopPage().Find(ToInt(page))) SetText("textName", row->PageName);
    // Its bindRedDot; the element lets go of the markers as it ends (clearRedDot, `RedDotManager::unBindObj`).
    if (page == PageType::Resources) BindRedDot("RedDotItem", RedDotID::shopView_resources);
    if (page == PageType::GiftBag) BindRedDot("RedDotItem", RedDotID::shopView_super_gift);
    if (page == PageType::Recruit) BindRedDot("RedDotItem", RedDotID::recruitView_page);
    if (page == PageType::GunDraw) BindRedDot("RedDotItem", RedDotID::gunDrawView_page);
}

MainShopNewPanel::JumpType MainShopNewPanel::CheckJumpId(int jumpId) {
    if (jumpId < 1) return JumpType::None;
    if (jumpId <= kLastMenuId) return JumpType::Menue;
    if (jumpId <= kLastPageId) return JumpType::Page;
    return JumpType::Goods;
}

int MainShopNewPanel::PageIdToMenueId(int shopIndex) {
    if (shopIndex < 1) return -1;
    int page = -1;
    for (const auto& row : Configs::ShopPage()) {
        if (Contains(row.LinkShopIdex, shopIndex)) page = row.PageID;
    }
    return page;
}

// An int or a page is taken as it is, a text as a decimal number; any other argument leaves the number as it was.
bool MainShopNewPanel::ReadJumpNumber(const Args& args, size_t index, int& number) {
    if (index >= args.size()) return true;
    if (const int* id = args.Find<int>(index)) number = *id;
    if (const PageType* page = args.Find<PageType>(index)) number = ToInt(*page);
    if (const std::string* text = args.Find<std::string>(index)) {
        const std::optional<int> parsed = ParseInt(*text);
        if (!parsed) {
            Log::LogError("商店跳转参数不是数字: " + *text);
            return false;
        }
        number = *parsed;
    }
    return true;
}

void MainShopNewPanel::OnInit(const Args& args) {
    if (args.empty()) jumpId_ = 0;
    // A second argument is the page of the recruit or gun draw that the tab opens.
    if (ReadJumpNumber(args, 0, jumpId_) && ReadJumpNumber(args, 1, jumpParam)) nowJumpType = CheckJumpId(jumpId_);
    EventDispatcher::Fire(kOnShopPanelOpen);
}

void MainShopNewPanel::OnLoadComplete() {
    SetActive(kMenuTemplate, false);
    WaitFor(BuildPages());
}

/// Heard while the tab shows; hiding ends them, which is its RemoveEventListener. Only showing calls it, so it needs
/// no `listened` flag against a second registration. "OnPrivilegeCardRsp" is not heard, and the full refresh has no
/// month-card step: the tab has no month-card page for either to refresh.
void MainShopNewPanel::AddEventListener() {
    Listen(kOnGetShopGoodsListRsp, &MainShopNewPanel::RefreshAll);
    Listen(kOnUserShoppingRsp, &MainShopNewPanel::OnBuyed);
    Listen(kOnRechargeInfoChange, &MainShopNewPanel::RefreshMoneyItems);
    Listen(kOnNeedJumpShopPageWhenOpen, &MainShopNewPanel::OnNeedJump);
    Listen(kBuyLimitGiftPackSuccess, &MainShopNewPanel::RefreshShopLimitPackBox);
    Listen(kGetLimitPackListInfoSuccess, &MainShopNewPanel::RefreshShopLimitPackBox);
}

Task<> MainShopNewPanel::BuildPages() {
    std::vector<const Configs::ShopPageItem*> rows;
    const bool recruitOpen = LobbyShopManager::Instance().CheckRecruitListAnyOpen();
    for (const auto& row : Configs::ShopPage()) {
        const auto page = static_cast<PageType>(row.PageID);
        if (page == PageType::MonthCard || (page == PageType::Recruit && !recruitOpen)) continue;
        if (row.PageID <= kLastClassicPage) rows.push_back(&row);
    }
    std::ranges::stable_sort(rows, {}, &Configs::ShopPageItem::SortID);
    // Each page's view has loaded before the next page is built.
    for (const auto* row : rows) {
        co_await BuildPage(*row);
        if (IsDestroy()) co_return;  // the tab closed while a page's view loaded: there is nothing to build on
    }
}

Ref<UIWindowBase> MainShopNewPanel::PageView(PageType page) const {
    const auto view = views_.find(page);
    return view != views_.end() ? view->second.get() : nullptr;
}

std::string MainShopNewPanel::SectionPath(PageType page, int shopIndex) const {
    return Format("Win/rectPages/page{0}/newScroll/Viewport/Content/rect{1}", ToInt(page), shopIndex);
}

Task<> MainShopNewPanel::BuildPage(const Configs::ShopPageItem& row) {
    const auto page = static_cast<PageType>(row.PageID);
    const Ref<Node> node = Get(Format("Win/rectPages/page{0}", row.PageID));
    pages_[page] = node;
    const auto embedded = std::ranges::find(kEmbeddedPages, page, &EmbeddedPage::page);
    if (embedded != std::end(kEmbeddedPages)) {
        views_[page] = co_await EmbedWindow(embedded->view, node->Get(embedded->node));
        if (IsDestroy()) co_return;  // its page and menu went with the tab while the view loaded
    } else {
        if (page == PageType::Recharge) node->Get("title/Image_6/rechargeTips")->SetActive(false);
        BuildSections(page, row);
    }
    node->SetActive(false);
    AddMenueBtn(page);
}

void MainShopNewPanel::BuildSections(PageType page, const Configs::ShopPageItem& row) {
    for (const int shopIndex : row.LinkShopIdex) {
        const Ref<Node> section = FindComponent<Node>(SectionPath(page, shopIndex));
        if (!section) continue;
        rectsDic[shopIndex] = page;
        // The section's own heading stands for the box page's titlesDic ("newScroll/Viewport/Content/title{0}").
        const Ref<Node> title = section->Find("textTitle");
        if (const auto* index = Configs::ShopIdex().Find(shopIndex); index && title)
            SetText(title, index->BookMarkName);
        // Hidden until the goods reply says whether the store has goods for it: no empty section shows meanwhile.
        section->SetActive(false);
    }
}

void MainShopNewPanel::AddMenueBtn(PageType page) {
    const auto button = GetWidget<MainShopPanelMenueBtn>(Instantiate(kMenuTemplate));
    button->SetData(page);
    button->SetSelect(curSelectPage);
    button->SetClickFunc(Own<PageType>([this](PageType target) { OnMenueBtnClick(target); }));
    button->SetActive(page != PageType::Recharge || PlatformManager::IsSupportPay());
    menueBtns[page] = button;
}

void MainShopNewPanel::OnShow() {
    firstEnter = true;
    EventDispatcher::Fire(kGuideRefViewChange, std::string("MainExchangePanel"));
    AddEventListener();
    LobbyMonthCardManager::Instance().GetPrivilegeCardReq();
    LobbyShopManager::Instance().GetShopPanelGoodsListReq(
        Own<const ReplyOf<md::CMD_GET_SHOP_GOODS_LIST>&>([this](const auto&) {
            canClick = true;
            // A shop or goods id is no page type: this switch does nothing and the delayed jump opens its page.
            OnSwitchMenue(static_cast<PageType>(CheckJumpIdToPage(jumpId_)));
        }));
    ClearItemTrackAdShowStatus();
    RefreshShopLimitPackBox();
    // The publishing partner's mini-game SDK would be told of a view of the mall ("Mall") here
    // (`PublisherWXSdkMgr::onViewContent`); no host of ours has it.
}

void MainShopNewPanel::ClearItemTrackAdShowStatus() {
    for (const auto& [shopIndex, items] : boxItemsDic) {
        for (const Ref<ShopPanelBoxItem>& item : items) item->ClearTrackAdShow();
    }
    for (const auto& [shopIndex, rows] : moneyItemsDic) {
        for (const Ref<ShopPanelMoneyItem>& row : rows) row->ClearTrackAdShow();
    }
}

void MainShopNewPanel::RefreshAll() {
    RefreshGiftBagUI();
    RefreshChipBoxItems();
    RefreshWeaponBoxItems();
    RefreshArmamentBoxItems();
    RefreshMoneyItems();
    RefreshMenueBtnsSelecte();
    RefreshPageBtnsStatus();
    RefreshShopLimitPackBox();
    // A refresh soon after overwrites the id; the earlier check still runs.
    jumpTimerID = StartTimer(0.1f, &MainShopNewPanel::CheckJumpToTarget);
}

void MainShopNewPanel::RefreshChipBoxItems() { RefreshBoxItems(kChipBoxPage); }
void MainShopNewPanel::RefreshWeaponBoxItems() { RefreshBoxItems(kWeaponBoxPage); }
void MainShopNewPanel::RefreshArmamentBoxItems() { RefreshBoxItems(kMercenaryBoxPage); }

// Told the shop index alone: its boxes are the index's own list in boxItemsDic, which the grid fills.
void MainShopNewPanel::RefreshBoxItems(int shopIndex) {
    const auto found = rectsDic.find(shopIndex);
    if (found == rectsDic.end()) return;
    const Ref<Node> section = Get(SectionPath(found->second, shopIndex));
    // Unlike a goods section, a box section that the store lists with no goods stays, its boxes hidden.
    const auto goods = LobbyShopManager::Instance().GetAllGoodsByShopIndex(shopIndex, false);
    section->SetActive(goods.has_value());
    if (!goods) return;
    // A section's heading is its own "textTitle"; with no separate title node the boxes would never be filled.
    // The boxes are made from the grid's first cell, as the goods rows are, so a section shows as many boxes as the
    // store holds rather than as many as the template happens to have.
    FillGrid(*this, section->Get("grid"), *goods, boxItemsDic[shopIndex]);
    if (shopIndex == kChipBoxPage) SetGuideNode(section->Get("grid")->Children(), std::ssize(*goods));
}

/// The first two chip boxes' one-draw buttons lead the guide's first draws. Given the chip section's cells and goods
/// count rather than a shop index and boxes: only shop 301 leads the guide, which its caller checks.
void MainShopNewPanel::SetGuideNode(const std::vector<Ref<Node>>& cells, std::ptrdiff_t goodsCount) {
    const EGuideID steps[] = {EGuideID::ClickDrawOneNormalBox, EGuideID::ClickDrawOnePlusBox};
    for (int i = 0; i < 2 && i + 1 < std::ssize(cells) && i < goodsCount; ++i) {
        const auto cell = GetWidget<ShopPanelBoxItem>(cells[i + 1]);
        GuideManager::Instance().RegistGuideNode(steps[i], cells[i + 1]->Get("btnsNode/hor/btnBuy"),
                                                 Own([cell] { cell->OnbtnBuyClick(); }));
    }
    GuideManager::Instance().TryStartGuide(false);
}

void MainShopNewPanel::RefreshShopLimitPackBox() {
    const int function = LobbyShopManager::LevelShopFunctionId();
    if (function == 0) return;
    const int packId = LimitPackManager::Instance().getCurShowPackID(function);
    const std::string content = "Win/rectPages/page1/newScroll/Viewport/Content/";
    // The box's container, its cell and the cell's widget (rectShopLimitPackBoxItem, shopLimitPackBoxItem). With no
    // pack the box is only hidden: its contents end with the tab, and the next pack refills the same cells.
    SetActive(content + "titlelimitPack", packId >= 1);
    SetActive(content + "rectShopLimitPackBox", packId >= 1);
    if (packId >= 1)
        GetWidget<ShopLimitPackBoxItem>(content + "rectShopLimitPackBox/grid/ShopLimitPackBoxItem")->SetData(packId);
}

void MainShopNewPanel::RefreshMoneyItems() {
    for (const int shopIndex : kGoodsShops) {
        const auto found = rectsDic.find(shopIndex);
        const auto goods = StoredGoods(shopIndex);
        if (found == rectsDic.end()) {
            if (goods) return;
            continue;
        }
        const Ref<Node> section = Get(SectionPath(found->second, shopIndex));
        section->SetActive(goods.has_value());
        if (goods) FillGrid(*this, section->Get("grid"), *goods, moneyItemsDic[shopIndex]);
    }
}

void MainShopNewPanel::RefreshGiftBagUI() {
    // The gift groups show their button while the store holds their goods, and their page gives way with it.
    const auto button = menueBtns.find(PageType::GiftBag);
    if (button == menueBtns.end()) return;
    const bool shown = PageHasGoods(PageType::GiftBag);
    button->second->SetActive(shown);
    if (!shown && curSelectPage == PageType::GiftBag) OnSwitchMenue(PageType::Box);
}

void MainShopNewPanel::RefreshPageBtnsStatus() {
    // Without payment a page shows only while the store holds goods of it.
    if (PlatformManager::IsSupportPay()) return;
    for (const auto& [page, button] : menueBtns) button->SetActive(PageHasGoods(page));
}

bool MainShopNewPanel::PageHasGoods(PageType page) {
    const auto* row = Configs::ShopPage().Find(ToInt(page));
    return row &&
           std::ranges::any_of(row->LinkShopIdex, [](int shopIndex) { return StoredGoods(shopIndex).has_value(); });
}

void MainShopNewPanel::RefreshMenueBtnsSelecte() {
    for (const auto& [page, button] : menueBtns) button->SetSelect(curSelectPage);
}

/// Starts the switch without waiting for it.
void MainShopNewPanel::OnMenueBtnClick(PageType page) { OnSwitchMenue(page); }

Task<> MainShopNewPanel::OnSwitchMenue(PageType page) {
    if (!((page != curSelectPage && canClick) || firstEnter)) co_return;
    // Without payment a page opens only while the store holds goods of it.
    if (!PlatformManager::IsSupportPay() && !PageHasGoods(page)) co_return;
    const auto target = pages_.find(page);
    if (target == pages_.end()) co_return;
    if (const auto shown = views_.find(curSelectPage); shown != views_.end() && shown->second)
        shown->second->HandleUpdateActive(false);
    if (const auto current = pages_.find(curSelectPage); current != pages_.end()) current->second->SetActive(false);
    target->second->SetActive(true);
    if (page == PageType::Box) RefreshChipBoxItems();
    if (const auto view = views_.find(page); view != views_.end() && view->second) {
        // The recruit and gun draws open on the page that the tab was given, once.
        const auto draw = std::dynamic_pointer_cast<DrawPageView>(view->second);
        if (draw && jumpParam > 0) draw->SetJumpParam(std::exchange(jumpParam, 0));
        co_await view->second->HandleUpdateActive(true);
        if (IsDestroy()) co_return;  // the tab closed while the view showed: no page is left to mark as shown
    }
    canClick = true;
    firstEnter = false;
    curSelectPage = page;
    RefreshMenueBtnsSelecte();
}

void MainShopNewPanel::OnHide() {
    StopTimer(jumpTimerID);
    // The draws stop with the tab; the gift groups are hidden with it and keep their state.
    if (curSelectPage != PageType::Recruit && curSelectPage != PageType::GunDraw) return;
    if (const auto view = views_.find(curSelectPage); view != views_.end() && view->second)
        view->second->HandleUpdateActive(false);
}

void MainShopNewPanel::OnNeedJump(int jumpId) {
    jumpId_ = jumpId;
    nowJumpType = CheckJumpId(jumpId);
    try {
        CheckJumpToTarget(0);
    } catch (const std::exception& error) {
        Log::LogException(error);
    }
}

void MainShopNewPanel::CheckJumpToTarget(int /*timerId*/) {
    if (jumpId_ < 1) return;
    const int target = std::exchange(jumpId_, 0);
    if (nowJumpType == JumpType::Page) {
        JumpToTargetPage(target);
    } else if (nowJumpType == JumpType::Menue) {
        OnSwitchMenue(static_cast<PageType>(target));
    } else {
        JumpToGoods(target);
    }
}

void MainShopNewPanel::JumpToGoods(int goodsId) {
    const auto* row = goodsId >= 1 ? Configs::ShopConfig().Find(goodsId) : nullptr;
    if (row) JumpToTargetPage(row->ShopIndex);
}

int MainShopNewPanel::CheckJumpIdToPage(int jumpId) { return jumpId < 2 ? ToInt(PageType::Box) : jumpId; }

Task<> MainShopNewPanel::JumpToTargetPage(int shopIndex) {
    if (shopIndex < 1) co_return;
    if (!PlatformManager::IsSupportPay() && !StoredGoods(shopIndex)) {
        UIManager::OpenWindow(WindowModel::CommonMsgView, {"暂未开放"});
        co_return;
    }
    if (const int page = PageIdToMenueId(shopIndex); page >= 1) co_await OnSwitchMenue(static_cast<PageType>(page));
    const auto found = rectsDic.find(shopIndex);
    // A tab closed during the switch has no content left to scroll.
    if (IsDestroy() || curSelectPage == PageType::GiftBag || found == rectsDic.end()) co_return;
    const Ref<Node> section = Get(SectionPath(found->second, shopIndex));
    if (!section->ActiveInHierarchy()) co_return;
    auto& content = *RectTransform::Of(*section).Parent();
    content.RebuildLayout();
    auto& rect = RectTransform::Of(*section);
    content.SetAnchoredPosition({content.AnchoredPosition().x, -0.5f * rect.Height() - rect.AnchoredPosition().y});
}

void MainShopNewPanel::OnBuyed(int goodsId) {
    const auto* row = Configs::ShopConfig().Find(goodsId);
    if (!row || row->ShopIndex == 101 || row->ShopIndex == 102) return;
    if (Contains(kBoxShops, row->ShopIndex)) return RefreshBoxItems(row->ShopIndex);
    RefreshMoneyItems();
}

}  // namespace wk
