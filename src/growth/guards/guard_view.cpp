#include "growth/guards/guard_view.h"

#include <algorithm>

#include "activities/lottery/lucky_turntable_manager.h"
#include "commerce/shop/shop_events.h"
#include "config/tables/global_base_config.h"
#include "config/tables/go_to.h"
#include "config/tables/guard_config.h"
#include "config/tables/guard_level_config.h"
#include "config/tables/recharge_activity.h"
#include "core/format.h"
#include "core/item/item_events.h"
#include "core/item/prop_helper.h"
#include "core/log/log.h"
#include "core/read_arg.h"
#include "core/res/res_helper.h"
#include "core/text/language_manager.h"
#include "core/text/number_text.h"
#include "core/util/time_utils.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/recycling_list.h"
#include "growth/guards/lobby_guard_manager.h"
#include "growth/heroes/lobby_role_manager.h"
#include "lobby/guide/guide_manager.h"
#include "lobby/player/func_type.h"
#include "lobby/player/func_unlock_manager.h"
#include "lobby/shell/lobby_events.h"
#include "lobby/shell/lobby_ports.h"
#include "net/events.h"
#include "net/login/server_manager.h"
#include "net/platform/purchase_manager.h"
#include "proto/map.h"
#include "proto/session/ctl.pb.h"
#include "ui/framework/countdown.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

/// Row 51 of the global table: 1 leaves out the locked guards whose unlock item is not at hand.
constexpr int kHideUnobtainableRow = 51;
constexpr int kGuardItemHeads[] = {903, 904, 907};
constexpr int kUnlockableValue = 100000000;
constexpr int kHeldValue = 10000000;
constexpr int kQualityValue = 100000;
constexpr int kStarValue = 1000;
constexpr int kOrderValue = 10;
constexpr float kGuideDelay = 0.5f;
/// How far above the middle of the list the selected guard's cell starts when the window centres on it.
constexpr float kCentredCellLead = 124;
/// Where the button bar stands: low for a guard that is held, raised over the unlock costs for one that is not.
constexpr Vec2 kHeldButtonsAt{0, 59};
constexpr Vec2 kLockedButtonsAt{0, 165};
constexpr const char* kStarIcon = "Common/wuqi_xingjie04_img.png";
constexpr const char* kQualityPlate = "Role/juese_xingming0{0}_di.png";
constexpr const char* kQualityFrame = "Role/juese_daojukuang0{0}_img.png";
constexpr const char* kTopStar = "<color=red>(满星)</color>";
constexpr const char* kActions[] = {"btnItemBuy",     "btnItemBuyGray",  "btnLvUp",     "btnLvUpGray",    "rectMaxStar",
                                    "btnPurchaseBuy", "btnUserLvUnlock", "btnSythesis", "btnSythesisGray"};
// The guard models stand centred on the stage's origin and face -z, so the camera looks at their middle from there,
// and at this orthographic size a whole guard of ours fills the square.
const Vec3 kModelCamera{0, -0.1f, -5};
constexpr float kModelCameraSize = 0.9f;
/// The previews' square textures: the guard list's, the star windows' and the unlock's.
constexpr int kGuardModelTexture = 1024;
constexpr int kStarModelTexture = 256;
constexpr int kUnlockModelTexture = 400;

LobbyGuardManager& Guards() { return LobbyGuardManager::Instance(); }
const LobbyPlayerDataManager& Purse() { return LobbyPlayerDataManager::Instance(); }
std::string Btn(std::string_view name) { return "Top/rectBuyBtns/" + std::string(name); }
Cost PairOf(const Configs::Array<int>& values, int first) {
    return Cost{values.ValueOr(first, 0), values.ValueOr(first + 1, 0)};
}

