#include "growth/heroes/role_panel.h"

#include <algorithm>
#include <cmath>

#include "commerce/limit_packs/limit_pack_manager.h"
#include "commerce/shop/shop_events.h"
#include "config/enums/system_function.h"
#include "config/tables/function.h"
#include "config/tables/go_to.h"
#include "config/tables/hero_config.h"
#include "config/tables/hero_levelconfig.h"
#include "config/tables/hero_skill_config.h"
#include "config/tables/item_config.h"
#include "config/tables/recharge_activity.h"
#include "config/tables/window_text.h"
#include "core/format.h"
#include "core/item/item_events.h"
#include "core/item/prop_helper.h"
#include "core/ports.h"
#include "core/red_dot/red_dot_id.h"
#include "core/sound/sound_manager.h"
#include "engine/ui/input.h"
#include "engine/ui/toggle.h"
#include "growth/fragment_unlock.h"
#include "growth/heroes/hero_name_plate.h"
#include "growth/heroes/lobby_role_manager.h"
#include "lobby/guide/guide_manager.h"
#include "lobby/player/func_unlock_manager.h"
#include "lobby/shell/lobby_events.h"
#include "net/events.h"
#include "net/platform/purchase_manager.h"
#include "proto/session/ctl.pb.h"
#include "ui/framework/ui_manager.h"
#include "ui/popups/popup_args.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

constexpr int kHeroFunction = Configs::SYSTEM_FUNCTION_ROLE;
constexpr int kTipsText = 7;
/// Item counts of this kind (the hero fragments) redraw the page.
constexpr int kHeroFragmentIndex = 902;
constexpr float kGuideDelay = 0.5f;
constexpr int kUnlockableValue = 100000000;
constexpr int kHeldValue = 10000000;
constexpr int kQualityValue = 100000;
constexpr int kStarValue = 1000;
constexpr int kOrderValue = 10;
constexpr Color kEnoughColor = Color::Rgb(0x3B97FF);
constexpr Color kNotEnoughColor = Color::Rgb(0x42FF00);
constexpr const char* kActions[] = {"btnItemBuy",      "btnJumpBuy",       "btnLvUp",         "btnLvUpGray",
                                    "rectMaxStar",     "btnPurchaseBuy",   "btnUserLvUnlock", "btnSythesis",
                                    "btnSythesisGray", "progressCostItem", "useCostToggle",   "rectInUse",
                                    "btnUseRole"};
constexpr int kTabSound = 13;
constexpr int kTabSoundRepeatMs = 200;

LobbyRoleManager& Heroes() { return LobbyRoleManager::Instance(); }
std::string Btn(std::string_view name) { return std::string("Top/rectBuyBtns/") + std::string(name); }
std::string Info(std::string_view name) { return std::string("Top/") + std::string(name); }
const std::vector<const Configs::HeroLevelconfigItem*>* LevelRows(int roleId) {
    const auto found = Heroes().heroLevelDic.find(roleId);
    return found == Heroes().heroLevelDic.end() ? nullptr : &found->second;
}
const Configs::HeroLevelconfigItem* LevelRow(int roleId, int stars) { return Heroes().LevelRow(roleId, stars); }
const md::HeroConfigData* ServerRow(int roleId) {
    const auto found = Heroes().configData.find(roleId);
    return found == Heroes().configData.end() ? nullptr : &found->second;
}

}  // namespace

// The page draws on its host's background, and its grid's template sets three columns that fill the design width, so
// neither a `BG` nor the grid's columns are fitted to the screen here.
void RolePanel::OnLoadComplete() {
    BindButtons();
    // Every child of the list but the last, which tells of a hero without star rows.
    for (int i = 0; Get(Info("rectUnlcockAttris"))->Find(Format("Item_{0}", i)); ++i) {
        const Ref<RolePanelAttriItem> item =
            GetWidget<RolePanelAttriItem>(Format(Info("rectUnlcockAttris/Item_{0}"), i));
        item->Init({this, &RolePanel::OnSkillIconClick});
        attriItems.push_back(item);
    }
    BindToggle("Top/toggleAttri", [this](bool on) {
        if (on) OnInfoToggle(0);
    });
    BindToggle("Top/toggleDesc", [this](bool on) {
        if (on) OnInfoToggle(1);
    });
    BindToggle(Btn("useCostToggle"), &RolePanel::OnUseCostToggle);
    BindRedDot("btnSkill/RedDotItem", RedDotID::equipView_role_rest_skill_slot);
    progressCostItem_->SetProgressImgColorChange(true, kEnoughColor, kNotEnoughColor);
    SetActive("rectSkillDesc", false);
}

