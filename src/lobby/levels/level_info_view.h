#pragma once

#include "config/array.h"
#include "lobby/levels/lobby_level_type.h"
#include "ui/framework/ui_base.h"
#include "ui/widgets/monster_item.h"
#include "ui/widgets/prop_strip.h"

namespace wk {

/// A campaign level's enemies, rewards and tips. Arguments: the level, and optionally its `LobbyLevelType`.
class LevelInfoView : public UIWindowBase {
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnRefresh() override;
    void ShowBonus(const char* label, const char* text, int percent);
    void ShowTips(const Configs::Array<int>& monsters);

    CellList<MonsterItem> monsters_{this, "Win/monsterScrollView"};
    Child<PropStrip> rewards_{this, "Win/itemScrollView"};
    int level_ = 0;
    LobbyLevelType levelInfoType_ = LobbyLevelType::Normal;
};

}  // namespace wk
