#include "base/home_base/main_home_base_panel.h"

#include <algorithm>

#include "base/home_base/handle_queue_content.h"
#include "base/home_base/main_home_base_panel_manager.h"
#include "base/home_base/reject_battle_views.h"
#include "base/home_base/role_move.h"
#include "base/plunder/plunder_data.h"
#include "base/talent_tree/talent_tree_manager.h"
#include "core/format.h"
#include "core/log/log.h"
#include "core/red_dot/red_dot_id.h"
#include "core/sound/sound_manager.h"
#include "core/text/language_manager.h"
#include "core/timer_mgr.h"
#include "core/util/time_utils.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_tweens.h"
#include "lobby/guide/guide_events.h"
#include "lobby/guide/guide_manager.h"
#include "lobby/player/func_type.h"
#include "lobby/shell/lobby_events.h"
#include "lobby/shell/lobby_navigation.h"
#include "ui/controls/ui_button.h"
#include "ui/framework/countdown.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

using enum BaseBuildStatus;

constexpr int kLobbyMusic = 5;
constexpr int kBaseMusic = 10015;
constexpr float kBuildAnimationSeconds = 2;
constexpr float kNameHideSeconds = 2;
constexpr float kCentreSeconds = 1;
constexpr Color kSelectedTint{0.86f, 0.24f, 0.24f, 1};
constexpr Color kCollectable{1, 1, 1, 1};
constexpr Color kWaiting{0.25f, 0.25f, 0.25f, 1};
struct EmptyPlotSteps {
    BaseBuildTypeEnum building;
    EGuideID centre;  ///< moves the map to the plot
    EGuideID press;   ///< opens its build list
};

/// The guides that build something, by what they build.
constexpr EmptyPlotSteps kEmptyPlotSteps[] = {
    {BaseBuildTypeEnum::SlgEnergyFactory, EGuideID::SLG_1060010, EGuideID::SLG_1060020},
    {BaseBuildTypeEnum::Farm, EGuideID::SLG_1120010, EGuideID::SLG_1120030},
    {BaseBuildTypeEnum::OilFactory, EGuideID::SLG_1120045, EGuideID::SLG_1120060},
    {BaseBuildTypeEnum::TalentTree, EGuideID::SLG_1130010, EGuideID::SLG_1130030},
    {BaseBuildTypeEnum::Collection, EGuideID::SLG_1140010, EGuideID::SLG_1140030},
    {BaseBuildTypeEnum::MineralStore, EGuideID::SLG_1015010, EGuideID::SLG_1015030},
    {BaseBuildTypeEnum::MineralFactory, EGuideID::SLG_1016010, EGuideID::SLG_1016030},
    {BaseBuildTypeEnum::Canteen, EGuideID::SLG_1011010, EGuideID::SLG_1011030},
    {BaseBuildTypeEnum::SlgEnergyFactory, EGuideID::SLG_1114010, EGuideID::SLG_1114030},
};
constexpr const char* kEmptyPlot = "Assets/GameAssets/UI/Texture/HomeBase/BuildingIcon/slg_jianzhu_huang_di.png";
/// The empty plot's picture sits lower and a little right of a building's.
constexpr Vec2 kEmptyPlotOffset{20, -115};
constexpr const char* kBuiltBanner = "Assets/GameAssets/UI/Texture/HomeBase/BuildingUI/jianzaowancheng_txt.png";
constexpr const char* kRepairedBanner = "Assets/GameAssets/UI/Texture/HomeBase/BuildingUI/xiufuwancheng_txt.png";
constexpr int kNoProductText = 10071;

/// Another item of the map was tapped: the others take taps again.
const Event<int> kHomeBaseItemTriggerShowDynamicUI{"HomeBaseItemTriggerShowDynamicUI"};

MainHomeBasePanelManager& Manager() { return MainHomeBasePanelManager::Instance(); }
MainHomeBasePanelData& Map() { return Manager().data; }

std::string Text(int key) { return LanguageManager::Instance().GetText(key); }

std::string LevelName(const HomeBaseBuildMapItemData& item) {
    const auto* kind = item.GetBuildData();
    if (!kind) return {};
    return kind->CanLevelUp() ? Format("Lv{0}.{1}", item.GetLevel(), kind->GetName()) : kind->GetName();
}

/// The bubble's info button by building: its text and picture.
std::pair<int, const char*> InfoLook(int buildId) {
    if (buildId == ToId(BaseBuildTypeEnum::ZombiesBrrack))
        return {39011, "Assets/GameAssets/UI/Texture/HomeBase/BuildingUI/slg_yangcheng_icon.png"};
    if (buildId == ToId(BaseBuildTypeEnum::CommandCenter))
        return {39012, "Assets/GameAssets/UI/Texture/HomeBase/BuildingUI/slg_fangwei_icon.png"};
    return {39009, "Assets/GameAssets/UI/Texture/HomeBase/BuildingUI/slg_xinxi_icon.png"};
}

