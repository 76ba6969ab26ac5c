#include "commerce/gift_packs/gift_packs_feature.h"

#include "commerce/gift_packs/limit_pack_manager.h"
#include "core/hooks.h"

namespace wk {

void RegisterGiftPacksFeature() {
    Hooks::Add(Phase::ManagerInit, 36, [] { LimitPackManager::Instance().Init(); });
}

}  // namespace wk
