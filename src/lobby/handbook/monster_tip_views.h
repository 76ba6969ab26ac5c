#pragma once

#include "ui/framework/ui_base.h"
#include "ui/widgets/monster_item.h"
#include "ui/widgets/prop_strip.h"

namespace wk {

/// Describes a kind of monster; a press outside its frame closes it. Argument: the monster's id.
class MonsterDescTipView : public UIWindowBase {
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnRefresh() override;
    void OnUpdate() override;

    Child<MonsterItem> monsterItem{this, "Win/MonsterItem"};
    int monsterId = 0;
};

/// What the first kill of a kind of monster will bring. Argument: the monster's id.
class MonsterRewardTipView : public UIWindowBase {
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnRefresh() override;

    Child<MonsterItem> monsterItem{this, "Win/MonsterItem"};
    /// The reward cells, under the `ScrollView`'s content.
    Child<PropStrip> props{this, "Win/ScrollView"};
    int monsterId = 0;
};

}  // namespace wk