/// What a guide step does to the button it points at.
void PressButton(const Ref<Node>& button) {
    if (const auto pressable = button ? button->GetComponent<UIButton>() : nullptr) pressable->Press();
}

constexpr int kBasePlot = 1;

}  // namespace

// --- The action bubble ---
// The bubble, the position and its marker read their record afresh from the map at each use: a position the map does
// not hold (yet) has nothing to open, count down or collect, so those steps do nothing for it.

const HomeBaseBuildMapItemData* HomeBaseItemDynamicUI::Item() const { return Map().GetMapItemData(posID_); }

void HomeBaseItemDynamicUI::OnInit() {
    BindClick("", &HomeBaseItemDynamicUI::OnUIContentClick);
    BindClick("content/Image/upgradeBtn", &HomeBaseItemDynamicUI::OnUpgrade);
    BindClick("content/Image/tickBtn", &HomeBaseItemDynamicUI::OnTick);
    BindClick("content/Image/descBtn", &HomeBaseItemDynamicUI::OnDesc);
    BindClick("content/Image/enterBtn", &HomeBaseItemDynamicUI::OnEnter);
    BindClick("content/Image/getRewardBtn", &HomeBaseItemDynamicUI::OnCollect);
    // A closed bubble stays closed when its position changes.
    Listen(kMainHomeBasePanelGetSingleInfoSuccess, [this](int posId) {
        if (posId == posID_ && GetNode()->ActiveSelf()) ShowByItemData(Item(), itemGO_);
    });
    Listen(kMainHomeBaseProductGetInfoSuccess, [this](int) { RefreshRewardBtn(); });
}

void HomeBaseItemDynamicUI::ShowByItemData(const HomeBaseBuildMapItemData* item, Ref<Node> itemGO) {
    if (!item || !itemGO) return;
    SetActive("", true);
    posID_ = item->GetBuildPosID();
    itemGO_ = itemGO;
    const auto status = item->GetBuildStatus();
    const bool working = status == BuildIng || status == UpgradeIng;
    // A building without levels (the collection hall has no kind at all) gets no upgrade button: its upgrade window
    // would have nothing to show. Nor does one still being built, repaired or in ruins, which no server lets rise.
    SetActive("content/Image/upgradeBtn",
              item->IsBuilt() && item->GetBuildData() && item->GetBuildData()->CanLevelUp());
    SetActive("content/Image/enterBtn", item->GetBuildID() == ToId(BaseBuildTypeEnum::TalentTree));
    SetActive("content/Image/tickBtn", working);
    SetActive("content/tickTip", working);
    StopTimer(secondTimerId);
    secondTimerId = -1;
    if (working) StartJobCountdown();
    RefreshRewardBtn();
    const auto [text, icon] = InfoLook(item->GetBuildID());
    SetText("content/Image/descBtn/descIconStr", Text(text));
    SetSprite("content/Image/descBtn/descIcon", icon);
    // The template's pivot lifts the body clear of the building.
    const Vec3 local = GetNode()->InverseTransformPoint(itemGO->Position());
    RectTransform::Of(*Get("content")).SetAnchoredPosition(Vec2(local.x, local.y));
}

void HomeBaseItemDynamicUI::RefreshRewardBtn() {
    const auto* item = Item();
    const bool ready = item && item->HasCanGetReward();
    SetActive("content/Image/getRewardBtn", ready);
    if (!ready) return;
    const auto rewards = item->GetProductReward();
    if (!rewards || rewards->empty()) return;
    SetSprite("content/Image/getRewardBtn/getRewardIcon", rewards->front().propIcon);
    SetText("content/Image/getRewardBtn/getRewardName", rewards->front().propName);
}

/// Counts the building's job down; its end is read at each tick, since a speed-up moves it.
void HomeBaseItemDynamicUI::StartJobCountdown() {
    const auto end = [this] {
        const auto* item = Item();
        return item ? item->GetBuildHandleEndTime() : 0;
    };
    secondTimerId = ShowCountdown(*this, "content/tickTip/img/leftTime", end, "{0}", TimeUtils::FormatSecondToHHMMSS,
                                  {.text = TimeUtils::FormatSecondToHHMMSS(0), .atZero = true});
}

void HomeBaseItemDynamicUI::OnUIContentClick() {
    SetActive("", false);
    // A closed bubble counts nothing down; its next showing starts its own countdown.
    StopTimer(std::exchange(secondTimerId, -1));
    clickCallback(posID_);
}

void HomeBaseItemDynamicUI::OnUpgrade() {
    OnUIContentClick();
    MainHomeBasePanelManager::OpenUpgradePop(Item());
}

void HomeBaseItemDynamicUI::OnTick() {
    OnUIContentClick();
    if (const auto* item = Item())
        MainHomeBasePanelManager::OpenSpeedUpPopForBuild(item->GetBuildHandleEndTime(), {item->GetBuildPosID()});
}

