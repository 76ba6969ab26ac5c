#include "base/home_base/build_pops.h"

#include "base/home_base/main_home_base_panel_manager.h"
#include "config/enums/item_type.h"
#include "config/tables/go_to.h"
#include "core/format.h"
#include "core/item/item_events.h"
#include "core/item/prop_helper.h"
#include "core/text/language_manager.h"
#include "core/util/time_utils.h"
#include "engine/ui/rect_transform.h"
#include "lobby/guide/guide_events.h"
#include "lobby/guide/guide_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

using enum BaseBuildStatus;

constexpr int kBuildDiamondJump = 9023;
constexpr int kUpgradeDiamondJump = 9024;
constexpr int kRepairTitle = 10024, kUpgradeTitle = 10026, kDetailTitle = 10032;
constexpr int kSpeedUpText = 10027, kUpgradeText = 10029;
constexpr int kNotBuilt = 39018, kUpgrading = 39019, kNotRepaired = 39017;
constexpr float kGuideDelay = 0.5f;
/// The build cell's cost strip: 200-unit items 50 apart, never wider than two of them; more scroll.
constexpr float kCostPitch = 250, kCostGap = 50, kMaxCostWidth = 400;

MainHomeBasePanelManager& Manager() { return MainHomeBasePanelManager::Instance(); }
std::string Text(int key, const std::vector<std::string>& args = {}) {
    return LanguageManager::Instance().GetText(key, args);
}
/// Spending on its way counts as spent, so a job priced while another is unanswered is priced on what it leaves.
int Spendable(int itemId) { return LobbyPlayerDataManager::Instance().GetItemSpendable(itemId); }

// The pops read their map item afresh at each step; one whose position the map no longer holds closes when shown, and
// its buttons do nothing until then.
/// A window's map item: a position, or with `byBuilding` a building id, whose first position is meant.
int PositionOf(const Args& args, bool byBuilding) {
    if (const auto* item = args.Find<MapItemArg>(0)) return item->posId;
    if (const auto* buildId = byBuilding ? args.Find<int>(0) : nullptr) {
        const auto* item = Manager().data.GetMapItemDataByBuildID(*buildId);
        return item ? item->GetBuildPosID() : 0;
    }
    return 0;
}

/// The level lock of a building kind, as the build list and the repair pop show it.
std::string LevelLockTip(const HomeBaseBuildDataBase& kind) {
    return kind.IsLockForBattleLevelTip(kind.IsUnlockBranchType());
}

bool LevelUnlocked(const HomeBaseBuildDataBase& kind) { return kind.IsUnlockForBattleLevel(kind.IsUnlockBranchType()); }

/// Guide steps of the build list, by the building whose build button they press.
const std::pair<BaseBuildTypeEnum, EGuideID> kBuildGuides[] = {
    {BaseBuildTypeEnum::SlgEnergyFactory, EGuideID::SLG_1060030},
    {BaseBuildTypeEnum::Farm, EGuideID::SLG_1120040},
    {BaseBuildTypeEnum::OilFactory, EGuideID::SLG_1120070},
    {BaseBuildTypeEnum::TalentTree, EGuideID::SLG_1130040},
    {BaseBuildTypeEnum::Collection, EGuideID::SLG_1140040},
    {BaseBuildTypeEnum::Canteen, EGuideID::SLG_1011040},
    {BaseBuildTypeEnum::MineralStore, EGuideID::SLG_1015040},
    {BaseBuildTypeEnum::MineralFactory, EGuideID::SLG_1016040},
    {BaseBuildTypeEnum::SlgEnergyFactory, EGuideID::SLG_1114040},
};

/// The map's steps that lead to an empty plot end once a build is chosen.
void EndMapBuildSteps() {
    using enum EGuideID;
    for (const EGuideID step : {SLG_1015010, SLG_1016010, SLG_1011010, SLG_1012010, SLG_1013030, SLG_1014010,
                                SLG_1060010, SLG_1120010, SLG_1120045, SLG_1130010, SLG_1140010})
        GuideManager::Instance().UnRegistGuideNode(step);
}

}  // namespace

