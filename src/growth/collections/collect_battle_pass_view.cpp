#include "growth/collections/collect_battle_pass_view.h"

#include "commerce/pass/battle_pass_data.h"
#include "growth/collections/collect_sys_mgr.h"
#include "lobby/player/func_type.h"
#include "lobby/shell/lobby_events.h"
#include "modes/trials/lobby_collection_trial_manager.h"
#include "proto/commerce/ctl_battlepass.pb.h"

namespace wk {

// Taken once the opening fetch has answered: until then a claim-all or a refresh finds no pass data and does nothing.
void CollectBattlePassView::OnPassFetched() {
    collectBattlePassData = &CollectSysMgr::Instance().collectData().battlePassData();
}

void CollectBattlePassView::OnDestroy() {
    collectBattlePassData = nullptr;
    TrackPassView::OnDestroy();
}

int CollectBattlePassView::PassType() const { return md::BATTLE_PASS_TYPE_COLLECT_SYSTEM; }

PassProgress CollectBattlePassView::Progress(const SinglePassData* /*pass*/) const {
    return {.current = collectBattlePassData->GetCurProgress(),
            .need = collectBattlePassData->GetNeedProgress(),
            .percent = collectBattlePassData->GetPassProgressPercent()};
}

void CollectBattlePassView::ShowCurrencies() {
    EventDispatcher::Fire(kNeedRefreshCoinBar, EFuncType::CollectBattlePass);
}

void CollectBattlePassView::OnAllClaimed() { LobbyCollectionTrialManager::Instance().UpdateBattlePassRedPoint(); }

}  // namespace wk
