/*
 * Draws an item's icon and count text and keeps its record, which then drives the rest: count
 * events look up the owned number by its id, and a tap hands its description to the tip. Until an
 * item is set, both do nothing.
 */
#include "ui/widgets/prop_item_bar.h"

#include "core/item/item_events.h"
#include "core/item/prop_helper.h"
#include "core/ports.h"
#include "ui/view_helper.h"
#include "ui/widgets/prop_desc_data.h"

namespace wk {

void PropItemBar::OnInit() {
    BindClick("addBtn", &PropItemBar::OnAddBtn);
    BindClick("propBtn", &PropItemBar::OnPropClick);
    AddEvent();
}

// The listeners end with the bar, which is all that an `OnDestroy` of its own would undo.
void PropItemBar::AddEvent() {
    Listen(kNeedAllItemCountRefresh, &PropItemBar::RefreshCount);
    Listen(kOnItemCountChange, &PropItemBar::OnItemChange);
}

// The count shown is always the owned one, whatever the event carries.
void PropItemBar::OnItemChange(int id, int /*num*/) {
    if (propData && propData->propID == id) RefreshCount();
}

void PropItemBar::SetItem(int propId, int count) {
    // Zero is a real count and shows "0"; only a negative one reads the player's.
    SetItemAndText(propId, std::to_string(count < 0 ? ports::ItemCount(propId) : count));
}

void PropItemBar::SetItem(const PropData& prop) { SetItem(prop, std::to_string(prop.count)); }

void PropItemBar::SetItem(const PropData& prop, std::string countText) {
    if (prop.propID <= 0) return;
    propData = prop;
    SetSprite("icon", prop.propIcon);
    SetText("textNum", std::move(countText));
}

void PropItemBar::SetItemAndText(int propId, std::string countText) {
    if (const auto prop = PropHelper::getPropDataByID(propId)) SetItem(*prop, std::move(countText));
}

void PropItemBar::RefreshCount() {
    // A text such as "3/5" given to `SetItem` lasts until the next count event, unless
    // `isAutoUpdateNum` is off.
    if (isAutoUpdateNum && propData) SetText("textNum", ports::ItemCount(propData->propID));
}

void PropItemBar::OnAddBtn() {
    // A positive id wins even over an action set after it.
    if (jumpID > 0) {
        ViewHelper::jumpTo(jumpID);
    } else {
        jumpFun();
    }
}

void PropItemBar::OnPropClick() {
    if (showDesc && propData)
        ShowItemTip({Get("tipPos")->Position(), PropDescEnum::item, propData->propDesc, propData->propID});
}

}  // namespace wk
