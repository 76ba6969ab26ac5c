#pragma once

#include "ui/framework/ui_base.h"

namespace wk {

/// Asks before composing: the chips that composing everything uses up, by quality.
class EquipComposeView : public UIWindowBase {
    void OnLoadComplete() override;
    void OnRefresh() override;
    void OnBtnCompose();

    CellList<> items_{this, "win/items"};
};

}  // namespace wk
