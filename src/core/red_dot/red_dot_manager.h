#pragma once

#include <initializer_list>
#include <string>

#include "core/red_dot/red_dot_id.h"
#include "engine/base/object.h"

namespace wk {

class Node;

/// Scoped: RED_DOT_SHOW_TYPE_DEFAULT is `RED_DOT_SHOW_TYPE::DEFAULT`.
enum class RED_DOT_SHOW_TYPE { NONE, DEFAULT, NUMBER };

/// The counts behind the red dots, by id. A parent shows the sum of its children. Empty ids are ignored. The registry
/// writes no log line, so it carries no log `tag`.
class RedDotManager {
public:
    /// Adds the child's counts to the parent. A child may have several parents; a link that closes a cycle throws.
    static void registerWithChild(const std::string& parentID, const std::string& childID);
    /// Links each child in turn. A feature links its own dots from its `RegisterXxxFeature()`.
    static void registerWithChildren(const std::string& parentID, std::initializer_list<const char*> childIDs) {
        for (const char* child : childIDs) registerWithChild(parentID, child);
    }
    static void setRedDotCount(const std::string& id, int count,
                               RED_DOT_SHOW_TYPE showType = RED_DOT_SHOW_TYPE::DEFAULT);
    static int getRedDotCount(const std::string& id, RED_DOT_SHOW_TYPE showType = RED_DOT_SHOW_TYPE::DEFAULT);

    /// A marker has the children "defaultContent" and "numberContent/countNum". It shows the state at once.
    static void bindObj(const std::string& id, const Ref<Node>& marker);
    /// The marker keeps what it last showed.
    static void unBindObj(const std::string& id, const Ref<Node>& marker);
};

}  // namespace wk