void OfferDiamonds(int needed, int jumpId) {
    const std::string tip = LobbyPlayerDataManager::Instance().CheckEnoughTip(ToInt(EItemType::Diamond), needed);
    ViewHelper::showComfirmView(tip + "，是否前往获取？", [jumpId] {
        if (Configs::GoTo().Contains(jumpId)) ViewHelper::jumpTo(jumpId, true);
    });
}

// --- Build list ---

float CostListWidth(size_t items) { return std::min(kCostPitch * static_cast<float>(items) - kCostGap, kMaxCostWidth); }

// A cost shows alone, so the list's index is not passed. The cell needs no Init of its own: `icon` and `text` are
// found by name when set, and the icon loads through the owning list's resources.
void HomeBasePropItem::SetItemData(const PropData& cost) {
    SetSprite("icon", cost.propIcon);
    SetText("text", PropHelper::GetConsumePropTipStr(cost));
}

void HomeBaseCanBuildTab::SetItemData(const CanBuildTabPtr& tab, int index, Delegate<int, bool> onClick) {
    itemData = tab;
    SetText("name", tab->GetName());
    SetActive("select", tab->GetIsSelect());
    BindClick("", [onClick, index] { onClick(index, false); });
}

void HomeBaseCanBuildListItem::SetItemData(const CanBuildItemPtr& item, Delegate<int> onBuild) {
    itemData = item;
    const auto* kind = item->GetBuildData();
    SetText("title", item->GetName());
    SetText("desc", item->GetDesc());
    SetText("time", item->GetBuildTimeConsumeStr());
    SetSprite("icon", item->GetIconPath(), {.nativeSize = true});
    SetText("count", item->CanBuildDesc());
    SetText("serverLockTip", item->GetLockTip());
    SetText("levelLockTip", kind ? LevelLockTip(*kind) : "");
    const bool levelOpen = kind && LevelUnlocked(*kind);
    SetActive("buildBtn", levelOpen && item->IsUnlock());
    // Until the base is read again after a lost operation, the plot may be taken already.
    SetInteractable("buildBtn", !Manager().IsBaseInDoubt());
    SetGrey("buildBtn", Manager().IsBaseInDoubt());
    SetActive("count", levelOpen && item->IsUnlock());
    SetActive("serverLockTip", !item->IsUnlock());
    SetActive("levelLockTip", !levelOpen);
    propDatas = item->GetBuildConsume().value_or(std::vector<PropData>());
    SetActive("costList", !propDatas.empty());
    Get<RectTransform>("costList")->SetWidth(CostListWidth(propDatas.size()));
    costs_.Show(propDatas);
    BindClick("buildBtn", [onBuild, id = item->GetBuildID()] { onBuild(id); });
}

void HomeBaseCanBuildListPop::OnInit(const Args& args) { posID = args.GetInt(0); }

void HomeBaseCanBuildListPop::OnLoadComplete() {
    BindClick("btnMask", &HomeBaseCanBuildListPop::CloseSelf);
    BindClick("Win/btnClose", &HomeBaseCanBuildListPop::CloseSelf);
    Listen(kMainHomeBasePanelBuildSuccess, &HomeBaseCanBuildListPop::CloseSelf);
    // A build whose reply did not decode went through: the base read again shows the plot taken, or else offers
    // the plot once more.
    Listen(kMainHomeBasePanelGetAllInfoSuccess, [this] {
        const auto* plot = Manager().data.GetMapItemData(posID);
        if (plot && plot->GetBuildID() > 0) return CloseSelf();
        if (!curListContentData.empty()) UpdateTabList();
    });
}

void HomeBaseCanBuildListPop::OnShow() {
    if (posID < 1) return CloseSelf();
    ReadList();
}

void HomeBaseCanBuildListPop::ReadList() {
    Manager().GetCanBuildData(posID, {this, [this](std::optional<std::vector<CanBuildTabPtr>> tabs) {
                                          tabListData = std::move(tabs);
                                          OnTabClick(0, true);
                                      }});
}

