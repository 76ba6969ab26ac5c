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
    int monsterId_ = 0;
};

/// What the first kill of a kind of monster will bring. Argument: the monster's id.
class MonsterRewardTipView : public UIWindowBase {
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnRefresh() override;

    Child<MonsterItem> monsterItem{this, "Win/MonsterItem"};
    Child<PropStrip> rewards_{this, "Win/ScrollView"};
    int monsterId_ = 0;
};

}  // namespace wk
