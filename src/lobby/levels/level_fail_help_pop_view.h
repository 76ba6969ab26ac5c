#pragma once

#include <optional>

#include "proto/growth/ctl_skill.pb.h"
#include "ui/framework/ui_base.h"
#include "ui/widgets/cost_item.h"

namespace wk {

/// Offers skills on trial for the next try: one for an advert, or all for a price.
/// Arguments: the server's `md::GetSkillTrialInfoRsp`, and the action that starts the battle.
class LevelFailHelpPopView : public UIWindowBase {
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnRefresh() override;
    /// Fills a skill cell, in place of a `LevelFailHelpPopView::LevelFailHelpPopSkillItem`: its icon widget (the
    /// `itemBase`) works from the view's resources (the `rescomp`).
    void ShowSkill(ListItem& cell, int skillId);
    void TakeOne(int skillId);
    void TakeAll();
    void Decline();
    Task<> Select(int skillId, bool isAll);

    CellList<> items{this, "Win/skillScrollView"};
    Child<CostItem> costItem{this, "Win/btnINeedAll/CostItem"};
    std::optional<md::GetSkillTrialInfoRsp> data;
    Action startBattle;
};

}  // namespace wk
