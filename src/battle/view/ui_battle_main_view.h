#pragma once

#include <optional>

#include "battle/battle_fwd.h"
#include "battle/view/current_battle.h"
#include "net/session/reply.h"
#include "ui/controls/ui_button.h"
#include "ui/framework/ui_base.h"

namespace md {
class ArenaUpdateBattleResultRsp;
class NoticeArenaSummary;
class NoticeCustomTeamQuitBattle;
class UpdateBattleLevelResultRsp;
class UpdateInstanceResultRsp;
class UpdateRankBattleResultRsp;
}  // namespace md

namespace wk {

struct PointerEvent;

/// Stands over a battle from start to end: it opens the panels that the mode and the moment call for, and at the end
/// reports the result and waits for the server's answer.
class UIBattleMainView : public UIWindowBase {
private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override { CheckArenaBattleTimeOver(); }

    Task<> OpenHud();
    Task<> OpenBeneathOthers(PanelModel panel);
    /// Beneath every other panel of the window, when it is open.
    void MoveBeneathOthers(PanelModel panel);
    void ShowTeam();
    /// Hears every packet of an id for as long as the window lives.
    template <auto kId, class F>
    void Hear(F handler);

    void OnFieldTap(const PointerEvent& tap);
    void OnHeroNeedBattleLvUp(const Action& callback);
    void OnNeedSelectBuffSkill(const Action& callback);
    void OnBossReward();
    void OnBossComing();
    void OnNeedOpenBagSkillOptionPanel(const Action& callback);
    void OnTeamMateQuit(const Reply<md::NoticeCustomTeamQuitBattle>& notice);
    void OnNetDisconnected();

    void CheckArenaBattleTimeOver();
    void OnNoticeArenaSummary(const Reply<md::NoticeArenaSummary>& notice);
    void EndOverdueArena();

    void HandleOverGame(bool isWin, bool isQuit);
    /// Without an answer to the battle's report by the end of the wait, the way back to the lobby is taken. A timer's
    /// step takes no timer id here: the one timer it runs under is `autoBackTimerId`.
    void CheckBattleResult();
    /// The way back to the lobby (or to login) has been taken.
    void OnLeft();
    template <auto... kIds>
    void HearResults();
    template <class Message>
    void OnResult(const Reply<Message>& reply);
    void OnUpdateBattleResult(const Reply<md::UpdateBattleLevelResultRsp>& reply);
    void OnUpdateRankBattleResultRsp(const Reply<md::UpdateRankBattleResultRsp>& reply);
    void OnArenaUpdateBattleResultRsp(const Reply<md::ArenaUpdateBattleResultRsp>& reply);
    void OnUpdateInstanceResultRsp(const Reply<md::UpdateInstanceResultRsp>& reply);
    void ShowSummaryWhenReady();
    void HideHud();

    /// The battle this window stands over.
    CurrentBattle::Asked battle_;
    bool hasLeft_ = false;
    bool isHudOpen_ = false;
    bool _isWin = false;
    bool _isGetSummaryResult = false;
    bool _isShowDisconnectedPopView = false;
    int autoBackTimerId = 0;
    int bossWarningTimerId_ = 0;
    Child<> _bossWarningGroupTrans{this, "BossWarningGroup"};
    /// Its pointer clicks are taps on the battlefield.
    Child<UIButton> _btnPointerClick{this, "OnBtnPointerClick"};
    Child<> _teamElitePlayerNameGroupTrans{this, "TeamElitePlayerNameGroup"};
    /// The summary's arguments, from the server's answer until the window can show it.
    std::optional<Args> summary_;
};

}  // namespace wk