/// A language text filled with the first list of numbers.
std::string Described(int textId, const Configs::Array<Configs::Array<float>>& values, size_t index = 0) {
    // A row short of its lists of numbers fills its text with none rather than failing the window.
    const std::vector<std::string> numbers =
        index < values.size() ? Utils::ArryToStringArry(values[index]) : std::vector<std::string>{};
    return LanguageManager::Instance().GetText(textId, numbers);
}

int FirstEquipText(const Configs::GuardLevelConfigItem& row) { return row.EuipValueDesc.ValueOr(0, 0); }

/// The highest star row of a guard that passes `wanted`; among equal stars the first.
const Configs::GuardLevelConfigItem* TopRow(int id, bool (*wanted)(const Configs::GuardLevelConfigItem&)) {
    const auto rows = Guards().starLevelCfgDic.find(id);
    if (rows == Guards().starLevelCfgDic.end()) return nullptr;
    const Configs::GuardLevelConfigItem* top = nullptr;
    for (const auto* row : rows->second) {
        if (wanted(*row) && (!top || row->Stars > top->Stars)) top = row;
    }
    return top;
}

}  // namespace

void GuardViewItem::OnInit() {
    BindClick("", [this] {
        // A cell touched before its list has handed it the click does nothing.
        if (onClick) onClick(*this);
    });
    GetWidget<StarsItem>("StarsItem")->ChangeIconPathList({kStarIcon});
    SetActive("RedDotItem", false);
}

void GuardViewItem::SetData(int guardId, int selected) {
    const auto* row = Configs::GuardConfig().Find(guardId);
    if (!row) {
        Log::LogError("传入了未配置的护卫ID:{0}", guardId);
        return;
    }
    id = guardId;
    SetActive("rectInUse", id == Guards().GetNowUseGuard());
    SetActive("imgSelect", id == selected);
    SetActive("rectLock", !Guards().CheckIsUnlocked(id));
    lv = LobbyGuardManager::GetNowLv(Guards().Record(), id);
    SetActive("RedDotItem", Guards().CheckItemNeedShowRed(id));
    SetText("textName", row->NameKey);
    // A refill voids the cell's pending loads (`taskIds`): the last request of an image wins.
    SetSprite("imgIcon", row->GuardShowIcon, {.hideUntilLoaded = true});
    SetSprite("imgFrame", Format(kQualityFrame, row->Quailty));
    GetWidget<StarsItem>("StarsItem")->SetData(0, lv, row->Star);
    StartCountdown();
}

void GuardViewItem::StartCountdown() {
    if (timerId != 0) StopTimer(timerId);
    timerId = 0;
    const int64_t end = Guards().GetRemainTime(id);
    SetActive("remainTimeText", end - ServerManager::ServerTime() >= 1);
    if (end - ServerManager::ServerTime() < 1) return;
    // On game time like the lobby's other countdowns: the lobby always runs at time scale 1.
    timerId = ShowCountdown(*this, "remainTimeText", [this] { return Guards().GetRemainTime(id); }, "{0}",
                            TimeUtils::FormatSecondToDDHHMM, {.run = [this] {
                                timerId = 0;
                                SetActive("remainTimeText", false);
                            }});
}

void GuardQualityAttriItem::SetData(int guardId, int starLevel) {
    const auto* row = Guards().StarRow(guardId, starLevel);
    if (!row) {
        Log::LogError("无此护卫对应星级配置:{0}-{1}", guardId, starLevel);
        return;
    }
    const bool passive = row->StarValueDesc >= 1;
    if (!passive && row->EuipValueDesc.empty()) {
        Log::LogError("此护卫未配置属性描述:{0}-{1}", guardId, starLevel);
        return;
    }
    std::vector<std::string> lines;
    if (passive) lines.push_back("被动:" + Described(row->StarValueDesc, row->ShowValue1));
    for (size_t j = 0; j < row->EuipValueDesc.size(); ++j)
        lines.push_back("出战:" + Described(row->EuipValueDesc[j], row->ShowValue2, j));
    items.Show(lines, [](ListItem& line, const std::string& text) { line.SetText("textAttri", text); });
}

