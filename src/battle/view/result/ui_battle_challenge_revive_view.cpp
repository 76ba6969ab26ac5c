#include "battle/view/result/ui_battle_challenge_revive_view.h"

#include "battle/round/challenge_round.h"
#include "battle/view/current_battle.h"
#include "config/tables/global_base_config.h"
#include "core/text/language_manager.h"
#include "core/util/time_utils.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "net/session/socket_manager.h"
#include "proto/battle/ctl_battlelevel.pb.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr int kPriceRow = 703;
constexpr int kCountdownText = 1071;
constexpr int kOfferText = 1072;

const Cost& Price() { return Configs::GlobalBaseConfig().At(kPriceRow).IntArrayPara; }

}  // namespace

void UIBattleChallengeReviveView::OnLoadComplete() {
    SetText(_textContent, LanguageManager::Instance().GetText(kOfferText));
    SetText(_textDiamondNum, Price()[1]);
    BindClick(_btnOverGame, &UIBattleChallengeReviveView::GiveUp);
    BindClick(_btnRevive, [this] { Revive(); });
}

void UIBattleChallengeReviveView::OnUpdate() {
    // The countdown also holds while a revive is being asked for: the price may already be paid, and running out
    // then would end the run the player has just bought back.
    if (!IsShow() || isPending_ || UIManager::IsOpen(WindowModel::ShopQuickBuyPopView)) return;
    _timer -= TimeUtils::unscaledDeltaTime;
    const int seconds = Truncate(_timer);
    if (_cdShowTime.Update(seconds)) {
        SetText(_textTime, LanguageManager::Instance().GetText(kCountdownText, seconds));
    }
    if (seconds <= 0) GiveUp();
}

void UIBattleChallengeReviveView::GiveUp() {
    // Nor is the run given up while its revive is being bought, for the same reason.
    if (isPending_) return;
    CloseSelf();
    BattleRound::OverGame(false, false);
}

Task<> UIBattleChallengeReviveView::Revive() {
    if (isPending_ || !LobbyPlayerDataManager::Instance().CheckEnoughShowQuickBuyPop(Price())) co_return;
    isPending_ = true;
    const CurrentBattle::Asked battle;
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_CHALLENGE_RESURRECTION>();
    isPending_ = false;
    // A revive granted after the battle, or this window, has ended has no run left to bring back.
    if (!reply || IsDestroy() || !battle.IsRunning()) co_return;
    CloseSelf();
    CurrentBattle::Round<ChallengeRound>().HandleReveive();
}

}  // namespace wk
