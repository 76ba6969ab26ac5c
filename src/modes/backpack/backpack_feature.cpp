#include "modes/backpack/backpack_feature.h"

#include "battle/round/bag_round.h"
#include "modes/backpack/backpack_play_mgr.h"
#include "modes/backpack/backpack_syn_play_main_panel.h"
#include "ui/framework/ui_manager.h"

namespace wk {

void RegisterBackpackFeature() {
    UIManager::RegisterPanel<BackPackSynPlayMainPanel>(PanelModel::BackpackSynPlayMainPanel);
    // The bag lasts for one battle.
    EventDispatcher::Add(kOnBagRoundDestroy, [] { BackpackPlayMgr::Instance().ClearData(); });
}

}  // namespace wk
