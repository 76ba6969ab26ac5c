#include "app/features.h"

#include "app/scenes/logic_scenes.h"
#include "core/core_feature.h"
#include "lobby/player/player_feature.h"
#include "net/net_feature.h"
#include "ui/ui_feature.h"

namespace wk {

void RegisterFeatures() {
    RegisterCoreFeature();
    RegisterUIFeature();
    RegisterNetFeature();
    RegisterPlayerFeature();
    RegisterLogicScenes();
}

}  // namespace wk