void RolePanel::OnInfoToggle(int index) {
    curSelectInfoIndex = index;
    // No hero is selected while the table names none to start with.
    if (const auto* row = Configs::HeroConfig().Find(curSelectRoleId)) RefreshInfoShowHide(*row);
    SoundManager::Instance().PlaySound(kTabSound, 0, false, true, kTabSoundRepeatMs);
}

/// The listeners hold while the page is shown: a hidden page has none, so no listend flag guards against adding
/// them twice.
void RolePanel::ListenWhileShown() {
    for (const auto* event :
         {&kUserRoleAvatarDataGet, &kUserRoleAvatarUpdate, &kEquipedRoleAvatarChange, &kUserRoleUnlocked}) {
        Listen(*event, &RolePanel::RefreshAll);
    }
    Listen(kOnUserShoppingRsp, [this](int) {
        RefreshInfo();
        RefreshList();
    });
    Listen(kOnNoticePurchaseSuccess, [](int status, const md::NoticePurchaseSuccess&) {
        if (status == 0) Heroes().GetUserRoleDataReq();
    });
    Listen(kBuyLimitGiftPackSuccess, [] { Heroes().GetUserRoleDataReq(); });
    Listen(kOnItemCountChange, [this](int itemId, int) {
        if (Configs::HeroConfig().Contains(itemId)) return Heroes().GetUserRoleDataReq();
        if (PropHelper::GetItemHeadIndex(itemId) != kHeroFragmentIndex) return;
        RefreshInfo();
        RefreshList();
    });
}

void RolePanel::BindButtons() {
    BindClick(Btn("btnPurchaseBuy"), [this] {
        if (buyType == kPurchase && Configs::RechargeActivity().Contains(purchaseId))
            PurchaseManager::PayHandleFlow({.goodsId = purchaseId});
    });
    BindClick(Btn("btnItemBuy"), &RolePanel::OnItemBuyClick);
    BindClick(Btn("btnJumpBuy"), &RolePanel::OnJumpBuyClick);
    BindClick(Btn("btnLvUpGray"), [this] { ShowCostSource(true); });
    BindClick(Btn("btnSythesisGray"), [this] { ShowCostSource(true); });
    BindClick(Btn("btnLvUp"), &RolePanel::OnLvUpClick);
    BindClick(Btn("btnSythesis"), &RolePanel::OnSythesisClick);
    BindClick(Btn("btnUseRole"), [this] {
        if (curSelectRoleId > 0) Heroes().EquipHeroReq(curSelectRoleId);
    });
    BindClick("Top/btnTips", [] {
        const auto& text = Configs::WindowText().At(kTipsText);
        ViewHelper::ShowCommonDescPopView(text.Title, text.Des);
    });
    BindClick("btnSkill", &RolePanel::OnBtnSkill);
    BindClick(btnUnlockFirstGet, [this] { OnSkillIconClick(curRoleFirstUnlockSkillId); });
}

// The attribute rows, the cost widget, the tip's card and the grid's cells are children of the page's template, so
// they go with it and need no destroy step of their own.
void RolePanel::OnShow() {
    ListenWhileShown();
    FetchAndRefresh();
}

void RolePanel::OnUpdate() {
    // A tap anywhere puts the skill tip away.
    if (Get("rectSkillDesc")->ActiveSelf() && Input::WasPointerPressed()) SetActive("rectSkillDesc", false);
}

Task<> RolePanel::FetchAndRefresh() {
    co_await FuncUnlockManager::Instance().SendToGetConfigOpenList(md::CONFIG_NAME_HERO);
    // A page closed while the open list was on its way asks for no hero data.
    if (IsDestroy()) co_return;
    Heroes().GetUserRoleDataReq();
}

// Drawing stops once the page has closed: replies and item changes may still ask for it.
void RolePanel::RefreshAll() {
    if (IsDestroy()) return;
    if (curSelectRoleId < 1) curSelectRoleId = Heroes().GetCurUseRoleId();
    RefreshInfo();
    RefreshList();
    SetGuideNode();
}

