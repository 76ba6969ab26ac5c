#pragma once

#include <vector>

#include "ui/framework/ui_base.h"

namespace wk {

/// One rod of the list: its picture in the frame of its quality, its name, and whether it is in use or locked.
class FishingSwitchRodItem : public ViewItem {
public:
    void SetData(int rodId);
    int Id() const { return id; }
    void RefreshIconAndFrame();
    void OnBtnClick() const;

private:
    /// Init's own half: the base has taken the node and the holder.
    void OnInit() override;

    int id = 0;
    /// Bumped by each refresh, so that a load of an earlier one is not applied: a count does the work of a list of the
    /// refresh's load ids, since only the latest refresh's loads may land.
    int refresh_ = 0;
};

/// Every rod of the table, the one in use marked; a tap switches to an unlocked rod, and a press outside hides it.
class FishingSwitchRodPanel : public UIPanel {
public:
    const std::vector<Ref<FishingSwitchRodItem>>& Items() const { return rodItems; }
    void RefreshAllItems();

private:
    void OnLoadComplete() override;
    void OnShow() override;
    void OnUpdate() override;

    std::vector<Ref<FishingSwitchRodItem>> rodItems;
};

}  // namespace wk
