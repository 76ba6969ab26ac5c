#include "modes/arena/arena_pass_shop.h"

#include "modes/arena/arena_manager.h"

namespace wk {

void ArenaBattlePassView::OnShow() {
    arenaBattlePassData = &ArenaManager::Instance().ArenaInfo().BattlePassData;
    TrackPassView::OnShow();
}

void ArenaBattlePassView::OnDestroy() {
    arenaBattlePassData = nullptr;
    TrackPassView::OnDestroy();
}

void ArenaBattlePassView::ShowCurrencies() { ArenaManager::ChangeCostCurrency(); }

void ArenaBattlePassView::OnAllClaimed() { ArenaManager::Instance().UpdateArenaBattlePassRedInfo(); }

void ArenaShopView::ShowCurrencies() { ArenaManager::ChangeCostCurrency(); }

}  // namespace wk