void HomeBaseItemDynamicUI::OnDesc() {
    const auto* item = Item();
    if (!item) return;
    OnUIContentClick();
    switch (static_cast<BaseBuildTypeEnum>(item->GetBuildID())) {
        case BaseBuildTypeEnum::ZombiesBrrack: return OpenFeatureWindow(WindowModel::ZombiesCategorizeView);
        case BaseBuildTypeEnum::CommandCenter:
            return OpenFeatureWindow(WindowModel::DeployMainView, {PanelModel::DeployDetailPanel});
        case BaseBuildTypeEnum::TalentTree: return OpenFeatureWindow(WindowModel::TalentTreeAddPropertyPop);
        default: UIManager::OpenWindow(WindowModel::HomeBaseHandlePop, {MapItemArg{item->GetBuildPosID()}, false});
    }
}

void HomeBaseItemDynamicUI::OnEnter() {
    OnUIContentClick();
    const auto* item = Item();
    if (item && item->GetBuildID() == ToId(BaseBuildTypeEnum::TalentTree))
        OpenFeatureWindow(WindowModel::TalentTreeMainView);
}

void HomeBaseItemDynamicUI::OnCollect() {
    if (const auto* item = Item()) Manager().CollectProduct(item->GetBuildPosID(), item->GetBuildID());
}

// --- A position ---
// Its level marker (itemUIItem) is made by the panel after the position and ends with it; without one the position
// has no marker to drive.

const HomeBaseBuildMapItemData* HomeBaseItem::Item() const { return Map().GetMapItemData(posId_); }

void HomeBaseItem::OnInit() {
    BindClick("iconContent/icon", &HomeBaseItem::OnIconContent);
    Listen(kMainHomeBaseFixOrBuildSuccess, &HomeBaseItem::OnFixOrBuild);
    Listen(kCanBuildListPopClose, [this](int) { TryChangeIconColor(false); });
    Listen(kHomeBaseItemTriggerShowDynamicUI, [this](int posId) {
        if (posId == posId_) return;
        SetIconTaps(true);
        if (itemUIItem) itemUIItem->SetCotentBtnEnable();
    });
}

void HomeBaseItem::OnDestroy() {
    TimerMgr::Remove(std::exchange(buildAniTimeID, -1));
    TimerMgr::Remove(std::exchange(MoveTimeID, -1));
    // The marker ends with its item; the panel, which made it, finds it ended already.
    if (itemUIItem) std::exchange(itemUIItem, nullptr)->Destroy();
    mapItemClickCallback = {};
}

// The picture stays as it is drawn; only the pointer passes through it.
void HomeBaseItem::SetIconTaps(bool on) { Get<Graphic>("iconContent/icon")->raycastTarget = on; }

void HomeBaseItem::BindRedDotOnce() {
    if (std::exchange(hasBindRedot, true)) return;
    const auto building = static_cast<BaseBuildTypeEnum>(Item()->GetBuildID());
    const char* dot = building == BaseBuildTypeEnum::Fortress        ? RedDotID::militarybase_fort_btn
                      : building == BaseBuildTypeEnum::ZombiesMuseum ? RedDotID::militarybase_monster_btn
                      : building == BaseBuildTypeEnum::Guild         ? RedDotID::main_Guild
                                                                     : nullptr;
    if (dot) {
        BindRedDot(redDotItem, dot);
    } else if (building != BaseBuildTypeEnum::Collection) {
        SetActive(redDotItem, false);
    }
}

void HomeBaseItem::UpdateItem(const HomeBaseBuildMapItemData* item) {
    if (item) posId_ = item->GetBuildPosID();
    const auto* current = Item();
    if (!current || isHandleAniIng) return;
    BindRedDotOnce();
    buildStatus = current->GetBuildStatus();
    SetIconTaps(true);
    if (itemUIItem) itemUIItem->SetCotentBtnEnable();
    if (buildAniTimeID < 0) SetActive("buildAniContent", buildStatus == UpgradeIng);
    auto& icon = RectTransform::Of(*Get("iconContent/icon"));
    if (buildStatus == None) {
        if (itemUIItem) itemUIItem->SetActive(false);
        icon.SetAnchoredPosition(kEmptyPlotOffset);
        SetSprite("iconContent/icon", kEmptyPlot, {.nativeSize = true});
        return;
    }
    icon.SetAnchoredPosition(Vec2(0));
    buildBaseData = current->GetBuildData();
    // The collection hall has no kind: it gets no type and keeps its level picture even when damaged.
    const auto* kind = buildBaseData;
    buildType = kind ? kind->GetBuildType() : 0;
    for (const auto& child : Get("aniContent")->Children()) child->Destroy();
    if (const std::string fx = current->GetBuildingFxPath(); !fx.empty()) ResComp()->PlayEffect(fx, Get("aniContent"));
    const std::string picture = buildStatus == Damage && kind ? kind->GetDamgeIconPath() : current->GetBuildImgPath();
    // Native size and cover, as MyUtils::setFilterImgResWithPath sets a building's picture.
    // A level row without a picture keeps the one drawn before rather than asking for an empty address.
    if (!picture.empty()) SetSprite("iconContent/icon", picture, {.nativeSize = true});
    if (itemUIItem) {
        itemUIItem->SetActive(true);
        itemUIItem->UpdateItem(current);
    }
}

