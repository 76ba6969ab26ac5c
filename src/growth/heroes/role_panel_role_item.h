#pragma once

#include "engine/base/delegate.h"
#include "proto/growth/db_hero.pb.h"
#include "ui/framework/ui_element.h"

namespace wk {

/// One hero of the hero page's grid: portrait, quality frame, stars, and the lock, selection and unlock markers.
class RolePanelRoleItem : public ListItem {
public:
    using ClickCallBack = Delegate<RolePanelRoleItem&>;

    void Init(ClickCallBack onClick) { clickCallBack = std::move(onClick); }
    /// The player's own hero, with its lock, highlight and unlock dot.
    void SetData(int roleId, int selectedId);
    /// Another player's hero: portrait, frame and stars only. False for a hero that the table does not know.
    bool SetOtherData(const md::HeroData& hero);
    int RoleId() const { return roleId_; }

    ClickCallBack clickCallBack;

private:
    void OnInit() override;
    /// False for an id that the table does not know.
    bool ShowHero(int roleId, int stars);

    int roleId_ = 0;
};

}  // namespace wk