void HomeBaseCanBuildListPop::OnDestroy() {
    EventDispatcher::Fire(kCanBuildListPopClose, posID);
    tabListData.reset();
    curListContentData.clear();
}

void HomeBaseCanBuildListPop::OnTabClick(int index, bool forced) {
    const bool empty = !tabListData || tabListData->empty();
    SetActive("Win/tabList", !empty);
    SetActive("Win/buildList", !empty);
    SetActive("Win/emptyText", empty);
    if (empty || (index == curIndex && !forced)) return;
    curIndex = index;
    for (size_t i = 0; i < tabListData->size(); ++i) (*tabListData)[i]->SetIsSelect(static_cast<int>(i) == index);
    curListContentData = (*tabListData)[index]->GetListData();
    UpdateTabList();
    StartTimer(kGuideDelay, &HomeBaseCanBuildListPop::RegistGuideNode);
}

void HomeBaseCanBuildListPop::UpdateTabList() {
    tabs_.Show(static_cast<int>(tabListData->size()), [this](HomeBaseCanBuildTab& cell, int index) {
        cell.SetItemData((*tabListData)[index], index, {this, &HomeBaseCanBuildListPop::OnTabClick});
    });
    const bool none = curListContentData.empty();
    SetActive("Win/buildList", !none);
    SetActive("Win/emptyText", none);
    buildings_.Show(curListContentData, [this](HomeBaseCanBuildListItem& cell, const CanBuildItemPtr& item) {
        cell.SetItemData(item, {this, &HomeBaseCanBuildListPop::OnBuildBtn});
    });
    if (!none) buildings_.ScrollTo(0);
}

void HomeBaseCanBuildListPop::OnBuildBtn(int buildId) {
    const auto found = std::ranges::find(curListContentData, buildId, &HomeBaseCanBuildListItemData::GetBuildID);
    // A cell passes its building's id; one that the shown tab no longer lists builds nothing.
    if (found == curListContentData.end() || !(*found)->IsUnlock() || Manager().IsBaseInDoubt()) return;
    for (const PropData& cost : (*found)->GetBuildConsume().value_or(std::vector<PropData>())) {
        if (cost.propID == ToInt(EItemType::Diamond) && Spendable(cost.propID) < cost.count)
            return OfferDiamonds(cost.count, kBuildDiamondJump);
    }
    // The window may have been opened again for another plot: build where it stands now, not at a cell's buildPosID.
    Manager().OperateBuild(posID, buildId, md::CITY_BUILD_OPERATE_CREATE,
                           {this, [this](bool ok) {
                                if (ok) return EventDispatcher::Fire(kMainHomeBasePanelBuildSuccess);
                                // A build that failed, or whose reply was lost, may have taken the plot all the
                                // same: the cells stop offering it at once, and the list is asked for again, so that
                                // no cell offers a second building there.
                                if (!curListContentData.empty()) UpdateTabList();
                                ReadList();
                            }});
}

void HomeBaseCanBuildListPop::RegistGuideNode() {
    // Only the cells that are on screen can be pointed at.
    const auto shown = Get("Win/buildList/Viewport/Content")->Children();
    for (const auto& [building, step] : kBuildGuides) {
        const auto found =
            std::ranges::find(curListContentData, ToId(building), &HomeBaseCanBuildListItemData::GetBuildID);
        if (found == curListContentData.end()) continue;
        const int index = static_cast<int>(found - curListContentData.begin());
        for (const Ref<Node>& cell : shown) {
            if (!cell->ActiveSelf()) continue;
            const auto widget = GetWidget<HomeBaseCanBuildListItem>(cell);
            if (widget->Index() != index) continue;
            const Ref<Node> button = widget->GetBuildBtn();
            const bool pressFirst = step == EGuideID::SLG_1060030;
            GuideManager::Instance().RegistGuideNode(step, button, Own([this, pressFirst, buildId = ToId(building)] {
                                                         if (!pressFirst) EndMapBuildSteps();
                                                         OnBuildBtn(buildId);
                                                         if (pressFirst) EndMapBuildSteps();
                                                     }));
        }
    }
    GuideManager::Instance().TryStartGuide(true);
}

