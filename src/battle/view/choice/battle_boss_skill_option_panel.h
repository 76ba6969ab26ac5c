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

    /// The upgrade on each slot; none without candidates.
    std::vector<int> slots;
    /// Slots, each with an upgrade of its own.
    std::vector<int> winners;
};

/// Gives the upgrades of a boss roulette at once, and then acts the spins out.
class BattleBossSkillOptionPanel : public UIPanel {
public:
    void CloseSelf() override;

private:
    void OnLoadComplete() override;
    void OnUpdate() override;

    Task<> Start();
    Task<> FillWheel();
    void SetCurSelectSlotIndex();
    void OnUpdateOptionArrow(float degrees);
    void ShowSkillCardItem();
    void SkipShow();
    void HandleOverShow();
    /// The countdown runs in a team battle, and for a player who lets the card pick.
    void HandleShowCDGroup();
    static float GetAutoSelectSkillTime();

    CellList<> slots_{this, "OptionGroup/Items"};
    CellList<SkillCard> cards_{this, "SkillCardGroup"};
    Child<AutoPickTimer> _timer{this, "CDGroup"};
    BossRoulette roulette_;
    Tween spin_;
    /// Clockwise from the top.
    float arrowDegrees_ = 0;
    int _lstSelectSlotIndex = -1;
    int curSelectSkillNum = 0;
    bool _isSkip = false;
};

}  // namespace wk
