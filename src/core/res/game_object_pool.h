#pragma once

#include <memory>
#include <memory_resource>
#include <unordered_set>
#include <vector>

#include "engine/scene/node.h"

namespace wk {

class Template;

/// The reusable instances of one template.
class GameObjectPool {
public:
    explicit GameObjectPool(std::shared_ptr<Template> source) : source_(std::move(source)) {}

    /// A reused instance keeps its world placement under the new parent.
    Ref<Node> Alloc(const Ref<Node>& parent);
    void Free(const Ref<Node>& instance, bool destroy);
    /// Whether nothing was handed out or given back for this many real seconds, and nothing is in use.
    bool CheckCanClear(float lifeTime) const;
    /// Destroys the idle instances.
    void Clear();

    /// Released by its last user, to be cleared once it has been idle for a while.
    bool isWaitingClear = false;

private:
    /// Its path is its key among the pools, so no `_assetPath` is kept here.
    std::shared_ptr<Template> source_;
    std::vector<Ref<Node>> _pooledObjects;
    /// The entries of the instances handed out are reused, so that handing one out allocates nothing once the pool
    /// has been as busy before. It keeps what the most instances out at once needed.
    std::pmr::unsynchronized_pool_resource activeMemory_;
    std::pmr::unordered_set<Ref<Node>> _activeObjects{&activeMemory_};
    double _releaseTime = 0;
};

}  // namespace wk
