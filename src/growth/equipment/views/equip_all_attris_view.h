#pragma once

#include <string>
#include <vector>

#include "ui/framework/ui_base.h"

namespace md {
class PackageMapList;
}

namespace wk {

/// Every effect that a loadout's chips give, one line per kind of effect with the values summed, after the flat
/// attack that they add. Argument: the loadout.
class EquipAllAttrisView : public UIWindowBase {
public:
    /// The effect lines of a loadout's slot chips and then its ultimate chips, kinds in the order first met.
    static std::vector<std::string> BuildAttrisList(const md::PackageMapList& loadout);

private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnRefresh() override;

    /// Cleared with the window, which is all its OnDestroy would do.
    CellList<> list_{this, "win/list"};
    int packageIndex = 1;
    std::vector<std::string> attrisList;
};

}  // namespace wk