void GuardView::OnInit(const Args& args) { ReadArg(args, 0, callback); }

void GuardView::OnLoadComplete() {
    BindButtons();
    // "Top/BG" is the panel's own gradient and fills it at any screen shape, so it takes no stretch by the screen's
    // rate. The star-up button carries no cost widget (`lvUpCostItem`): the star-up window shows the price.
    rtItem->SetTextureSize(kGuardModelTexture, kGuardModelTexture);
    rtItem->SetCameraPos(kModelCamera);
    rtItem->SetCameraInfo({.camType = ModelRTItem::CamInfo::CamType::Orthographic, .value = kModelCameraSize});
    starsItem->ChangeIconPathList({kStarIcon});
    SetActive(Btn("rectMaxStar"), false);
    SetGuideNode();
}

void GuardView::BindButtons() {
    BindClick(Btn("btnPurchaseBuy"), &GuardView::OnBtnPurchaseBuyClick);
    BindClick(Btn("btnItemBuy"), &GuardView::OnBtnItemBuyClick);
    BindClick(Btn("btnItemBuyGray"), &GuardView::OnBtnItemBuyGrayClick);
    BindClick("Top/rectBuyCosts/btnJumpBuy", &GuardView::OnBtnJumpBuyClick);
    BindClick(Btn("btnLvUp"), &GuardView::OnBtnLvUpClick);
    BindClick(Btn("btnLvUpGray"), &GuardView::OnBtnLvUpGrayClick);
    BindClick(Btn("btnUseRole"), &GuardView::OnBtnUseRoleClick);
    BindClick("Bot/btnClose", &GuardView::OnBtnCloseClick);
}

void GuardView::OnBtnPurchaseBuyClick() {
    if (buyType == kPurchase && Configs::RechargeActivity().Contains(purchaseId))
        PurchaseManager::PayHandleFlow({.goodsId = purchaseId, .checkCoinStone = true});
}

void GuardView::OnBtnItemBuyClick() { Guards().SendUnlockGuardReq(curSelectId); }

void GuardView::OnBtnItemBuyGrayClick() {
    // As with the jump button, nothing without an unlock pair.
    if (costData.Count() == 2)
        LobbyPlayerDataManager::Instance().CheckEnoughShowCommonResource(costData, Own(&GuardView::CloseSelf));
}

void GuardView::OnBtnJumpBuyClick() {
    if (costData.Count() == 2)
        LobbyPlayerDataManager::Instance().CheckEnoughShowCommonResource(costData, true, false,
                                                                         Own(&GuardView::CloseSelf));
}

void GuardView::OnBtnLvUpClick() { UIManager::OpenWindow(WindowModel::GuardQualityLvUpView, {curSelectId}); }

void GuardView::OnBtnLvUpGrayClick() { ViewHelper::showTipView("升星材料不足"); }

void GuardView::OnBtnUseRoleClick() {
    if (curSelectId > 0) Guards().SendEquipGuardReq(curSelectId);
}

void GuardView::OnBtnCloseClick() { CloseSelf(); }

void GuardView::OnShow() {
    EventDispatcher::Fire(kNeedRefreshCoinBar, EFuncType::Guard);
    // Listened in the show step, these end on hiding, so a second show never adds them twice (the `listend` flag).
    for (const auto* event : {&kOnGetUserGuardData, &kOnUpgradeGuardRsp, &kOnEquipGuardRsp, &kOnUnlockGuardRsp})
        Listen(*event, &GuardView::RefreshAll);
    Listen(kOnUserShoppingRsp, [this](int) { RefreshInfo(); });
    Listen(kOnNoticePurchaseSuccess, [](int status, const md::NoticePurchaseSuccess&) {
        if (status == 0) Guards().GetUserGuardDataReq();
    });
    Listen(kOnShopPanelOpen, &GuardView::CloseSelf);
    Listen(kOnItemCountChange, [this](int itemId, int) {
        if (std::ranges::count(kGuardItemHeads, PropHelper::GetItemHeadIndex(itemId)) > 0) RefreshAll();
    });
    FetchAndRefresh();
}

