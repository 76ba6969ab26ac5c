#pragma once

namespace wk {

/// The mercenary page, its unlock and upgrade windows, the manager, and the mercenaries' share of every battle.
void RegisterMercenariesFeature();

}  // namespace wk
