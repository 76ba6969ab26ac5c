#include "ui/framework/view_table.h"

#include <vector>

namespace wk {
namespace {

std::vector<WindowRow>& Windows() {
    static auto* const rows = new std::vector<WindowRow>;
    return *rows;
}

std::vector<PanelRow>& Panels() {
    static auto* const rows = new std::vector<PanelRow>;
    return *rows;
}

}  // namespace

std::span<const WindowRow> WindowTable() { return Windows(); }
std::span<const PanelRow> PanelTable() { return Panels(); }
// A window keeps the layer its row gives. One the window table leaves on the default stays on Popup even where its
// own page speaks of the Content layer: the lobby's title bar keeps the Title layer, above every content window, and
// would cover a window's own title bar there.
void AddViewRow(const WindowRow& row) { Windows().push_back(row); }
void AddViewRow(const PanelRow& row) { Panels().push_back(row); }

std::string ViewAddress(std::string_view path) {
    return "Assets/GameAssets/UI/Prefab/" + std::string(path) + ".prefab";
}

}  // namespace wk