void HomeBaseItem::OnIconContent() {
    const auto* item = Item();
    // Before the position's first record there is nothing to build on or open.
    if (isHandleAniIng || !item) return;
    if (buildStatus == None) return ShowCanBuildListPanel();
    if (buildStatus == Damage) {
        UIManager::OpenWindow(WindowModel::HomeBaseFixPop, {MapItemArg{posId_}});
        return;
    }
    if (buildType == ToInt(BaseBuildType::Function) && HandleFuncTypeClick(item->GetBuildID())) return;
    SetIconTaps(false);
    if (itemUIItem) itemUIItem->SetDetailBtnEnable();
    EventDispatcher::Fire(kHomeBaseItemTriggerShowDynamicUI, posId_);
    mapItemClickCallback(item, GetNode());
}

void HomeBaseItem::ShowCanBuildListPanel() {
    UIManager::OpenWindow(WindowModel::HomeBaseCanBuildListPop, {posId_});
    TryChangeIconColor(true);
}

bool HomeBaseItem::HandleFuncTypeClick(int buildId) {
    switch (static_cast<BaseBuildTypeEnum>(buildId)) {
        case BaseBuildTypeEnum::Fortress: OpenFeatureWindow(WindowModel::FortView); return true;
        case BaseBuildTypeEnum::ZombiesMuseum: OpenFeatureWindow(WindowModel::MonsterHandbookView); return true;
        case BaseBuildTypeEnum::Guild: OpenFeatureWindow(WindowModel::MainGuildView, {false}); return true;
        default: return false;
    }
}

void HomeBaseItem::TryChangeIconColor(bool selected) {
    if (buildStatus != None) return;
    SetColor("iconContent/icon", selected ? kSelectedTint : Color{1, 1, 1, 1});
}

void HomeBaseItem::OnFixOrBuild(int posId, int buildId, int operation) {
    const auto* item = Item();
    if (!item || posId != posId_ || buildId != item->GetBuildID()) return;
    isHandleAniIng = true;
    TimerMgr::Remove(buildAniTimeID);
    SetActive("buildAniContent", true);
    if (itemUIItem) itemUIItem->OnSetFixAndBuildAni(operation);
    buildAniTimeID =
        TimerMgr::Add(kBuildAnimationSeconds, {this, [this, operation](int) { EndBuildAnimation(operation); }});
}

void HomeBaseItem::EndBuildAnimation(int operation) {
    isHandleAniIng = false;
    buildAniTimeID = -1;
    const bool created = operation == md::CITY_BUILD_OPERATE_CREATE;
    if (created || operation == md::CITY_BUILD_OPERATE_FIX)
        UIManager::OpenWindow(WindowModel::CommonUpgradeTipView,
                              {std::string(created ? kBuiltBanner : kRepairedBanner)});
    // The replies that came during the animation are caught up now.
    UpdateItem();
    if (itemUIItem) itemUIItem->OnFixOrBuildEnd(operation);
}

void HomeBaseItem::OnMapMoveStart() {
    TimerMgr::Remove(std::exchange(MoveTimeID, -1));
    if (itemUIItem) itemUIItem->OnMapMoveStart();
}

void HomeBaseItem::OnMapMoveEnd() {
    // A second end before the name has hidden restarts the wait: its id overwritten, the first timer could not be
    // removed again.
    TimerMgr::Remove(MoveTimeID);
    MoveTimeID = TimerMgr::Add(kNameHideSeconds, {this, [this](int) { HideNameAfterMove(); }});
}

void HomeBaseItem::HideNameAfterMove() {
    MoveTimeID = -1;
    if (itemUIItem) itemUIItem->OnMapMoveEnd();
}

Ref<Node> HomeBaseItem::GetItemFixBtn() const { return itemUIItem ? itemUIItem->GetItemFixBtn() : nullptr; }

// --- The marker ---

const HomeBaseBuildMapItemData* HomeBaseItemUIItem::Item() const { return Map().GetMapItemData(posId_); }

void HomeBaseItemUIItem::OnInit() {
    BindClick("quickBtnContent/fixBtn",
              [this] { UIManager::OpenWindow(WindowModel::HomeBaseFixPop, {MapItemArg{posId_}}); });
    BindClick("quickBtnContent/tickBtn", [this] {
        const auto* item = Item();
        if (item && buildStatus == UpgradeIng)
            MainHomeBasePanelManager::OpenSpeedUpPopForBuild(item->GetBuildHandleEndTime(), {posId_});
    });
    BindClick("quickBtnContent/upgradeBtn2", [this] { MainHomeBasePanelManager::OpenUpgradePop(Item()); });
    BindClick("quickBtnContent/getRewardBtn2", &HomeBaseItemUIItem::OnCollect);
    Listen(kMainHomeBaseProductGetInfoSuccess, &HomeBaseItemUIItem::UpdateGetRewardBtn);
}

