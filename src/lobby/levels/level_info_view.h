#pragma once

#include "config/array.h"
#include "lobby/levels/lobby_level_type.h"
#include "lobby/shell/lobby_slots.h"
#include "ui/framework/ui_base.h"
#include "ui/widgets/monster_item.h"
#include "ui/widgets/prop_strip.h"

namespace wk {

/// A campaign level's enemies, rewards and tips. Arguments: the level, and optionally its `LobbyLevelType`.
class LevelInfoView : public UIWindowBase, public LevelSelection {
    int CurSelectLevelIndex() const override { return level - 1; }
    LobbyLevelType Mode() const override { return levelInfoType; }
    void SelectLevel(int index, LobbyLevelType mode) override;

    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override { slots_.OnHostShow(); }
    void OnRefresh() override;
    void OnDestroy() override { slots_.Destroy(); }
    void ShowBonus(const char* label, const char* text, int percent);
    void ShowTips(const Configs::Array<int>& monsters);

    /// Each cell holds its own widget, so no `monsterItemsDic` or `propItemsDic` is kept.
    CellList<MonsterItem> monsterListView{this, "Win/monsterScrollView"};
    Child<PropStrip> itemListView{this, "Win/itemScrollView"};
    /// The level's ranking (its "GetLeaderBoardDataSuccess" handler, `rankInfo`, `rankList` and `RefreshHeadItem`) is
    /// the leaderboard's slot on "Win/ranking", which this window hosts.
    LobbySlots slots_;
    int level = 0;
    LobbyLevelType levelInfoType = LobbyLevelType::Normal;
};

}  // namespace wk
