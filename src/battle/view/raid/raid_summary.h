#pragma once

#include <string>

#include "proto/battle/ctl_battlelevel.pb.h"
#include "ui/framework/ui_base.h"
#include "ui/reward_list.h"

namespace wk {

/// Whether any of the rewards is something.
bool HasLoot(const RewardList& rewards);
/// A change of the rank score, with its sign and colour.
std::string ScoreChangeText(int change);

/// A raid's share of the summary: the rank score runs to its new value, then the loot shows, then the way on.
class RaidSummary : public UIResBase {
public:
    void Play(Ref<UIBase> summary, const md::UpdateRankBattleResultRsp& reply, bool isWin, Ref<Node> btnSure);

private:
    void AnimateScore();
    void ShowScore(float score);
    void ShowLoot();
    void ShowButtons();
    void EnterTreasureRoom();

    Ref<UIBase> summary_;
    Ref<Node> _btnSure;
    md::UpdateRankBattleResultRsp _serverSlgPvpResult;
    Child<> _btnTrophies{this, "BtnTrophies"};
    Child<> _rectScoreChange{this, "rectScoreChange"};
    Child<> _imgProgressval{this, "rectScoreChange/progress/progressval"};
    Child<> _textNowScore{this, "rectScoreChange/hor/textNowScore"};
    Child<> _textScoreChange{this, "rectScoreChange/hor/textScoreChange"};
    Child<> _textNowRank{this, "rectScoreChange/textNowRank"};
    Child<> _rectTextWinTip{this, "rectTextWinTip"};
    /// Its animator, the _slgEffectAnim, runs on real time by its template.
    Child<> _slgWinEffectRoot{this, "SLGWinEffectRoot"};
    Child<> _slgWinTextCoin{this, "SLGWinEffectRoot/textCoin"};
    bool _isWin = false;
    /// The rank whose entering was last celebrated or mourned.
    int lastPlayerRank = 1;
};

}  // namespace wk
