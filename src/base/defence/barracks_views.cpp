#include "base/defence/barracks_views.h"

#include "base/defence/zombies_brracks_manager.h"
#include "base/home_base/main_home_base_panel_manager.h"
#include "config/enums/item_type.h"
#include "core/format.h"
#include "core/item/item_events.h"
#include "core/util/time_utils.h"
#include "engine/ui/rect_transform.h"
#include "lobby/guide/guide_manager.h"
#include "lobby/shell/lobby_ports.h"
#include "net/login/server_manager.h"
#include "ui/framework/countdown.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

ZombiesBrracksMananger& Barracks() { return ZombiesBrracksMananger::Instance(); }
// Taken anew at each use rather than held by the views (their brracksData).
ZombiesBrracksData& BarracksData() { return Barracks().GetZombiesBrracksData(); }

constexpr const char* kBlock = "content/bottom/levelUpContent";
constexpr const char* kNext = "content/bottom/nextLevelContent";

constexpr const char* kGrid = "content/bottom/btnGrid";

/// A figure and its gain at the next level, shown only when there is one: a next level without its row, or with a
/// figure of 0, offers no gain to show.
void ShowGain(UIElement& view, const std::string& now, const std::string& gain, int current, int next) {
    view.SetText(now, current);
    // A level without a row reads -1 attack, so a next figure of 0 (a locked kind, or none) is never a gain over it.
    view.SetActive(gain, next - current > 0 && next > 0);
    view.SetText(gain, Format("+{0}", next - current));
}

}  // namespace

// --- The barracks building ---

void ZombiesBrracksMainView::OnLoadComplete() {
    BindClick("maskBg", &ZombiesBrracksMainView::CloseSelf);
    // researchBtn's node name starts with a space, and it sits in the detail column beside the level text; detailBtn's
    // label zombieDetail is never written.
    BindClick("content/bottom/detail/ ResearchBtn", [] { UIManager::OpenWindow(WindowModel::ZombiesCategorizeView); });
    BindClick(Format("{0}/zombiesRewardContent/detailBtn", kNext), &ZombiesBrracksMainView::OnDetailBtn);
    block.Bind([] { return IfBuilt(BarracksData()); }, [this] { CloseSelf(); });
    for (const char* hidden : {"content/bottom/buildingImg", "content/bottom/levelUpContent"}) SetActive(hidden, false);
    SetActive(Format("{0}/zombiesRewardContent", kNext), false);
    SetActive(Format("{0}/reduceCostContent", kNext), false);
    Listen(kMainHomeBasePanelGetAllInfoSuccess, &ZombiesBrracksMainView::RefreshPanel);
    Listen(kMainHomeBasePanelGetSingleInfoSuccess, [this](int) { RefreshPanel(); });
    Listen(kErrorMaxBuildQueue, &ZombiesBrracksMainView::CloseSelf);
    Listen(kOnShopPanelOpen, &ZombiesBrracksMainView::CloseSelf);
    Listen(kOnItemCountChange, [this](int itemId, int) {
        if (itemId == ToInt(EItemType::Ore)) RefreshCost();
    });
}

void ZombiesBrracksMainView::OnShow() { FetchAndRefresh(); }

Task<> ZombiesBrracksMainView::FetchAndRefresh() {
    co_await Barracks().ReqGetMonsterBuildInfo();
    RefreshPanel();
}

int ZombiesBrracksMainView::LevelInView() const {
    const auto& data = BarracksData();
    return data.IsTopLevel() ? data.Level() : data.Level() + 1;
}

