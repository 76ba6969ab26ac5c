#include "battle/view/menu/battle_challenge_level_info_panel.h"

#include "battle/view/current_battle.h"
#include "battle/view/level_monsters.h"
#include "battle/view/widgets/condition_group.h"
#include "core/format.h"
#include "core/util/time_utils.h"
#include "engine/ui/image.h"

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
    ShowConditions();
}

// The confirm button (`_btnSure`) is bound by its path, and a condition cell (`ConditionItem`: its `textName`,
// `textDesc` and `img`) is a plain list cell read by its children's names.
Task<> BattleChallengeLevelInfoPanel::ShowConditions() {
    const int show = ++showCount_;
    const std::vector<ConditionFace> conditions = ConditionFace::OfLevel();
    // Only as many cells as the floor has conditions: a cell beyond them would show the template's own texts.
    conditionItems.Clear();
    for (size_t i = 0; i < conditions.size(); ++i) {
        conditionItems.Show(static_cast<int>(i + 1), [](ListItem&, int) {});
        const Ref<ListItem> cell = conditionItems.Cells().at(i);
        cell->SetText("TextName", conditions[i].title);
        cell->SetText("TextDesc", conditions[i].desc);
        const Ref<Image> image = cell->Get<Image>("ImgCondition");
        image->GetNode()->SetActive(false);
        // Its LoadUISpriteAsync, by the icon's whole address: a table may name it from the root (`IconAddress`).
        const auto sprite = co_await ResComp()->GetSpriteWithPath(conditions[i].icon);
        if (IsDestroy() || !IsShow() || show != showCount_ || !image) co_return;
        // An icon that does not load leaves its image hidden; the conditions after it still show.
        if (!sprite) continue;
        image->SetSprite(sprite);
        image->GetNode()->SetActive(true);
    }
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

// The callback resumes the battle, so it is let go as it runs: a reopening brings the next floor's.
void BattleChallengeLevelInfoPanel::Dismiss() {
    HideSelf();
    std::exchange(_callBack, {})();
}

}  // namespace wk
