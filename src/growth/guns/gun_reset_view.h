#pragma once

#include "growth/guns/single_gun_item_data.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// The preview and confirmation of a gun's reset to the lowest level of its quality. Argument: the gun's record.
class GunResetView : public UIWindowBase {
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnRefresh() override { RefreshUI(); }
    void RefreshUI();
    void OnBtnResetClick();

    GunItemPtr gunItemData;
};

}  // namespace wk
