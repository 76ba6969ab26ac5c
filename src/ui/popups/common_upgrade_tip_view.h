#pragma once

#include <string>

#include "ui/framework/ui_base.h"

namespace wk {

/// A banner that announces a success. Argument: an `ECommonUpgradeIconType`, or the address of a picture.
class CommonUpgradeTipView : public UIWindowBase {
    void OnInit(const Args& args) override;
    void OnShow() override;
    void ShowIcon() { SetSprite("upgradeSuccessTip/tipIcon", showIconPath, {.nativeSize = true}); }

    std::string showIconPath;
};

}  // namespace wk
