/*
 * Keeps one pooled instance for a holder whose loads may overlap, using a generation number to
 * turn away the late ones.
 */
#include "battle/actors/pooled_instance.h"

#include "core/res/res_helper.h"

namespace wk {

void PooledInstance::GiveBack(std::string_view path, const Ref<Node>& instance) {
    if (instance) ResHelper::RecycleGameObject(path, instance);
    ResHelper::UnloadAsset(path);
}

Task<bool> PooledInstance::Load(AssetPath path, Ref<Node> parent, bool isUsePool) {
    Release();
    isWanted_ = true;
    const Ref<PooledInstance> self = this;
    const int loadId = _loadId;
    const Ref<Node> loaded = co_await ResHelper::LoadGameObjectAsync(path, parent, {}, isUsePool);
    // `self` is tested before `_loadId`, since the holder may be gone by now. The local `path`
    // goes back, as `_path` may belong to a newer load.
    if (!loaded || !self || loadId != _loadId) {
        GiveBack(path.Text(), loaded);
        co_return false;
    }
    _path = path;
    instance_ = loaded;
    co_return true;
}

void PooledInstance::Release() {
    ++_loadId;
    isWanted_ = false;
    if (instance_.WasSet()) GiveBack(_path.Text(), std::exchange(instance_, nullptr));
}

}  // namespace wk
