/*
 * Plays a raid's result in timed steps and supplies the loot test and score text that other battle
 * views share. Play keeps the reply, the summary and the confirm button, then AnimateScore queues
 * a tween that calls ShowScore at each step, ShowLoot after it and ShowButtons after a pause.
 * These later steps read what Play stored, so Play has to come first.
 */
#include "battle/view/raid/raid_summary.h"

#include "battle/round/slg_pvp_round_mgr.h"
#include "config/enums/item_type.h"
#include "config/tables/rank.h"
#include "core/format.h"
#include "core/log/log.h"
#include "core/sound/sound_manager.h"
#include "core/text/language_manager.h"
#include "core/text/number_text.h"
#include "engine/tween/tween.h"
#include "ui/controls/particles_helper.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr int kWinSound = 20023;
constexpr int kTalentBonusText = 10072;
constexpr int kWonNoLootText = 51005;
constexpr int kLostNoLootText = 51007;
constexpr float kScoreSeconds = 1;
constexpr float kButtonsDelay = 0.6f;
constexpr int kLootHeight = 200;
const Vec2 kLootPos{0, -553};
const Vec2 kLootSize{800, kLootHeight};

int TopRankScore() {
    int top = 0;
    for (const auto& rank : Configs::Rank()) top = std::max(top, rank.RankScore);
    return top;
}

/// Null below the lowest.
const Configs::RankItem* RankAt(float score) {
    // Searching from the highest id down finds the best rank reached, which needs ids from 1 to
    // the count and scores that rise with them. With scores 0, 100 and 300, a score of 250 gives
    // id 2.
    for (int id = Configs::Rank().Count(); id >= 1; --id) {
        if (static_cast<float>(Configs::Rank().At(id).RankScore) <= score) return &Configs::Rank().At(id);
    }
    return nullptr;
}

}  // namespace

bool HasLoot(const RewardList& rewards) {
    return std::ranges::any_of(rewards, [](const md::Reward& one) { return one.itemid() != 0 && one.quantity() > 0; });
}

// The minus sign comes from the number itself, while the plus is written by hand: -5 is red, 5
// becomes a green +5 and zero a green +0.
std::string ScoreChangeText(int change) {
    return Format(change < 0 ? "<color=red>{0}</color>" : "<color=green>+{0}</color>", change);
}

void RaidSummary::Play(Ref<UIBase> summary, const md::UpdateRankBattleResultRsp& reply, bool isWin, Ref<Node> btnSure) {
    summary_ = std::move(summary);
    _btnSure = std::move(btnSure);
    _serverSlgPvpResult = reply;
    _isWin = isWin;

    SetActive(true);
    // The score block, tips, captions and treasure-room button stand hidden in the template, and a summary is made
    // for one result only; the confirm button is the summary's own, which the other modes show.
    _btnSure->SetActive(false);
    BindClick(_btnTrophies, &RaidSummary::EnterTreasureRoom);
    if (isWin) SoundManager::Instance().PlaySound(kWinSound);

    int coins = 0;
    for (const md::Reward& reward : reply.rewardlist())
        coins += reward.itemid() == ToInt(EItemType::Ore) ? reward.quantity() : 0;
    SetActive(_slgWinEffectRoot, isWin);
    SetText(_slgWinTextCoin, Utils::GetNumSpriteFontStr(coins));
    try {
        SetActive(_rectScoreChange, true);
        AnimateScore();
    } catch (const std::exception& error) {
        // A score bar that cannot run must not keep the player from the way on.
        ShowButtons();
        Log::LogException(error);
    }
    SetText(_textNowScore, reply.afterlvrankscore());
    SetText(_textScoreChange, ScoreChangeText(reply.additionrankscore()));
}

