#pragma once

#include <functional>
#include <string>
#include <utility>

#include "ui/framework/ui_element.h"

namespace wk {

/// One tab of an activity rank window's strip: its name and a click that reports its index. The owning view shows
/// the selected look itself, on the button's second child. The cell is its own root, so it keeps no transform,
/// gameObject or resComp.
class TurTleMatchRankTab : public ListItem {
public:
    using ClickHandler = std::function<void(int index, bool isForceUpdate)>;
    using Entry = std::pair<int, std::string>;

    /// Writes the name into its text; the root's button (btn) reports the click, and rectSelect and redDotItem are
    /// left to the owning view.
    void SetData(const Entry& entry, int index);
    void SetClickCallBack(ClickHandler handler) { mClickHandler = std::move(handler); }

    ClickHandler mClickHandler;
    int selfIndex = 0;

    void OnClick();

protected:
    void OnInit() override;
    void OnDestroy() override { mClickHandler = {}; }
};

}  // namespace wk