Task<> GuardView::FetchAndRefresh() {
    co_await FuncUnlockManager::Instance().SendToGetConfigOpenList(md::CONFIG_NAME_GUARD);
    // A window closed while the open list was on its way asks for no guard data.
    if (IsDestroy()) co_return;
    Guards().GetUserGuardDataReq();
}

void GuardView::OnHide() {
    if (callback) callback();
    EventDispatcher::Fire(kOnMainBattlePanelCoinRefresh);
}

void GuardView::RefreshAll() {
    const bool centre = curSelectId < 1;
    if (centre) curSelectId = Guards().GetNowUseGuard();
    RefreshInfo();
    RefreshList(centre);
    RectTransform::Of(*Get("Top/rectEquipAttri")).RebuildLayout();
}

void GuardView::RefreshList(bool centre) {
    const int moved = ReSortAllRole();
    // Handing the cell its click on every fill does what the once-only Init would: the handler is the same.
    list_.Show(roleIdsList, [this](GuardViewItem& cell, int id) {
        cell.Init({this, &GuardView::OnItemClick});
        cell.SetData(id, curSelectId);
    });
    // An empty list has no cell to scroll to.
    if (roleIdsList.empty()) return;
    if (centre) {
        const auto found = std::ranges::find(roleIdsList, curSelectId);
        const int index = found == roleIdsList.end() ? 0 : static_cast<int>(found - roleIdsList.begin());
        const Ref<RecyclingList> scroll = Get<RecyclingList>("Center/roleScrollView");
        scroll->MoveToItem(index, scroll->viewport->Height() / 2 - kCentredCellLead);
    } else {
        // A new count starts the list again from the top, unless the sort has moved a guard.
        list_.ScrollTo(std::max(moved, 0));
    }
}

int GuardView::ReSortAllRole() {
    const auto* hideRow = Configs::GlobalBaseConfig().Find(kHideUnobtainableRow);
    const bool hide = hideRow && hideRow->IntPara == 1;
    roleIdsList.clear();
    for (const auto* row : Guards().openItemCfgList) {
        const auto& obtain = row->ObtainType;
        const bool listed =
            !hide || Guards().CheckIsUnlocked(row->ID) || obtain.empty() ||
            (obtain.Count() >= 2 && (LobbyPlayerDataManager::Instance().GetItemOwnNums(obtain[1]) > 0 ||
                                     LuckyTurntableManager::Instance().CheckHasDataByItemId(obtain[1])));
        if (listed) roleIdsList.push_back(row->ID);
    }
    lastRoleIdsList = roleIdsList;
    std::ranges::stable_sort(roleIdsList, std::ranges::greater{}, [this](int id) { return GetSortValue(id); });
    const auto diff = std::ranges::mismatch(roleIdsList, lastRoleIdsList);
    return diff.in1 == roleIdsList.end() ? -1 : static_cast<int>(diff.in1 - roleIdsList.begin());
}

int GuardView::GetSortValue(int id) const {
    int value = Guards().CheckCanUnlock(id) ? kUnlockableValue : 0;
    if (Guards().CheckIsUnlocked(id)) value += kHeldValue;
    if (const auto* row = Configs::GuardConfig().Find(id))
        value += row->Quailty * kQualityValue + row->Order * kOrderValue;
    return value + Guards().GetNowLv(id) * kStarValue;
}

