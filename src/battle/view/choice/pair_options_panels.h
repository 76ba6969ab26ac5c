#pragma once

#include <vector>

#include "battle/view/widgets/condition_group.h"
#include "battle/view/widgets/skill_card.h"
#include "ui/framework/ui_base.h"
#include "ui/widgets/monster_item.h"

namespace wk {

/// Turns in each of which the player marks two of four options. The first argument is called after the last turn.
class PairOptionsPanel : public UIPanel {
protected:
    static constexpr int kPicksPerTurn = 2;

    void OnInit(const Args& args) override;
    void OnShow() override;

    /// How many of the owed picks a turn settles.
    virtual int TurnCost() const = 0;
    virtual void OnTurnDone() {}

    Child<ConditionGroup> conditions_{this, "MonsEnhanceGroup"};

private:
    void OnLoadComplete() override;

    void ShowOptions();
    void OnClickOption(int index);
    void RefreshMarks();
    /// Fewer than two when fewer are on offer, or the turn could not end.
    size_t MarksNeeded() const { return std::min<size_t>(kPicksPerTurn, curOptions_.size()); }
    void HandleClickOptionsResult();

    CellList<SkillCard> optionItems_{this, "OptionsGroup"};
    std::vector<SkillOption> curOptions_;
    /// In the order of marking.
    std::vector<int> clickOptionsList_;
    int haveSelectTurnNum_ = 0;
    int canhaveSelectTurnNum_ = 0;
    Action callBack_;
};

/// The choice between challenge floors, beside the next floor's monsters and conditions.
class BattleChallengeSkillOptionsPanel : public PairOptionsPanel {
private:
    void OnShow() override;
    int TurnCost() const override { return 1; }
    void OnTurnDone() override;

    CellList<MonsterItem> monsterItems_{this, "MonsGroup"};
};

/// The choice of the boss fights, trials and guild war. A second argument of false hides the turn counter for good.
class BattleGuildBossSkillOptionsPanel : public PairOptionsPanel {
private:
    void OnInit(const Args& args) override;
    void OnShow() override;
    int TurnCost() const override { return kPicksPerTurn; }

    bool isFirstSelect_ = true;
};

}  // namespace wk
