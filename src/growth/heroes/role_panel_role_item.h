#pragma once

#include "engine/base/delegate.h"
#include "proto/growth/db_hero.pb.h"
#include "ui/framework/ui_element.h"
#include "ui/widgets/stars_item.h"

namespace wk::Configs {
struct HeroConfigItem;
}  // namespace wk::Configs

namespace wk {

/// One hero of the hero page's grid: portrait, quality frame, stars, the lock, selection and in-use markers, and for a
/// hero unlocked with fragments its cost and its dot. It needs no OnDestroy of its own: the pending taskIds are its
/// view's resource component's, and a late picture finds the cell gone.
class RolePanelRoleItem : public ListItem {
public:
    using ClickCallBack = Delegate<RolePanelRoleItem&>;

    void Init(ClickCallBack onClick) { clickCallBack = std::move(onClick); }
    /// The player's own hero. An id that the table does not know is logged and leaves the cell as it was.
    void SetData(int roleId, int selectedId);
    /// Another player's hero: portrait, frame and stars only. False, logged, for a hero that the table does not know.
    bool SetOtherData(const md::HeroData& hero);
    int RoleId() const { return roleId; }
    // Both take the hero's row, which the callers have already found and checked.
    void RefreshIconAndFrame(const Configs::HeroConfigItem& row);
    void RefreshStars(const Configs::HeroConfigItem& row);

    /// The cell's onClick: what a tap on the cell does.
    ClickCallBack clickCallBack;

private:
    void OnInit() override;
    void OnBtnClick();
    /// What unlocks the hero or raises its stars, for a hero of the fragment kind.
    void RefreshCost(const Configs::HeroConfigItem& row, bool held);

    int roleId = 0;
    /// The stars shown.
    int lv = 0;
    Child<StarsItem> startsItem{this, "StarsItem"};
};

}  // namespace wk
