#pragma once

#include <functional>
#include <map>
#include <vector>

#include "activities/lottery/lucky_turntable_data.h"
#include "ui/framework/handed.h"
#include "ui/framework/ui_element.h"

namespace wk {

class PropItem;

/// One slot of a wheel: its item and name, the highlight, and the big-reward mark. The big reward's item leads to
/// where it comes from while no draw is running.
class LuckyTurntableItemView : public UIResBase {
public:
    void UpdateData(const LuckyTurntableItemData& data) { itemData = data; }
    bool HasData() const { return itemData.has_value(); }
    void updateView(const LuckyTurntableData* viewData);
    /// The summer wheel's look: the light, the item, and a background by the slot's quality from `backgrounds`, the
    /// summer wheel's `SummerEnum::summerTurnRewardBgUrlDic`, handed in so that the slot needs nothing of that
    /// activity.
    void UpdateViewInSummer(const LuckyTurntableData* viewData, const std::map<int, const char*>& backgrounds);
    /// A slot made empty names no reward row (0) and has not been drawn.
    int getID() const { return itemData ? itemData->getID() : 0; }
    bool getisHadDraw() const { return itemData && itemData->getisHadDraw(); }
    void OnClickGrandPrize(PropItem& item);

private:
    void ShowItem(const LuckyTurntableData* viewData);

    std::optional<LuckyTurntableItemData> itemData;
    /// The item, found on the first update.
    Ref<PropItem> propItemView;
};

/// One reward for accumulated draws: its item, the draws it needs, its received mark and its dot. A tap on one that
/// can be collected claims every collectable one.
class LuckyTurntableTotalItemView : public UIResBase {
public:
    /// The turntable that `Init` would take: the cell is bound by its owner's template, so the turntable comes here,
    /// again on each `ShowAll`, since a new reply may replace the owner's turntable.
    void SetTurntable(LuckyTurntableDataPtr turntableData) { m_TurntableData = std::move(turntableData); }
    void SetData(const LuckyTurntableTotalItemData& data, int index);
    /// Called after a claim, whatever its outcome, so that the owner redraws its rewards; not once the owner has
    /// closed.
    Handed<> OnRefreshAll{this};

    /// Shows the turntable's rewards for accumulated draws on the first of `cells` and hides the rest; each cell
    /// calls `refresh` after its claim. False, and nothing changed, when the turntable has none.
    static bool ShowAll(const std::vector<Ref<LuckyTurntableTotalItemView>>& cells,
                        const LuckyTurntableDataPtr& turntable, const std::function<void()>& refresh);

    void OnSetPropData(const PropData& propData, bool isCanCollect);
    void OnSetGotTagActive(bool received) const;
    void OnSetCountText(int count) const;
    /// The tapped widget is always this row's own item, so the claim is not handed it.
    Task<> OnTakeLuckyTotalRewardAsync();

private:
    LuckyTurntableDataPtr m_TurntableData;
    /// The reward's item, found on first use.
    Ref<PropItem> m_PropItemView;
};

}  // namespace wk
