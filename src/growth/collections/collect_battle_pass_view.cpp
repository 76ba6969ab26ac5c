#include "growth/collections/collect_battle_pass_view.h"

#include "lobby/player/func_type.h"
#include "lobby/shell/lobby_events.h"
#include "modes/trials/lobby_collection_trial_manager.h"
#include "proto/commerce/ctl_battlepass.pb.h"

namespace wk {

int CollectBattlePassView::PassType() const { return md::BATTLE_PASS_TYPE_COLLECT_SYSTEM; }

void CollectBattlePassView::ShowCurrencies() {
    EventDispatcher::Fire(kNeedRefreshCoinBar, EFuncType::CollectBattlePass);
}

void CollectBattlePassView::OnAllClaimed() { LobbyCollectionTrialManager::Instance().UpdateBattlePassRedPoint(); }

}  // namespace wk
