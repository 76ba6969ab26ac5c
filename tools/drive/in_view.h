#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/scene/node.h"
#include "tools/drive/failure.h"

namespace wk {
class Monster;
}  // namespace wk

/// Whether a thing of the world, such as a boss, stands where a player can see the whole of it.
namespace wk::drive {

/// Where the cameras that draw on the screen show the pictures and texts of the world below these nodes, in screen
/// units; empty when they show none.
Rect ShownOnScreen(std::span<const Ref<Node>> parts);

/// What keeps the pictures and texts below these nodes from being wholly in view: that no camera shows them, an edge
/// of the screen that cuts them, or what the interface draws over them. Empty when they are wholly in view.
std::string OutOfView(std::span<const Ref<Node>> parts);

/// Texts of the world, such as floating numbers, that cross a picture or text below these nodes, such as a boss's HP
/// bar or name: whichever the cameras draw last hides some of the other. The bosses' bars and names when none are
/// given.
Faults WorldTextsCrossing(std::span<const Ref<Node>> parts);
Faults TextsOverBossHuds();

/// The same for a monster's body together with the HP bar and name that a boss carries.
std::string OutOfView(const Monster& monster);
inline bool IsWhollyInView(const Monster& monster) { return OutOfView(monster).empty(); }

}  // namespace wk::drive
