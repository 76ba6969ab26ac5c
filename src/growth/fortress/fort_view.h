#pragma once

#include "ui/framework/ui_base.h"

namespace wk {

/// The fortress window; the fortress panel fills it.
class FortView : public UIWindowBase {
private:
    void OnLoadComplete() override;
    void OnShow() override;
};

/// The fortress in use: its level, wall hit points and damage reduction, what the next level adds, and the level-up.
class FortPanel : public UIPanel {
private:
    void OnLoadComplete() override;
    void OnShow() override;
    void Refresh();
    void RefreshCost(int level);
    void OnBtnLvUp();

    int curSelectFort = 0;
    bool btnCanClick = true;
};

}  // namespace wk
