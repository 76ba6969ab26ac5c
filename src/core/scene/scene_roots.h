#pragma once

#include "engine/scene/node.h"

namespace wk {

/// The persistent nodes of the main scene, under which the game puts what it makes (ClientMain's RootTrans,
/// ActorRootTrans and the others, found where it starts).
struct SceneRoots {
    /// Finds them in the loaded main scene and makes them survive scene changes.
    static void Find();

    /// Holds "MainCanvas" and "UICamera".
    static inline Ref<Node> UIRootTrans;
    /// Holds the other cameras and the battle map.
    static inline Ref<Node> RootTrans;
    /// Heroes, mercenaries and monsters.
    static inline Ref<Node> ActorRootTrans;
    /// Inactive; holds the pools' idle instances. Set here rather than by a GameObjectPool::Init.
    static inline Ref<Node> gameObjPoolTrans;
    static inline Ref<Node> soundRootTrans;
    /// Floating battle messages.
    static inline Ref<Node> flowMsgTrans;
};

}  // namespace wk
