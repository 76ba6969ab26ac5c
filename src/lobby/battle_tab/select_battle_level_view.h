#pragma once

#include "lobby/levels/lobby_level_type.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// A keypad for the number of the level to turn to. Argument: the `LobbyLevelType` of the list.
class SelectBattleLevelView : public UIWindowBase {
private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;

    void RefreshNowLvText();
    void OnBtnNumItemClick(int digit);
    /// Brings the number typed down to the last level that can be played.
    void CheckLvNum();
    void OnBtnGetAllClick();
    void OnBtnDeleteAllClick();

    LobbyLevelType battleModel = LobbyLevelType::None;
    /// The number so far, never above the last level that can be played.
    std::string nowLevelStr;
};

}  // namespace wk
