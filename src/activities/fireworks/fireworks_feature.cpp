#include "activities/fireworks/fireworks_feature.h"

#include "activities/fireworks/fireworks_manager.h"
#include "activities/fireworks/fireworks_shop_view.h"
#include "activities/fireworks/fireworks_task_view.h"
#include "activities/fireworks/fireworks_view.h"
#include "core/hooks.h"
#include "ui/framework/ui_manager.h"

namespace wk {

void RegisterFireworksFeature() {
    UIManager::RegisterView<FireworksView>(WindowModel::FireworksView);
    UIManager::RegisterView<FireworksShopView>(WindowModel::FireworksShopView);
    UIManager::RegisterView<FireworksTaskView>(WindowModel::FireworksTaskView);
    Hooks::Add(Phase::ManagerInit, 70, [] { FireworksManager::Instance().Init(); });
}

}  // namespace wk