void GuardView::RefreshInfo() {
    const auto* row = Configs::GuardConfig().Find(curSelectId);
    if (!row) return;
    SetText("Top/rectTitle/textName", row->NameKey);
    const bool unlocked = Guards().CheckIsUnlocked(curSelectId);
    const int lv = unlocked ? Guards().GetNowLv(curSelectId) : 0;
    const bool atMax = unlocked && (!Guards().starLevelCfgDic.contains(curSelectId) || lv >= row->Star);
    SetText("Top/imgQuality/textQuality", LobbyRoleManager::GetQualityName(row->Quailty));
    starsItem->SetData(0, lv, row->Star);
    RefreshEffects(*row, unlocked, lv);
    SetActive("Top/rectCanRide", row->IsRide == 1);
    SetActive("Top/rectBuyCosts", !unlocked);
    RectTransform::Of(*Get("Top/rectBuyBtns")).SetAnchoredPosition(unlocked ? kHeldButtonsAt : kLockedButtonsAt);
    HideActions();
    buyType = row->ObtainType.ValueOr(0, kNone);
    if (unlocked) {
        RefreshOwnedActions(*row, atMax);
    } else {
        RefreshLockedActions(*row);
    }
    const auto& obtain = row->ObtainType;
    const auto* source = obtain.Count() >= 4 && obtain[3] >= 1 ? Configs::GoTo().Find(obtain[3]) : nullptr;
    if (!(unlocked && atMax) && (buyType == kItemBuy || buyType == kItemOnly) && source) {
        SetText("Top/rectBuyCosts/btnJumpBuy/textJumpDesc", source->Desc);
        SetActive("Top/rectBuyCosts/btnJumpBuy", true);
    }
    SetSprite("Top/imgQuality", Format(kQualityPlate, row->Quailty));
    RectTransform::Of(*Get("Top/rectBuyBtns")).RebuildLayout();
    RefreshFortImg();
}

void GuardView::RefreshEffects(const Configs::GuardConfigItem& row, bool unlocked, int lv) {
    // A guard not yet held shows what it does at its top star.
    const auto* passive = unlocked ? Guards().StarRow(row.ID, lv)
                                   : TopRow(row.ID, [](const auto& level) { return level.StarValueDesc >= 1; });
    const auto* deployed =
        unlocked ? passive : TopRow(row.ID, [](const auto& level) { return FirstEquipText(level) >= 1; });
    const std::string prefix = unlocked ? "" : kTopStar;
    const bool showPassive = passive && passive->StarValueDesc > 0;
    SetActive("Top/rectOwnAttri", showPassive);
    if (showPassive)
        SetText("Top/rectOwnAttri/textOwnAttriDesc",
                "被动:" + prefix + Described(passive->StarValueDesc, passive->ShowValue1));
    const bool showDeployed = deployed && FirstEquipText(*deployed) > 0;
    SetActive("Top/rectEquipAttri", showDeployed);
    if (showDeployed)
        SetText("Top/rectEquipAttri/textEquipAttriDesc",
                prefix + Described(FirstEquipText(*deployed), deployed->ShowValue2));
}

void GuardView::HideActions() {
    for (const char* action : kActions) SetActive(Btn(action), false);
    SetActive("Top/rectBuyCosts/btnJumpBuy", false);
    SetActive("Top/rectBuyCosts/ProgressCostItem", false);
    purchaseId = 0;
    buyType = kNone;
    buyCosts = {};
    costData = {};
}

void GuardView::RefreshOwnedActions(const Configs::GuardConfigItem& row, bool atMax) {
    if (atMax || !Guards().starLevelCfgKeyDic.contains(row.ID)) {
        SetActive(Btn("rectMaxStar"), true);
    } else {
        SetActive(Btn("btnLvUp"), true);
        SetActive(Btn("btnLvUp/RedDotItem"), Guards().CheckCanLvUpStar(row.ID));
    }
    const bool inUse = row.ID == Guards().GetNowUseGuard();
    SetActive(Btn("rectInUse"), inUse);
    SetActive(Btn("btnUseRole"), !inUse);
}

