#pragma once

#include "config/array.h"
#include "core/event.h"
#include "lobby/player/func_type.h"

namespace wk {

/// [item id, `ECoinBarItemClickType`] for each slot of the coin bar.
using CurrencyList = Configs::Array<Configs::Array<int>>;

/// Every title bar shows the currencies of this function, or those of this list.
inline const Event<EFuncType> kNeedRefreshCoinBar{"NeedRefreshCoinBar"};
inline const Event<CurrencyList> kRefreshCoinBar{"RefreshCoinBar"};
/// Gives the title bars the battle tab's currencies back, if that tab is showing.
inline const Event<> kOnMainBattlePanelCoinRefresh{"OnMainBattlePanelCoinRefresh"};
/// (level index) The carousel should turn to this level.
inline const Event<int> kLobbySelectLevelJump{"LobbySelectLevelJump"};

}  // namespace wk
