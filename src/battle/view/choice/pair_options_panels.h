#pragma once

#include <vector>

#include "battle/view/widgets/condition_group.h"
#include "battle/view/widgets/skill_card.h"
#include "ui/framework/ui_base.h"
#include "ui/widgets/monster_item.h"

namespace wk {

/// Turns in each of which the player marks two of four options. The first argument is called after the last turn.
class PairOptionsPanel : public UIPanel {
public:
    /// Starts a turn.
    void ShowOptions();
    void OnClickOption(int index);
    /// Ends the turn once enough options are marked.
    void OnBtnChallengeSure();
    void HandleClickOptionsResult();

protected:
    /// A turn's optionNeedSelectNum.
    static constexpr int kPicksPerTurn = 2;

    void OnInit(const Args& args) override;
    void OnShow() override;

    /// How many of the owed picks a turn settles.
    virtual int TurnCost() const = 0;
    virtual void OnTurnDone() {}

    Child<ConditionGroup> conditions_{this, "MonsEnhanceGroup"};
    Child<> _textSelectNum{this, "TextSelectNum"};

private:
    void OnLoadComplete() override;

    void RefreshMarks();
    /// Fewer than two when fewer are on offer, or the turn could not end.
    size_t MarksNeeded() const { return std::min<size_t>(kPicksPerTurn, _curOptions.size()); }

    /// Copies of the option cell template (the _optionCellTemplate), each an OptionItemChallenge.
    CellList<SkillCard> optionItems{this, "OptionsGroup"};
    Child<> _btnChallengeSure{this, "BtnChallengeSure"};
    std::vector<SkillOption> _curOptions;
    /// In the order of marking.
    std::vector<int> _clickOptionsList;
    int _haveSelectTurnNum = 0;
    int _canhaveSelectTurnNum = 0;
    Action _callBack;
};

/// The choice between challenge floors, beside the next floor's monsters and conditions.
class BattleChallengeSkillOptionsPanel : public PairOptionsPanel {
private:
    void OnShow() override;
    int TurnCost() const override { return 1; }
    void OnTurnDone() override;

    CellList<MonsterItem> monsterItems{this, "MonsGroup"};
};

/// The choice of the boss fights, trials and guild war. A second argument of false hides the turn counter for good.
class BattleGuildBossSkillOptionsPanel : public PairOptionsPanel {
private:
    void OnInit(const Args& args) override;
    void OnShow() override;
    int TurnCost() const override { return kPicksPerTurn; }

    bool isFirstSelect = true;
};

}  // namespace wk
