#pragma once

#include <vector>

#include "ui/framework/ui_base.h"

namespace wk {

/// Starts a bag wave from a list of chosen skills and levels instead of the bag; a tool for trying skills out, which
/// the battle itself never opens.
/// Its listeners, timers and widgets end with it, so it has no destroy step of its own.
class BattleBagSelectSkillPanel : public UIPanel {
public:
    class Item;
    void OnClickStart();

private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;

    Action callBack;
    std::vector<Ref<Item>> nowItems;
};

}  // namespace wk