void ZombiesBrracksMainView::RefreshPanel() {
    const auto& data = BarracksData();
    // The barracks' figures all read its map item: before the base has sent it there is nothing to draw.
    if (IsDestroy() || !data.GetBuildData()) return;
    SetText("content/bottom/detail/buildingDetail", data.GetBracksDetail());
    SetSprite("content/bottom/buildingImg", data.GetBuildingImg());
    SetActive("content/bottom/buildingImg", true);
    SetText("content/bottom/bg2/bg1/mainTitle", data.GetBuildingName());
    RefreshNextLevel();
    block.Refresh(data.GetConsumeTimeByLevel(), data.GetConsumePropList(data.Level() + 1), true);
    // A job stands until the server reports it done, so the duration, the cost and the speed-up follow the record's
    // end time rather than the clock: past the end the speed-up stays offered.
    const bool accelerating = data.IsCanAccelerate();
    for (const char* idle : {"timeContent/levelUpConsumeTime", "timeContent/timeBg", "costContent"})
        SetActive(Format("{0}/{1}", kBlock, idle), !accelerating);
    SetActive(Format("{0}/accelerateBtn", kBlock), accelerating);
    SetText(Format("{0}/levelBtn/levelBtnLabel", kBlock), data.GetBuildingStatuStr());
    const bool top = data.IsTopLevel();
    SetActive(kBlock, !top);
    SetText(Format("{0}/bg/levelTitle", kNext), top ? "当前等级" : "下一等级");
    SetActive("content/bottom/maxLevelTip", top);
    // Laid out now rather than at the next frame: the slots priceContent1 and priceContent2, then the cost row.
    block.RebuildCostLayout();
    RectTransform::Of(*Get(Format("{0}/zombiesRewardContent/monsterInfoContent", kNext))).RebuildLayout();
}

void ZombiesBrracksMainView::RefreshCost() {
    block.RefreshLevelUpCost(BarracksData().GetConsumePropList(BarracksData().Level() + 1));
}

void ZombiesBrracksMainView::RefreshNextLevel() {
    const auto& data = BarracksData();
    const int level = LevelInView();
    const bool unlocksKind = data.IsRewardBeZombieByLevel(level);
    SetActive(Format("{0}/zombiesRewardContent", kNext), unlocksKind);
    SetActive(Format("{0}/reduceCostContent", kNext), !unlocksKind);
    if (!unlocksKind)
        return SetText(Format("{0}/reduceCostContent/deduceDetail", kNext), data.GetConsumeStrByLevel(level));
    const auto* unlocked = data.GetUnlockedZombieTestSubjectDataByLevel(level);
    // A level row naming a kind the tables do not hold shows the reward block without its monster.
    if (!unlocked) return;
    const std::string info = Format("{0}/zombiesRewardContent/monsterInfoContent", kNext);
    SetText(info + "/zombieName", unlocked->GetMonsterNameWithLevel(false));
    SetText(info + "/zombieTitle", unlocked->GetMonsterTitle());
    categorizeItem->RefreshZombieAnim(unlocked->LinkMonsterId());
    categorizeItem->RefreshMonsterBg(unlocked->GetMonsterBgUrl());
    // The cell is the categories window's; here it stands for a kind about to unlock, without lock, condition or name.
    categorizeItem->RefreshLockBg(true);
    categorizeItem->RefreshUnlockCondition(true, "");
    categorizeItem->RefreshZombieName("");
}

// Opens only for a level that unlocks a kind the barracks knows.
void ZombiesBrracksMainView::OnDetailBtn() {
    auto& data = BarracksData();
    if (const auto* kind = data.GetUnlockedZombieTestSubjectDataByLevel(LevelInView()))
        UIManager::OpenWindow(WindowModel::ZombiesCategorizeView, {data.FindZombieTestSubject(kind->MonsterId())});
}

// --- The kinds by category ---

void ZombiesCategorizeView::OnInit(const Args& args) {
    const auto* kind = args.Find<ZombieTestSubjectPtr>(0);
    if (!kind || !*kind) return;
    curSelectSubjectType = (*kind)->MonsterTitle();
    curSeletedSubjectId = (*kind)->MonsterId();
    isSetDefault = false;
}