void HomeBaseItemUIItem::UpdateItem(const HomeBaseBuildMapItemData* item) {
    posId_ = item->GetBuildPosID();
    for (const char* element : {"quickBtnContent/tickBtn", "quickBtnContent/tickTip", "quickBtnContent/upgradeBtn2",
                                "quickBtnContent/getRewardBtn2"})
        SetActive(element, false);
    buildStatus = item->GetBuildStatus();
    buildBaseData = item->GetBuildData();
    buildType = buildBaseData ? buildBaseData->GetBuildType() : 0;
    SetCotentBtnEnable();
    SetText("descInfoContent/nameDesc", LevelName(*item));
    SetActive("quickBtnContent/fixBtn", buildStatus == Damage);
    const bool working = buildStatus == BuildIng || buildStatus == UpgradeIng;
    SetActive("quickBtnContent/tickBtn", working);
    SetActive("quickBtnContent/tickTip", working);
    StopTimer(std::exchange(secondTimerId, -1));
    if (working && item->GetBuildHandleLeftTime() > 0)
        secondTimerId = StartTimer(0, &HomeBaseItemUIItem::TickJob, true, 1);
    // Shown at once rather than from the timer's first tick, and for a job already past its end too.
    if (working) TickJob();
    SetActive("quickBtnContent/upgradeBtn2", buildBaseData && buildBaseData->CanLevelUp() &&
                                                 item->GetBuildID() != ToId(BaseBuildTypeEnum::Fortress) &&
                                                 buildStatus == CanUpgrade);
    UpdateGetRewardBtn(0);
}

void HomeBaseItemUIItem::SetCotentBtnEnable() {
    SetActive("quickBtnContent", true);
    ShowLevelName(false);
}

void HomeBaseItemUIItem::SetDetailBtnEnable() {
    SetActive("quickBtnContent", false);
    ShowLevelName(true);
}

void HomeBaseItemUIItem::OnMapMoveEnd() {
    if (Map().GetCurDynamicUIShowPosID() != posId_) ShowLevelName(false);
}

void HomeBaseItemUIItem::ShowLevelName(bool shown) { SetActive("descInfoContent", shown); }

// Built or repaired alike, the position may now produce.
void HomeBaseItemUIItem::OnFixOrBuildEnd(int /*operation*/) {
    if (Item()) Manager().GetProductData(posId_);
}

void HomeBaseItemUIItem::TickJob() {
    const auto* item = Item();
    if (!item) return;
    const int64_t left = item->GetBuildHandleLeftTime();
    SetText("quickBtnContent/tickTip/img/leftTime", TimeUtils::FormatSecondToHHMMSS(left));
    // Two seconds past the end the server has settled the job. Only the running timer asks: the tick shown at a
    // refresh would otherwise fetch again at every reply for a job already past its end.
    if (left < -1 && secondTimerId >= 0) {
        StopTimer(std::exchange(secondTimerId, -1));
        Manager().GetAllBuildData();
    }
}

void HomeBaseItemUIItem::UpdateGetRewardBtn(int posId) {
    const auto* item = Item();
    if (!item || !item->IsCanProduct() || (posId != 0 && posId != posId_)) return;
    const auto* product = item->GetProductItemData();
    SetActive("quickBtnContent/getRewardBtn2", true);
    const bool ready = item->HasCanGetReward();
    SetColor("quickBtnContent/getRewardBtn2/getRewardIcon", ready ? kCollectable : kWaiting);
    SetActive("quickBtnContent/getRewardBtn2/getRewardIcon2", !ready);
    // Each refresh starts the cycle's timer afresh, and a collectable product has no cycle left to watch.
    StopTimer(std::exchange(secondTimerId2, -1));
    if (!ready) {
        SetFill("quickBtnContent/getRewardBtn2/getRewardIcon2", product->GetProductPassTimeRate());
        if (product->GetProductLeftTime() > 0)
            secondTimerId2 = StartTimer(0, &HomeBaseItemUIItem::TickProduct, true, 1);
    }
    SetActive("quickBtnContent/getRewardBtn2/getRewardEffectContent", product->GetIsTopCapacity());
    if (const auto prop = product->GetItemProductProp()) {
        SetSprite("quickBtnContent/getRewardBtn2/getRewardIcon", prop->propIcon);
        SetSprite("quickBtnContent/getRewardBtn2/getRewardIcon2", prop->propIcon);
        SetText("quickBtnContent/getRewardBtn2/getRewardName", prop->propName);
    }
}