void RolePanel::RefreshInfo() {
    // As in RefreshAll; and no hero is selected while the table names none to start with.
    if (IsDestroy()) return;
    const auto* row = Configs::HeroConfig().Find(curSelectRoleId);
    if (!row) return;
    const md::UserHeroData* record = Heroes().Data();
    const bool held = Heroes().IsOwn(curSelectRoleId);
    const int level = held ? LobbyRoleManager::GetHeroLevel(record, curSelectRoleId) : 0;
    const auto* rows = LevelRows(curSelectRoleId);
    const bool full = !rows || level >= row->Star;

    SetText(Info("textName"), row->NameKey);
    SetText(Info("descScrollView/textDesc"), row->HeroDesc);
    RefreshInfoShowHide(*row);
    SetText(Info("imgQuality/textQuality"), LobbyRoleManager::GetQualityName(row->Quailty));
    ShowHeroStars(*this, Info("rectStars/star{0}"), row->Star, level);
    RefreshAttris(curSelectRoleId);
    HideActions();
    int chapterLevel = 0;
    ReadBuyType(*row, chapterLevel);
    if (held) {
        RefreshHeldActions(*row, full);
    } else {
        RefreshObtainActions(*row, chapterLevel);
    }
    if (buyType == kFragments && !full) RefreshFragmentJump(*row);
    RefreshFirstGet(*row, held);
    SetSprite(Info("imgQuality"), HeroQualityPlate(row->Quailty));
    RefreshRole(*row);
    // Only while the page is on screen: a fragment gained under another tab must leave that tab's currencies alone.
    if (IsActive() && GetNode()->ActiveInHierarchy()) RefreshCoin(*row);
}

void RolePanel::RefreshRole(const Configs::HeroConfigItem& row) { SetSprite(Info("rimgAvatar"), row.HeroIntactIcon); }

void RolePanel::RefreshInfoShowHide(const Configs::HeroConfigItem& row) {
    const bool onlyDesc = row.Star == 1 && row.OrginStar == 1 && !LevelRows(row.ID);
    SetActive(Info("toggleAttri"), !onlyDesc);
    SetActive(Info("toggleDesc"), !onlyDesc);
    SetActive(Info("rectUnlcockAttris"), !onlyDesc && curSelectInfoIndex == 0);
    SetActive(Info("descScrollView"), onlyDesc || curSelectInfoIndex == 1);
    SetActive(Info("rectUnlockFirstGet"), !onlyDesc && !Heroes().IsOwn(row.ID));
}

void RolePanel::RefreshAttris(int roleId) {
    const auto* rows = LevelRows(roleId);
    const int count = rows ? static_cast<int>(rows->size()) : 0;
    for (int i = 0; i < std::ssize(attriItems); ++i) {
        attriItems[i]->SetActive(i < count);
        if (i < count) attriItems[i]->SetData(roleId, i);
    }
    const auto* first = count > 0 ? (*rows)[0] : nullptr;
    SetActive(Info("rectUnlcockAttris/rectAttrisEmpty"),
              first && first->Stars == 0 && (!first->StarLevelUpAttribute.empty() || first->UnlockSkillID >= 1));
}

void RolePanel::HideActions() {
    for (const char* action : kActions) SetActive(Btn(action), false);
    buyType = kNone;
    purchaseId = 0;
    buyCosts = {};
    jumpId = 0;
}

void RolePanel::ReadBuyType(const Configs::HeroConfigItem& row, int& chapterLevel) {
    buyType = row.ObtainType.ValueOr(0, kNone);
    chapterLevel = row.ChapterUnlock;
    const md::HeroConfigData* server = ServerRow(row.ID);
    if (!server) return;
    if (server->obtaintype_size() > 0) buyType = server->obtaintype(0);
    chapterLevel = server->chapterunlock();
}

