#include "core/red_dot/red_dot_manager.h"

#include <algorithm>
#include <array>
#include <unordered_map>
#include <vector>

#include "core/format.h"
#include "core/scene/node_utils.h"
#include "engine/base/immortal.h"
#include "engine/base/ordered_map.h"
#include "engine/ui/text.h"

namespace wk {
namespace {

using enum RED_DOT_SHOW_TYPE;

/// One node of the graph, keyed by its id in `dataMap`, so it keeps no id of its own (no `getID`). Its fields are read
/// in place, with no `getChilds` or `getCountMap` accessors.
struct RedDotData {
    int& getCount(RED_DOT_SHOW_TYPE type) { return countMap.at(type == NUMBER); }
    int getCount(RED_DOT_SHOW_TYPE type) const { return countMap.at(type == NUMBER); }

    void setCount(int count, RED_DOT_SHOW_TYPE type) {
        getCount(type) = std::max(count, 0);
        refreshRedDotView();
        refreshParentsCount(type);
    }

    void refreshParentsCount(RED_DOT_SHOW_TYPE type) const {
        for (RedDotData* parent : parents) {
            int sum = 0;
            for (RedDotData* sibling : parent->childs) sum += sibling->getCount(type);
            parent->setCount(sum, type);
        }
    }

    /// A number count wins over a plain one.
    RED_DOT_SHOW_TYPE getShowType() const {
        if (getCount(NUMBER) >= 1) return NUMBER;
        return getCount(DEFAULT) > 0 ? DEFAULT : NONE;
    }

    void refreshRedDotView() {
        std::erase(bindObjs, nullptr);
        const RED_DOT_SHOW_TYPE showType = getShowType();
        // A copy, because showing a marker runs component hooks.
        for (const Ref<Node>& marker : std::vector(bindObjs)) {
            if (marker) updateRedDotObj(*marker, showType);
        }
    }

    void updateRedDotObj(Node& marker, RED_DOT_SHOW_TYPE showType) const {
        marker.SetActive(showType != NONE);
        if (showType == NONE) return;
        MyUtils::SetActive(marker.Find("defaultContent"), showType == DEFAULT);
        MyUtils::SetActive(marker.Find("numberContent"), showType == NUMBER);
        if (showType != NUMBER) return;
        if (const auto label = MyUtils::FindComponent<Text>(&marker, "numberContent/countNum"))
            label->SetText(ToText(getCount(NUMBER)));
    }

    /// Links a child, and adds its counts to this node's; a child already linked is left as it is.
    void addChildData(RedDotData& child) {
        if (!addChild(child)) return;
        child.addParent(*this);
        addCountForChild(child);
    }

    bool addChild(RedDotData& child) {
        if (isHaveChild(child)) return false;
        childs.push_back(&child);
        return true;
    }

    void addParent(RedDotData& parent) {
        if (!isHaveParent(parent)) parents.push_back(&parent);
    }

    bool isHaveChild(const RedDotData& child) const { return std::ranges::count(childs, &child) > 0; }
    bool isHaveParent(const RedDotData& parent) const { return std::ranges::count(parents, &parent) > 0; }

    /// Both counts are added before the markers show them, so a marker never shows the plain count alone.
    void addCountForChild(const RedDotData& child) {
        for (const auto type : {DEFAULT, NUMBER}) {
            getCount(type) += child.getCount(type);
            refreshParentsCount(type);
        }
        refreshRedDotView();
    }

    bool IsOrDescendsFrom(const RedDotData& other) const {
        return this == &other ||
               std::ranges::any_of(parents, [&](auto* parent) { return parent->IsOrDescendsFrom(other); });
    }

    /// The plain dot's count, then the numbered dot's.
    std::array<int, 2> countMap{};
    std::vector<RedDotData*> parents;
    std::vector<RedDotData*> childs;
    std::vector<Ref<Node>> bindObjs;
};

auto& dataMap() { return Immortal<std::unordered_map<std::string, RedDotData>>(); }

/// The node of an id, made when there is none (its `addRedDot`). Kept inside with `getRedDot`: a count, a link or a
/// marker makes a node when it needs one, so no caller registers an id on its own. Every node is registered by the
/// client, so none is refused as one the server defines, and a node needs no `isClientRegist` flag nor
/// `getIsSeverRegist`.
RedDotData& registerReddot(const std::string& id) { return dataMap()[id]; }

// Nodes stay inside the registry: a count changed past `setCount` would leave its parents' sums stale.
RedDotData* getRedDot(const std::string& id) { return FindValue(dataMap(), id); }

}  // namespace

void RedDotManager::registerWithChild(const std::string& parentID, const std::string& childID) {
    if (parentID.empty() || childID.empty()) return;
    RedDotData& parent = registerReddot(parentID);
    RedDotData& child = registerReddot(childID);
    // A loop would make every count of its dots recurse without end.
    if (parent.IsOrDescendsFrom(child))
        throw Error(Format("The red dot {0} would be its own ancestor under {1}", childID, parentID));
    parent.addChildData(child);
}

void RedDotManager::setRedDotCount(const std::string& id, int count, RED_DOT_SHOW_TYPE showType) {
    if (!id.empty() && showType != NONE) registerReddot(id).setCount(count, showType);
}

int RedDotManager::getRedDotCount(const std::string& id, RED_DOT_SHOW_TYPE showType) {
    RedDotData* dot = getRedDot(id);
    return dot && showType != NONE ? dot->getCount(showType) : 0;
}

void RedDotManager::bindObj(const std::string& id, const Ref<Node>& marker) {
    if (id.empty() || !marker) return;
    RedDotData& dot = registerReddot(id);
    if (std::ranges::count(dot.bindObjs, marker) == 0) dot.bindObjs.push_back(marker);
    dot.refreshRedDotView();
}

void RedDotManager::unBindObj(const std::string& id, const Ref<Node>& marker) {
    if (RedDotData* dot = getRedDot(id)) std::erase(dot->bindObjs, marker);
}

}  // namespace wk
