#pragma once

#include <vector>

#include "battle/view/widgets/auto_pick_timer.h"
#include "battle/view/widgets/skill_card.h"
#include "engine/tween/tween.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// One spin of the wheel that a dead boss leaves behind.
struct BossRoulette {
    static constexpr int kSlots = 8;

    /// `countWeights` are the percent chances of winning 1, 2, 3 ... upgrades.
    static BossRoulette Draw(BattleSkillOptionsMgr::BuffSkillCandidates candidates,
                             const std::vector<int>& countWeights);
    /// Where a spin from `from` to `stop` ends, both clockwise from the top: the arrow winds back past the top,
    /// makes one more turn and stops in the slot.
    static float SpinEnd(float from, float stop);

    /// The upgrade on each slot, the wheel's _buffSkills; none without candidates.
    std::vector<int> slots;
    /// The slots drawn, in the order they show (the _selectBuffSkillQueue), each with an upgrade of its own.
    std::vector<int> winners;
};

/// Gives the upgrades of a boss roulette at once, and then acts the spins out.
class BattleBossSkillOptionPanel : public UIPanel {
public:
    void CloseSelf() override;
    void SetCurSelectSlotIndex();
    /// Given the arrow's angle as the spin sets it, which is kept here rather than read back from its node.
    void OnUpdateOptionArrow(float degrees);
    /// Reveals the next card, which was filled with its upgrade (the buffSkillID) when the wheel started.
    void ShowSkillCardItem();
    void SkipShow();
    /// The countdown comes on in a team battle, and for a player who lets the card pick.
    void HandleOverShow();
    void HandleShowCDGroup();
    static float GetAutoSelectSkillTime();

private:
    void OnLoadComplete() override;
    void OnUpdate() override;

    Task<> Start();
    Task<> FillWheel();

    /// Each slot an OptionSkillItemData.
    CellList<> _optionSkillItemDatas{this, "OptionGroup/Items"};
    /// Each card a SkillCardItem, which fades in by its own CanvasGroup (its fadeGroup).
    CellList<SkillCard> _skillCardItems{this, "SkillCardGroup"};
    Child<> _imgArrowRoot{this, "OptionGroup/ImgArrowRoot"};
    Child<> _btnSkip{this, "BtnSkip"};
    Child<> _btnClose{this, "BtnClose"};
    Child<AutoPickTimer> _cdGroupObj{this, "CDGroup"};
    BossRoulette roulette_;
    Tween spin_;
    /// Clockwise from the top.
    float arrowDegrees_ = 0;
    int _lstSelectSlotIndex = -1;
    /// The cards revealed so far, raised as each card fades in; the next spin heads for `winners[curSelectSkillNum]`.
    int curSelectSkillNum = 0;
    bool _isSkip = false;
    /// The auto-close countdown runs.
    bool _isCDAutoSelectSkill = false;
};

}  // namespace wk
