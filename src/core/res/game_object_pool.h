#pragma once

#include <deque>
#include <memory>
#include <unordered_set>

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

private:
    std::shared_ptr<Template> source_;
    std::deque<Ref<Node>> _pooledObjects;
    std::unordered_set<Ref<Node>> _activeObjects;
    double _releaseTime = 0;
};

}  // namespace wk
