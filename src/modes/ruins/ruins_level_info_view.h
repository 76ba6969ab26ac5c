#pragma once

#include <string>
#include <vector>

#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"
#include "ui/widgets/monster_item.h"
#include "ui/widgets/prop_strip.h"

namespace wk::Configs {
struct RuinsDungeonConfigItem;
}

namespace wk {

/// One bonus text of a floor.
/// Its listeners, timers and widgets end with it, so it has no destroy step of its own.
class RuinsSkillDescItem : public ListItem {
public:
    /// Into its text (skillDesc).
    void SetData(const std::string& text) { SetText("skillText", text); }
};

/// What awaits on a ruins floor: its monsters, the rewards for clearing it and the bonuses that apply in battle.
class RuinsLevelInfoView : public UIWindowBase {
public:
    void UpdateView();
    void UpdateMonster();
    static void MonsterListViewUpdateFunc(MonsterItem& cell, int monsterId);
    void UpdateReward();
    static void ItemListViewUpdateFunc(PropItem& cell, const PropData& prop);
    void UpdateSkill();

private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override { UpdateView(); }

    static constexpr char monsterListView[] = "Win/monsterScrollView";
    static constexpr char itemListView[] = "Win/itemScrollView";
    /// The column of the floor's bonus texts.
    static constexpr char mItemInsRoot[] = "Win/itemScrollView3/Viewport/Content";

    const Configs::RuinsDungeonConfigItem* ruinsDungeonCfg = nullptr;
    std::vector<int> monsterIdList;
    std::vector<PropData> rewardList;
    std::vector<std::string> skillDescList;
    /// The monster cells by position, and the reward cells.
    CellList<MonsterItem> monsterItemsDic{this, monsterListView};
    Child<PropStrip> propItemsDic{this, itemListView};
    CellList<RuinsSkillDescItem> descItems{this, mItemInsRoot};
};

}  // namespace wk
