#include "battle/view/menu/battle_challenge_level_info_panel.h"

#include "battle/view/current_battle.h"
#include "battle/view/level_monsters.h"
#include "battle/view/widgets/condition_group.h"
#include "core/format.h"
#include "core/util/time_utils.h"

namespace wk {
namespace {

constexpr float kShowSeconds = 5;

}  // namespace

void BattleChallengeLevelInfoPanel::OnInit(const Args& args) {
    _callBack = args.GetOr<Action>(0);
    BattleRound::PauseGame();
}

void BattleChallengeLevelInfoPanel::OnShow() {
    _cdTimer = kShowSeconds;
    HandleCD();
    ShowFloorMonsters(monsterItems);
    conditionItems_.Show(ConditionFace::OfLevel(), [](ListItem& cell, const ConditionFace& condition) {
        cell.SetSprite("ImgCondition", condition.icon, {.hideUntilLoaded = true});
        cell.SetText("TextName", condition.title);
        cell.SetText("TextDesc", condition.desc);
    });
}

void BattleChallengeLevelInfoPanel::OnUpdate() {
    if (!IsShow()) return;
    _cdTimer -= TimeUtils::unscaledDeltaTime;
    HandleCD();
}

void BattleChallengeLevelInfoPanel::HandleCD() {
    if (_cdTextTimer.Update(CeilToInt(_cdTimer))) SetText(_textCD, Format("确定({0})", CeilToInt(_cdTimer)));
    if (_cdTimer <= 0) Dismiss();
}

void BattleChallengeLevelInfoPanel::Dismiss() {
    HideSelf();
    std::exchange(_callBack, {})();
}

}  // namespace wk