void HomeBaseItemUIItem::TickProduct() {
    const auto* item = Item();
    const auto* product = item ? item->GetProductItemData() : nullptr;
    if (!product) return;
    if (product->GetProductLeftTime() >= -1) {
        SetFill("quickBtnContent/getRewardBtn2/getRewardIcon2", product->GetProductPassTimeRate());
        return;
    }
    StopTimer(std::exchange(secondTimerId2, -1));
    Manager().GetProductData(posId_);
}

void HomeBaseItemUIItem::OnCollect() {
    const auto* item = Item();
    if (!item) return;
    if (!item->HasCanGetReward()) return ViewHelper::showTipViewByLanguageKey(kNoProductText);
    Manager().CollectProduct(posId_, item->GetBuildID());
}

// --- The panel ---

void MainHomeBasePanel::OnLoadComplete() {
    mapContent = Get<ScrollRect>("MapContent");
    // The markers are put where the positions stand, so the layout is settled before the map is built.
    RectTransform::Of(*GetNode()).RebuildLayout();
    InitItemsDic();
    handleQueueContentView = GetWidget<HomeBaseHandleQueueContent>("handleQueueContent");
    roleMoveInfoContentView = GetWidget<HomeBaseRoleMoveInfoContent>("MapContent/Viewport/Content/roleMoveInfoContent");
    roleMoveInfoContentView->SetLayers(Get("MapContent/Viewport/Content/roleMoveLayer1"),
                                       Get("MapContent/Viewport/Content/roleMoveLayer2"));
    if (PlunderData::IsUnlock()) {
        SetActive("rejectBattleContent", true);
        rejectBattleContentView = GetWidget<RejectBattleContentView>("rejectBattleContent");
    } else {
        SetActive("rejectBattleContent", false);
    }
    dynamicUI = GetWidget<HomeBaseItemDynamicUI>("MapContent/Viewport/Content/dynamicUIContent");
    dynamicUI->SetClickCallback({this, &MainHomeBasePanel::OnDynamicUIClick});
    dynamicUI->SetActive(false);

    // addEvent: buttons, red dots and listeners. The framework undoes all three when the panel ends (removeEvent).
    BindClick("plunderBtn", &MainHomeBasePanel::OnPlunderBtn);
    BindClick("taskBtn", [] { UIManager::OpenWindow(WindowModel::SLGTaskView); });
    BindClick("skillBtn", &MainHomeBasePanel::OnSkillBtn);
    BindRedDot(plunderRedDotItem, RedDotID::militarybase_attck);
    BindRedDot("taskBtn/taskRedDotItem", RedDotID::militarybase_task);
    Listen(kMainHomeBasePanelGetAllInfoSuccess, &MainHomeBasePanel::OnGetAllInfo);
    Listen(kMainHomeBasePanelGetSingleInfoSuccess, &MainHomeBasePanel::OnGetSingleInfo);
    Listen(kOnViewClose, &MainHomeBasePanel::OnOtherViewClose);
    // A template cannot say where a scroll starts, so the map's first view, the home plot, is set here.
    CenterAt(kBasePlot);
}

void MainHomeBasePanel::InitItemsDic() {
    const Ref<Node> markers = Get("MapContent/Viewport/Content/itemUIContent");
    const Ref<Node>& markerTemplate = homeBaseItemUIItem.GetNode();
    // The template itself is no position's marker: only its clones are shown.
    markerTemplate->SetActive(false);
    for (const int posId : Map().GetPosIDList()) {
        const Ref<Node> node =
            Get(Format("MapContent/Viewport/Content/showContent/itemContent{0}/HomeBaseItem", posId));
        const Ref<HomeBaseItem> item = GetWidget<HomeBaseItem>(node);
        item->SetClickCallback({this, &MainHomeBasePanel::MapItemClickCallback});
        const Ref<Node> clone = Instantiate(markerTemplate, markers);
        // Shown by the item's first refresh: before the server's record it would show the template's own texts.
        clone->SetActive(false);
        const Vec3 local = GetLocalPos(markers, node);
        RectTransform::Of(*clone).SetAnchoredPosition(Vec2(local.x, local.y));
        item->SetItemUIItem(GetWidget<HomeBaseItemUIItem>(clone));
        itemsDic[posId] = item;
    }
}

Vec3 MainHomeBasePanel::GetLocalPos(const Ref<Node>& layer, const Ref<Node>& node) {
    return layer->InverseTransformPoint(node->Position());
}

void MainHomeBasePanel::PlayBG(bool shown) {
    if (shown) {
        SoundManager::Instance().StopSoundByAudioId(kLobbyMusic);
        SoundManager::Instance().PlayBGM(kBaseMusic);
    } else {
        SoundManager::Instance().StopAllSound();
        SoundManager::Instance().PlayBGM(kLobbyMusic);
    }
}

void MainHomeBasePanel::TriggerGuide() {
    if (!std::exchange(isHadTrigger, true))
        EventDispatcher::Fire(kGuideRefViewChange, std::string("MainHomeBasePanel"));
}

