#pragma once

#include "engine/scene/scene.h"

namespace wk {

/// Base of a component of which there is one: the one in the scene, or else a new one on a persistent node.
template <class T>
class MonoSingleton : public Component {
public:
    static T& instance() {
        static Ref<T> mInstance;
        if (!mInstance) mInstance = Scene::FindActive<T>();
        if (!mInstance) {
            const std::string type = TypeName(typeid(T));
            const Ref<Node> node = Node::Create(type.substr(type.rfind(':') + 1));
            node->SetPersistent(true);
            mInstance = node->AddComponent<T>();
        }
        return *mInstance;
    }
};

}  // namespace wk