// --- Detail ---

const HomeBaseBuildMapItemData* HomeBaseHandlePop::Item() const { return Manager().data.GetMapItemData(posId_); }

void HomeBaseHandlePop::OnInit(const Args& args) { posId_ = PositionOf(args, false); }

void HomeBaseHandlePop::OnLoadComplete() {
    BindClick("btnMask", &HomeBaseHandlePop::CloseSelf);
    Listen(kMainHomeBaseProductGetInfoSuccess, [this](int) { GetCurProductTip(); });
    const auto* item = Item();
    // Without a map item there is nothing to fill; showing closes the pop.
    if (!item) return;
    SetText("Win/textTitle", Text(kDetailTitle));
    SetText("Win/name", Format("{0}.{1}", item->GetLevelStr(), item->GetName()));
    SetText("Win/desc", item->GetBuildingInfo());
    SetSprite("Win/icon", item->GetBuildImgPath(), {.nativeSize = true});
    const std::string first = item->GetEffectDes1(), second = item->GetEffectDes2();
    SetText("Win/effect1", first);
    SetText("Win/effect2", second);
    SetActive("Win/effect1", !first.empty());
    SetActive("Win/effect2", !second.empty());
    GetCurProductTip();
}

void HomeBaseHandlePop::OnShow() {
    if (!Item()) return CloseSelf();
    Manager().GetProductData(posId_);
}

void HomeBaseHandlePop::GetCurProductTip() {
    const auto* item = Item();
    const auto* product = item ? item->GetProductItemData() : nullptr;
    if (!product) return SetActive("Win/productTip", false);
    const auto& record = product->Record();
    const int ready = record && !record->productrewardlist().empty() ? record->productrewardlist(0).quantity() : 0;
    // Without a kind there is no production line to name, and the tip stays hidden.
    const std::string tip = item->GetBuildData() ? Text(item->GetBuildData()->GetEffectDes3Key(), {ToText(ready)}) : "";
    SetText("Win/productTip", tip);
    SetActive("Win/productTip", !tip.empty());
}

// --- Upgrade ---

const HomeBaseBuildMapItemData* HomeBaseUpgradePop::Item() const { return Manager().data.GetMapItemData(posId_); }

int64_t HomeBaseUpgradePop::LeftTime() const {
    const auto* item = Item();
    return item ? item->GetBuildHandleLeftTime() : 0;
}

void HomeBaseUpgradePop::OnInit(const Args& args) { posId_ = PositionOf(args, false); }

// No OnDestroy: the listeners and the one-second view timer end with the pop, and its data goes with it.
void HomeBaseUpgradePop::OnLoadComplete() {
    BindClick("btnMask", &HomeBaseUpgradePop::CloseSelf);
    BindClick("Win/handleBtn", &HomeBaseUpgradePop::OnHandleBtn);
    BindClick("Win/lock/gotoBtn", &HomeBaseUpgradePop::OnGotoBtn);
    BindClick("Win/accelerateBtn", &HomeBaseUpgradePop::OnAccelerateBtn);
    Listen(kErrorMaxBuildQueue, &HomeBaseUpgradePop::CloseSelf);
    Listen(kMainHomeBasePanelGetAllInfoSuccess, &HomeBaseUpgradePop::RefreshView);
    // The ore's source window opens from here: ore got there must not leave this price red when the player comes back.
    Listen(kOnItemCountChange, [this](int itemId, int) {
        if (itemId == ToInt(EItemType::Ore)) UpdateConsumePropList();
    });
    RefreshView();
}

void HomeBaseUpgradePop::OnShow() {
    if (!Item()) CloseSelf();
}

