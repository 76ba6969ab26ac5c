#pragma once

#include "ui/framework/ui_base.h"

namespace wk::Configs {
struct FunctionItem;
}  // namespace wk::Configs

namespace wk {

/// Presents a function that has just opened; on a tap its icon flies to its place in the lobby.
/// Arguments: a pointer to the Function row, and the action that runs when the icon has landed.
class FuncUnlockView : public UIWindowBase {
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnRefresh() override;
    void SetFlying(bool isFlying);
    void Fly();

    Child<> flyingIcon_{this, "aniContent/aniIconImg"};
    const Configs::FunctionItem* curCfg = nullptr;
    Action endCallBack;
};

}  // namespace wk