void GuardView::RefreshLockedActions(const Configs::GuardConfigItem& row) {
    const auto& obtain = row.ObtainType;
    switch (buyType) {
        case kPurchase: {
            purchaseId = obtain.ValueOr(1, 0);
            const auto* recharge = Configs::RechargeActivity().Find(purchaseId);
            if (!recharge) break;
            SetText(Btn("btnPurchaseBuy/textPurchaseBuy"), Format("￥{0}", recharge->RMB));
            SetActive(Btn("btnPurchaseBuy"), true);
            break;
        }
        case kItemBuy: {
            buyCosts = PairOf(obtain, 1);
            costData = buyCosts;
            SetActive("Top/rectBuyCosts/ProgressCostItem", true);
            itemBuyCost->RefreshCost(costData);
            // The bar shows the count; the button is priced on what the spends on their way leave of it.
            SetActive(Btn(Purse().CheckIsEnough(costData) ? "btnItemBuy" : "btnItemBuyGray"), true);
            break;
        }
        case kJump:
            SetActive("Top/rectBuyCosts/btnJumpBuy", true);
            if (const auto* goTo = Configs::GoTo().Find(obtain.ValueOr(1, 0)))
                SetText("Top/rectBuyCosts/btnJumpBuy/textJumpDesc", goTo->Desc);
            break;
        case kLevel:
            SetText(Btn("btnUserLvUnlock/textUserLvUnlock"), Format("通关第{0}关解锁", obtain.ValueOr(1, 0)));
            SetActive(Btn("btnUserLvUnlock"), true);
            break;
        default: break;
    }
    SetActive(Btn("rectInUse"), false);
    SetActive(Btn("btnUseRole"), false);
}

void GuardView::RefreshFortImg() {
    const auto* row = Configs::GuardConfig().Find(curSelectId);
    // A guard without a lobby model has nothing to load; the stage keeps what it showed.
    if (!row || row->LobbyPrefabResPath.empty()) return;
    const int id = curSelectId;
    rtItem->Show(row->LobbyPrefabResPath,
                 Own<const Ref<Node>&>([this, id](const Ref<Node>& model) { OnGuardModelInsSuccess(model, id); }));
}

void GuardView::OnGuardModelInsSuccess(const Ref<Node>& model, int id) {
    if (id != curSelectId) return;
    const auto* star = Guards().StarRow(id, Guards().GetNowLv(id));
    if (!star || star->GuardStarFx.empty()) return;
    const auto& guard = Configs::GuardConfig().At(id);
    const Ref<Node> hook = guard.FxStarHook.empty() ? nullptr : model->Find(guard.FxStarHook);
    curStarFxPath = star->GuardStarFx;
    // A model without the named hook still shows its stars, on the model itself rather than nowhere.
    LoadStarEffect(curStarFxPath, hook ? hook : model, id);
}

Task<> GuardView::LoadStarEffect(std::string path, Ref<Node> parent, int id) {
    const Ref<Node> fx = co_await ResHelper::LoadGameObjectAsync(path, parent);
    // A missing effect leaves the model bare.
    if (!fx) co_return;
    const auto& guard = Configs::GuardConfig().At(id);
    // A load that ends after another guard was picked stays on its own model, which brings it back when shown
    // again, but is not the current guard's effect.
    if (id == curSelectId) curStarFx = fx;
    // A row that gives no scale keeps the effect at its own size rather than shrinking it away.
    fx->SetLocalScale(guard.FxStarScale > 0 ? guard.FxStarScale : 1);
    const auto& offset = guard.FxStarOffset;
    fx->SetLocalPosition({offset.ValueOr(0, 0), offset.ValueOr(1, 0), offset.ValueOr(2, 0)});
}

void GuardView::OnItemClick(GuardViewItem& cell) {
    if (cell.GuardId() == curSelectId) return;
    curSelectId = cell.GuardId();
    RefreshFortImg();
    list_.Refresh();
    RefreshInfo();
}