void HomeBaseUpgradePop::RefreshView() {
    const auto* item = Item();
    // Opened without a map item the pop has nothing to draw; it closes itself when shown.
    if (!item) return;
    buildStatus = item->GetBuildStatus();
    const bool upgrading = buildStatus == UpgradeIng;
    const bool top = item->IsTopLevel();
    const bool canUpgrade = item->Record() && item->Record()->canupgrade();
    SetText("Win/textTitle", Text(kUpgradeTitle));
    SetText("Win/name", item->GetName());
    SetSprite("Win/icon", item->GetBuildImgPath(), {.nativeSize = true});
    SetText("Win/time", TimeUtils::FormatSecondToHHMMSS(upgrading ? LeftTime() : item->GetUpgradeTimeConsume()));
    SetText("Win/handleBtn/Text", Text(upgrading ? kSpeedUpText : kUpgradeText));
    propListData = upgrading ? HomeBaseBuildDataBase::GetAccelerateConsume(LeftTime())
                             : item->GetUpgradeConsume().value_or(std::vector<PropData>());
    descList = {{item->GetLevelStr()}};
    if (!top) descList.back().push_back(item->GetNextLevelStr());
    if (const std::string now = item->GetEffectDes1(); !now.empty()) {
        descList.push_back({now});
        if (!top) descList.back().push_back(item->GetNextEffectDes1());
    }
    if (const std::string now = item->GetEffectDes2(); !now.empty()) {
        descList.push_back({now});
        if (!top) descList.back().push_back(item->GetNextEffectDes2());
    }
    SetActive("Win/maxLevel", top);
    SetActive("Win/time", !top);
    SetActive("Win/accelerateBtn", upgrading);
    SetActive("Win/cost", !upgrading);
    // Reached by a go-to for a building still being built or repaired, the pop offers no upgrade that would be refused.
    SetActive("Win/handleBtn", !top && canUpgrade && (upgrading || item->IsBuilt()));
    SetActive("Win/lock", !top && !canUpgrade);
    SetText("Win/lock/tip", item->GetUpgradeLockTip());
    StopTimer(std::exchange(secondTimerId, -1));
    if (upgrading) StartCountdown();
    rows_.Show(descList);
    UpdateConsumePropList();
}

void HomeBaseUpgradePop::UpdateConsumePropList() {
    for (size_t i = 0; i < 2; ++i) {
        const std::string row = Format("Win/cost/cost{0}", i + 1);
        SetActive(row, i < propListData.size());
        if (i >= propListData.size()) continue;
        SetSprite(row + "/icon", propListData[i].propIcon);
        SetText(row + "/text", PropHelper::GetConsumePropTipStr(propListData[i]));
    }
    // The rows size to their texts, and the cost area to its rows.
    for (const char* box : {"Win/cost/cost1", "Win/cost/cost2", "Win/cost"})
        RectTransform::Of(*Get(box)).RebuildLayout();
}

// The pop's one-second timer (its StartTimer step; that name is the view base's own timer call).
void HomeBaseUpgradePop::StartCountdown() {
    if (LeftTime() < 1) return;
    secondTimerId = StartTimer(0, &HomeBaseUpgradePop::Tick, true, 1);
}

void HomeBaseUpgradePop::Tick() {
    if (buildStatus != UpgradeIng) return;
    const int64_t left = LeftTime();
    SetText("Win/time", TimeUtils::FormatSecondToHHMMSS(left));
    propListData = HomeBaseBuildDataBase::GetAccelerateConsume(left);
    UpdateConsumePropList();
    if (left <= 0) StopTimer(std::exchange(secondTimerId, -1));
}

void HomeBaseUpgradePop::OnHandleBtn() {
    const auto* item = Item();
    if (!item) return;
    for (const PropData& cost : propListData) {
        if (cost.propID == ToInt(EItemType::Diamond) && Spendable(cost.propID) < cost.count)
            return OfferDiamonds(cost.count, kUpgradeDiamondJump);
        if (cost.propID == ToInt(EItemType::Ore) && Spendable(cost.propID) < cost.count) {
            UIManager::OpenWindow(WindowModel::CommonSourceView, {cost.propID});
            return;
        }
    }
    Manager().OperateBuild(posId_, item->GetBuildID(), md::CITY_BUILD_OPERATE_UPGRADE);
}

