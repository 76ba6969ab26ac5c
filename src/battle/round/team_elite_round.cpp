/*
 * Runs a two-player round that keeps both players' uids from start to end and offers skill choices
 * while the battle goes on.
 */
#include "battle/round/team_elite_round.h"

#include "battle/actors/hero.h"
#include "battle/actors/player_mgr.h"
#include "battle/battle_events.h"
#include "battle/battle_screen.h"

namespace wk {

void TeamEliteRound::OnInit(const BattleStartData&) {
    heroUid = PlayerMgr::MainUid();
    if (const Hero* mate = PlayerMgr::OtherHero()) playerUid = mate->GetPlayerUid();
}

void TeamEliteRound::OnDestroy() {
    heroUid.clear();
    playerUid.clear();
}

BaseRound::Frame TeamEliteRound::OnPicksPending() {
    // Not fired while options are showing; the pending count drops only when the callback runs.
    if (BattleScreen::IsOpen() && !BattleScreen::IsShowingSkillOptions()) {
        EventDispatcher::Fire(kOnNeedSelectBuffSkill, {this, [] { --PendingPicks(); }});
    }
    return Frame::GoesOn;
}

}  // namespace wk