void RaidSummary::AnimateScore() {
    const int to = _serverSlgPvpResult.afterlvrankscore();
    // The reply holds the new score and the change, so the old one is worked out: 120 after a gain
    // of 30 started at 90.
    const int from = to - _serverSlgPvpResult.additionrankscore();
    const int maxRankIdBaseScore = TopRankScore();
    // An unchanged score does not run, nor does a gain that starts at or above the top rank's
    // score, where the bar is already full.
    const bool moves = (to < from && from > 0) || (to > from && from < maxRankIdBaseScore);
    const Tween timeline = Tween::Sequence().SetUnscaled().SetTarget(this);
    if (moves) {
        const auto step = [this](float score) { ShowScore(score); };
        timeline.Append(Tween::To(static_cast<float>(from), to, kScoreSeconds, step).SetEase(Ease::Linear));
    } else {
        // No step will draw the bar in this case, so it is set once here; the rank's name then
        // comes from ShowButtons.
        SetFill(_imgProgressval, to < maxRankIdBaseScore ? 0 : 1);
    }
    timeline.AppendCallback({this, &RaidSummary::ShowLoot})
        .AppendInterval(kButtonsDelay)
        .AppendCallback({this, &RaidSummary::ShowButtons});
}

void RaidSummary::ShowScore(float score) {
    const Configs::RankItem* rank = RankAt(score);
    if (!rank) return;
    const int beforeRankId = rank->Id;
    const int nowRankId = _serverSlgPvpResult.afterlvrankid();
    // The bar measures progress within one rank: with ranks at 100 and 300, a score of 150 fills
    // 50 of 200.
    const float resetScore = score - static_cast<float>(rank->RankScore);
    // Past the top rank the bar is full: a total of zero counts as full.
    const auto* next = Configs::Rank().Find(beforeRankId + 1);
    SetFill(_imgProgressval, resetScore, next ? next->RankScore - rank->RankScore : 0);
    SetText(_textNowRank, rank->RankName);
    // The tween calls this many times within a rank, so lastPlayerRank keeps the effect from
    // restarting at each step. The final rank plays none.
    if (beforeRankId == nowRankId || beforeRankId == lastPlayerRank) return;
    lastPlayerRank = beforeRankId;
    const bool drops = nowRankId < beforeRankId;
    // The template's "rise" and "drop" are the ui_fx_SLGWarGroup_progress_up and ui_fx_SLGWarGroup_progress_drop.
    Get<ParticlesHelper>(drops ? "rectScoreChange/progress/drop" : "rectScoreChange/progress/rise")->Play();
}

void RaidSummary::ShowLoot() {
    const LanguageManager& texts = LanguageManager::Instance();
    const bool hasLoot = HasLoot(_serverSlgPvpResult.rewardlist());
    // Rounded to one decimal before the test, so a bonus of 0.04 becomes 0 and its title hides
    // instead of showing 0.0.
    const double bonus = RoundToInt(SlgPvpRoundMgr::GetMyTalentAddReward() * 10.0) / 10.0;
    SetActive("textRewardTitle", hasLoot);
    SetActive("textRewardAddTitle", hasLoot && bonus > 0);
    SetText("textRewardAddTitle", texts.GetText(kTalentBonusText, ToText(bonus, "N1")));
    SetActive("textNoRewardTip", !hasLoot);
    SetText("textNoRewardTip", texts.GetText(_isWin ? kWonNoLootText : kLostNoLootText));
    if (!hasLoot) return;
    summary_->OpenPanel(PanelModel::CommonRewardPanel,
                        {_serverSlgPvpResult.rewardlist(), kLootPos, kLootSize, 0, false, kLootHeight});
}

void RaidSummary::ShowButtons() {
    const bool isRoomOpen = _isWin && _serverSlgPvpResult.isallowopenchest();
    SetActive(_btnTrophies, isRoomOpen);
    SetActive(_rectTextWinTip, isRoomOpen);
    // The confirm button already stands where the treasure-room button does: the row beside it holds only the hidden
    // video button.
    _btnSure->SetActive(!isRoomOpen);
    if (const auto* rank = Configs::Rank().Find(_serverSlgPvpResult.afterlvrankid()))
        SetText(_textNowRank, rank->RankName);
}

void RaidSummary::EnterTreasureRoom() {
    // Built before the close, so that opening the next window reads nothing from this object,
    // which belongs to the closing summary.
    const Args args{_serverSlgPvpResult};
    summary_->CloseSelf();
    UIManager::OpenWindow(WindowModel::BattleTrophiesBoxRewardView, args);
}

}  // namespace wk
