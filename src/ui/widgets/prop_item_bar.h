#pragma once

#include <optional>

#include "config/enums/item_type.h"
#include "core/item/prop_data.h"
#include "ui/framework/ui_element.h"

namespace wk {

/// A currency bar (`<PropItemBar>`): icon, owned count and an add button. The count follows the player's.
class PropItemBar : public UIResBase {
public:
    /// A negative count is the owned one. An unknown item changes nothing.
    void SetItem(int propId, int count = -1);
    void SetItem(EItemType type, int count = -1) { SetItem(ToInt(type), count); }
    void SetItem(const PropData& prop);
    void SetItem(const PropData& prop, std::string countText);
    void SetItemAndText(int propId, std::string countText);
    /// What the add button does: the jump of a `GoTo` row if there is one, or else the action.
    void SetJumpHandle(int jumpId) { jumpID = jumpId; }
    void SetJumpHandle(Action jump) { jumpFun = std::move(jump); }

    /// Hears the player's counts; the listeners end with the bar, so there is no `RemoveEvent`.
    void AddEvent();
    void OnAddBtn();
    void OnItemChange(int id, int num);
    virtual void OnPropClick();

    bool isAutoUpdateNum = true;
    /// Whether a tap describes the item.
    bool showDesc = false;

protected:
    void OnInit() override;

private:
    void RefreshCount();

    std::optional<PropData> propData;
    int jumpID = -1;
    Action jumpFun;
};

}  // namespace wk
