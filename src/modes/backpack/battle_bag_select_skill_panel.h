#pragma once

#include <vector>

#include "ui/framework/ui_base.h"

namespace wk {

/// Starts a bag wave from a list of chosen skills and levels instead of the bag; a tool for trying skills out, which
/// the battle itself never opens.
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
