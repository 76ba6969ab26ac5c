#pragma once

#include "battle/view/widgets/shown.h"
#include "battle/view/widgets/speed_button.h"
#include "ui/framework/ui_base.h"

namespace md {
class RoleBaseInfo;
}

namespace wk {

/// The display of an arena match: both players and the time. Speed and skipping need the privilege card.
class BattleArenaPanel : public UIPanel {
public:
    /// Also the OnPrivilegeCardRsp handler: a card bought during the match turns the grey skip into the real one.
    void RefreshBtnSkipStatus();
    /// The one card buys both.
    static bool CheckHasSkipBattleMonthCard();
    static bool CheckHasSpeedMonthCard();

private:
    void OnLoadComplete() override;
    void OnShow() override;
    void OnUpdate() override;
    /// Whole seconds of the round, in minutes and seconds.
    void ShowTime();
    /// Fills one player's card, its ArenaPlayerInfoItem of the playerInfoDic: the item's Init (the unclickable head)
    /// and SetData in one. Its imgTeam badge stays as the template has it.
    void ShowPlayer(const std::string& card, const md::RoleBaseInfo& player);

    Child<SpeedButton> _btnSpeed{this, "BtnSpeed"};
    Child<> _txtTime{this, "Root/TextTime"};
    Child<> _btnSkip{this, "BtnSkip"};
    Child<> _btnSkipGray{this, "BtnSkipGray"};
    Child<> _btnInfo{this, "BtnInfo"};
    Shown<int> _time;
};

}  // namespace wk
