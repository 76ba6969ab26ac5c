#pragma once

#include <functional>
#include <vector>

#include "config/tables/clan_pvplv.h"
#include "engine/task/task.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"
#include "ui/widgets/monster_item.h"

namespace wk {

/// A difficulty of the guild war's attack: its name and its score ratio.
class GuildWarChallengeDiffItem : public ListItem {
public:
    virtual void SetData(int id);
    void SetSelect(int selectedId);
    void SetOnClickCallBack(std::function<void(int, bool)> callback) { onClick = std::move(callback); }
    Task<> UpdateDiffBg(const Configs::ClanPVPLVItem* row);

private:
    void OnInit() override;

    int itemId = 0;
    std::function<void(int, bool)> onClick;
};

/// Choosing the difficulty of a guild war attack: its monsters and recommended power, the attacks left, buying one
/// more, and the attack itself. Its OnDestroy is the base's: the listener ends with the window.
class GuildWarChallengeView : public UIWindowBase {
public:
    void OnClickDiff(int id, bool force);
    void UpdatePanel();
    void OnBtnChallenge();
    void StartBattleCallBack(bool ok, int status);
    void OnAddBtn();

private:
    void OnLoadComplete() override;
    void OnShow() override;
    void UpdateMonster();
    void UpdateDiff();
    void UpdateReCommendPower();
    void UpdateNumText();
    void UpdateMaxScore();

    int curDiffId = 0;
    std::vector<int> diffIdList;
    std::vector<int> monsterIdLsit;
    CellList<GuildWarChallengeDiffItem> challengeDiffItemsDic{this, "content/diffList"};
    CellList<MonsterItem> monsterItemsDic{this, "content/monsterList"};
};

}  // namespace wk
