#pragma once

#include <vector>

#include "ui/framework/ui_base.h"
#include "ui/widgets/monster_item.h"

namespace wk {

/// A kind of monster in the handbook: a silhouette until its first kill, and then in colour with its reward.
class MonsterGetRewardItem : public MonsterItem {
public:
    /// The grid binds its cells through `SetItemData`, on scaled time.
    void SetData(int monsterId, bool ignoreTimeScale = false) override;
    void SetItemData(int monsterId) { SetData(monsterId); }
    void OnClick() override;

private:
    void OnInit() override;
};

/// The handbook's two tabs and their rewards.
class MonsterHandbookPanel : public UIPanel {
public:
    void RefreshAll();
    void RefreshListView();
    void RefreshGetRewardBtns();
    void RefreshToggleRedTips();

private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    void OnRefresh() override { RefreshAll(); }
    void SelectTab(bool special);

    /// One cell list for both tabs, whose widgets stand in for the `normalMonsterDic` and `specialMonsterDic` caches.
    CellList<MonsterGetRewardItem> monsterListView{this, "Win/Scroll View"};
    std::vector<int> normalIds;
    std::vector<int> specialIds;
    bool isSpecialTab_ = false;
    bool scrollOnRefresh_ = false;
};

/// The page that holds the handbook.
class MonsterHandbookView : public UIWindowBase {
    void OnLoadComplete() override;
    void OnShow() override;
};

}  // namespace wk