void MainHomeBasePanel::OnShow() {
    PlayBG(true);
    Manager().GetAllBuildData({this, [](bool ok) {
                                   if (ok) Manager().GetProductData(0);
                               }});
    Manager().GetQuickBuildList();
    Manager().GetCityFreeBattleInfo();
    TalentTreeManager::Instance().GetTalentTree();
    RefreshCoinBar();
}

void MainHomeBasePanel::OnHide() {
    PlayBG(false);
    isHadTrigger = false;
    UnRegistGuideNode();
}

void MainHomeBasePanel::OnUpdate() {
    // The map's drag shows every building's name until a little after it ends. The scroll view's own drag state is
    // watched here in place of begin and end listeners (UIEventListener).
    if (!mapContent) return;
    const bool dragging = mapContent->IsDragging();
    if (dragging == std::exchange(wasDragging_, dragging)) return;
    for (const auto& [posId, item] : itemsDic) {
        if (dragging) {
            item->OnMapMoveStart();
        } else if (posId != curDynamicUIShowPosID) {
            item->OnMapMoveEnd();
        }
    }
}

void MainHomeBasePanel::OnDestroy() {
    itemsDic.clear();
    // A closed panel is not hidden first: its steps would otherwise be left pointing at its dead nodes.
    UnRegistGuideNode();
}

void MainHomeBasePanel::OnGetAllInfo() {
    for (const auto& [posId, item] : itemsDic) {
        if (const auto* data = Map().GetMapItemData(posId)) item->UpdateItem(data);
    }
    if (!IsShow()) return;
    UnRegistGuideNode();
    RegistGuideNode();
    TriggerGuide();
}

void MainHomeBasePanel::OnGetSingleInfo(int posId) {
    const auto item = itemsDic.find(posId);
    const auto* data = Map().GetMapItemData(posId);
    if (item != itemsDic.end() && data) item->second->UpdateItem(data);
}

void MainHomeBasePanel::OnOtherViewClose(WindowModel window) {
    if (window == WindowModel::FortView || window == WindowModel::MonsterHandbookView) RefreshCoinBar();
}

void MainHomeBasePanel::RefreshCoinBar() { EventDispatcher::Fire(kNeedRefreshCoinBar, EFuncType::Castle); }

void MainHomeBasePanel::OnPlunderBtn() {
    if (!PlunderData::IsUnlock()) return ViewHelper::showTipView(PlunderData::LockTip(), 1);
    OpenFeatureWindow(WindowModel::PlunderMainView);
}

void MainHomeBasePanel::OnSkillBtn() {
    if (!Map().IsHadBuildByBuildType(ToId(BaseBuildTypeEnum::SlgEnergyFactory)))
        return ViewHelper::showTipView("技能制备厂暂未建造!", 1);
    OpenFeatureWindow(WindowModel::SkillPreparationMainView, {PanelModel::SkillPreparationProducePanel});
}

void MainHomeBasePanel::MapItemClickCallback(const HomeBaseBuildMapItemData* item, Ref<Node> itemGO) {
    dynamicUI->ShowByItemData(item, itemGO);
    // Without a map item the bubble stays closed, so no position is shown.
    if (item) SetCurDynamicUIShowPosID(item->GetBuildPosID());
}

void MainHomeBasePanel::OnDynamicUIClick(int posId) {
    SetCurDynamicUIShowPosID(-1);
    StartTimer(0, [this, posId] {
        if (auto* item = ItemAt(posId)) item->UpdateItem();
    });
}

void MainHomeBasePanel::SetCurDynamicUIShowPosID(int posId) {
    curDynamicUIShowPosID = posId;
    Map().SetCurDynamicUIShowPosID(posId);
}

Vec2 MainHomeBasePanel::CentredContentPos(const Ref<Node>& target) const {
    auto& content = *mapContent->content;
    // The content hangs from its top-left corner, so its position runs from the map's far edges to 0.
    const Vec3 local = GetLocalPos(content.GetNode(), target);
    const Vec2 view = mapContent->viewport->Size(), size = content.Size();
    return Vec2(std::clamp(view.x * 0.5f - local.x, view.x - size.x, 0.0f),
                std::clamp(-local.y - view.y * 0.5f, 0.0f, size.y - view.y));
}

// Before the template has loaded there is no map to move, and a position without an item has nothing to centre on.
void MainHomeBasePanel::CenterAt(int posId) {
    const auto* item = ItemAt(posId);
    if (!item || !mapContent) return;
    mapContent->content->SetAnchoredPosition(CentredContentPos(item->GetNode()));
}

void MainHomeBasePanel::TweenGOToCenter(const Ref<Node>& target, Action onDone) {
    if (!target || !mapContent) return;
    // A fling still running would carry the map on past the building as the move ends.
    mapContent->StopMovement();
    MoveAnchoredTo(mapContent->content, CentredContentPos(target), kCentreSeconds)
        .SetTarget(GetNode())
        .OnComplete(std::move(onDone));
}

