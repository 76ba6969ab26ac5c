#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/node.h"
#include "tools/drive/failure.h"

namespace wk {
class Camera;
class TextRenderer;
}  // namespace wk

/// What a player would see and could reach of the interface, as it stands now.
namespace wk::drive {

/// The interface nodes that are active and not faded out, in tree order: below `root`, or all of them.
std::vector<Ref<Node>> VisibleNodes(const Ref<Node>& root = {});

/// The part of a node's rectangle that its ancestors' masks and the screen leave.
Rect VisibleArea(const Node& node);

/// The node's own text without its tags; empty when it has none.
std::string LabelOf(const Node& node);

/// The visible nodes that a target names. "Win/btnClose" is any btnClose somewhere below a Win; when no path fits, the
/// target is a label: a whole one or, failing that, a part of one.
std::vector<Ref<Node>> FindTargets(std::string_view target);

/// A point at which the pointer reaches the node, if there is one.
std::optional<Vec2> ReachablePoint(const Ref<Node>& node);

/// What lies under the middle of a node where it can be seen, top first. While it stays the same, so does whether the
/// node can be reached: one ray where `ReachablePoint` may need many.
struct Cover {
    Rect area;
    std::vector<Ref<Node>> hits;
    bool operator==(const Cover&) const = default;
};
Cover CoverOf(const Ref<Node>& node);

/// The backdrop that takes clicks over the middle of the node, by which a modal view puts it out of reach; or null.
Ref<Node> ModalOver(const Ref<Node>& node, const Cover& cover);
Ref<Node> ModalOver(const Ref<Node>& node);

/// Why `ReachablePoint` finds none.
std::string WhyUnreachable(const Ref<Node>& node);

/// The visible nodes, a line each, with their places and texts.
std::string DescribeTree();

/// Texts that overflow, lack a glyph, keep a placeholder or are drawn below the least size, and buttons that are off
/// screen or under something else.
Faults LayoutFaults(const Ref<Node>& root = {});

/// Where a camera that draws on the screen shows a rectangle of a node of the world, in the node's world units; empty
/// when the camera does not see the node or, in perspective, the rectangle lies behind it.
Rect ShownBy(const Camera& camera, const Node& node, const Rect& local);

/// A picture or text at least this opaque can be seen.
inline constexpr float kLeastAlpha = 0.01f;

/// Whether a rectangle of the screen lies on it, but for an antialiased rim.
bool IsOnScreen(const Rect& area);

/// What a text of the world covers in its node's world units; empty when it has no text.
Rect ExtentOf(const TextRenderer& text);

/// A node of the interface that is drawn over the field, and where.
struct Drawn {
    Ref<Node> node;
    Rect area;
};

/// What the interface draws over the field, by what it is there for. A world canvas is part of the field, and is not
/// among them.
struct Overlay {
    /// What a player reads or presses: a text, or a button, bar or badge that takes the pointer. A row of such controls
    /// across the screen is no band.
    std::vector<Drawn> controls;
    /// The texts and pictures of a band across the screen that takes no pointer, such as an announcement, which hides
    /// what it covers of the field for a moment, by design.
    std::vector<Drawn> bands;
    /// Plates of a panel's size, such as a pop-up's, on which controls stand and under which the field is hidden whole.
    std::vector<Drawn> panels;
    /// Plates that span most of the screen, such as the veil behind a pop-up, through which the field may be seen.
    std::vector<Drawn> backdrops;
};
Overlay OverlayNow();

/// The first of these that covers more than a rim of the rectangle; or null.
Ref<Node> FirstOver(const Rect& area, const std::vector<Drawn>& drawn);

/// The letters of a line that is shown there, without the room that its box keeps above and below them.
Rect LettersOf(const Rect& shown);

/// Each text of the world with where the cameras show it, in sight or not.
std::vector<std::pair<const TextRenderer*, Rect>> ShownWorldTexts();

/// "text \"-180\" is cut by the screen's edge: Root/FlowMsgRoot/Root/FlowMsgItem".
std::string WorldTextFault(const TextRenderer& text, std::string_view problem);

/// Texts of the world, such as a battle's floating numbers, that a camera shows cut by the screen's edge, and those of
/// `WorldTextsUnderControls`.
Faults WorldTextFaults();

/// Texts of the world that one of the overlay's controls partly hides, where no plate hides them whole.
Faults WorldTextsUnderControls();

}  // namespace wk::drive
