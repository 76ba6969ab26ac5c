#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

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

protected:
    void OnInit() override;
    void OnDestroy() override;

private:
    void OnClickItem();
    void Tick();
    int64_t EndTime() const;

    Child<MonsterItem> monsterItemView{this, "MonsterItem"};
    ZombieTestSubjectPtr data;
    Delegate<int, const ZombieTestSubjectPtr&> clickAction;
    int TimerId = 0;
    CategorizeType cateType = CategorizeType::Ascend;
};

/// One trait of a kind, with its level; a tap describes it.
class ZombieEntryItem : public ListItem {
public:
    void SetItemData(const TestSubjectEntyData& trait, int index = 0);

private:
    void ClickTips();

    std::optional<TestSubjectEntyData> data;
};

/// Two cost slots under `path` ("priceContent1", "priceContent2", each with "costImg" and "costNum" of its number);
/// answers the first cost, which alone is checked before a request.
std::optional<PropData> ShowCostSlots(UIElement& view, const std::string& path,
                                      const std::optional<std::vector<PropData>>& costs);
/// True when the player owns the first cost; otherwise opens the item's sources.
bool HasFirstCost(const std::optional<PropData>& cost);
/// Leads to the building that blocks an upgrade: closes the asking window and opens that building's upgrade, or shows
/// a tip saying why not.
void GoToBlockingBuilding(int buildId, const std::function<void()>& closeAsker);
/// The category buttons under `grid` ("soliderBtn", "eliteBtn", "leaderBtn"): binds each to `onClick`.
void BindCategoryButtons(UIElement& view, const std::string& grid, std::function<void(ZombieTestSubjectType)> onClick);
/// Shows the "selectBg" of the chosen category's button only.
void MarkCategoryButton(UIElement& view, const std::string& grid, ZombieTestSubjectType chosen);
/// A countdown through "{0}" of so many seconds.
std::string CountdownText(int64_t seconds);

}  // namespace wk
