#pragma once

#include <span>

#include "ui/framework/ui_base.h"

namespace wk {

/// A page of a tabbed window, on its own root under the window's page content; the window shows one at a time.
/// A page subscribes in its `OnInit` (its `addEvent`), and what it hears ends with it (`removeEvent`).
class TabPage : public UIResBase {
public:
    void showPanel();
    void hidePanel();

protected:
    virtual void onShow() {}
    virtual void onHide() {}
};

/// A tab of a relation window: its button, the label under it that names the page, and the page.
struct RelationTab {
    const char* button;
    const char* label;
    TabPage* page;
};

/// Shows the selected page of a relation window (friends, mentoring) and hides the others. The selected tab's
/// button is dark and the others grey, and the window's title takes the selected tab's label.
void ShowRelationTab(UIElement& window, std::span<const RelationTab> tabs, size_t selected);

}  // namespace wk