void ZombiesCategorizeView::OnLoadComplete() {
    OpenPanel(PanelModel::MainTitlePanel);
    InitCompAndRegist();
}

// The grid's own layout spreads its columns over its width, so it needs no centring offset of its own.
void ZombiesCategorizeView::InitCompAndRegist() {
    monsterItemView->showDesc = false;
    monsterItemView->showName = false;
    BindCategoryButtons(*this, kGrid, [this](ZombieTestSubjectType type) {
        switch (type) {
            case ZombieTestSubjectType::Soldier: return OnClickSoldierBtn();
            case ZombieTestSubjectType::Elite: return OnClickEliteBtn();
            case ZombieTestSubjectType::Leader: return OnClickLeaderBtn();
            default: return;
        }
    });
    BindClick("maskBg", &ZombiesCategorizeView::CloseSelf);
    BindClick("content/Bot/btnReturn", &ZombiesCategorizeView::CloseSelf);
    BindClick("content/top/levelBtn", &ZombiesCategorizeView::onClickLevelBtn);
    Listen(kZombieItemTimeOver, &ZombiesCategorizeView::RefreshItemTimeOver);
    Listen(kZombieBrrackUpgradeSuccess, &ZombiesCategorizeView::RefreshPanel);
    Listen(kZombieBrrackAllMonsterInfo, &ZombiesCategorizeView::RefreshPanel);
    Listen(kJumpHandleQueue, &ZombiesCategorizeView::CloseSelf);
    Listen(kOnShopPanelOpen, &ZombiesCategorizeView::CloseSelf);
    GuideManager::Instance().RegistGuideNode(EGuideID::SLG_1040100, Get("content/Bot/btnReturn"),
                                             {this, &ZombiesCategorizeView::CloseSelf});
    GuideManager::Instance().TryStartGuide(false);
}

// The template shows the button until the first redraw: before the kinds came it would open the detail window of a
// kind that may be locked, whose level-up the server refuses.
void ZombiesCategorizeView::onClickLevelBtn() {
    if (!kindsRead) return;
    if (auto kind = BarracksData().FindZombieTestSubject(curSeletedSubjectId))
        UIManager::OpenWindow(WindowModel::ZombiesDetailView, {kind});
}

void ZombiesCategorizeView::OnShow() { FetchAndShow(); }

Task<> ZombiesCategorizeView::FetchAndShow() {
    co_await Barracks().ReqGetAllMonsterInfo();
    // Closed while the kinds came: there is no window left to select in or draw.
    if (IsDestroy()) co_return;
    kindsRead = true;
    if (isSetDefault) SetSelectId();
    JumpToRefreshBtn();
    RefreshPanel();
}

void ZombiesCategorizeView::SetSelectId() {
    if (const auto* list = BarracksData().GetZombieTestSubjectDataList(curSelectSubjectType); list && !list->empty())
        curSeletedSubjectId = list->front()->MonsterId();
}

void ZombiesCategorizeView::RefreshBtnSelectBg() { MarkCategoryButton(*this, kGrid, curSelectSubjectType); }

// The category is always one of the three here: it comes from a kind's row or the default.
void ZombiesCategorizeView::JumpToRefreshBtn() { RefreshBtnSelectBg(); }

void ZombiesCategorizeView::OnClickSoldierBtn() { SelectCategory(ZombieTestSubjectType::Soldier); }

void ZombiesCategorizeView::OnClickEliteBtn() { SelectCategory(ZombieTestSubjectType::Elite); }

void ZombiesCategorizeView::OnClickLeaderBtn() { SelectCategory(ZombieTestSubjectType::Leader); }

void ZombiesCategorizeView::OnClickZombieItem(int monsterId, const ZombieTestSubjectPtr&) {
    curSeletedSubjectId = monsterId;
    RefreshPanel();
}

void ZombiesCategorizeView::SelectCategory(ZombieTestSubjectType type) {
    curSelectSubjectType = type;
    SetSelectId();
    RefreshBtnSelectBg();
    RefreshPanel();
}

