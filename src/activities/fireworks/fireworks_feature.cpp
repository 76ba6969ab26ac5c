#include "activities/fireworks/fireworks_feature.h"

#include "activities/fireworks/fireworks_manager.h"
#include "activities/fireworks/fireworks_view.h"
#include "core/hooks.h"
#include "ui/framework/ui_manager.h"

namespace wk {

void RegisterFireworksFeature() {
    UIManager::RegisterView<FireworksView>(WindowModel::FireworksView);
    Hooks::Add(Phase::ManagerInit, 70, [] { FireworksManager::Instance().Init(); });
}

}  // namespace wk
