#include "battle/view/choice/pair_options_panels.h"

#include "battle/view/current_battle.h"
#include "battle/view/level_monsters.h"
#include "core/format.h"

namespace wk {
namespace {

/// A turn's optionsNum.
constexpr int kOptionsNum = 4;

int& OwedPicks() { return CurrentBattle::Record().roundStartRemainSelectBuffSKillNum; }

}  // namespace

void PairOptionsPanel::OnInit(const Args& args) {
    _callBack = args.GetOr<Action>(0);
    BattleRound::PauseGame();
}

void PairOptionsPanel::OnLoadComplete() {
    SetActive(_btnChallengeSure, true);
    BindClick(_btnChallengeSure, &PairOptionsPanel::OnBtnChallengeSure);
}

void PairOptionsPanel::OnBtnChallengeSure() {
    if (_clickOptionsList.size() == MarksNeeded()) HandleClickOptionsResult();
}

void PairOptionsPanel::OnShow() {
    _haveSelectTurnNum = 0;
    // The first turn is always played, so it counts as one: the counter reads "1/1", never "1/0".
    _canhaveSelectTurnNum = std::max(OwedPicks() / TurnCost(), 1);
    ShowOptions();
}

void PairOptionsPanel::ShowOptions() {
    _curOptions = BattleSkillOptionsMgr::GetOptions(kOptionsNum);
    // A turn with nothing left to offer counts as taken, or the battle would stay paused behind an empty choice.
    if (_curOptions.empty()) return HandleClickOptionsResult();

    SetText(_textSelectNum, Format("{0}/{1}", _haveSelectTurnNum + 1, _canhaveSelectTurnNum));
    // The cards are written at once and each icon follows when loaded, rather than card after card: a newer turn's
    // request for an image wins over an older one's.
    optionItems.Show(_curOptions, [this](SkillCard& card, const SkillOption& option) {
        // An option of no kind is shown as the cell stands.
        if (option.optionType != SkillOptionType::None) card.SetItemData(option);
        card.BindClick("", [this, index = card.Index()] { OnClickOption(index); });
    });
    RefreshMarks();
}

void PairOptionsPanel::OnClickOption(int index) {
    const bool wasMarked = std::erase(_clickOptionsList, index) > 0;
    if (!wasMarked && _clickOptionsList.size() < MarksNeeded()) _clickOptionsList.push_back(index);
    RefreshMarks();
}

void PairOptionsPanel::RefreshMarks() {
    for (const Ref<SkillCard>& card : optionItems.Cells()) {
        card->SetActive("ImgSelect", std::ranges::count(_clickOptionsList, card->Index()) > 0);
    }
}

void PairOptionsPanel::HandleClickOptionsResult() {
    // An option that cannot be applied is logged and costs the player only itself, not the turn's other pick.
    for (const int index : _clickOptionsList) Guarded([&] { BattleSkillOptionsMgr::Apply(_curOptions.at(index)); });
    OwedPicks() -= TurnCost();
    OnTurnDone();
    _clickOptionsList.clear();
    if (++_haveSelectTurnNum < _canhaveSelectTurnNum) return ShowOptions();
    HideSelf();
    // The callback resumes the battle, so it is let go as it runs: a reopening brings its own.
    std::exchange(_callBack, {})();
}

// The floor is drawn before the first turn, not after it: a turn with nothing to offer ends the showing at once.
void BattleChallengeSkillOptionsPanel::OnShow() {
    ShowFloorMonsters(monsterItems);
    conditions_->HideDesc();
    conditions_->Refresh();
    PairOptionsPanel::OnShow();
}

void BattleChallengeSkillOptionsPanel::OnTurnDone() { --CurrentBattle::Level().challengeRemainSelectBuffSkillNum; }

void BattleGuildBossSkillOptionsPanel::OnInit(const Args& args) {
    PairOptionsPanel::OnInit(args);
    isFirstSelect = args.GetOr(1, isFirstSelect);
}

void BattleGuildBossSkillOptionsPanel::OnShow() {
    const bool hasConditions = CurrentBattle::IsMode(BattleMode::WorldBoss);
    SetActive(_textSelectNum, isFirstSelect);
    conditions_.SetActive(hasConditions);
    if (hasConditions) conditions_->Refresh();
    PairOptionsPanel::OnShow();
}

}  // namespace wk
