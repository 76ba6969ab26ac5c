#include "battle/view/hud/guild_pvp_panels.h"

#include "battle/battle_events.h"
#include "battle/battle_round.h"
#include "battle/round/guild_pvp_round.h"
#include "battle/view/current_battle.h"
#include "core/format.h"
#include "core/util/time_utils.h"

// The panels reach their children by path, so none keeps them in an `initViewVar` of its own.

namespace wk {
namespace {

constexpr float kAnnounceSeconds = 3;

const GuildPvpRound& Round() { return CurrentBattle::Round<GuildPvpRound>(); }
std::string AttrName(int attribute) { return ValueOr(GuildPvpRoundMgr::AttrDescDic, attribute); }
/// Halves go to the even neighbour.
int RemainingSeconds() { return RoundToInt(Round().AttrBuffEndTime() - TimeUtils::gameTime); }

}  // namespace

void BattleGuildPvpScorePanel::OnLoadComplete() {
    Listen(kGuildPvpScoreChangeMessage, &BattleGuildPvpScorePanel::RefreshScoreText);
}

void BattleGuildPvpScorePanel::RefreshPanel() {
    if (IsDestroy() || !CurrentBattle::IsMode(BattleMode::GuildPVP) || !BattleRound::guildPvpRound()) return;
    // The score so far, not 0: a panel shown again would otherwise read 0 until the next kill.
    RefreshScoreText(Round().TotalScore());
}

void BattleGuildPvpScorePanel::RefreshScoreText(float score) {
    SetText("Win/Image/curScoreText", Format("当前分数 {0}", FloorToInt(score)));
}

// The content starts hidden in the template, and the countdown is a timer of the panel's own, which ends with it:
// there is no hiding here and no OnDestroy to stop it.
void BattleGuildPvpAttrBuffPanel::OnLoadComplete() {
    Listen(kGuildPvpGetAttrBuffMessage, &BattleGuildPvpAttrBuffPanel::OnGetAttrBuff);
}

void BattleGuildPvpAttrBuffPanel::OnGetAttrBuff(int attribute) {
    content.SetActive(true);
    RefreshAttrDesc(attribute);
    StopTimer(std::exchange(m_TimerId, 0));
    if (RemainingSeconds() >= 1) m_TimerId = StartTimer(0, &BattleGuildPvpAttrBuffPanel::RemainTimer, true, 1);
}

void BattleGuildPvpAttrBuffPanel::RefreshAttrDesc(int attribute) {
    SetText("content/Image/attrDescTip", "[" + AttrName(attribute) + "]");
}

void BattleGuildPvpAttrBuffPanel::RemainTimer(int /*timerId*/) {
    const int seconds = RemainingSeconds();
    SetText("content/Image/remainTimeText", Format("积分加成生效({0})秒", seconds));
    if (seconds >= 0) return;
    StopTimer(std::exchange(m_TimerId, 0));
    content.SetActive(false);
}

void BattleGuildPvpAttrAnimPanel::RefreshDesc() {
    const Configs::Array<int>* buff = Round().CurUseAttrBuffConfig();
    SetActive("content/Image/attrDesc", buff != nullptr);
    if (buff) {
        SetText("content/Image/attrDesc", Format("使用{0}技能击杀僵尸，获得额外{1}%的积分加成，持续{2}秒",
                                                 AttrName((*buff)[0]), (*buff)[1], (*buff)[2]));
    }
}

void BattleGuildPvpAttrAnimPanel::RefreshTimer() {
    StopTimer(closeTimerId_);
    closeTimerId_ = StartTimer(kAnnounceSeconds, [this] { CloseSelf(); });
}

}  // namespace wk