void ZombiesCategorizeView::RefreshPanel() {
    const auto kind = BarracksData().FindZombieTestSubject(curSeletedSubjectId);
    if (IsDestroy() || !kind) return;
    SetText("content/top/nameBg/zombieNameAndLevel", kind->GetMonsterNameWithLevel(true));
    monsterItemView->SetData(kind->LinkMonsterId());
    const int level = kind->Level();
    const bool unlocked = kind->IsUnLock();
    const std::string attack = "content/top/attributeContent/attackContent";
    const std::string hp = "content/top/attributeContent/hpContent";
    ShowGain(*this, attack + "/curAttackVal", attack + "/nextAttackVal",
             kind->GetAttackValByLevel(unlocked ? level : 1), unlocked ? kind->GetAttackValByLevel(level + 1) : 0);
    ShowGain(*this, hp + "/curHpVal", hp + "/nextHpVal", kind->GetHpValByLevel(unlocked ? level : 1),
             unlocked ? kind->GetHpValByLevel(level + 1) : 0);
    const auto& entries = kind->GetTestSubjectEntyDatas();
    traits.Show(entries ? *entries : std::vector<TestSubjectEntyData>{}, &ZombiesCategorizeView::OnGetEntryItemByIndex);
    const auto* list = BarracksData().GetZombieTestSubjectDataList(curSelectSubjectType);
    grid.Show(
        list ? *list : ZombieTestSubjectList{},
        [this](ZombieCategorizeItem& cell, const ZombieTestSubjectPtr& row) { OnGetCategorizeItemByIndex(cell, row); });
    SetActive("content/top/levelBtn", unlocked);
    SetActive("content/top/lockTip", !unlocked);
    const bool top = kind->IsMaxLevel();
    SetInteractable("content/top/levelBtn", !top);
    SetText("content/top/levelBtn/levelText", top ? "已满级" : "升级");
}

void ZombiesCategorizeView::OnGetCategorizeItemByIndex(ZombieCategorizeItem& cell, const ZombieTestSubjectPtr& row) {
    cell.SetItemData(row, cell.Index());
    cell.SetSelectBg(curSeletedSubjectId);
    cell.SetTrainningEndTime(CategorizeType::Ascend);
    // The cell list has no step of its own for a new cell, so each fill sets the click action again: the same one.
    cell.SetActionCallBack({this, &ZombiesCategorizeView::OnClickZombieItem});
}

void ZombiesCategorizeView::OnGetEntryItemByIndex(ZombieEntryItem& cell, const TestSubjectEntyData& entry) {
    cell.SetItemData(entry, cell.Index());
}

Task<> ZombiesCategorizeView::RefreshItemTimeOver(int type) {
    if (type != static_cast<int>(CategorizeType::Ascend)) co_return;
    co_await Barracks().ReqGetAllMonsterInfo();
    RefreshPanel();
}

// --- One kind ---

void ZombiesDetailView::OnInit(const Args& args) {
    const auto* kind = args.Find<ZombieTestSubjectPtr>(0);
    subjectData = kind ? *kind : nullptr;
}

void ZombiesDetailView::OnLoadComplete() {
    monsterItemView->showDesc = false;
    monsterItemView->showName = false;
    BindClick("maskBg", &ZombiesDetailView::CloseSelf);
    BindClick("content/levelUpContent/levelBtn", &ZombiesDetailView::OnLevelUp);
    BindClick("content/levelUpContent/accelerateBtn", &ZombiesDetailView::OnAccelerate);
    Listen(kJumpHandleQueue, &ZombiesDetailView::CloseSelf);
    Listen(kOnItemCountChange, [this](int itemId, int) {
        if (itemId == ToInt(EItemType::Ore)) RefreshCost();
    });
}

void ZombiesDetailView::OnShow() { RefreshPanel(false); }

