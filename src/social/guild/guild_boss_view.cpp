/*
 * Draws the guild boss window from the boss record held in the guild manager's data, and turns its
 * buttons into requests or further windows. Opening, the overnight event, a challenge and a sweep
 * all go through RefreshPanel(true), which waits for the server and then redraws; an enhancement
 * redraws without a second request. The window keeps a pointer to the record, not a copy, and the
 * sweep button does nothing until a redraw has set it. Each of the two countdowns keeps its end
 * time and timer id in the window, so that a redraw can stop the running timer before starting the
 * next.
 */
#include "social/guild/guild_boss_view.h"

#include "core/app_events.h"
#include "core/format.h"
#include "core/red_dot/red_dot_id.h"
#include "core/text/language_manager.h"
#include "core/text/number_text.h"
#include "core/util/time_utils.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "lobby/guide/guide_events.h"
#include "lobby/launch/lobby_battle_level_manager.h"
#include "lobby/pop_pipeline/pop_pipeline_system.h"
#include "lobby/shell/lobby_ports.h"
#include "net/login/server_manager.h"
#include "social/guild/guild_manager.h"
#include "ui/framework/countdown.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"
#include "ui/widgets/prop_item.h"

namespace wk {
namespace {

constexpr int kBuffTitle = 1052;
constexpr int kBuffText = 1053;
// Here the text's id comes before the title's, the reverse of the buff pair above. OpenDesc takes
// the title first, so the two pairs must be passed by name and not by numeric order.
constexpr int kBossText = 1056;
constexpr int kBossTitle = 1057;
constexpr const char* intensifyBtn = "content/bottom/buffContent/IntensifyBtn";

GuildBossBattleData& Boss() { return GuildManager::Instance().GetGuildData().guildBossBattleData(); }

void OpenDesc(int title, int text) {
    const auto& texts = LanguageManager::Instance();
    UIManager::OpenWindow(WindowModel::CommonDescPopView, {texts.GetText(title), texts.GetText(text)});
}

}  // namespace

void GuildBossRewardItem::SetItemData(const PropData& data, int) { propItemView->SetData(data.propID, data.count); }

void GuildBossView::OnLoadComplete() {
    // Its initViewVar: the widgets are reached by their paths where they are used.
    InitAndRegistComp();
    BindRedDot("content/bottom/btn/challengeBtn/chanllengeRedDotItem", RedDotID::guild_Boss_Challenge);
    BindRedDot(std::string(intensifyBtn) + "/intensifyRedDotItem", RedDotID::guild_Boss_Enhance);
    BindRedDot("content/middle/guildBossTaskBtn/bossRewardRedDotItem", RedDotID::guild_Boss_Reward);
    // The overnight event asks the server again instead of redrawing, since the record held here
    // still carries the attempts, damage and rewards of the day before.
    Listen(kOnOvernight, [this] { RefreshPanel(true); });    // its OnOvernightCallback
    Listen(kGuildRemovedNotice, &GuildBossView::CloseSelf);  // its OnRemovedCallBack
    // The guide's id is not looked at: a change of state in any guide closes the window.
    Listen(kGuideStateChange, [this](EGuideID) { CloseSelf(); });
}

void GuildBossView::InitAndRegistComp() {
    BindClick("content/bottom/buffContent/buffInfoBtn", &GuildBossView::OnClickBuffInfoBtn);
    BindClick("content/top/bossNameNode/bossInfoBtn", &GuildBossView::OnClickBossInfoBtn);
    BindClick(intensifyBtn, &GuildBossView::OnClickIntensifyBtnAsync);
    BindClick("content/bottom/btn/challengeBtn", &GuildBossView::OnClickChallengeBtnAsync);
    BindClick("content/bottom/btn/sweepBtn", &GuildBossView::OnClickSweepBtn);
    BindClick("content/bottom/Bot/closeBtn", &GuildBossView::CloseSelf);  // its OnClickCloseBtn
    BindClick("content/middle/guildBossTaskBtn", &GuildBossView::OnClickGuildBossTaskBtn);
    BindClick("content/middle/guildBossDamageRankBtn", &GuildBossView::OnClickGuildBossDamageRankBtn);
}

void GuildBossView::OnShow() { RefreshPanel(true); }

void GuildBossView::OnDestroy() {
    // The record belongs to the guild manager's data, so the pointer is dropped here and nothing
    // is freed.
    m_guildBossBattleInfo = nullptr;
    // The listeners and both countdowns end with the window itself. The pop-up pipeline's boss step waits for this
    // window to end, however it was opened; it hears so here, while the window still stands, since the framework has
    // no step after the base's, and what the pipeline opens next does not touch this window.
    PopPipelineSystem::Instance().onCtrlComplete(Configs::INTERSTITIAL_POP_BEHAVIOR_GUILDBOSSVIEW, false);
}

// The request's own result is not looked at. What decides is whether a record exists afterwards:
// if the request brings nothing but an earlier record stands, that one is drawn again; if there is
// none, the labels stay as they are and the pointer is null.
Task<> GuildBossView::RefreshPanel(bool isNeedReq) {
    if (isNeedReq) co_await GuildManager::Instance().ReqGetGuildBossBattleInfoAsync();
    // The window may have ended while the request ran, and its widgets must not be touched after
    // that. This check has to stay between the wait and the first draw.
    if (IsDestroy()) co_return;
    m_guildBossBattleInfo = Boss().HasRecord() ? &Boss() : nullptr;
    if (!m_guildBossBattleInfo) co_return;
    const GuildBossBattleData& boss = *m_guildBossBattleInfo;
    RefreshRemainTimeStr(boss.RemainTime());
    RefreshRemainChallengeTimes(boss);
    RefreshRewardList(boss);
    RefreshPersonDamageText(boss);
    RefreshGuildDamageText(boss);
    RefreshBossName(boss);
    RefreshIntensifyBtnEnable(boss);
    RefreshChallengeBtnEnable(boss);
    RefreshBuffLayer(boss);
    RefreshBuffEndTime(boss.BuffEndTime());
    RefreshPropertie(boss);
    RefreshBossIconAsync(boss.GetBossIconUrl());
}

void GuildBossView::RefreshRemainTimeStr(int64_t endTime) {
    // Stored before the countdown starts, because SetChallengeTimeText takes no argument and reads
    // the end from this field. In the other order the first text would be worked out from the
    // former end.
    challengeOverTime = endTime;
    RefreshCountdown(challengeTimerId, endTime, &GuildBossView::SetChallengeTimeText);
}

void GuildBossView::SetChallengeTimeText() {
    challengeTimerId = ShowCountdown(*this, "content/top/remainTimeLabel", challengeOverTime, "剩余挑战时间:{0}",
                                     TimeUtils::FormatSecondToHHMMSS);
}

void GuildBossView::RefreshRemainChallengeTimes(const GuildBossBattleData& boss) {
    SetText("content/bottom/remainTimesText", boss.GetRemainChallengeTimesStr());
}

void GuildBossView::RefreshRewardList(const GuildBossBattleData& boss) {
    rewardList.Show(boss.RewardProps(), &GuildBossView::OnGetRewardItemByIndex);
    // With no rewards there is no first cell, so no scroll is asked for.
    if (!boss.RewardProps().empty()) rewardList.ScrollTo(0);
}

void GuildBossView::OnGetRewardItemByIndex(GuildBossRewardItem& cell, const PropData& reward) {
    cell.SetItemData(reward, cell.Index());
}

void GuildBossView::RefreshPersonDamageText(const GuildBossBattleData& boss) {
    SetText("content/bottom/damageContent/todayPersonDamage/percentDamage", boss.GetPersonDamage());
}

void GuildBossView::RefreshGuildDamageText(const GuildBossBattleData& boss) {
    SetText("content/bottom/damageContent/todayGuildDamage/guildDamage", boss.GetGuildDamage());
}

void GuildBossView::RefreshBossName(const GuildBossBattleData& boss) {
    SetText("content/top/bossNameNode/bossName", boss.GetBossName());
    // The name and the info button share this node, so its layout is rebuilt once the new name is
    // in. Rebuilt earlier, it would still be measured for the former name.
    Get<RectTransform>("content/top/bossNameNode")->RebuildLayout();
}

void GuildBossView::RefreshIntensifyBtnEnable(const GuildBossBattleData& boss) {
    SetInteractable(intensifyBtn, boss.IsCanEnhance());
}

void GuildBossView::RefreshChallengeBtnEnable(const GuildBossBattleData& boss) {
    SetInteractable("content/bottom/btn/challengeBtn", boss.IsCanChallenge());
}

void GuildBossView::RefreshBuffLayer(const GuildBossBattleData& boss) {
    SetText("content/bottom/buffContent/buffGrid/layer/layerNum", boss.GetBuffLayersStr());
}

void GuildBossView::RefreshBuffEndTime(int64_t endTime) {
    buffOverTime = endTime;
    RefreshCountdown(buffEndTimerId, endTime, &GuildBossView::SetBuffEndTimeText);
}

void GuildBossView::SetBuffEndTimeText() {
    buffEndTimerId = ShowCountdown(*this, "content/bottom/buffContent/buffGrid/time/buffEndTime", buffOverTime, "{0}",
                                   TimeUtils::FormatSecondToHHMMSS);
}

void GuildBossView::RefreshPropertie(const GuildBossBattleData& boss) {
    SetText("content/bottom/buffContent/buffGrid/attribute/attributeNum", boss.GetAttackRateVal());
}

// Shown once loaded; a picture that fails to load, or a boss without one, leaves the previous one.
void GuildBossView::RefreshBossIconAsync(const std::string& path) {
    ResComp()->setImgResWithPath(Get<Image>("content/middle/bossIcon"), path);
}

/// Past its end a label keeps its last text; the countdown then stops its timer, since later ticks would write
/// nothing.
void GuildBossView::RefreshCountdown(int& timerId, int64_t endTime, void (GuildBossView::*show)()) {
    // The id is set to 0 as its timer is stopped, so no later call stops it a second time. With
    // timerId 7 and endTime 0, timer 7 stops, the id stays 0 and no new countdown starts; with a
    // positive endTime, `show` stores the id of the new one.
    if (timerId > 0) StopTimer(std::exchange(timerId, 0));
    if (endTime >= 1) (this->*show)();
}

Task<> GuildBossView::OnClickIntensifyBtnAsync() {
    // A successful enhancement is drawn from the record as it stands, with no further request. The
    // result lives in the coroutine, so it can be read even if the window ended during the wait;
    // the redraw cannot, hence the second test.
    const bool enhanced = co_await GuildManager::Instance().ReqGuildBossBattleEnhAsync();
    if (enhanced && !IsDestroy()) RefreshPanel(false);
}

void GuildBossView::OnClickBuffInfoBtn() { OpenDesc(kBuffTitle, kBuffText); }

void GuildBossView::OnClickBossInfoBtn() { OpenDesc(kBossTitle, kBossText); }

Task<> GuildBossView::OnClickChallengeBtnAsync() {
    LobbyBattleLevelManager::StartGuildBossBattle();
    co_await RefreshPanel(true);
}

void GuildBossView::OnClickGuildBossTaskBtn() { UIManager::OpenWindow(WindowModel::GuildBossTaskView); }

void GuildBossView::OnClickGuildBossDamageRankBtn() { UIManager::OpenWindow(WindowModel::GuildBossDamageRankView); }

void GuildBossView::OnClickSweepBtn() {
    // Until the first redraw there is no day's record on screen to sweep with.
    if (!m_guildBossBattleInfo) return;
    const GuildBossBattleData& boss = *m_guildBossBattleInfo;
    if (boss.RemainChallengeCount() < 1) return ViewHelper::showTipView("挑战次数不足！", 1);
    // With 3 attempts a day, 0 left gives the tip above, 3 left means none has been fought and
    // gives this message, and 1 or 2 left lead to the confirmation. The test for none left comes
    // first, so a record of 0 out of 0 gets the tip and not this message.
    if (boss.RemainChallengeCount() >= boss.TotalChallengeCount()) {
        UIManager::OpenWindow(WindowModel::CommonMsgView, {std::string("需完成一次挑战后才可扫荡")});
        return;
    }
    const std::string text = "本日最高伤害为<color=yellow>" + MathUtil::NumberFormatter(boss.TodayPersonDamage()) +
                             "</color>，是否以该伤害进行扫荡?";
    ViewHelper::showComfirmView(text, {this, [this] { Sweep(); }});
}

Task<> GuildBossView::Sweep() {
    // The manager sends the player's own guild id (`GetGuildUID`) itself, so the sweep passes none.
    co_await GuildManager::Instance().ReqSweepClanBoss();
    // Asked again whether or not the sweep went through, so that attempts, damage and rewards come
    // from the server and are not worked out here.
    RefreshPanel(true);
}

}  // namespace wk