void GuardView::SetGuideNode() {
    GuideManager& guide = GuideManager::Instance();
    guide.RegistGuideNode(EGuideID::ClickActiveBtn_90040, Get(Btn("btnItemBuy")), Own(&GuardView::OnBtnItemBuyClick));
    guide.RegistGuideNode(EGuideID::ClickPromoteStarBtn_90060, Get(Btn("btnLvUp")), Own(&GuardView::OnBtnLvUpClick));
    guide.RegistGuideNode(EGuideID::ClickReturnBtn_90070, Get("Bot/btnClose"), Own(&GuardView::OnBtnCloseClick));
    StartTimer(kGuideDelay, [this] {
        const auto found = std::ranges::find(roleIdsList, Guards().GetOneCanUnlockId());
        if (found == roleIdsList.end()) return;
        const int position = static_cast<int>(found - roleIdsList.begin());
        for (const Ref<GuardViewItem>& cell : list_.Cells()) {
            if (cell->Index() != position) continue;
            GuideManager::Instance().RegistGuideNode(EGuideID::ClickCanActiveGuard_90030, cell->GetNode(),
                                                     Own([this, cell] { OnItemClick(*cell); }));
        }
        GuideManager::Instance().TryStartGuide(true);
    });
}

// No OnDestroy frees the previews, star rows, attribute lists or cost widgets of the guard windows: they are
// children of the window and go with it. GuardView's listeners likewise end with its hiding and its end.
void GuardModelView::OnInit(const Args& args) { ReadArg(args, 0, id, true); }

void GuardModelView::OnLoadComplete() {
    BindClick("btnMask", &GuardModelView::OnBtnMaskClick);
    modelItem->SetTextureSize(ModelTextureSize(), ModelTextureSize());
    modelItem->SetCameraPos(kModelCamera);
    modelItem->SetCameraInfo({.camType = ModelRTItem::CamInfo::CamType::Orthographic, .value = kModelCameraSize});
    starsItem->ChangeIconPathList({kStarIcon});
}

int GuardModelView::ModelTextureSize() const { return kStarModelTexture; }

const Configs::GuardConfigItem* GuardModelView::Row() const {
    return id >= 0 ? Configs::GuardConfig().Find(id) : nullptr;
}

void GuardModelView::ShowModel(const Configs::GuardConfigItem& row) {
    SetActive("Win/imgModel", !row.LobbyPrefabResPath.empty());
    if (!row.LobbyPrefabResPath.empty()) modelItem->Show(row.LobbyPrefabResPath);
}

void GuardQualityLvUpView::OnLoadComplete() {
    GuardModelView::OnLoadComplete();
    BindClick("Win/btnClose", &GuardQualityLvUpView::OnBtnCloseClick);
    BindClick("Win/btnJumpBuy", &GuardQualityLvUpView::OnBtnJumpBuyClick);
    BindClick("Win/btnCantLvUp", &GuardQualityLvUpView::OnBtnCantLvUpClick);
    BindClick("Win/btnLvUp", &GuardQualityLvUpView::OnBtnLvUpClick);
    starsItem->isPreview = true;
}

void GuardQualityLvUpView::OnBtnJumpBuyClick() {
    if (default_costData.Count() == 2)
        LobbyPlayerDataManager::Instance().CheckEnoughShowCommonResource(default_costData, true, false,
                                                                         Own(&GuardQualityLvUpView::CloseSelf));
}

void GuardQualityLvUpView::OnBtnCantLvUpClick() {
    // The button shows only once a price has been read into costData; until then there is nothing to test.
    if (costData.Count() == 2)
        LobbyPlayerDataManager::Instance().CheckEnoughShowCommonResource(costData,
                                                                         Own(&GuardQualityLvUpView::CloseSelf));
}

