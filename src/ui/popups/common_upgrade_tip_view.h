#pragma once

#include <string>

#include "ui/framework/ui_base.h"
#include "ui/popups/popup_args.h"

namespace wk {

/// A banner that announces a success. Argument: an `ECommonUpgradeIconType`, or the address of a picture.
class CommonUpgradeTipView : public UIWindowBase {
public:
    /// The picture and a fresh closing timer.
    void ShowIcon();
    /// The address given, or else the kind's picture; empty for neither.
    std::string GetIconPath() const;

private:
    void OnInit(const Args& args) override;
    void OnShow() override { ShowIcon(); }
    /// A hidden tip waits: its closing timer starts afresh when it is shown again.
    void OnHide() override;

    ECommonUpgradeIconType showIconType = ECommonUpgradeIconType::None;
    std::string showIconPath;
    int timerId = 0;
};

}  // namespace wk