void ZombiesDetailView::ShowFigure(const char* block, int now, int next) {
    ShowGain(*this, Format("content/{0}/cur", block), Format("content/{0}/next", block), now, next);
}

Task<> ZombiesDetailView::RefreshPanel(bool needRequest) {
    if (needRequest) co_await Barracks().ReqGetMonsterBuildInfo();
    if (IsDestroy() || !subjectData) co_return;
    const auto& kind = *subjectData;
    const int level = kind.Level();
    SetText("content/zombieNameAndLevel", kind.GetMonsterNameWithLevel(true));
    monsterItemView->SetData(kind.LinkMonsterId());
    ShowFigure("attack", kind.GetAttackValByLevel(level), kind.GetAttackValByLevel(level + 1));
    ShowFigure("hp", kind.GetHpValByLevel(level), kind.GetHpValByLevel(level + 1));
    const auto* trait = kind.GetTestSubjectEntyDataByLevel(level + 1);
    SetActive("content/entryContent", trait != nullptr);
    if (trait) {
        SetText("content/entryContent/entryName", trait->GetEntryName());
        SetText("content/entryContent/entryLevel", Format("Lv.{0}", trait->UnlockLevel()));
        SetSprite("content/entryContent/entryIcon", trait->GetEntryIcon());
    }
    if (lvTimerId) StopTimer(std::exchange(lvTimerId, 0));
    endTime = kind.LevelUpEndTime();
    const bool counting = endTime - ServerManager::ServerTime() >= 1;
    SetActive("content/levelUpContent/timeContent/levelUpEndTime", counting);
    if (counting) {
        lvTimerId = ShowCountdown(*this, "content/levelUpContent/timeContent/levelUpEndTime", endTime, "{0}",
                                  TimeUtils::FormatSecondToHHMMSS,
                                  {.run = [this] { RefreshPanel(true); }, .untilRefreshed = true});
    }
    const bool running = kind.IsCanAccelerate();
    SetActive("content/levelUpContent/timeContent/levelUpConsumeTime", !running);
    SetText("content/levelUpContent/timeContent/levelUpConsumeTime",
            TimeUtils::FormatSecondToHHMMSS(kind.GetConsumeTimeByLevel()));
    SetActive("content/levelUpContent/accelerateBtn", running);
    SetActive("content/levelUpContent/levelBtn", !running);
    SetActive("content/levelUpContent/costContent", !running);
    RefreshCost();
    const bool top = kind.IsMaxLevel();
    SetActive("content/levelUpContent", !top);
    SetText("content/levelTitle", top ? "当前等级" : "下一等级");
}

void ZombiesDetailView::RefreshCost() {
    // An item change reaches a window opened without a kind too; it has no cost to show.
    if (!subjectData) return;
    const auto costs = subjectData->GetConsumePropList(subjectData->Level());
    // The cost slots priceContent1 (costImg1, costNum1) and priceContent2 (costImg2, costNum2).
    if (auto first = ShowCostSlots(*this, "content/levelUpContent/costContent", costs)) firstCost = first;
}

void ZombiesDetailView::OnLevelUp() {
    if (!subjectData || !HasFirstCost(firstCost)) return;
    Barracks().ReqUpgradeMonster(subjectData->MonsterId(), {this, [this](bool done) {
                                                                if (done) RefreshPanel(false);
                                                            }});
}

void ZombiesDetailView::OnAccelerate() {
    if (!subjectData) return;
    MainHomeBasePanelManager::OpenSpeedUpPopForTaisingMonster(subjectData->LevelUpEndTime(), {subjectData->MonsterId()},
                                                              {this, [this](bool ok) { OnAccelerateCallback(ok); }});
}

Task<> ZombiesDetailView::OnAccelerateCallback(bool ok) {
    if (IsDestroy() || !ok) co_return;
    co_await Barracks().ReqGetAllMonsterInfo();
    RefreshPanel(false);
}

}  // namespace wk