void HomeBaseUpgradePop::OnGotoBtn() {
    const auto* item = Item();
    const int blocking = item ? item->GetUpgradeLockBuildID() : -1;
    if (blocking < 1) return;
    const auto* target = Manager().data.GetTopLevelMapItemDataByBuildID(blocking);
    const auto status = target ? target->GetBuildStatus() : None;
    if (status == None) return ViewHelper::showTipViewByLanguageKey(kNotBuilt);
    if (status == UpgradeIng) return ViewHelper::showTipViewByLanguageKey(kUpgrading);
    if (status == Damage) return ViewHelper::showTipViewByLanguageKey(kNotRepaired);
    CloseSelf();
    MainHomeBasePanelManager::OpenUpgradePop(target);
}

void HomeBaseUpgradePop::OnAccelerateBtn() {
    const auto* item = Item();
    if (!item || buildStatus != UpgradeIng || LeftTime() <= 0) return;
    MainHomeBasePanelManager::OpenSpeedUpPopForBuild(item->GetBuildHandleEndTime(), {posId_});
}

// --- Repair ---

const HomeBaseBuildMapItemData* HomeBaseFixPop::Item() const { return Manager().data.GetMapItemData(posId_); }

void HomeBaseFixPop::OnInit(const Args& args) { posId_ = PositionOf(args, true); }

void HomeBaseFixPop::OnLoadComplete() {
    BindClick("btnMask", &HomeBaseFixPop::CloseSelf);
    BindClick("Win/fixBtn", &HomeBaseFixPop::OnFix);
    // The pop closes once its building stands repaired, whichever pop sent the repair: one closed and opened again
    // while the repair was on its way would otherwise offer a second repair of a sound building, which is refused.
    Listen(kMainHomeBaseFixOrBuildSuccess, [this](int, int, int) { CloseIfRepaired(); });
    Listen(kMainHomeBasePanelGetAllInfoSuccess, &HomeBaseFixPop::CloseIfRepaired);
    // Without a building there is nothing to fill; showing closes the pop.
    if (Item()) Fill();
    using enum EGuideID;
    auto& guide = GuideManager::Instance();
    for (const EGuideID step : {SLG_1020050, SLG_1012040, SLG_1013060, SLG_1090050, SLG_1040050, SLG_1014040})
        guide.RegistGuideNode(step, Get("Win/fixBtn"), {this, &HomeBaseFixPop::OnFix});
    guide.TryStartGuide(false);
}

void HomeBaseFixPop::OnShow() {
    if (!Item()) CloseSelf();
}

bool HomeBaseFixPop::IsDamaged() const {
    const auto* item = Item();
    return item && item->GetBuildStatus() == Damage;
}

void HomeBaseFixPop::CloseIfRepaired() {
    if (Item() && !IsDamaged()) CloseSelf();
}

void HomeBaseFixPop::Fill() {
    const auto* item = Item();
    // A building the factory makes no kind for has no damaged picture or unlock rule: it keeps the template's
    // picture and shows no repair button.
    const auto* kind = item->GetBuildData();
    SetText("Win/textTitle", Text(kRepairTitle));
    SetText("Win/name", item->GetName());
    SetText("Win/desc", item->GetBuildingInfo());
    if (kind) SetSprite("Win/icon", kind->GetDamgeIconPath(), {.nativeSize = true});
    const bool open = kind && LevelUnlocked(*kind);
    SetActive("Win/fixBtn", open);
    SetActive("Win/lockTip", !open);
    SetText("Win/lockTip", kind ? LevelLockTip(*kind) : "");
}

void HomeBaseFixPop::OnFix() {
    const auto* item = Item();
    // The pop may stand for no position (it closes when shown), for one the map no longer holds, or for a building
    // no longer in ruins: nothing to repair.
    if (!item || !IsDamaged()) return;
    Manager().OperateBuild(posId_, item->GetBuildID(), md::CITY_BUILD_OPERATE_FIX, {this, [this](bool ok) {
                                                                                        if (ok) CloseSelf();
                                                                                    }});
}

}  // namespace wk
