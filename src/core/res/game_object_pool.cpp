#include "core/res/game_object_pool.h"

#include <algorithm>

#include "core/scene/scene_roots.h"
#include "engine/base/time.h"
#include "engine/template/template.h"

namespace wk {
namespace {

bool IsUsable(const Ref<Node>& node) { return node && !node->IsBeingDestroyed(); }

/// Where idle instances wait, out of sight: the pools' `root`, which the main scene's "GameObjectPools" sets, so there
/// is no `GameObjectPool::Init`. It is made here when the main scene is not loaded.
const Ref<Node>& IdleRoot() {
    Ref<Node>& root = SceneRoots::gameObjPoolTrans;
    if (!root) {
        root = Node::Create("GameObjectPools");
        root->SetPersistent(true);
        root->SetActive(false);
    }
    return root;
}

}  // namespace

Ref<Node> GameObjectPool::Alloc(const Ref<Node>& parent) {
    // An idle instance destroyed after it was given back (by a holder that kept it) cannot be handed out again.
    while (!_pooledObjects.empty() && !IsUsable(_pooledObjects.back())) _pooledObjects.pop_back();
    Ref<Node> instance;
    if (_pooledObjects.empty()) {
        // Instances that were destroyed with their parent never come back; this keeps them from piling up.
        std::erase_if(_activeObjects, [](const Ref<Node>& node) { return !node; });
        instance = source_->Instantiate(parent);
    } else {
        // The newest, which is the last child of the idle root: taking it moves no other instance there.
        instance = _pooledObjects.back();
        _pooledObjects.pop_back();
        instance->SetParent(parent, true);
    }
    _activeObjects.insert(instance);
    _releaseTime = Time::RealtimeSinceStartup();
    return instance;
}

// An instance given back for destruction leaves `_activeObjects` at once as well: kept, it would only stay there as a
// dead entry until the pool is cleared.
void GameObjectPool::Free(const Ref<Node>& instance, bool destroy) {
    _activeObjects.erase(instance);
    _releaseTime = Time::RealtimeSinceStartup();
    if (destroy) return instance->Destroy();
    if (instance->Parent() == IdleRoot()) return;  // Given back twice, it must still be handed out only once.
    _pooledObjects.push_back(instance);
    instance->SetParent(IdleRoot());
}

// No count of hand-outs (`_refCount`) is kept: a live instance in use is what keeps the pool, so an instance given back
// twice cannot clear the template from under another.
bool GameObjectPool::CheckCanClear(float lifeTime) const {
    return Time::RealtimeSinceStartup() - _releaseTime >= lifeTime && std::ranges::none_of(_activeObjects, IsUsable);
}

// Every caller has asked `CheckCanClear` just before, so a check of its own here, with its two log lines
// ("距离上一次释放时间较近，无法进行清理" and "有正在使用的GameObjecy，无法进行清理"), would never refuse; nor would it
// ever answer false, so it gives no result.
void GameObjectPool::Clear() {
    for (const Ref<Node>& instance : _pooledObjects) {
        if (instance) instance->Destroy();
    }
    _pooledObjects.clear();
}

}  // namespace wk
