#include "growth/fortress/fort_skin_view.h"

#include <algorithm>

#include "commerce/shop/shop_events.h"
#include "config/tables/fortress.h"
#include "config/tables/fortress_special_skill.h"
#include "config/tables/fortress_star.h"
#include "config/tables/function.h"
#include "config/tables/go_to.h"
#include "config/tables/item_config.h"
#include "config/tables/recharge_activity.h"
#include "config/tables/window_text.h"
#include "core/format.h"
#include "core/item/item_events.h"
#include "core/item/prop_helper.h"
#include "core/log/log.h"
#include "core/text/text_utils.h"
#include "engine/ui/input.h"
#include "engine/ui/toggle.h"
#include "growth/fortress/lobby_fort_manager.h"
#include "growth/fragment_unlock.h"
#include "growth/heroes/lobby_role_manager.h"
#include "lobby/player/func_type.h"
#include "lobby/shell/lobby_events.h"
#include "lobby/shell/lobby_ports.h"
#include "net/events.h"
#include "net/platform/purchase_manager.h"
#include "proto/map.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/ui_res_comp.h"
#include "ui/popups/popup_args.h"
#include "ui/view_helper.h"
#include "ui/widgets/stars_item.h"

namespace wk {
namespace {

constexpr int kTipsText = 12;
constexpr int kStarCount = 5;
constexpr Color kEnoughColor = Color::Rgb(0x3B97FF);
constexpr Color kNotEnoughColor = Color::Rgb(0x42FF00);
constexpr Color kReachedColor = Color::Rgb(0xFFC200);
constexpr Color kLitStar{1, 1, 1, 1};
constexpr Color kDimStar{0.5f, 0.5f, 0.5f, 1};
constexpr const char* kQualityPlate = "Role/juese_xingming0{0}_di.png";
constexpr const char* kQualityFrame = "Role/juese_daojukuang0{0}_img.png";
constexpr const char* kCellStar = "Common/wuqi_xingjie04_img.png";
constexpr const char* kActions[] = {"btnItemBuy",      "btnJumpBuy",      "btnLvUp",         "btnLvUpGray",
                                    "rectMaxStar",     "btnPurchaseBuy",  "btnUserLvUnlock", "btnSythesis",
                                    "btnSythesisGray", "ProgressCostItem"};

LobbyFortManager& Forts() { return LobbyFortManager::Instance(); }
std::string Btn(std::string_view name) { return "Top/rectBuyBtns/" + std::string(name); }
std::string Info(std::string_view name) { return "Top/rectInfos/" + std::string(name); }
Cost PairOf(const Configs::Array<int>& values, int first) {
    return Cost{values.ValueOr(first, 0), values.ValueOr(first + 1, 0)};
}
Cost FirstConsume(const Configs::FortressStarItem& star) {
    return star.StarLevelUpConsume.empty() ? Cost{} : PairOf(star.StarLevelUpConsume[0], 0);
}

/// Lights the header stars that a skin has reached and greys the rest of its top star. The templates name a row's star
/// images by position (star0 to star4), so each child is found by its name.
void ShowStars(UIElement& view, const std::string& group, int top, int reached) {
    for (int i = 0; i < kStarCount; ++i) {
        const std::string star = Format("{0}/star{1}", group, i);
        view.SetActive(star, i < top);
        view.SetColor(star, i < reached ? kLitStar : kDimStar);
    }
}

}  // namespace

// The card needs no OnDestory of its own: it ends with its view, whose resource component then drops the icon load
// still on its way.
void FortSkinSkillItemBase::SetData(int skillId) {
    const auto* skill = Configs::FortressSpecialSkill().Find(skillId);
    if (!skill) {
        Log::LogError("错误的堡垒技能id:{0}", skillId);
        return;
    }
    SetText("textDesc", skill->Desc);
    // A refill voids the earlier icon load (`taskIds`): the last request of an image wins.
    SetSprite("imgIcon", IconAddress(skill->Icon), {.hideUntilLoaded = true});
}

void FortSkinViewSkinItem::OnInit() { BindClick("", &FortSkinViewSkinItem::OnBtnClick); }

void FortSkinViewSkinItem::OnBtnClick() {
    if (onClick_) onClick_(*this);
}

void FortSkinViewSkinItem::SetData(int Id, int curSelectId) {
    const auto* row = Configs::Fortress().Find(Id);
    if (!row) {
        Log::LogError("传入了未配置的堡垒ID:{0}", Id);
        return;
    }
    Id_ = Id;
    const bool owned = Forts().CheckFortIsUnlocked(Id);
    SetActive("rectInUse", Id == Forts().GetNowUseFort());
    SetActive("imgSelect", Id == curSelectId);
    SetActive("rectLock", !owned);
    lv = Forts().GetFortNowStar(Id);
    SetActive("CostItemHor", false);
    SetActive("RedDotItem", false);
    if (row->UnlockCondition.ValueOr(0, 0) == FortSkinView::kFragments) {
        const auto* star = owned && lv < row->Star ? LobbyFortManager::fortStarLevelKeyDic(Id, lv) : nullptr;
        const Cost cost = owned ? (star ? FirstConsume(*star) : Cost{}) : PairOf(row->UnlockCondition, 1);
        // A star without its row or price, or a route without its item, has no pair to count towards.
        if (cost.Count() == 2 && cost[0] > 0) {
            SetActive("CostItemHor", !owned);
            const bool enough = GetWidget<CostItem>("CostItemHor")->RefreshCost(cost);
            SetActive("RedDotItem", enough);
        }
    }
    RefreshIconAndFrame(*row);
    RefreshStars(*row);
}

// A refill voids the cell's earlier loads (`taskIds`): the last request of an image wins.
void FortSkinViewSkinItem::RefreshIconAndFrame(const Configs::FortressItem& row) {
    SetText("textName", row.Name);
    SetSprite("imgIcon", IconAddress(row.Icon), {.hideUntilLoaded = true});
    SetSprite("imgFrame", Format(kQualityFrame, row.Quailty));
}

void FortSkinViewSkinItem::RefreshStars(const Configs::FortressItem& row) {
    const Ref<StarsItem> stars = GetWidget<StarsItem>("StarsItem");
    stars->ChangeIconPathList({kCellStar});
    const int iconIndex = row.Quailty - 2;
    stars->SetData(std::max(iconIndex, 0), iconIndex < 0 ? 0 : lv);
}

// The row is drawn whole at each fill, so it keeps neither the skin (`Id`) nor its loads (`taskIds`): the last icon
// request wins.
void FortSkinViewAttriItem::SetData(int Id, int index) {
    const auto rows = LobbyFortManager::fortStarLevelDic(Id);
    skillId = 0;
    SetActive("skillIcon", false);
    // A row past the skin's star rows stays empty; the view hides it.
    if (index < 0 || index >= static_cast<int>(rows.size())) return;
    const Configs::FortressStarItem& star = *rows[index];
    const auto* record = LobbyFortManager::GetFortData(Forts().Record(), Id);
    const bool reached = record && record->star() >= star.Stars;
    SetText("title", star.Stars < 1 ? std::string("初始") : Format("星{0}", star.Stars));
    SetText("attri", Utils::ChangeStrCode(star.StarValueDesc));
    for (const char* text : {"title", "attri"}) SetColor(text, reached ? kReachedColor : kLitStar);
    if (star.UnlockSkillID < 1) return;
    skillId = star.UnlockSkillID;
    // A skill id the table lacks keeps the icon hidden; a tap on it still logs the id.
    if (const auto* skill = Configs::FortressSpecialSkill().Find(skillId))
        SetSprite("skillIcon", IconAddress(skill->Icon), {.hideUntilLoaded = true});
}

void FortSkinViewAttriItem::OnClick() const {
    if (onClick) onClick(skillId);
}

// No OnDestroy: the listeners end with the hiding, and the attribute rows, cost widgets, skill card and grid cells
// are children of the window, whose resource component drops their loads still on the way.
void FortSkinView::OnLoadComplete() {
    // "Top/BG" is the panel's own gradient and fills it at any screen shape, so it takes no stretch by the screen's
    // rate; the grid's template sets four columns that fill the design width, so they are not worked out here.
    BindButtons();
    BindToggle(Info("toggleAttri"), [this](bool on) {
        if (!on) return;
        curSelectInfoIndex = 0;
        RefreshInfoShowHide();
    });
    BindToggle(Info("toggleDesc"), [this](bool on) {
        if (!on) return;
        curSelectInfoIndex = 1;
        RefreshInfoShowHide();
    });
    BindToggle("Top/useCostToggle", &FortSkinView::OnUseCostToggle);
    progressCostItem->SetProgressImgColorChange(true, kEnoughColor, kNotEnoughColor);
    for (int i = 0; Get(Info("rectUnlcockAttris"))->Find(Format("Item_{0}", i)); ++i) {
        const std::string path = Format(Info("rectUnlcockAttris/Item_{0}"), i);
        // Each row's Init: bound on its Item_{0} with this window's resource component, pressing its skill icon shows
        // the skill.
        const Ref<FortSkinViewAttriItem> item = GetWidget<FortSkinViewAttriItem>(path);
        item->onClick = {this, &FortSkinView::OnSkillIconClick};
        BindClick(path + "/skillIcon", [item] { item->OnClick(); });
        attriItems_.push_back(item);
    }
    SetActive(Btn("rectMaxStar"), false);
    SetActive("Top/rectSkillDesc", false);
}

void FortSkinView::BindButtons() {
    BindClick(Btn("btnPurchaseBuy"), &FortSkinView::OnBtnPurchaseBuyClick);
    BindClick(Btn("btnItemBuy"), &FortSkinView::OnBtnItemBuyClick);
    BindClick(Btn("btnSythesis"), &FortSkinView::OnBtnSythesisClick);
    BindClick(Btn("btnLvUp"), &FortSkinView::OnBtnLvUpClick);
    BindClick(Btn("btnSythesisGray"), &FortSkinView::OnBtnSythesisGrayClick);
    BindClick(Btn("btnLvUpGray"), &FortSkinView::OnBtnLvUpGrayClick);
    // The jump button stands beside the fragment bar, not inside it: a skin found elsewhere shows it without the bar.
    BindClick(Btn("btnJumpBuy"), &FortSkinView::OnBtnJumpBuyClick);
    BindClick(Btn("btnUseRole"), &FortSkinView::OnBtnUseRoleClick);
    BindClick("Top/rectUnlockFirstGet/imgUnlockFirstGet", [this] { OnSkillIconClick(selectFirstUnlockSkillId); });
    BindClick("Top/btnTips", &FortSkinView::OnBtnTipsClick);
    BindClick("Top/btnClose", &FortSkinView::OnBtnCloseClick);
    BindClick("returnBot/btnReturn", &FortSkinView::OnBtnCloseClick);
}

void FortSkinView::OnBtnPurchaseBuyClick() {
    if (buyType == kPurchase && Configs::RechargeActivity().Contains(purchaseId))
        PurchaseManager::PayHandleFlow({.goodsId = purchaseId});
}

void FortSkinView::OnBtnSythesisClick() {
    if (curSelectId > 0) Forts().SendUnlockFortReq(curSelectId);
}

void FortSkinView::OnBtnSythesisGrayClick() { ShowCostSource(true); }

void FortSkinView::OnBtnLvUpGrayClick() { ShowCostSource(true); }

void FortSkinView::OnBtnUseRoleClick() {
    if (curSelectId > 0) Forts().SendSelectFortressReq(curSelectId);
}

void FortSkinView::OnBtnTipsClick() {
    const auto& text = Configs::WindowText().At(kTipsText);
    ViewHelper::ShowCommonDescPopView(text.Title, text.Des);
}

void FortSkinView::OnBtnCloseClick() { CloseSelf(); }

void FortSkinView::OnShow() {
    EventDispatcher::Fire(kNeedRefreshCoinBar, EFuncType::FortressSkin);
    // Listened in the show step, these end on hiding, so a second show never adds them twice (the `listend` flag).
    for (const auto* event : {&kOnGetFortressData, &kOnUpgradeFortressSkin, &kOnFortressUseChange, &kOnUnlockFortress})
        Listen(*event, &FortSkinView::RefreshAll);
    Listen(kOnUserShoppingRsp, &FortSkinView::OnBuyed);
    Listen(kOnNoticePurchaseSuccess, &FortSkinView::OnPurchused);
    Listen(kOnShopPanelOpen, &FortSkinView::OnGoShop);
    Listen(kOnItemCountChange, &FortSkinView::OnItemCountChange);
    Forts().GetFortDataReq();
}

void FortSkinView::OnHide() { EventDispatcher::Fire(kNeedRefreshCoinBar, EFuncType::Fortress); }

void FortSkinView::OnUpdate() {
    // A tap anywhere puts the skill tip away.
    if (Get("Top/rectSkillDesc")->ActiveSelf() && Input::WasPointerPressed()) SetActive("Top/rectSkillDesc", false);
}

void FortSkinView::OnBuyed(int) { RefreshInfo(); }

void FortSkinView::OnPurchused(int code, const md::NoticePurchaseSuccess&) {
    if (code == 0) Forts().GetFortDataReq();
}

void FortSkinView::OnGoShop() { CloseSelf(); }

void FortSkinView::OnItemCountChange(int itemId, int) {
    if (Configs::Fortress().Contains(itemId)) return Forts().GetFortDataReq();
    if (PropHelper::GetItemHeadIndex(itemId) == LobbyFortManager::kFortressFragments) RefreshList();
}

void FortSkinView::RefreshAll() {
    if (curSelectId < 1) curSelectId = Forts().GetNowUseFort();
    RefreshInfo();
    RefreshList();
}

void FortSkinView::RefreshInfo() {
    const auto* row = Configs::Fortress().Find(curSelectId);
    // A skin the table lacks leaves the window as it was.
    if (!row) return;
    const bool owned = Forts().CheckFortIsUnlocked(curSelectId);
    // A skin not yet owned has reached no star, whatever its record may hold.
    const int star = owned ? Forts().GetFortNowStar(curSelectId) : 0;
    // Judged by that star too: a locked skin whose record lists stars still shows where its fragments come from.
    const bool isTop = LobbyFortManager::fortStarLevelDic(curSelectId).empty() || star >= row->Star;
    SetText(Info("rectTitle/textName"), row->Name);
    RefreshInfoShowHide();
    SetText(Info("imgQuality/textQuality"), LobbyRoleManager::GetQualityName(row->Quailty));
    RefreshStars(*row, star);
    RefreshAttris(curSelectId);
    HideActions();
    buyType = row->UnlockCondition.ValueOr(0, kNone);
    if (owned) {
        RefreshOwnedActions(*row, isTop);
    } else {
        RefreshLockedActions(*row);
    }
    const auto& route = row->UnlockCondition;
    if (buyType == kFragments && !isTop && route.Count() > 3 && route[3] >= 1) ShowJump(route[3]);
    RefreshFirstGet(*row, owned);
    SetSprite(Info("imgQuality"), Format(kQualityPlate, row->Quailty));
    RefreshFortImg();
    RefreshCoin(*row);
}

void FortSkinView::RefreshInfoShowHide() {
    const auto* row = Configs::Fortress().Find(curSelectId);
    if (!row) return;
    const bool nothingToList =
        row->Star == 1 && row->InitialStars == 1 && LobbyFortManager::fortStarLevelDic(curSelectId).empty();
    SetActive(Info("rectUnlcockAttris"), !nothingToList && curSelectInfoIndex == 0);
    // The description takes the attribute list's place: the two toggles show one page or the other.
    SetActive(Info("descScrollView"), !nothingToList && curSelectInfoIndex == 1);
    SetActive("Top/rectUnlockFirstGet", !nothingToList && !Forts().CheckFortIsUnlocked(curSelectId));
}

void FortSkinView::RefreshStars(const Configs::FortressItem& row, int star) {
    ShowStars(*this, Info("rectTitle/rectStars"), row.Star, star);
}

void FortSkinView::RefreshAttris(int fortId) {
    const auto rows = LobbyFortManager::fortStarLevelDic(fortId);
    const int count = static_cast<int>(rows.size());
    for (int i = 0; i < static_cast<int>(attriItems_.size()); ++i) {
        attriItems_[i]->SetActive(i < count);
        if (i < count) attriItems_[i]->SetData(fortId, i);
    }
    const auto* first = count > 0 ? rows[0] : nullptr;
    SetActive(Info("rectUnlcockAttris/rectAttrisEmpty"),
              first && first->Stars == 0 && (!first->StarLevelUpAttribute.empty() || first->UnlockSkillID >= 1));
    SetActive(Info("textNoAttris"), count == 0);
}

void FortSkinView::HideActions() {
    for (const char* action : kActions) SetActive(Btn(action), false);
    SetActive("Top/useCostToggle", false);
    SetActive(Btn("rectInUse"), false);
    SetActive(Btn("btnUseRole"), false);
    buyType = kNone;
    purchaseId = 0;
    buyCosts = {};
    // Each skin sets its own cost and jump: a skin found elsewhere must not open the source of the last one shown.
    costData = {};
    jumpId = 0;
}

void FortSkinView::RefreshOwnedActions(const Configs::FortressItem& row, bool isTop) {
    const bool inUse = Forts().GetNowUseFort() == row.Id;
    SetActive(Btn("rectInUse"), inUse);
    SetActive(Btn("btnUseRole"), !inUse);
    const auto* star = isTop ? nullptr : LobbyFortManager::fortStarLevelKeyDic(row.Id, Forts().GetFortNowStar(row.Id));
    // A star without its row or its price has no next step to pay for: reading one would end the refresh half done.
    if (!star) return SetActive(Btn("rectMaxStar"), true);
    SetActive(Btn("ProgressCostItem"), true);
    SetActive("Top/useCostToggle", true);
    commomChipId = row.CommonChipId;
    const auto& purse = LobbyPlayerDataManager::Instance();
    commonChipNum = purse.GetItemSpendable(commomChipId);
    costData = FirstConsume(*star);
    if (costData.Count() < 2) return SetActive(Btn("rectMaxStar"), true);
    isEnough = purse.CheckIsEnough(costData[0], costData[1]);
    // A skin without a common fragment has nothing to make up with: its own price shows even with the toggle on.
    if (isToggleAutoUseCost && commomChipId > 0) {
        progressCostItem->RefreshCost2(costData, commomChipId);
    } else {
        progressCostItem->RefreshCost(costData);
    }
    // The bar shows the counts; the button is priced on what the stars on their way leave of them.
    const bool met = StarFragmentsCover(costData, commomChipId, isToggleAutoUseCost);
    SetActive(Btn(met ? "btnLvUp" : "btnLvUpGray"), true);
}

void FortSkinView::RefreshLockedActions(const Configs::FortressItem& row) {
    const auto& route = row.UnlockCondition;
    switch (buyType) {
        case kPurchase: {
            purchaseId = route.ValueOr(1, 0);
            const auto* recharge = Configs::RechargeActivity().Find(purchaseId);
            if (!recharge) break;
            SetText(Btn("btnPurchaseBuy/textPurchaseBuy"), Format("￥{0}", recharge->RMB));
            SetActive(Btn("btnPurchaseBuy"), true);
            break;
        }
        case kItemBuy:
            buyCosts = PairOf(route, 1);
            itemBuyCost_->SetItemAndText(buyCosts[0], buyCosts[1], "", false);
            SetActive(Btn("btnItemBuy"), true);
            break;
        case kJump: ShowJump(route.ValueOr(1, 0)); break;
        case kLevel:
            SetText(Btn("btnUserLvUnlock/textUserLvUnlock"), Format("通关第{0}关解锁", route.ValueOr(1, 0)));
            SetActive(Btn("btnUserLvUnlock"), true);
            break;
        case kFragments: {
            costData = PairOf(route, 1);
            SetActive(Btn("ProgressCostItem"), true);
            const bool enough = progressCostItem->RefreshCost(costData);
            SetActive(Btn(enough ? "btnSythesis" : "btnSythesisGray"), true);
            break;
        }
        default: break;
    }
}

// A route whose GoTo row is missing leads nowhere, so it offers no button that would do nothing.
void FortSkinView::ShowJump(int goToId) {
    const auto* goTo = goToId > 0 ? Configs::GoTo().Find(goToId) : nullptr;
    if (!goTo) return;
    jumpId = goToId;
    SetText(Btn("btnJumpBuy/textJumpDesc"), goTo->Desc);
    SetActive(Btn("btnJumpBuy"), true);
}

void FortSkinView::RefreshFirstGet(const Configs::FortressItem& row, bool owned) {
    selectFirstUnlockSkillId = 0;
    const std::string text = "Top/rectUnlockFirstGet/textUnlockFirstGet";
    SetActive("Top/rectUnlockFirstGet/imgUnlockFirstGet", false);
    if (owned) return;
    const bool hasRows = !LobbyFortManager::fortStarLevelDic(row.Id).empty();
    const auto* first =
        row.InitialStars >= 0 && hasRows ? LobbyFortManager::fortStarLevelKeyDic(row.Id, row.InitialStars) : nullptr;
    // A skin whose first star has no row shows no reward line, rather than ending the refresh half done.
    SetActive(text, first != nullptr);
    if (!first) return;
    if (first->UnlockSkillID < 1) return SetText(text, "获得堡垒解锁" + Utils::ChangeStrCode(first->StarValueDesc));
    SetText(text, "获得堡垒解锁");
    selectFirstUnlockSkillId = first->UnlockSkillID;
    // As in the star rows, a skill the table lacks shows no icon.
    if (const auto* skill = Configs::FortressSpecialSkill().Find(selectFirstUnlockSkillId))
        SetSprite("Top/rectUnlockFirstGet/imgUnlockFirstGet", IconAddress(skill->Icon), {.hideUntilLoaded = true});
}

// The inside picture is drawn at the battle's size, twice the plate's width, so the plate sizes it.
void FortSkinView::RefreshFortImg() {
    if (const auto* row = Configs::Fortress().Find(curSelectId)) SetSprite("Top/rimgAvatar", row->InsidePic);
}

void FortSkinView::RefreshCoin(const Configs::FortressItem& cfg) {
    CurrencyList currencies;
    if (const auto* function = Configs::Function().Find(ToInt(EFuncType::FortressSkin))) {
        for (const auto& entry : function->Currency) currencies.push_back({entry.ValueOr(0, 0), entry.ValueOr(1, 0)});
    }
    if (cfg.CommonChipId > 0) currencies.push_back({cfg.CommonChipId, 1});
    EventDispatcher::Fire(kRefreshCoinBar, currencies);
}

void FortSkinView::RefreshList() {
    std::vector<int> ids;
    for (const auto* row : LobbyFortManager::allFortressList()) ids.push_back(row->Id);
    grid_.Show(ids, [this](FortSkinViewSkinItem& cell, int id) { OnGetItemByRowColumn(cell, id); });
    grid_.ScrollTo(0);
}

// Handing the cell its press on every fill does what the once-only Init would: the handler is the same. The grid
// hands over the cell and its skin, keeping the index, row and column itself.
void FortSkinView::OnGetItemByRowColumn(FortSkinViewSkinItem& cell, int id) {
    cell.Init({this, &FortSkinView::OnItemClick});
    cell.SetData(id, curSelectId);
}

void FortSkinView::OnItemClick(FortSkinViewSkinItem& item) {
    if (item.SkinId() == curSelectId) return;
    curSelectId = item.SkinId();
    isToggleAutoUseCost = false;
    UpdateUseCostToggle();
    RefreshFortImg();
    grid_.Refresh();
    RefreshInfo();
}

void FortSkinView::OnSkillIconClick(int skillId) {
    if (skillId <= 0) return;
    skillDesc_->SetData(skillId);
    SetActive("Top/rectSkillDesc", true);
}

void FortSkinView::UpdateUseCostToggle() {
    Get<Toggle>("Top/useCostToggle")->SetIsOnWithoutNotify(isToggleAutoUseCost);
}

void FortSkinView::OnUseCostToggle(bool isOn) {
    if (const auto refusal = UseCostToggleRefusal(isOn, isEnough, commomChipId, commonChipNum)) {
        ViewHelper::showTipView(*refusal);
        UpdateUseCostToggle();
        return;
    }
    isToggleAutoUseCost = isOn;
    UpdateUseCostToggle();
    RefreshInfo();
}

void FortSkinView::OnBtnLvUpClick() {
    if (LobbyFortManager::fortStarLevelDic(curSelectId).empty()) return;
    const int fortId = curSelectId;
    Forts().SendUpgradeFortressSkinStarReq(
        fortId, isToggleAutoUseCost, {this, [fortId](const Reply<md::UpgradeFortressSkinRsp>& reply) {
                                          // An empty body raised no star to celebrate.
                                          if (reply && reply->ByteSizeLong() > 0)
                                              UIManager::OpenWindow(WindowModel::FortLvUpStarSuccessView, {fortId});
                                      }});
}

void FortSkinView::OnBtnItemBuyClick() {
    // A route short of its item or count has no price to confirm.
    if (buyType != kItemBuy || buyCosts.Count() < 2) return;
    if (!LobbyPlayerDataManager::Instance().CheckEnoughShowQuickBuyPop(buyCosts)) return;
    const int fortId = curSelectId;
    ConfirmItemBuy(buyCosts, [fortId] { Forts().SendUnlockFortReq(fortId); });
}

void FortSkinView::OnBtnJumpBuyClick() {
    // A skin found elsewhere goes where its own button says; a skin of fragments shows where they come from.
    if (buyType == kJump || (jumpId > 0 && costData.Count() < 2)) {
        if (jumpId > 0) ViewHelper::jumpTo(jumpId);
        return;
    }
    ShowCostSource(false);
}

void FortSkinView::ShowCostSource(bool withTip) {
    if (costData.Count() < 2) return;
    LobbyPlayerDataManager::Instance().CheckEnoughShowCommonResource(costData, true, withTip,
                                                                     Own(&FortSkinView::CloseSelf));
}

void FortLvUpStarSuccessView::RefreshAll() {
    // An id without its row is as wrong as one below 1: there is no name, star count or picture to show.
    const auto* fort = Id >= 1 ? Configs::Fortress().Find(Id) : nullptr;
    if (!fort) {
        Log::LogError("错误的堡垒Id");
        return;
    }
    SetText("Win/rectTitle/textName", fort->Name);
    const auto* entry = LobbyFortManager::GetFortData(Forts().Record(), Id);
    if (entry && entry->star() < 1) return;
    const int star = entry ? entry->star() : 1;
    ShowStars(*this, "Win/rectTitle/rectStars", fort->Star, star);
    const auto* row = LobbyFortManager::fortStarLevelKeyDic(Id, star);
    if (!row) {
        Log::LogError("堡垒{0}缺少{1}星的配置", Id, star);
        return;
    }
    attriChangeItems.Show(std::vector(row->StarLevelUpDesc.begin(), row->StarLevelUpDesc.end()));
    const bool unlocksSkill = row->UnlockSkillID >= 1;
    const auto* skill = unlocksSkill ? Configs::FortressSpecialSkill().Find(row->UnlockSkillID) : nullptr;
    ShowUnlockSkill(unlocksSkill, skill ? skill->SkillName : "");
    if (unlocksSkill) {
        skillItem->SetData(row->UnlockSkillID);
        skillDescItem->SetData(row->UnlockSkillID);
    }
    SetSprite("Win/imgQuality", Format(kQualityPlate, fort->Quailty));
    RefreshRole();
}

void FortLvUpStarSuccessView::RefreshRole() {
    if (const auto* fort = Configs::Fortress().Find(Id)) SetSprite("Win/rimgAvatar", fort->Pic, {.nativeSize = true});
}

}  // namespace wk
