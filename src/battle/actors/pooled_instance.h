#pragma once

#include <string_view>

#include "engine/assets/asset_path.h"

#include "engine/scene/node.h"
#include "engine/task/task.h"

namespace wk {

/// Holds one instance of a template from its pool. An instance that arrives too late goes straight back. It is what
/// a holder keeps beside its instance: its `_effectPath`, `_isLoadingEffect` (wanted, not yet there) and `_isLoaded`.
class PooledInstance : public Object {
public:
    /// Puts an instance back in its path's pool (`ResHelper::RecycleGameObject`).
    static void GiveBack(std::string_view path, const Ref<Node>& instance);

    /// Replaces what it holds. False when the load fails, or when it was released or reloaded meanwhile.
    Task<bool> Load(AssetPath path, Ref<Node> parent = {}, bool isUsePool = true);
    /// Also cancels a load.
    void Release();

    /// From `Load` until `Release`, whether or not the instance has arrived.
    bool IsWanted() const { return isWanted_; }
    const Ref<Node>& Get() const { return instance_; }
    explicit operator bool() const { return static_cast<bool>(instance_); }
    Node* operator->() const { return instance_.operator->(); }

private:
    AssetPath _path;
    Ref<Node> instance_;
    /// The load generation (a monster bullet's `_id`): only the newest load may attach what it brings.
    int _loadId = 0;
    bool isWanted_ = false;
};

}  // namespace wk
