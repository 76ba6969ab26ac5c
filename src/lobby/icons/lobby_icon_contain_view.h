#pragma once

#include "ui/framework/ui_base.h"

namespace wk {

/// The menu of the icons that are folded away behind the battle tab's menu button. Its icons follow their cells
/// themselves and the layout rebuilds by itself, so it has no refresh step of its own (RefreshPanel).
class LobbyIconContainView : public UIWindowBase {
private:
    void OnLoadComplete() override;
    void initIconList();
};

}  // namespace wk
