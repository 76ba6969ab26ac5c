#include "battle/view/widgets/speed_button.h"

#include "battle/view/current_battle.h"
#include "battle/view/privilege_card.h"
#include "config/tables/global_base_config.h"
#include "core/format.h"

namespace wk {
namespace {

constexpr int kPrivilegedSpeedsRow = 12;
constexpr int kPlainSpeedsRow = 13;

bool IsPrivileged() {
    if (CurrentBattle::IsMode(BattleMode::Arena)) return PrivilegeCard::IsHeld();
    return CurrentBattle::IsMode(BattleMode::SLGPVPPlayBack) ||
           BattleCharacterDataMgr::IsPlayerHavePrivilegeMonthCard();
}

/// A row holds four pairs of a normal and a quick factor.
int SpeedPair() {
    if (CurrentBattle::IsMode(BattleMode::Elite, BattleMode::TeamElite)) return 1;
    if (CurrentBattle::IsMode(BattleMode::Challenge)) return 2;
    return CurrentBattle::IsMode(BattleMode::Arena) ? 3 : 0;
}

}  // namespace

void SpeedButton::SetSpeed(Speed speed) {
    _speedType = speed;
    const bool isQuick = speed == Speed::Quick;
    const auto& row = Configs::GlobalBaseConfig().At(IsPrivileged() ? kPrivilegedSpeedsRow : kPlainSpeedsRow);
    const float factor = row.FloatSecondPara[SpeedPair() * 2 + (isQuick ? 1 : 0)][0];

    // A change of speed under a pause would otherwise let the battle run on behind it.
    const bool wasPaused = BattleRound::IsPause();
    BattleRound::ChangePlaySpeed(factor);
    if (wasPaused) BattleRound::PauseGame();
    HandleSpeedShow(factor);
}

void SpeedButton::HandleSpeedShow(float factor) {
    SetText(_textSpeed, Format("X{0}", factor));
    SetSprite(_imgSpeed, UITexture(_speedType == Speed::Quick ? "Battle/zhandou_kuaijin03_icon.png"
                                                              : "Battle/zhandou_kuaijin01_icon.png"));
}

}  // namespace wk
