#include "modes/ruins/ruins_level_info_view.h"

#include "config/tables/ruins_dungeon_config.h"
#include "core/args.h"
#include "engine/ui/rect_transform.h"
#include "modes/ruins/lobby_ruins_trial_manager.h"
#include "ui/widgets/monster_item.h"
#include "ui/widgets/prop_strip.h"

namespace wk {

// No destroy step of its own: the monster, reward and text cells are nodes of the window and go with it.
void RuinsLevelInfoView::OnInit(const Args& args) {
    const auto* const* row = args.Find<const Configs::RuinsDungeonConfigItem*>(0);
    ruinsDungeonCfg = row ? *row : nullptr;
}

void RuinsLevelInfoView::OnLoadComplete() {
    BindClick("Win/btnClose", &RuinsLevelInfoView::CloseSelf);
    BindClick("btnMask", &RuinsLevelInfoView::CloseSelf);
}

void RuinsLevelInfoView::UpdateView() {
    UpdateMonster();
    UpdateReward();
    UpdateSkill();
}

void RuinsLevelInfoView::UpdateMonster() {
    if (!ruinsDungeonCfg) return monsterItemsDic.Show(0, [](MonsterItem&, int) {});
    monsterIdList.assign(ruinsDungeonCfg->MonsterInfo.begin(), ruinsDungeonCfg->MonsterInfo.end());
    monsterItemsDic.Show(monsterIdList, &RuinsLevelInfoView::MonsterListViewUpdateFunc);
}

void RuinsLevelInfoView::MonsterListViewUpdateFunc(MonsterItem& cell, int monsterId) {
    cell.showName = false;
    // An empty slot keeps its cell untouched.
    if (monsterId >= 1) cell.SetData(monsterId);
}

void RuinsLevelInfoView::UpdateReward() {
    rewardList = ruinsDungeonCfg ? LobbyRuinsTrialManager::GetRuinsRewardList(ruinsDungeonCfg->CompleteReward)
                                 : std::vector<PropData>{};
    propItemsDic->Show(rewardList, &RuinsLevelInfoView::ItemListViewUpdateFunc);
}

void RuinsLevelInfoView::ItemListViewUpdateFunc(PropItem& cell, const PropData&) {
    // A reward shows its id and count only.
    cell.SetTextNameIsShow(false);
}

void RuinsLevelInfoView::UpdateSkill() {
    // Only the floor to challenge offers this window, so its bonuses are the current floor's.
    const auto& ruins = LobbyRuinsTrialManager::Instance();
    skillDescList = LobbyRuinsTrialManager::GetRuinsPassLevelConditionDesList(ruins.GetNowCanChallengeLevel());
    descItems.Show(skillDescList, [](RuinsSkillDescItem& cell, const std::string& text) { cell.SetData(text); });
    Get<RectTransform>(mItemInsRoot)->RebuildLayout();
}

}  // namespace wk