void GuardQualityLvUpView::RefreshAllUI() {
    const auto* row = Row();
    if (!row) return;
    const int lv = Guards().GetNowLv(id);
    const auto& obtain = row->ObtainType;
    const int kind = obtain.ValueOr(0, 0);
    SetActive("Win/btnJumpBuy",
              kind == GuardView::kJump ||
                  ((kind == GuardView::kItemBuy || kind == GuardView::kItemOnly) && obtain.Count() >= 4));
    starsItem->SetData(0, lv, row->Star);
    befItem->SetData(id, lv);
    aftItem->SetData(id, lv + 1);
    const auto* level = Guards().StarRow(id, lv);
    // A row at the top star, or one without a price, offers no rise: there is no next star and no first pair to show,
    // so the next star's list, which has no row to fill, goes with the costs.
    const bool canRise = level && level->Stars < row->Star && !level->StarLevelUpConsume.empty();
    SetActive("Win/rectCosts", canRise);
    SetActive("Win/rectLvAft", canRise);
    SetActive("Win/btnLvUp", false);
    SetActive("Win/btnCantLvUp", false);
    if (canRise) {
        default_costData = PairOf(level->StarLevelUpConsume[0], 0);
        // The bars show the counts; the button is priced on what the spends on their way leave of them.
        costItem1->RefreshCost(default_costData);
        const bool regularOk = Purse().CheckIsEnough(default_costData);
        const bool hasSpecial = !level->SpecialLevelUpConsume.empty();
        SetActive("Win/rectCosts/textOr", hasSpecial);
        SetActive("Win/rectCosts/ProgressCostItem2", hasSpecial);
        const Cost special = hasSpecial ? PairOf(level->SpecialLevelUpConsume[0], 0) : Cost{};
        if (hasSpecial) costItem2->RefreshCost(special);
        const bool specialOk = hasSpecial && Purse().CheckIsEnough(special);
        const bool canUp = regularOk || specialOk;
        if (!canUp) costData = default_costData;
        SetActive(canUp ? "Win/btnLvUp" : "Win/btnCantLvUp", true);
    }
    ShowModel(*row);
}

void GuardQualityLvUpView::OnShow() {
    try {
        RefreshAllUI();
    } catch (const std::exception& error) {
        Log::LogException(error);
    }
}

void GuardQualityLvUpView::OnBtnLvUpClick() {
    const int guard = id;
    Guards().SendUpgradeGuardReq(guard, {this, [this, guard](const Reply<md::UpgradeGuardRsp>& reply) {
                                             if (!reply) return;
                                             UIManager::OpenWindow(WindowModel::GuardQualityLvUpSuccessView, {guard});
                                             CloseSelf();
                                         }});
}

void GuardQualityLvUpSuccessView::RefreshUI() {
    const auto* row = Row();
    if (!row) return;
    const int lv = Guards().GetNowLv(id);
    starsItem->SetData(0, lv, row->Star);
    attriItem->SetData(id, lv);
    ShowModel(*row);
}

void GuardUnlockSuccessView::RefreshUI() {
    const auto* row = Row();
    if (!row) return;
    // A guard that has just joined shows the stars it joins with.
    starsItem->SetData(0, row->OrginStar, row->Star);
    ShowModel(*row);
    SetText("Win/textName", row->NameKey);
    // Under the UI texture folder (`ResHelper::GetUIResRootFolder`), which the sprite addresses leave out.
    SetSprite("Win/imgQuality", Format(kQualityPlate, row->Quailty));
}

void GuardUnlockSuccessView::OnShow() {
    try {
        RefreshUI();
    } catch (const std::exception& error) {
        Log::LogError("{0}", error.what());
    }
}

int GuardUnlockSuccessView::ModelTextureSize() const { return kUnlockModelTexture; }

void GuardUnlockSuccessView::OnDestroy() { GuideManager::Instance().FinishCurGuide(); }

}  // namespace wk