HomeBaseItem* MainHomeBasePanel::ItemAt(int posId) const {
    const auto found = itemsDic.find(posId);
    return found != itemsDic.end() ? found->second.Get() : nullptr;
}

Ref<Node> MainHomeBasePanel::GetItemFixBtn(int posId) const {
    const auto* item = ItemAt(posId);
    return item ? item->GetItemFixBtn() : nullptr;
}

Ref<Node> MainHomeBasePanel::GetItemIcon(int posId) const {
    const auto* item = ItemAt(posId);
    return item ? item->GetItemIcon() : nullptr;
}

HomeBaseItem* MainHomeBasePanel::GetCanBuildItem(BaseBuildTypeEnum building) const {
    return ItemAt(Map().GetCanBuildPosId(ToId(building)));
}

Ref<Node> MainHomeBasePanel::GetBuildIcon(int buildId) const {
    const int posId = Map().GetBuildPosIDByBuildType(buildId);
    return posId > 0 ? GetItemIcon(posId) : nullptr;
}

// --- The novice guide's steps on the map ---

void MainHomeBasePanel::RegistGuideNode() {
    auto& guide = GuideManager::Instance();
    const auto centre = [&](std::initializer_list<EGuideID> steps, int posId, bool logMove = false) {
        const auto* item = ItemAt(posId);
        if (!item) return;
        const Ref<Node> node = item->GetNode();
        for (const EGuideID step : steps) {
            // A step without a node runs after a wait, when the panel may have closed.
            guide.RegistGuideNode(step, nullptr, Own([this, node, posId, logMove] {
                                      if (logMove) Log::LogWarning("移动到建筑：{0}", posId);
                                      TweenGOToCenter(node, [] { GuideManager::Instance().FinishCurGuide(); });
                                  }));
        }
    };
    const auto press = [&](std::initializer_list<EGuideID> steps, const Ref<Node>& button) {
        if (!button) return;
        for (const EGuideID step : steps) guide.RegistGuideNode(step, button, [button] { PressButton(button); });
    };
    using enum EGuideID;
    centre({SLG_1010050, SLG_1020010, SLG_1030010}, 1);
    centre({SLG_1014010}, 7);
    centre({SLG_1010010, SLG_1050010, SLG_1013030}, 2);
    centre({SLG_1012010}, 4);
    // Each guide that builds leads to a plot where its building can stand, not to the first empty one: a plot's build
    // list holds only the buildings its area takes, and the guide's next step presses that building's button there.
    for (const auto& [building, centreStep, pressStep] : kEmptyPlotSteps) {
        const auto* empty = GetCanBuildItem(building);
        if (!empty) continue;
        centre({centreStep}, Map().GetCanBuildPosId(ToId(building)), true);
        press({pressStep}, empty->GetItemIcon());
    }
    press({SLG_1060050}, GetBuildIcon(ToId(BaseBuildTypeEnum::SlgEnergyFactory)));
    press({SLG_1130050}, GetBuildIcon(ToId(BaseBuildTypeEnum::TalentTree)));
    press({SLG_1115020}, GetBuildIcon(ToId(BaseBuildTypeEnum::SlgEnergyFactory)));
    centre({SLG_1030040, SLG_1010050, SLG_1040010}, 3);
    centre({SLG_1090010, SLG_1100010}, 5);
    if (const auto* factory = Map().GetMapItemDataByBuildID(ToId(BaseBuildTypeEnum::SlgEnergyFactory)))
        centre({SLG_1115005}, factory->GetBuildPosID());
    press({SLG_1020030}, GetItemFixBtn(1));
    press({SLG_1013050}, GetItemFixBtn(2));
    press({SLG_1013080}, GetItemIcon(2));
    press({SLG_1040030}, GetItemFixBtn(3));
    press({SLG_1012030}, GetItemFixBtn(4));
    press({SLG_1090030}, GetItemFixBtn(5));
    press({SLG_1014030}, GetItemFixBtn(7));
    press({SLG_1040070}, GetItemIcon(3));
    press({SLG_1100030}, GetItemIcon(5));
    press({SLG_1040080, SLG_1060060, SLG_1080030, SLG_1100040, SLG_1115030}, dynamicUI->GetDesBtn());
    press({SLG_1130060}, dynamicUI->GetEnterBtn());
    press({SLG_1120100, SLG_1116020}, Get("plunderBtn"));
    guide.TryStartGuide(false);
}

void MainHomeBasePanel::UnRegistGuideNode() {
    using enum EGuideID;
    for (const EGuideID step :
         {SLG_1015010, SLG_1016010, SLG_1011010, SLG_1060010, SLG_1120010, SLG_1120045, SLG_1130010, SLG_1140010,
          SLG_1012010, SLG_1013030, SLG_1014010, SLG_1060020, SLG_1011030, SLG_1015030, SLG_1016030, SLG_1120030,
          SLG_1120060, SLG_1130030, SLG_1140030})
        GuideManager::Instance().UnRegistGuideNode(step);
}

}  // namespace wk
