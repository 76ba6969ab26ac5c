/*
 * Fills one tab of an activity list and reports its taps. Giving it an activity stores the id,
 * redraws the labels for the selected and unselected states, and moves the red-dot binding if the
 * dot differs.
 */
#include "activities/framework/act_menue_item.h"

#include "activities/framework/lobby_acticity_manager.h"
#include "config/tables/activity.h"
#include "core/red_dot/red_dot_manager.h"

namespace wk {

// The tab's btn is its root's button.
void ActMenueItem::OnInit() { BindClick("", &ActMenueItem::OnClick); }

void ActMenueItem::SetData(int activityId, int selectedId) {
    itemId = activityId;
    RefreshUI(selectedId);
    bindRedDot(activityId);
}

void ActMenueItem::RefreshUI(int selectedId) {
    SetActive("rectSelect", itemId == selectedId);
    SetActive("rectUnSelect", itemId != selectedId);
    if (const auto* row = Configs::Activity().Find(itemId)) {
        SetText("rectUnSelect/textName", row->PageName);
        SetText("rectSelect/textNameSelect", row->PageName);
    }
}

/// A reused tab follows its new activity's dot.
void ActMenueItem::bindRedDot(int activityId) {
    const std::string dot = LobbyActicityManager::getRedDotIDByActivityID(activityId);
    // Redrawing the same activity stops here, so the marker is not bound twice to one dot.
    if (dot == boundRedDotId_) return;
    const Ref<Node> marker = Get("RedDotItem");
    if (!boundRedDotId_.empty()) RedDotManager::unBindObj(boundRedDotId_, marker);
    boundRedDotId_ = dot;
    // Hidden before any new binding, so an activity without a dot does not inherit the previous
    // one's mark.
    marker->SetActive(false);
    if (!dot.empty()) RedDotManager::bindObj(dot, marker);
}

void ActMenueItem::OnClick() {
    if (showDesc && itemId >= 1 && onClick) onClick(itemId);
}

}  // namespace wk
