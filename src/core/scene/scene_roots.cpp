#include "core/scene/scene_roots.h"

#include "engine/scene/scene.h"

namespace wk {
namespace {

Ref<Node> KeepRoot(const std::string& name) {
    const Ref<Node> root = Scene::Find(name);
    if (!root) throw Error("The main scene has no \"" + name + "\"");
    root->SetPersistent(true);
    return root;
}

}  // namespace

void SceneRoots::Find() {
    RootTrans = KeepRoot("Root");
    UIRootTrans = KeepRoot("UIRoot");
    ActorRootTrans = RootTrans->Get("ActorRoot");
    // The idle instances' root of every pool (what a `GameObjectPool::Init` would set).
    gameObjPoolTrans = RootTrans->Get("GameObjectPools");
    soundRootTrans = RootTrans->Get("SoundRoot");
    flowMsgTrans = RootTrans->Get("FlowMsgRoot");
}

}  // namespace wk
