#pragma once

#include "ui/framework/ui_base.h"

namespace wk {

/// Fight the level, or finish it at once with the lifetime card. Arguments: the skip action, the fight action, the
/// level. It closes before it runs the chosen action; closing it otherwise runs neither.
class SkipBattleView : public UIWindowBase {
public:
    // Its OnHide and OnDestroy are the base steps alone.
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    void OnBtnBattle();
    void OnBtnSkip();

private:
    Action onClickSkip;
    Action onClickBattle;
    int level = 0;
};

}  // namespace wk
