#include "core/red_dot/red_dot_manager.h"

#include <algorithm>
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

/// One node of the graph.
struct RedDotData {
    int& Count(RED_DOT_SHOW_TYPE type) { return type == NUMBER ? number : plain; }

    void SetCount(int count, RED_DOT_SHOW_TYPE type) {
        Count(type) = std::max(count, 0);
        refreshRedDotView();
        refreshParentsCount(type);
    }

    void refreshParentsCount(RED_DOT_SHOW_TYPE type) const {
        for (RedDotData* parent : parents) {
            int sum = 0;
            for (RedDotData* sibling : parent->children) sum += sibling->Count(type);
            parent->SetCount(sum, type);
        }
    }

    void refreshRedDotView() {
        std::erase(bindObjs, nullptr);
        // A copy, because showing a marker runs component hooks.
        for (const Ref<Node>& marker : std::vector(bindObjs)) {
            if (marker) updateRedDotObj(*marker);
        }
    }

    void updateRedDotObj(Node& marker) const {
        marker.SetActive(plain > 0 || number > 0);
        if (!marker.ActiveSelf()) return;
        MyUtils::SetActive(marker.Find("defaultContent"), number == 0);
        MyUtils::SetActive(marker.Find("numberContent"), number > 0);
        if (number == 0) return;
        if (const auto label = MyUtils::FindComponent<Text>(&marker, "numberContent/countNum"))
            label->SetText(ToText(number));
    }

    bool IsOrDescendsFrom(const RedDotData& other) const {
        return this == &other ||
               std::ranges::any_of(parents, [&](auto* parent) { return parent->IsOrDescendsFrom(other); });
    }

    int plain = 0;
    int number = 0;
    std::vector<RedDotData*> parents;
    std::vector<RedDotData*> children;
    std::vector<Ref<Node>> bindObjs;
};

auto& Dots() { return Immortal<std::unordered_map<std::string, RedDotData>>(); }

}  // namespace

void RedDotManager::registerWithChild(const std::string& parentID, const std::string& childID) {
    if (parentID.empty() || childID.empty()) return;
    RedDotData& parent = Dots()[parentID];
    RedDotData& child = Dots()[childID];
    if (std::ranges::count(parent.children, &child) > 0) return;
    if (parent.IsOrDescendsFrom(child))
        throw Error(Format("The red dot {0} would be its own ancestor under {1}", childID, parentID));
    parent.children.push_back(&child);
    child.parents.push_back(&parent);
    for (const auto type : {DEFAULT, NUMBER}) parent.SetCount(parent.Count(type) + child.Count(type), type);
}

void RedDotManager::setRedDotCount(const std::string& id, int count, RED_DOT_SHOW_TYPE showType) {
    if (!id.empty() && showType != NONE) Dots()[id].SetCount(count, showType);
}

int RedDotManager::getRedDotCount(const std::string& id, RED_DOT_SHOW_TYPE showType) {
    RedDotData* dot = FindValue(Dots(), id);
    return dot && showType != NONE ? dot->Count(showType) : 0;
}

void RedDotManager::bindObj(const std::string& id, const Ref<Node>& marker) {
    if (id.empty() || !marker) return;
    RedDotData& dot = Dots()[id];
    if (std::ranges::count(dot.bindObjs, marker) == 0) dot.bindObjs.push_back(marker);
    dot.refreshRedDotView();
}

void RedDotManager::unBindObj(const std::string& id, const Ref<Node>& marker) {
    if (RedDotData* dot = FindValue(Dots(), id)) std::erase(dot->bindObjs, marker);
}

}  // namespace wk
