#pragma once

#include <optional>
#include <vector>

#include "config/array.h"
#include "core/item/prop_data.h"
#include "ui/widgets/prop_item.h"

namespace wk {

/// What an action costs (`<CostItem>`): an icon and "owned/needed", green or red. It reads the counts when refreshed.
/// `GetWidget<CostItem>` makes and sets one up on its template, as `PropHelper::getCostItem` would.
class CostItem : public UIResBase {
public:
    /// These tell whether the player has enough.
    virtual bool RefreshCost(int costId, int costNum);
    bool RefreshCost(const Configs::Array<int>& cost) { return RefreshCost(cost[0], cost[1]); }
    /// A shortfall may be covered by a substitute, whose share shows in orange.
    virtual bool RefreshCost2(int costId, int costNum, int substituteId);
    bool RefreshCost2(const Configs::Array<int>& cost, int substituteId) {
        return RefreshCost2(cost[0], cost[1], substituteId);
    }

    /// The count takes the place of "{0}" in the text, or else follows it.
    virtual void SetItemAndText(int itemId, int num, const std::string& text, bool autoColor);
    virtual void SetItemAndText(int itemId, std::string text);
    /// Shows the check item in place of the cost when the player has enough of it, and tells whether that is so.
    bool SetItemAndText(int itemId, int num, int checkId, int checkNum, bool autoColor);
    virtual void SetItemAndTextWithOwnNum(int itemId, int costNum, int ownedNum, bool autoColor);
    /// The cost's `SetText`, named apart from the label helper of every element. With `onlyText` the icon is hidden.
    void SetCostText(std::string text, bool onlyText = false);

    /// The first of these that the player can pay is shown in place of any cost.
    void SetMultipDetection(std::vector<PropDataBase> alternatives) { multipDetectionList = std::move(alternatives); }
    void SetMultipDetection(int checkId, int checkNum);
    std::optional<PropDataBase> CheckEnoughItemByList() const;
    static bool CheckEnough(int itemId, int needNum);

    int ItemId() const { return itemId_; }
    /// Loads the icon of the item shown.
    virtual void RefreshIcon();
    /// Whether a tap on the icon describes the item: the icon's button is switched on or off, so no `showDesc` is kept.
    virtual void SetCanClick(bool can);
    virtual void OnClick();

protected:
    void OnInit() override;

private:
    void Show(int itemId, std::string text);
    Task<> ShowIcon(std::string path);

    Ref<Node> icon_;
    int itemId_ = 0;
    std::vector<PropDataBase> multipDetectionList;
};

/// A cost whose item is a whole cell (`<CostItemWithProp>`).
class CostItemWithProp : public CostItem {
public:
    void SetClickData(bool showDesc, Delegate<CostItemWithProp&> onClick = {});
    /// The cell shows the item without a count.
    void RefreshIcon() override { prop_->SetData(ItemId()); }

private:
    Child<PropItem> prop_{this, "PropItem"};
};

/// A cost with a bar of owned against needed, and a second bar for a substitute (`<ProgressCostItem>`).
class ProgressCostItem : public CostItem {
public:
    using CostItem::RefreshCost;
    using CostItem::RefreshCost2;
    bool RefreshCost(int costId, int costNum) override;
    bool RefreshCost2(int costId, int costNum, int substituteId) override;
    void SetProgressImgColorChange(bool change, Color enough, Color notEnough);
    /// The icon, and the frame of the item's quality.
    void RefreshIcon() override;

private:
    void OnInit() override;
    void ShowBar(int costId, int costNum, bool enough);

    Child<> bar_{this, "imgProgressBg/imgProgress"};
    Child<> substituteBar_{this, "imgProgressBg/imgProgress2"};
    bool changeImgProgressColor = false;
    Color imgEnoughColor;
    Color imgNotEnoughColor;
};

}  // namespace wk
