/*
 * Ties the core managers to manager start-up, update and late update, and binds template
 * attributes to the fields of four components. The bindings stand at namespace scope, while the
 * hooks are added when `RegisterCoreFeature` runs. Each hook is a phase, a number and a callback.
 * Singletons are reached inside lambdas, so `Instance()` is called when a hook runs and not while
 * it is being added.
 */
#include "core/core_feature.h"

#include "core/analytics/ta_manager.h"
#include "core/components/alpha_raycast_filter_image.h"
#include "core/components/ani_sprite.h"
#include "core/components/language_localize_comp.h"
#include "core/components/scroll_view_nevigation.h"
#include "core/effect/effect_helper.h"
#include "core/hooks.h"
#include "core/log/log_recoder_manager.h"
#include "core/res/res_helper.h"
#include "core/scene/camera_mgr.h"
#include "core/scene/logic_scene_manager.h"
#include "core/scene/scene_roots.h"
#include "core/sound/sound_manager.h"
#include "core/util/time_utils.h"
#include "engine/template/registry.h"
#include "engine/ui/scroll_rect.h"

namespace wk {
namespace {

WK_TEMPLATE_COMPONENT(AniSprite, [](AniSprite& animation, const Attributes& in) {
    in.Read("sprites", animation.sprites);
    in.Read("speed", animation.speed);
    in.Read("isLoop", animation.isLoop);
});
WK_TEMPLATE_WIDGET(AlphaRaycastFilterImage, [](AlphaRaycastFilterImage& image, const Attributes& in) {
    in.Read("alphaThreshold", image.alphaThreshold);
});
// With an id below 1 the component's `OnCreate` returns before it subscribes to language changes,
// so an id set after that does not make it follow them.
WK_TEMPLATE_WIDGET(LanguageLocalizeComp,
                   [](LanguageLocalizeComp& label, const Attributes& in) { in.Read("LanguageID", label.LanguageID); });
// A view left without a `scrollRect` glides the one on its own node.
WK_TEMPLATE_WIDGET(ScrollViewNevigation,
                   [](ScrollViewNevigation& view, const Attributes& in) { in.Read("scrollRect", view.scrollRect); });

}  // namespace

void RegisterCoreFeature() {
    Hooks::Add(Phase::ManagerInit, 2, [] { LanguageManager::Instance().Init(); });
    Hooks::Add(Phase::ManagerInit, 13, CameraMgr::OnInit);
    // The sound root is read inside the lambda, so it is the value at manager start-up that
    // counts, not the one at registration.
    Hooks::Add(Phase::ManagerInit, 14, [] { SoundManager::Instance().Init(SceneRoots::soundRootTrans); });
    Hooks::Add(Phase::ManagerInit, 50, TAManager::init);

    Hooks::Add(Phase::Update, 4, [] { LogicSceneManager::Instance().OnUpdate(); });
    Hooks::Add(Phase::Update, 5, CameraMgr::OnUpdate);
    // `deltaTime` is read afresh on each run. It is in seconds: the helper multiplies it by 1000,
    // so 0.02 takes 20 off an effect's remaining milliseconds.
    Hooks::Add(Phase::Update, 6, [] { EffectHelper::OnUpdate(TimeUtils::deltaTime); });
    Hooks::Add(Phase::Update, 7, [] { SoundManager::Instance().Update(); });
    Hooks::Add(Phase::Update, 10, LogRecoderManager::OnUpdate);
    Hooks::Add(Phase::Update, 11, ResHelper::OnUpdate);

    Hooks::Add(Phase::LateUpdate, 1, [] { LogicSceneManager::Instance().OnLateUpdate(); });
    Hooks::Add(Phase::LateUpdate, 2, CameraMgr::OnLaterUpdate);
}

}  // namespace wk
