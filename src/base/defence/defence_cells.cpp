/*
 * Draws the pieces that the defence windows share: the cell of a monster kind, the cell of a
 * trait, the upgrade block of a building and the cost slots. A window's list gives a cell its kind
 * through SetItemData, which clears what the last kind left, and the window then adds the
 * selection, cost, count or countdown it wants. The upgrade block is bound once with a way to find
 * its building and is redrawn by Refresh. The free functions at the end serve both the block and
 * windows that lay out their own level-up.
 */
#include "base/defence/defence_cells.h"

#include "base/defence/zombies_brracks_manager.h"
#include "base/home_base/main_home_base_panel_manager.h"
#include "core/format.h"
#include "core/item/prop_helper.h"
#include "core/util/time_utils.h"
#include "engine/ui/rect_transform.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "net/login/server_manager.h"
#include "ui/framework/countdown.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"
#include "ui/widgets/prop_desc_data.h"

namespace wk {
namespace {

// Language keys of the tips that GoToBlockingBuilding shows in place of the upgrade pop-up, one
// for each status that rules the upgrade out.
constexpr int kNotBuilt = 39018, kUpgrading = 39019, kNotRepaired = 39017;

/// The three category buttons (`buttonList`), each highlighted by its "selectBg" when its kind is shown.
const std::pair<const char*, ZombieTestSubjectType> kCategoryButtons[] = {
    {"soliderBtn", ZombieTestSubjectType::Soldier},
    {"eliteBtn", ZombieTestSubjectType::Elite},
    {"leaderBtn", ZombieTestSubjectType::Leader}};

}  // namespace

// Each button's handler holds its own copy of onClick and of its type, so the caller's function
// need not outlive this call.
void BindCategoryButtons(UIElement& view, const std::string& grid, std::function<void(ZombieTestSubjectType)> onClick) {
    for (const auto& [button, type] : kCategoryButtons)
        view.BindClick(Format("{0}/{1}", grid, button), [onClick, type] { onClick(type); });
}

// Sets the mark of all three buttons each time, so the former choice goes dark without anyone
// having to remember it.
void MarkCategoryButton(UIElement& view, const std::string& grid, ZombieTestSubjectType chosen) {
    for (const auto& [button, type] : kCategoryButtons)
        view.SetActive(Format("{0}/{1}/selectBg", grid, button), type == chosen);
}

// --- The monster cell ---

void ZombieCategorizeItem::OnInit() {
    monsterItemView->showDesc = false;
    monsterItemView->showName = false;
    SetActive("selectBg", false);
    BindClick("", &ZombieCategorizeItem::OnClickItem);
}

// Stops the countdown, whose callbacks use this cell, and lets go of the kind and the window's
// action. OnClickItem checks both, so a late tap finds nothing to call.
void ZombieCategorizeItem::OnDestroy() {
    if (TimerId) StopTimer(std::exchange(TimerId, 0));
    data.reset();
    clickAction = {};
}

// Must come before SetCost, the two count setters and SetTrainningEndTime, since it hides the
// parts they show. It leaves the selection mark and the click action alone, so the window sets
// those itself. A null kind ends the fill early, and the setters that follow then do nothing.
void ZombieCategorizeItem::SetItemData(const ZombieTestSubjectPtr& kind, int) {
    // A reused cell drops the countdown of the kind it showed before.
    if (TimerId) StopTimer(std::exchange(TimerId, 0));
    data = kind;
    if (!data) return;
    // The figure answers taps itself; here a tap on it picks the kind.
    BindClick(monsterItemView, &ZombieCategorizeItem::OnClickItem);
    RefreshZombieAnim(data->LinkMonsterId());
    RefreshZombieName(data->GetMonsterNameWithLevel(true));
    RefreshLockBg(data->IsUnLock());
    RefreshUnlockCondition(data->IsUnLock(), data->GetUnlockConditionStr());
    RefreshMonsterBg(data->GetMonsterBgUrl());
    SetMonsterImgSizeScale(data->GetMonsterImgSizeScale());
    // A reused cell would otherwise keep the cost, count and countdown of the kind it showed before.
    SetActive("costBg", false);
    SetActive("trainningCnt", false);
    SetActive("timeContent", false);
}

// The window passes the chosen id to each cell it fills; a cell with another kind turns its mark
// off here, which also clears a reused cell.
void ZombieCategorizeItem::SetSelectBg(int monsterId) {
    if (data) SetActive("selectBg", monsterId == data->MonsterId());
}

void ZombieCategorizeItem::SetCost() {
    if (!data) return;
    // A locked kind cannot be deployed yet, so its price stays hidden even though the text is
    // written.
    SetActive("costBg", data->IsUnLock());
    SetText("costBg/bg/costNum", data->GetDeployCost());
}

// The count badge reads as so many of the kind ("x3"), as the defence slots and the enemy's waves show it.
void ZombieCategorizeItem::SetDepolyCount(int deployNum) {
    if (!data) return;
    SetActive("trainningCnt", true);
    SetText("trainningCnt", Format("x{0}", deployNum));
}

// Unlike SetDepolyCount, the number comes from the kind itself, and a locked kind shows no badge.
void ZombieCategorizeItem::SetTotalDeployCount() {
    if (!data) return;
    SetActive("trainningCnt", data->IsUnLock());
    SetText("trainningCnt", Format("x{0}", data->TotalDeployNum()));
}

// Picks the job by the type last given to SetTrainningEndTime. Without a kind, or for another
// type, the answer is 0, which is long past and so starts no countdown.
int64_t ZombieCategorizeItem::EndTime() const {
    if (!data) return 0;
    if (cateType == CategorizeType::Ascend) return data->LevelUpEndTime();
    if (cateType == CategorizeType::Train) return data->TrainingEndTime();
    return 0;
}

void ZombieCategorizeItem::SetTrainningEndTime(CategorizeType type) {
    if (!data) return;
    if (TimerId) StopTimer(std::exchange(TimerId, 0));
    // EndTime reads cateType, so the type is stored before the time left is worked out; otherwise
    // the cell would measure the job it showed last.
    cateType = type;
    const int64_t left = EndTime() - ServerManager::ServerTime();
    // With an end of 1060 and a server time of 1000, left is 60 and the countdown shows if the
    // kind is unlocked. At an end of 1000 left is 0: the box is hidden and no timer starts. A
    // locked kind with time left still gets its timer, only out of sight, so its end is announced
    // too.
    SetActive("timeContent", left >= 1 && data->IsUnLock());
    if (left < 1) return;
    const auto over = [this] {
        // The finished timer's id is cleared first, so that a refill does not try to stop it. The
        // event goes last because a listener may refetch the kinds and refill this very cell; it
        // carries the type so that a window can ignore jobs it does not show.
        TimerId = 0;
        SetActive("timeContent", false);
        EventDispatcher::Fire(kZombieItemTimeOver, static_cast<int>(cateType));
    };
    // The end is read from the kind at every tick, so a speed-up the server has confirmed moves the countdown at once.
    TimerId = ShowCountdown(*this, "timeContent/endTimeText", [this] { return EndTime(); }, "{0}",
                            TimeUtils::FormatSecondToHHMMSS, {.run = over});
}

// These small refreshers take their values as arguments and do not look at data, because the
// barracks window draws a cell with them directly, without ever giving it a kind.
void ZombieCategorizeItem::RefreshZombieAnim(int monsterId) { monsterItemView->SetData(monsterId); }
void ZombieCategorizeItem::RefreshZombieName(const std::string& name) { SetText("MonsterName", name); }
void ZombieCategorizeItem::RefreshLockBg(bool isUnLock) { SetActive("lockBg", !isUnLock); }

void ZombieCategorizeItem::RefreshUnlockCondition(bool isUnLock, const std::string& text) {
    SetActive("unlockCondition", !isUnLock);
    // The text is written only when it will be seen, so a caller with an unlocked kind may pass an
    // empty one.
    if (!isUnLock) SetText("unlockCondition", text);
}

void ZombieCategorizeItem::RefreshMonsterBg(const std::string& path) {
    // A category without a background keeps the template's.
    if (!path.empty()) SetSprite("monsterBg", path);
}

void ZombieCategorizeItem::SetMonsterImgSizeScale(float scale) {
    // The figure renames its node after the monster, so its icon is found below the widget.
    monsterItemView->GetNode()->Get("imgIcon")->SetLocalScale(scale);
}

void ZombieCategorizeItem::OnClickItem() {
    if (data && clickAction) clickAction(data->MonsterId(), data);
}

// --- The trait cell ---

void ZombieEntryItem::OnInit() { BindClick("entryIcon", &ZombieEntryItem::ClickTips); }

// Keeps the trait for ClickTips, so a tap explains the same trait, with the same lock state, that
// the cell was drawn from.
void ZombieEntryItem::SetItemData(const TestSubjectEntyData& trait, int) {
    data = trait;
    RefreshEntryIconAsync(trait.GetEntryIcon());
    RefreshEntryName(trait.GetEntryName());
    RefreshLockLabel(trait.IsUnLock());
    RefreshUnlockLevel(trait.UnlockLevel());
}

void ZombieEntryItem::RefreshEntryIconAsync(const std::string& path) { SetSprite("entryIcon", path); }

void ZombieEntryItem::RefreshEntryName(const std::string& name) { SetText("entryName", name); }

// Despite its name, the label shows while the trait is still locked.
void ZombieEntryItem::RefreshLockLabel(bool isUnLock) { SetActive("unlockLabel", !isUnLock); }

void ZombieEntryItem::RefreshUnlockLevel(int level) { SetText("unlockLevel", Format("Lv.{0}", level)); }

void ZombieEntryItem::ClickTips() {
    // A trait cell tapped before its first fill has no trait to explain.
    if (!data) return;
    // The icon's own rectangle (`tipPos`) anchors the tip.
    PropDescData tip{Get("entryIcon")->Position(), PropDescEnum::zombieSkill, "", 0};
    tip.zombieEntryData = TraitDesc{data->GetEntryName(), data->GetEntryDes(), data->UnlockLevel(), data->IsUnLock()};
    UIManager::OpenWindow(WindowModel::PropDescTipView, {tip});
}

// --- The upgrade block ---
// Its buttons and refresh do nothing while the building is not on the map: there is nothing to upgrade yet.

DefenceUpgradeBlock::DefenceUpgradeBlock(UIElement& view, std::string root, std::string countdown)
    : view(view), root(std::move(root)), countdown(this->root + "/" + countdown) {}

// Call this before the first Refresh. The handlers capture this block, so it has to live as long
// as the view's bindings, which holds when it is a member of that view. OnGotoBtn and
// OnClickAccelerateBtn call the lookup without checking that it is set, because they are reached
// only through the clicks bound here.
void DefenceUpgradeBlock::Bind(std::function<const DefenceBuilding*()> find, std::function<void()> closeHolder,
                               Delegate<bool> afterSpeedUp) {
    building = std::move(find);
    view.BindClick(Path("levelBtn"), [this] { OnClickLevelBtn(); });
    view.BindClick(Path("accelerateBtn"), [this, afterSpeedUp] { OnClickAccelerateBtn(afterSpeedUp); });
    view.BindClick(Path("lockContent/gotoBtn"), [this, closeHolder] { OnGotoBtn(closeHolder); });
}

void DefenceUpgradeBlock::OnClickAccelerateBtn(const Delegate<bool>& afterSpeedUp) {
    if (const auto* found = building())
        MainHomeBasePanelManager::OpenSpeedUpPopForBuild(found->GetUpgradeEndTime(), {found->BuildingPos()},
                                                         afterSpeedUp);
}

void DefenceUpgradeBlock::OnGotoBtn(const std::function<void()>& closeHolder) {
    if (const auto* found = building()) GoToBlockingBuilding(found->GetLockBuildID(), closeHolder);
}

// Redraws the block for one of two states, a running job (countdown and speed-up) or an idle
// building (duration and cost). The caller supplies duration and costs, since they come from its
// own tables; whether a job runs is read from the building.
void DefenceUpgradeBlock::Refresh(int duration, const std::optional<std::vector<PropData>>& costs,
                                  bool lockWhileRunning) {
    const auto* found = building ? building() : nullptr;
    if (!found) return;
    // Without this, each redraw would leave the former countdown writing to the same label beside
    // the new one.
    if (timerId) view.StopTimer(std::exchange(timerId, 0));
    // The job's countdown (RefreshLevelUpEndTime).
    endTime = found->GetUpgradeEndTime();
    running = endTime - ServerManager::ServerTime() > 0;
    view.SetActive(countdown, running);
    view.SetActive(Path("timeContent/tickTip"), running);
    if (running) timerId = ShowCountdown(view, countdown, endTime, "{0}", TimeUtils::FormatSecondToHHMMSS);
    view.SetActive(Path("timeContent/levelUpConsumeTime"), !running);
    view.SetText(Path("timeContent/levelUpConsumeTime"), TimeUtils::FormatSecondToHHMMSS(duration));
    RefreshLevelUpCost(costs);
    view.SetActive(Path("accelerateBtn"), running);
    view.SetActive(Path("costContent"), !running);
    const bool unlocked = found->IsHasUnlock();
    view.SetActive(Path("levelBtn"), unlocked);
    // A locked building with no job shows the lock in place of the level button. While a job runs,
    // lockWhileRunning decides: the barracks passes true and keeps the lock visible, whereas false
    // leaves both the button and the lock hidden until the job is over.
    view.SetActive(Path("lockContent"), !unlocked && (lockWhileRunning || !running));
    if (!unlocked) view.SetText(Path("lockContent/lockTip"), found->GetLockStr());
}

void DefenceUpgradeBlock::RefreshLevelUpCost(const std::optional<std::vector<PropData>>& costs) {
    // Only a list with at least one entry replaces firstCost, the amount OnClickLevelBtn checks
    // before it sends the upgrade.
    if (auto first = ShowCostSlots(view, Path("costContent"), costs)) firstCost = first;
}

void DefenceUpgradeBlock::RebuildCostLayout() { RebuildCostSlotsLayout(view, Path("costContent")); }

void DefenceUpgradeBlock::OnClickLevelBtn() {
    const auto* found = building ? building() : nullptr;
    // HasFirstCost stands last because it opens a window when the player is short; it must not do
    // so when there is no building to upgrade.
    if (!found || !found->GetBuildData() || !HasFirstCost(firstCost)) return;
    MainHomeBasePanelManager::Instance().OperateBuild(found->BuildingPos(), found->GetBuildData()->GetBuildID(),
                                                      md::CITY_BUILD_OPERATE_UPGRADE);
}

// --- Shared pieces ---

std::optional<PropData> ShowCostSlots(UIElement& view, const std::string& path,
                                      const std::optional<std::vector<PropData>>& costs) {
    // A missing list and an empty one are treated alike: both slots are hidden and nothing is
    // returned.
    const size_t count = costs ? costs->size() : 0;
    // The template has two slots, numbered from 1. One cost fills priceContent1 (costImg1,
    // costNum1) and hides priceContent2; with three costs, the third is not drawn.
    for (size_t i = 0; i < 2; ++i) {
        const std::string slot = Format("{0}/priceContent{1}", path, i + 1);
        view.SetActive(slot, i < count);
        if (i >= count) continue;
        view.SetSprite(Format("{0}/costImg{1}", slot, i + 1), (*costs)[i].propIcon);
        view.SetText(Format("{0}/costNum{1}", slot, i + 1), PropHelper::GetConsumePropTipStr((*costs)[i]));
    }
    if (count == 0) return std::nullopt;
    return (*costs)[0];
}

// The slots are laid out before the row that holds them, because the row's layout depends on their
// new widths.
void RebuildCostSlotsLayout(UIElement& view, const std::string& path) {
    for (const std::string& box : {path + "/priceContent1", path + "/priceContent2", path})
        RectTransform::Of(*view.Get(box)).RebuildLayout();
}

// No cost counts as affordable. On a shortage it opens the source window for the missing item
// itself, so a caller just stops on false.
bool HasFirstCost(const std::optional<PropData>& cost) {
    if (!cost || LobbyPlayerDataManager::Instance().CheckIsEnough(cost->propID, cost->count)) return true;
    UIManager::OpenWindow(WindowModel::CommonSourceView, {cost->propID});
    return false;
}

void GoToBlockingBuilding(int buildId, const std::function<void()>& closeAsker) {
    if (buildId < 1) return;
    const auto* target = MainHomeBasePanelManager::Instance().data.GetTopLevelMapItemDataByBuildID(buildId);
    // A building missing from the map counts as None and gets the not-built tip, so past the three
    // checks target is never null.
    const auto status = target ? target->GetBuildStatus() : BaseBuildStatus::None;
    if (status == BaseBuildStatus::None) return ViewHelper::showTipViewByLanguageKey(kNotBuilt);
    if (status == BaseBuildStatus::UpgradeIng) return ViewHelper::showTipViewByLanguageKey(kUpgrading);
    if (status == BaseBuildStatus::Damage) return ViewHelper::showTipViewByLanguageKey(kNotRepaired);
    // The asker closes only when the pop-up really follows; after a tip it stays open.
    closeAsker();
    MainHomeBasePanelManager::OpenUpgradePop(target);
}

}  // namespace wk
