#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/defence/defence_building.h"
#include "base/defence/zombies_brracks_data.h"
#include "core/item/prop_data.h"
#include "ui/framework/ui_base.h"
#include "ui/widgets/monster_item.h"

// The monster cells and the pieces that the barracks' and the command centre's windows share.

namespace wk {

/// Which countdown a monster cell shows.
enum class CategorizeType : int { Ascend = 0, Train = 1 };

/// One monster kind: its figure, name and level, lock, category frame, cost, count and countdown.
class ZombieCategorizeItem : public ListItem {
public:
    void SetActionCallBack(Delegate<int, const ZombieTestSubjectPtr&> callback) { clickAction = std::move(callback); }
    void SetItemData(const ZombieTestSubjectPtr& kind, int index = 0);
    void SetSelectBg(int monsterId);
    void SetCost();
    void SetDepolyCount(int deployNum);
    void SetTotalDeployCount();
    void SetTrainningEndTime(CategorizeType type);

    void RefreshZombieAnim(int monsterId);
    void RefreshZombieName(const std::string& name);
    void RefreshLockBg(bool isUnLock);
    void RefreshUnlockCondition(bool isUnLock, const std::string& text);
    void RefreshMonsterBg(const std::string& path);
    void SetMonsterImgSizeScale(float scale);
    void OnClickItem();

protected:
    void OnInit() override;
    void OnDestroy() override;

private:
    int64_t EndTime() const;

    ZombieTestSubjectPtr data;
    Delegate<int, const ZombieTestSubjectPtr&> clickAction;
    Child<MonsterItem> monsterItemView{this, "MonsterItem"};
    int TimerId = 0;
    CategorizeType cateType = CategorizeType::Ascend;
};

/// One trait of a kind, with its level; a tap describes it.
/// Its listeners, timers and widgets end with it, so it has no destroy step of its own.
class ZombieEntryItem : public ListItem {
public:
    void SetItemData(const TestSubjectEntyData& trait, int index = 0);
    void RefreshEntryIconAsync(const std::string& path);
    void RefreshEntryName(const std::string& name);
    void RefreshLockLabel(bool isUnLock);
    void RefreshUnlockLevel(int level);
    void ClickTips();

protected:
    void OnInit() override;

private:
    std::optional<TestSubjectEntyData> data;
};

/// The upgrade block of a defence building's window. `root` holds "timeContent" (the duration "levelUpConsumeTime",
/// the countdown and its mark "tickTip"), "costContent", "levelBtn", "accelerateBtn" and "lockContent" ("lockTip",
/// "gotoBtn").
class DefenceUpgradeBlock {
public:
    DefenceUpgradeBlock(UIElement& view, std::string root, std::string countdown = "timeContent/levelUpEndTime");

    /// Wires the buttons to the building that `building` finds. `closeHolder` closes the window holding the block
    /// before another building's window opens; `afterSpeedUp` hears how a speed-up ended.
    void Bind(std::function<const DefenceBuilding*()> building, std::function<void()> closeHolder,
              Delegate<bool> afterSpeedUp = {});
    /// Draws the job's countdown or the next level's duration and cost, and the lock. Without `lockWhileRunning`
    /// the lock hides while a job runs.
    void Refresh(int duration, const std::optional<std::vector<PropData>>& costs, bool lockWhileRunning);
    /// An empty list keeps the first cost that the level button checks.
    void RefreshLevelUpCost(const std::optional<std::vector<PropData>>& costs);
    /// A building job is under way.
    bool IsAccelerating() const { return running; }
    /// Lays out both price slots and the cost row now, after their texts changed.
    void RebuildCostLayout();

private:
    std::string Path(const char* child) const { return root + "/" + child; }
    void OnClickLevelBtn();
    void OnClickAccelerateBtn(const Delegate<bool>& afterSpeedUp);
    void OnGotoBtn(const std::function<void()>& closeHolder);

    UIElement& view;
    std::string root, countdown;
    std::function<const DefenceBuilding*()> building;
    int timerId = 0;
    int64_t endTime = 0;
    bool running = false;
    std::optional<PropData> firstCost;
};

/// The building when the base has it, for the upgrade block.
inline const DefenceBuilding* IfBuilt(const DefenceBuilding& building) {
    return building.GetBuildData() ? &building : nullptr;
}

/// Two cost slots under `path` ("priceContent1", "priceContent2", each with "costImg" and "costNum" of its number);
/// answers the first cost, which alone is checked before a request.
std::optional<PropData> ShowCostSlots(UIElement& view, const std::string& path,
                                      const std::optional<std::vector<PropData>>& costs);
/// Lays out the two cost slots under `path` and the row that holds them now, after their texts changed.
void RebuildCostSlotsLayout(UIElement& view, const std::string& path);
/// True when the player owns the first cost; otherwise opens the item's sources.
bool HasFirstCost(const std::optional<PropData>& cost);
/// Leads to the building that blocks an upgrade: closes the asking window and opens that building's upgrade, or shows
/// a tip saying why not.
void GoToBlockingBuilding(int buildId, const std::function<void()>& closeAsker);
/// The category buttons under `grid` ("soliderBtn", "eliteBtn", "leaderBtn"): binds each to `onClick`.
void BindCategoryButtons(UIElement& view, const std::string& grid, std::function<void(ZombieTestSubjectType)> onClick);
/// Shows the "selectBg" of the chosen category's button only.
void MarkCategoryButton(UIElement& view, const std::string& grid, ZombieTestSubjectType chosen);

}  // namespace wk
