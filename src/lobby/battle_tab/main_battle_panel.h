#pragma once

#include "lobby/icons/main_battle_icon_list_view.h"
#include "lobby/shell/lobby_slots.h"

namespace wk {

class LevelCarousel;

/// The lobby's home tab, where a level is picked and started. It owns the selection; its widgets draw it.
class MainBattlePanel : public UIPanel, public LevelSelection {
public:
    int CurSelectLevelIndex() const override { return _curSelectLevel; }
    /// `None` until the first level data has come or a mode is chosen; nothing is drawn before that.
    LobbyLevelType Mode() const override { return curSelectBattleType; }
    /// The setter of `CurSelectLevelIndex`, which takes the mode too, as every selection changes both.
    void SelectLevel(int index, LobbyLevelType mode) override;

    /// The button that stands for a function on this tab, or null.
    Ref<Node> GetBtnGObjByFuncID(int funcID) const;
    /// Redraws the tab for new data; the carousel stays where it stands.
    void RefreshAllUI();
    void ReqDatasOnShow();
    /// Turns to the level of the player's team; false without a team.
    bool OnJoinCustomTeamRsp();
    /// Redraws the tab and brings the selected level to the middle.
    void RefreshEliteAllUI();

private:
    void OnLoadComplete() override;
    void OnShow() override;
    void OnDestroy() override { slots_.Destroy(); }

    /// The widgets of the tab, this one's and the later features'.
    void InitPanels();
    void RegistComp();
    void RegistEvent();
    void OnBattleLevelDataRsp();
    void OnModeToggled(LobbyLevelType mode);
    void RefreshLevelTypeToggles();

    LobbyLevelType curSelectBattleType = LobbyLevelType::None;
    /// The selected level's index; `SelectLevel` copies it to the launcher.
    int _curSelectLevel = 1;
    LobbySlots slots_;
    Ref<LevelCarousel> carousel_;
    /// On the element iconListRT.
    Child<MainBattleIconListView> iconListView{this, "iconListContent/MainBattleIconListView"};
};

}  // namespace wk
