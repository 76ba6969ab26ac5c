#pragma once

#include "battle/view/widgets/shown.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// Offers a fallen challenge run its one revive, for about ten seconds.
class UIBattleChallengeReviveView : public UIWindowBase {
private:
    void OnLoadComplete() override;
    void OnUpdate() override;
    void GiveUp();
    Task<> Revive();

    float _timer = 10.9f;
    Shown<int> _cdShowTime;
    /// The player may have paid already, so nothing else happens until the server has answered.
    bool isPending_ = false;
    Child<> _textContent{this, "TextContent"};
    Child<> _btnOverGame{this, "BtnOverGame"};
    Child<> _btnRevive{this, "BtnRevive"};
    Child<> _textTime{this, "BtnOverGame/Text"};
    Child<> _textDiamondNum{this, "BtnRevive/TextDiamond"};
};

}  // namespace wk
