#pragma once

#include <string>

#include "engine/scene/node.h"

// Where the renderers below a node stand in the drawing order. Inactive ones count; a missing node is ignored.

namespace wk::Utils {

/// Lifts the particles to just above `uiOrder`, keeping their order among themselves. An empty name keeps their layer.
void SetEffectOrderBaseOnUIOrder(const Ref<Node>& node, int uiOrder, const std::string& layerName = {});
/// The particles' sorting layer.
void SetEffectSortingLayerForView(const Ref<Node>& node, const std::string& layerName);
/// The sprites' sorting layer.
void SetOrderLayer(const Ref<Node>& node, const std::string& layerName);
/// Both.
void SetBattleEffectOrderLayer(const Ref<Node>& node, const std::string& layerName);

}  // namespace wk::Utils