void RolePanel::RefreshHeldActions(const Configs::HeroConfigItem& row, bool full) {
    const bool inUse = Heroes().GetCurUseRoleId() == row.ID;
    SetActive(Btn("rectInUse"), inUse);
    SetActive(Btn("btnUseRole"), !inUse);
    // A hero without a row for its present stars has no price for the next one, so it reads as full.
    const auto* star = full ? nullptr : LevelRow(row.ID, Heroes().GetHeroLevel(row.ID));
    if (!star) return SetActive(Btn("rectMaxStar"), true);
    const auto& cost = star->StarLevelUpConsume;
    // A star row without a price asks for nothing of nothing, rather than failing the refresh.
    costsData = cost.empty() ? Cost{0, 0} : Cost{cost[0].ValueOr(0, 0), cost[0].ValueOr(1, 0)};
    SetActive(Btn("progressCostItem"), true);
    SetActive(Btn("useCostToggle"), true);
    commomChipId = row.CommonChipId;
    const auto& purse = LobbyPlayerDataManager::Instance();
    commonChipNum = purse.GetItemSpendable(commomChipId);
    isEnough = purse.CheckIsEnough(costsData[0], costsData[1]);
    if (isToggleAutoUseCost) {
        progressCostItem_->RefreshCost2(costsData, row.CommonChipId);
    } else {
        progressCostItem_->RefreshCost(costsData);
    }
    // The bar shows the counts; the button is priced on what the stars on their way leave of them.
    const bool met = StarFragmentsCover(costsData, row.CommonChipId, isToggleAutoUseCost);
    SetActive(Btn(met ? "btnLvUp" : "btnLvUpGray"), true);
}

void RolePanel::RefreshObtainActions(const Configs::HeroConfigItem& row, int chapterLevel) {
    if (chapterLevel > 0 && LobbyPlayerDataManager::Instance().GetPlayerPassLevel() < chapterLevel) {
        SetText(Btn("btnUserLvUnlock/textUserLvUnlock"), Format("第{0}关开放购买", chapterLevel));
        return SetActive(Btn("btnUserLvUnlock"), true);
    }
    const md::HeroConfigData* server = ServerRow(row.ID);
    const auto value = [&](int index) {
        if (server && server->obtaintype_size() > index) return server->obtaintype(index);
        return row.ObtainType.ValueOr(index, 0);
    };
    switch (buyType) {
        case kPurchase: {
            // The server names the recharge row only together with its price; without one, the table's row holds.
            const bool fromServer = server && server->has_rechargeinfo();
            purchaseId = fromServer ? value(1) : row.ObtainType.ValueOr(1, 0);
            const auto* recharge = Configs::RechargeActivity().Find(purchaseId);
            if (!fromServer && !recharge) break;
            const double price = fromServer ? server->rechargeinfo().rmb() : recharge->RMB;
            SetText(Btn("btnPurchaseBuy/textPurchaseBuy"), Format("￥{0}", price));
            SetActive(Btn("btnPurchaseBuy"), true);
            break;
        }
        case kItemBuy:
            buyCosts = Cost{value(1), value(2)};
            itemBuyCost_->SetItemAndText(buyCosts[0], buyCosts[1], "", false);
            SetActive(Btn("btnItemBuy"), true);
            break;
        // The server's list overrides only the price, the item pair and the fragments' jump; these read the table.
        case kJump: ShowJump(row.ObtainType.ValueOr(1, 0)); break;
        case kLevel:
            SetText(Btn("btnUserLvUnlock/textUserLvUnlock"), Format("通关第{0}关解锁", row.ObtainType.ValueOr(1, 0)));
            SetActive(Btn("btnUserLvUnlock"), true);
            break;
        case kFragments: {
            costsData = Cost{row.ObtainType.ValueOr(1, 0), row.ObtainType.ValueOr(2, 0)};
            SetActive(Btn("progressCostItem"), true);
            const bool enough = progressCostItem_->RefreshCost(costsData);
            SetActive(Btn(enough ? "btnSythesis" : "btnSythesisGray"), true);
            break;
        }
        default: break;
    }
}

void RolePanel::RefreshFragmentJump(const Configs::HeroConfigItem& row) {
    const md::HeroConfigData* server = ServerRow(row.ID);
    if (server && server->obtaintype_size() > 0) {
        if (server->obtaintype_size() >= 4) ShowJump(server->obtaintype(3));
        return;
    }
    ShowJump(row.ObtainType.ValueOr(3, 0));
}

// A jump without its `GoTo` row has nowhere to go, so it shows no button.
void RolePanel::ShowJump(int goToId) {
    const auto* goTo = goToId > 0 ? Configs::GoTo().Find(goToId) : nullptr;
    if (!goTo) return;
    jumpId = goToId;
    SetText(Btn("btnJumpBuy/textJumpDesc"), goTo->Desc);
    SetActive(Btn("btnJumpBuy"), true);
}

