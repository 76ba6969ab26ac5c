#include "battle/view/choice/pair_options_panels.h"

#include "battle/view/current_battle.h"
#include "battle/view/level_monsters.h"
#include "core/format.h"

namespace wk {
namespace {

constexpr int kOptionsNum = 4;

int& OwedPicks() { return CurrentBattle::Record().roundStartRemainSelectBuffSKillNum; }

}  // namespace

void PairOptionsPanel::OnInit(const Args& args) {
    callBack_ = args.GetOr<Action>(0);
    BattleRound::PauseGame();
}

void PairOptionsPanel::OnLoadComplete() {
    BindClick("BtnChallengeSure", [this] {
        if (clickOptionsList_.size() == MarksNeeded()) HandleClickOptionsResult();
    });
}

void PairOptionsPanel::OnShow() {
    haveSelectTurnNum_ = 0;
    canhaveSelectTurnNum_ = std::max(OwedPicks() / TurnCost(), 1);
    ShowOptions();
}

void PairOptionsPanel::ShowOptions() {
    curOptions_ = BattleSkillOptionsMgr::GetOptions(kOptionsNum);
    clickOptionsList_.clear();
    if (curOptions_.empty()) return HandleClickOptionsResult();

    SetText("TextSelectNum", Format("{0}/{1}", haveSelectTurnNum_ + 1, canhaveSelectTurnNum_));
    optionItems_.Show(curOptions_, [this](SkillCard& card, const SkillOption& option) {
        card.SetItemData(option);
        card.SetActive("TagNew", option.optionType == SkillOptionType::Skill);
        card.BindClick("", [this, index = card.Index()] { OnClickOption(index); });
        card.PopIn();
    });
    RefreshMarks();
}

void PairOptionsPanel::OnClickOption(int index) {
    const bool wasMarked = std::erase(clickOptionsList_, index) > 0;
    if (!wasMarked && clickOptionsList_.size() < MarksNeeded()) clickOptionsList_.push_back(index);
    RefreshMarks();
}

void PairOptionsPanel::RefreshMarks() {
    for (const Ref<SkillCard>& card : optionItems_.Cells()) {
        card->SetActive("ImgSelect", std::ranges::count(clickOptionsList_, card->Index()) > 0);
    }
    SetGrey("BtnChallengeSure", clickOptionsList_.size() < MarksNeeded());
}

void PairOptionsPanel::HandleClickOptionsResult() {
    for (const int index : clickOptionsList_) Guarded([&] { BattleSkillOptionsMgr::Apply(curOptions_.at(index)); });
    OwedPicks() -= TurnCost();
    OnTurnDone();
    if (++haveSelectTurnNum_ < canhaveSelectTurnNum_) return ShowOptions();
    HideSelf();
    std::exchange(callBack_, {})();
}

void BattleChallengeSkillOptionsPanel::OnShow() {
    ShowFloorMonsters(monsterItems_);
    conditions_->HideDesc();
    conditions_->Refresh();
    PairOptionsPanel::OnShow();
}

void BattleChallengeSkillOptionsPanel::OnTurnDone() { --CurrentBattle::Level().challengeRemainSelectBuffSkillNum; }

void BattleGuildBossSkillOptionsPanel::OnInit(const Args& args) {
    PairOptionsPanel::OnInit(args);
    isFirstSelect_ = args.GetOr(1, isFirstSelect_);
}

void BattleGuildBossSkillOptionsPanel::OnShow() {
    const bool hasConditions = CurrentBattle::IsMode(BattleMode::WorldBoss);
    SetActive("TextSelectNum", isFirstSelect_);
    conditions_.SetActive(hasConditions);
    if (hasConditions) conditions_->Refresh();
    PairOptionsPanel::OnShow();
}

}  // namespace wk
