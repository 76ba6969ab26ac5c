#pragma once

#include "ui/framework/ui_base.h"

namespace wk {

/// The menu of the icons that are folded away behind the battle tab's menu button. It gives way to the window that one
/// of its icons opens, so that window is not shown over the menu.
class LobbyIconContainView : public UIWindowBase {
private:
    void OnLoadComplete() override;
    void OnUpdate() override;
};

}  // namespace wk