void RolePanel::RefreshFirstGet(const Configs::HeroConfigItem& row, bool held) {
    curRoleFirstUnlockSkillId = 0;
    const std::string text = Info("rectUnlockFirstGet/textUnlockFirstGet");
    SetActive(Info("rectUnlockFirstGet/imgUnlockFirstGet"), false);
    if (held) return;
    // A table without the row of the hero's first stars has nothing to tell of them either.
    const auto* first = row.OrginStar >= 0 && LevelRows(row.ID) ? LevelRow(row.ID, row.OrginStar) : nullptr;
    SetActive(text, first != nullptr);
    if (!first) return;
    if (first->UnlockSkillID < 1) return SetText(text, "获得英雄解锁" + first->StarValueDesc);
    SetText(text, "获得英雄解锁");
    curRoleFirstUnlockSkillId = first->UnlockSkillID;
    // A skill missing from its table keeps its icon hidden.
    if (const auto* skill = Configs::HeroSkillConfig().Find(first->UnlockSkillID)) {
        // Shown once its picture has come.
        SetSprite(Info("rectUnlockFirstGet/imgUnlockFirstGet"), IconAddress(skill->Icon), {.hideUntilLoaded = true});
    }
}

void RolePanel::RefreshCoin(const Configs::HeroConfigItem& row) {
    CurrencyList currencies;
    // Without the hero function's row the bar shows only the universal fragments.
    if (const auto* function = Configs::Function().Find(kHeroFunction)) {
        for (const auto& entry : function->Currency) currencies.push_back({entry.ValueOr(0, 0), entry.ValueOr(1, 0)});
    }
    if (row.CommonChipId > 0) currencies.push_back({row.CommonChipId, 1});
    EventDispatcher::Fire(kRefreshCoinBar, currencies);
}

void RolePanel::RefreshList() {
    // As in RefreshAll.
    if (IsDestroy()) return;
    const int changed = ReSortAllRole();
    // The grid's cell source, its OnGetItemByRowColumn. Handing the cell its press on every fill does what the
    // once-only Init would: the handler is the same.
    roleScrollView_.Show(roleIdsList, [this](RolePanelRoleItem& cell, int roleId) {
        cell.Init({this, &RolePanel::OnItemClick});
        cell.SetData(roleId, curSelectRoleId);
    });
    // Back to the start, or to the first hero whose place the sort has changed.
    roleScrollView_.ScrollTo(std::max(changed, 0));
}

int RolePanel::ReSortAllRole() {
    roleIdsList.clear();
    for (const auto* row : Heroes().allRoleList) roleIdsList.push_back(row->ID);
    lastRoleIdsList = roleIdsList;
    // Stable, as every sort of the game: heroes of one value keep the manager's order from one refresh to the next.
    std::ranges::stable_sort(roleIdsList, std::ranges::greater{}, [this](int id) { return GetSortValue(id); });
    const auto diff = std::ranges::mismatch(roleIdsList, lastRoleIdsList);
    return diff.in1 == roleIdsList.end() ? -1 : static_cast<int>(diff.in1 - roleIdsList.begin());
}

int RolePanel::GetSortValue(int roleId) const {
    int value = Heroes().CheckIsCanUnlock(roleId) ? kUnlockableValue : 0;
    if (Heroes().IsOwn(roleId)) value += kHeldValue;
    if (const auto* row = Configs::HeroConfig().Find(roleId))
        value += row->Quailty * kQualityValue + row->Order * kOrderValue;
    return value + Heroes().GetHeroLevel(roleId) * kStarValue;
}

int RolePanel::GetFirstCanUnlockIndex() const {
    const auto found = std::ranges::find(roleIdsList, Heroes().GetOneCanUnlockId());
    return found == roleIdsList.end() ? -1 : static_cast<int>(found - roleIdsList.begin());
}

void RolePanel::OnSythesisClick() {
    if (curSelectRoleId > 0) Heroes().UnlockRoleReq(curSelectRoleId);
}

void RolePanel::OnBtnSkill() { UIManager::OpenWindow(WindowModel::RoleSkillEquipView, {curSelectRoleId}); }

void RolePanel::OnItemClick(RolePanelRoleItem& cell) {
    if (cell.RoleId() == curSelectRoleId) return;
    curSelectRoleId = cell.RoleId();
    isToggleAutoUseCost = false;
    UpdateUseCostToggle();
    roleScrollView_.Refresh();
    // RefreshInfo redraws the portrait (RefreshRole) with the rest of the hero.
    RefreshInfo();
}

