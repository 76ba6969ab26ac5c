/*
 * Ties the console's view class to its window id, path and top layer.
 */
#include "debug/debug_feature.h"

#include "debug/lobby_gm_view.h"
#include "ui/framework/ui_manager.h"

namespace wk {

void RegisterDebugFeature() {
    UIManager::RegisterView<LobbyGMView>({WindowModel::LobbyGMView, "Main/LobbyGMView", WindowSortingLayer::Top});
}

}  // namespace wk
