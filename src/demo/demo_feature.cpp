/*
 * Registers one view class under two window models, each with its own path, both in the Content
 * layer.
 */
#include "demo/demo_feature.h"

#include "demo/ui_pvp_battle_main_view.h"
#include "ui/framework/ui_manager.h"

namespace wk {

void RegisterDemoFeature() {
    UIManager::RegisterView<UIPVPBattleMainView>(
        {WindowModel::UIPVPBattleMainKORBView, "BattlePVP/UIPVPBattleMainKORBView", WindowSortingLayer::Content});
    UIManager::RegisterView<UIPVPBattleMainView>(
        {WindowModel::UIPVPBattleMainView, "BattlePVP/UIPVPBattleMainView", WindowSortingLayer::Content});
}

}  // namespace wk