void RolePanel::UpdateUseCostToggle() { Get<Toggle>(Btn("useCostToggle"))->SetIsOnWithoutNotify(isToggleAutoUseCost); }

void RolePanel::OnSkillIconClick(int skillId) {
    // A skill the table does not know opens no tip.
    if (skillId <= 0 || !skillDescItem_->SetData(skillId)) return;
    // The tip is a pop-up of its own, so it carries the skill's name over the card.
    SetText("rectSkillDesc/textSkillName", Configs::HeroSkillConfig().Find(skillId)->SkillName);
    SetActive("rectSkillDesc", true);
}

void RolePanel::OnUseCostToggle(bool isOn) {
    if (const auto refusal = UseCostToggleRefusal(isOn, isEnough, commomChipId, commonChipNum)) {
        ViewHelper::showTipView(*refusal);
        UpdateUseCostToggle();
        return;
    }
    isToggleAutoUseCost = isOn;
    UpdateUseCostToggle();
    RefreshInfo();
}

void RolePanel::OnLvUpClick() {
    // The price of the next star is on the row of the present ones.
    if (!LevelRow(curSelectRoleId, Heroes().GetHeroLevel(curSelectRoleId))) return;
    const int roleId = curSelectRoleId;
    Heroes().UpgradeRoleReq(roleId, isToggleAutoUseCost, [roleId](bool upgraded) {
        if (upgraded) UIManager::OpenWindow(WindowModel::RoleLvUpSuccessView, {roleId});
    });
}

void RolePanel::OnItemBuyClick() {
    // A hero still waiting for its chapter has read no pair to sell for.
    if (buyType != kItemBuy || buyCosts.Count() < 2) return;
    if (!LobbyPlayerDataManager::Instance().CheckEnoughShowQuickBuyPop(buyCosts)) return;
    const int roleId = curSelectRoleId;
    ConfirmItemBuy(buyCosts, [roleId] { Heroes().UnlockRoleReq(roleId); });
}

void RolePanel::OnJumpBuyClick() {
    // A hero found elsewhere goes where its own button says, never to a cost left from another hero.
    if (buyType == kJump || (jumpId > 0 && costsData.Count() < 2)) {
        if (jumpId > 0) ViewHelper::jumpTo(jumpId);
        return;
    }
    if (costsData.Count() < 2) return;
    LobbyPlayerDataManager::Instance().CheckEnoughShowCommonResource(costsData, true, false,
                                                                     Own(&RolePanel::CloseSelf));
}

void RolePanel::ShowCostSource(bool withTip) {
    // Before any hero has set a price there is no item to find.
    if (costsData.Count() < 2) return;
    LobbyPlayerDataManager::Instance().CheckEnoughShowCommonResource(costsData, true, withTip,
                                                                     Own(&RolePanel::CloseSelf));
}

void RolePanel::SetGuideNode() {
    GuideManager& guide = GuideManager::Instance();
    for (const EGuideID step : {EGuideID::ClickUnlockBtn_80040, EGuideID::ClickUnlockBtn_82050})
        guide.RegistGuideNode(step, Get(Btn("btnSythesis")), Own(&RolePanel::OnSythesisClick));
    for (const EGuideID step : {EGuideID::ClickSkillBtn_80060, EGuideID::ClickSkillBtn_82070})
        guide.RegistGuideNode(step, Get("btnSkill"), Own(&RolePanel::OnBtnSkill));
    const int index = GetFirstCanUnlockIndex();
    if (index < 0) return;
    StartTimer(kGuideDelay, [this] {
        const int first = GetFirstCanUnlockIndex();
        for (const Ref<RolePanelRoleItem>& cell : roleScrollView_.Cells()) {
            if (cell->Index() != first) continue;
            for (const EGuideID step :
                 {EGuideID::ClickUnlockFirstHeroBtn_80030, EGuideID::ClickUnlockFirstHeroBtn_82040})
                GuideManager::Instance().RegistGuideNode(step, cell->GetNode(),
                                                         Own([this, cell] { OnItemClick(*cell); }));
        }
        // Only now can the step that points at the cell find its node.
        GuideManager::Instance().TryStartGuide(true);
    });
}

}  // namespace wk
