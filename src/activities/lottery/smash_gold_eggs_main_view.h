#pragma once

#include <map>
#include <optional>
#include <vector>

#include "activities/lottery/lucky_turntable_items.h"
#include "engine/task/task.h"
#include "ui/framework/ui_base.h"
#include "ui/widgets/prop_item.h"

namespace wk {

/// How many eggs a floor holds.
enum class SmashEggsNumsType { None = 0, SquareOfTwo = 4, SquareOfThree = 9 };

/// One egg: whole until its position is smashed, then broken open on the prize it held.
class GoldEggItem : public UIResBase {
public:
    static constexpr int EggAudio = 20025;
    static constexpr int BigEggAudio = 20026;

    /// Its slot and position: an egg is made on its template node, so they come after construction.
    void SetData(std::optional<LuckyTurntableItemData> item, std::optional<md::LuckyRewardPosData> pos);
    void SetPosData(std::optional<md::LuckyRewardPosData> pos) { posData = std::move(pos); }
    void RefreshBoxActive();
    void RefreshPropItem();
    void updateView();
    /// The hammer's swing and the prize's effect; true when they are done.
    Task<bool> PlayAnimation(bool big);
    void SetClickAction(Action action) { clickAction = std::move(action); }
    void OnClick();
    const std::optional<md::LuckyRewardPosData>& PosData() const { return posData; }

private:
    void OnInit() override;
    void OnDestroy() override;

    std::optional<LuckyTurntableItemData> itemData;
    std::optional<md::LuckyRewardPosData> posData;
    Ref<PropItem> _propItem;
    Action clickAction;
};

/// Smash the golden eggs: a floor of eggs over one wheel of the egg turntable. Each egg tapped is one draw at its
/// position; the egg holding the floor's grand prize leads to the next floor.
class SmashGoldEggsMainView : public UIWindowBase {
public:
    const LuckyTurntableDataPtr& ViewData() const { return viewData; }
    bool IsInAnim() const { return isInAnim; }
    void RefreshView();
    void OnClickEggItemAction(int position);
    Task<> ShowAni(int position, std::vector<int> drawnIds);
    static bool isBigRewardIn(const std::vector<int>& drawnIds);
    /// The egg widgets made for a floor size, by slot.
    const std::vector<Ref<GoldEggItem>>* EggsOf(int floorSize) const;

    static constexpr int kTotalItems = 5;

    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    void OnDestroy() override;

    Task<> Enter();
    void InitButtons();
    void RefreshHammer();
    void RefreshTotalRewards();
    void RefreshPreview();
    void RefreshBigReward();
    void RefreshEggs();
    void OnCloseSelf();
    void OpenIdle(WindowModel id, Args args = {});
    Task<> PlayFloorEffect(int floorSize);

private:
    LuckyTurntableDataPtr viewData;
    /// IsInAnim: a smash is under way, from the draw sent until it fails or its reward window ends.
    bool isInAnim = false;
    Ref<PropItem> priviewRewardView;
    Ref<PropItem> nowSelectRewardView;
    std::vector<Ref<Node>> TotalItemObjGoList;
    std::vector<Ref<LuckyTurntableTotalItemView>> TotalItemViewScrList;
    std::map<int, std::vector<Ref<Node>>> TotalItemEggsGoDic;
    std::map<int, std::vector<Ref<GoldEggItem>>> TotalItemEggsScrDic;
};

}  // namespace wk
