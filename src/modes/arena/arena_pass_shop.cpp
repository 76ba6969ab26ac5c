#include "modes/arena/arena_pass_shop.h"

#include "modes/arena/arena_manager.h"

namespace wk {

void ArenaBattlePassView::OnPassFetched() {
    arenaBattlePassData = &ArenaManager::Instance().ArenaInfo().BattlePassData;
}

void ArenaBattlePassView::OnDestroy() {
    arenaBattlePassData = nullptr;
    TrackPassView::OnDestroy();
}

void ArenaBattlePassView::ShowCurrencies() { ArenaManager::ChangeCostCurrency(); }

void ArenaBattlePassView::OnAllClaimed() { ArenaManager::Instance().UpdateArenaBattlePassRedInfo(); }

// The pass's dot lives in the arena's manager, so a cell's claim answered after the window has closed still sets it.
PassClaimed ArenaBattlePassView::RowClaimed() {
    return [] { ArenaManager::Instance().UpdateArenaBattlePassRedInfo(); };
}

void ArenaShopView::ShowCurrencies() { ArenaManager::ChangeCostCurrency(); }

}  // namespace wk
