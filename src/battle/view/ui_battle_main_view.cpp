#include "battle/view/ui_battle_main_view.h"

#include "battle/actors/damageable.h"
#include "battle/actors/map_obj.h"
#include "battle/actors/mons_tracking_point.h"
#include "battle/actors/monster.h"
#include "battle/actors/wall_hud.h"
#include "battle/battle_events.h"
#include "battle/options/battle_skill_options_mgr.h"
#include "battle/query/battle_helper.h"
#include "battle/round/bag_round.h"
#include "battle/round/team_elite_round.h"
#include "battle/view/choice/battle_skill_options_panel.h"
#include "battle/view/current_battle.h"
#include "battle/view/result/battle_report.h"
#include "core/app_events.h"
#include "core/log/log.h"
#include "core/scene/camera_mgr.h"
#include "core/sound/sound_manager.h"
#include "core/text/language_manager.h"
#include "engine/physics/physics_2d.h"
#include "engine/render/camera.h"
#include "engine/text/plain_text.h"
#include "lobby/launch/lobby_battle_level_manager.h"
#include "net/events.h"
#include "net/session/socket_manager.h"
#include "proto/clan/ctl_clanbattle.pb.h"
#include "proto/instance/ctl_instance.pb.h"
#include "proto/ranking/ctl_arena.pb.h"
#include "proto/social/ctl_custom_team.pb.h"
#include "ui/controls/ui_button.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

using CurrentBattle::IsMode;
using enum BattleMode;

constexpr int kBossWarningSound = 20002;
constexpr float kBossWarningSeconds = 2.5f;
constexpr int kArenaOverTimeText = 51009;
constexpr float kResultTimeout = 5;
constexpr float kReplayQuitDelay = 0.1f;
constexpr char kTeamMateLeft[] = "队友已离开";

void QuitToLobby() { BattleRound::QuitToLobby(); }

/// In the order they are stacked.
std::vector<PanelModel> HudPanels() {
    if (IsMode(Arena)) return {PanelModel::BattleMsgPanel, PanelModel::BattleArenaPanel};
    std::vector panels{PanelModel::BattleMsgPanel, PanelModel::BattleTitlePanel,
                       IsMode(Bag) ? PanelModel::BattleBackpackSynSkillPanel : PanelModel::BattleCastSkillPanel};
    if (IsMode(HeroTrial, WeaponTrial, Ruins)) panels.push_back(PanelModel::BattleStarProgressPanel);
    return panels;
}

}  // namespace

// There is no OnDestroy of this window's own: every listener and packet handler it takes is released with it.
template <auto kId, class F>
void UIBattleMainView::Hear(F handler) {
    const auto listener = Own<const ReplyOf<kId>&>(handler);
    SocketManager::RegisteReplyHandler<kId>(listener);
    OnRelease([listener] { SocketManager::UnRegisteReplyHandler<kId>(listener); });
}

template <auto... kIds>
void UIBattleMainView::HearResults() {
    (Hear<kIds>(&UIBattleMainView::OnResult<BodyOf<kIds>>), ...);
}

// The level, raid, arena and instance results are answered by the one summary step, as the other modes' are.
void UIBattleMainView::OnUpdateBattleResult(const Reply<md::UpdateBattleLevelResultRsp>& reply) { OnResult(reply); }

void UIBattleMainView::OnUpdateRankBattleResultRsp(const Reply<md::UpdateRankBattleResultRsp>& reply) {
    OnResult(reply);
}

void UIBattleMainView::OnArenaUpdateBattleResultRsp(const Reply<md::ArenaUpdateBattleResultRsp>& reply) {
    OnResult(reply);
}

void UIBattleMainView::OnUpdateInstanceResultRsp(const Reply<md::UpdateInstanceResultRsp>& reply) { OnResult(reply); }

void UIBattleMainView::OnInit(const Args&) {
    group = WindowGroup::Content;
    battle_ = {};
    // Not left to the load step: a battle may end before the template is there.
    Listen(kOverGame, &UIBattleMainView::HandleOverGame);
    Listen(kBattleQuitToLobby, &UIBattleMainView::OnLeft);
    Hear<md::CMD_UPDATE_BATTLE_LEVEL_RESULT>(&UIBattleMainView::OnUpdateBattleResult);
    HearResults<md::CMD_UPDATE_CHALLENGE_BATTLE_RESULT, md::CMD_UPDATE_BATTLE_BOSS_RESULT>();
    Hear<md::CMD_ARENA_UPDATE_BATTLE_RESULT>(&UIBattleMainView::OnArenaUpdateBattleResultRsp);
    Hear<md::CMD_UPDATE_RANK_BATTLE_RESULT>(&UIBattleMainView::OnUpdateRankBattleResultRsp);
    HearResults<md::CMD_UPDATE_BATTLE_WORLD_BOSS_RESULT>();
    Hear<md::CMD_UPDATE_INSTANCE_RESULT>(&UIBattleMainView::OnUpdateInstanceResultRsp);
    HearResults<md::CMD_CHALLENGE_CLAN_BATTLE_RESULT>();
    Hear<md::CMD_NOTICE_ARENA_SUMMARY>(&UIBattleMainView::OnNoticeArenaSummary);
}

void UIBattleMainView::OnLoadComplete() {
    _btnPointerClick->onPointerClick.Add({this, &UIBattleMainView::OnFieldTap});
    if (IsMode(TeamElite)) ShowTeam();
    Listen(kNeedHeroBattleLvUp, &UIBattleMainView::OnHeroNeedBattleLvUp);
    Listen(kOnNeedSelectBuffSkill, &UIBattleMainView::OnNeedSelectBuffSkill);
    Listen(kNeedOpenBattleBossSkillOptionPanel, &UIBattleMainView::OnBossReward);
    Listen(kOnBossComing, [this](Monster&) { OnBossComing(); });
    Listen(kOnNeedShowChallengeLevelInfoPanel,
           [this](const Action& callback) { OpenPanel(PanelModel::BattleChallengeLevelInfoPanel, {callback}); });
    Listen(kGuildPvpGetAttrBuffMessage, [this](int) { OpenBeneathOthers(PanelModel::BattleGuildPvpAttrAnimPanel); });
    Listen(kGameEnterForeground, &UIBattleMainView::CheckArenaBattleTimeOver);
    if (IsMode(Normal)) {
        Listen(kOnBattleOpenNormalRoundNewBiePanel, [this] { OpenPanel(PanelModel::BattleNormalRoundNewBiePanel); });
    }
    if (IsMode(TeamElite)) {
        Hear<md::CMD_NOTICE_CUSTOM_TEAM_QUIT_BATTLE>(&UIBattleMainView::OnTeamMateQuit);
        Listen(kOnNetDisconnected, &UIBattleMainView::OnNetDisconnected);
    }
    WaitFor(OpenHud());
}

Task<> UIBattleMainView::OpenHud() {
    for (const PanelModel panel : HudPanels()) co_await GuardedTask(OpenPanel(panel));
    if (IsMode(GuildPVP)) {
        co_await GuardedTask(OpenPanel(PanelModel::BattleGuildPvpScorePanel));
        co_await GuardedTask(OpenPanel(PanelModel::BattleGuildPvpAttrBuffPanel));
        // Both beneath every other panel, the score lowest.
        MoveBeneathOthers(PanelModel::BattleGuildPvpAttrBuffPanel);
        MoveBeneathOthers(PanelModel::BattleGuildPvpScorePanel);
    }
    isHudOpen_ = true;
    ShowSummaryWhenReady();
}

Task<> UIBattleMainView::OpenBeneathOthers(PanelModel panel) {
    co_await GuardedTask(OpenPanel(panel));
    MoveBeneathOthers(panel);
}

void UIBattleMainView::MoveBeneathOthers(PanelModel panel) {
    const Ref<UIPanel> opened = GetPanel(panel);
    if (opened && opened->GetNode()) opened->GetNode()->SetAsFirstSibling();
}

void UIBattleMainView::ShowTeam() {
    // The hero's _teamEliteHeroName, _teamEliteHeroGuildName and _heroRankIcon, and the team-mate's
    // _teamElitePlayerName, _teamElitePlayerGuildName and _playerRankIcon.
    const auto showName = [this](const std::string& group, const BattleCharacterData& record, const char* name,
                                 const char* guild, const char* rankIcon) {
        SetText(group + name, PlainText(record.name));
        SetText(group + guild, PlainText(record.GetGuildName()));
        SetSprite(group + rankIcon, record.GetRankIconPath());
    };
    SetActive(_teamElitePlayerNameGroupTrans, true);
    showName("TeamElitePlayerNameGroup/HeroGroup/", CurrentBattle::Record(), "HeroName", "heroTeamName",
             "heroRankIcon");
    showName("TeamElitePlayerNameGroup/PlayerGroup/", *CurrentBattle::OtherHero().battleCharacterData, "PlayerName",
             "playerTeamName", "playerRankIcon");
}

void UIBattleMainView::OnFieldTap(const PointerEvent& tap) {
    if (IsMode(Arena, ArenaNew)) return;
    const Camera& camera = *CameraMgr::MainCamera;
    Physics2D::Found found;
    Physics2D::OverlapPoint(Vec2(camera.ScreenToWorldPoint(Vec3(tap.position, camera.nearClip))),
                            BattleHelper::kMonsterLayerMask, found);
    // The tap takes the one collider the query finds first; a dying monster there tracks nothing.
    if (found.empty()) return;
    const auto* body = found.front()->GetNode()->TryGet<DamageableMonster>();
    if (!body || !body->monster || body->monster->IsGone()) return;
    EventDispatcher::Fire(kBattleMonsTrackingPoint, body->monster->monsterInstanceId);
}

void UIBattleMainView::OnHeroNeedBattleLvUp(const Action& callback) {
    if (IsMode(Challenge, GuildBoss, WorldBoss)) return;
    if (IsMode(Bag)) {
        OnNeedOpenBagSkillOptionPanel(callback);
    } else if (IsMode(GuildPVP)) {
        OpenPanel(PanelModel::BattleGuildBossSkillOptionsPanel, {callback, false});
    } else if (IsMode(SLGPVPPlayBack) ||
               BattleSkillOptionsMgr::GetOptions(BattleSkillOptionsPanel::kOptionsNum).empty()) {
        callback();
    } else {
        OpenPanel(PanelModel::BattleSkillOptionsPanel, {callback});
    }
}

void UIBattleMainView::OnNeedSelectBuffSkill(const Action& callback) {
    if (IsMode(Bag)) {
        OnNeedOpenBagSkillOptionPanel(callback);
    } else if (IsMode(Challenge)) {
        OpenPanel(PanelModel::BattleChallengeSkillOptionsPanel, {callback});
    } else if (IsMode(GuildBoss, WorldBoss, HeroTrial, WeaponTrial, GuildPVP, CollectionTrial, Ruins)) {
        OpenPanel(PanelModel::BattleGuildBossSkillOptionsPanel, {callback});
    } else if (!IsMode(None)) {
        OpenPanel(PanelModel::BattleSkillOptionsPanel, {callback});
    }
}

void UIBattleMainView::OnBossReward() {
    if (BattleSkillOptionsMgr::GetCanOptionalBuffSkills().ids.empty()) return BattleRound::ResumeIfPaused();
    if (CurrentBattle::CanPause()) BattleRound::PauseGame();
    // A wheel that is still up belongs to an earlier boss, and has paid out.
    ClosePanel(PanelModel::BattleBossSkillOptionPanel);
    OpenPanel(PanelModel::BattleBossSkillOptionPanel);
}

void UIBattleMainView::OnBossComing() {
    if (IsRaid(CurrentBattle::Mode())) return;
    SoundManager::Instance().PlaySound(kBossWarningSound);
    SetActive(_bossWarningGroupTrans, true);
    // A view timer rather than TimerMgr::Add: it ends with the window, so it never finds the banner gone.
    bossWarningTimerId_ = StartTimer(kBossWarningSeconds, [this] { SetActive(_bossWarningGroupTrans, false); });
}

void UIBattleMainView::OnNeedOpenBagSkillOptionPanel(const Action& callback) {
    CurrentBattle::Round<BagRound>().NextStage();
    OpenPanel(PanelModel::BackpackSynPlayMainPanel, {callback});
    BattleReport::SendBackpackWave();
}

void UIBattleMainView::OnTeamMateQuit(const Reply<md::NoticeCustomTeamQuitBattle>& notice) {
    Log::LogError(kTeamMateLeft);
    // A notice that comes after the battle has ended finds no team round to mark.
    if (!notice || !battle_.IsRunning()) return;
    auto& round = CurrentBattle::Round<TeamEliteRound>();
    if (notice->uid() != round.playerUid) return;
    round.playerLeaved = true;
    UIManager::OpenWindow(WindowModel::CommonMsgView, {kTeamMateLeft});
}

void UIBattleMainView::OnNetDisconnected() {
    if (std::exchange(_isShowDisconnectedPopView, true)) return;
    BattleRound::PauseGame();
    ViewHelper::showComfirmView("非常抱歉，您的网络连接已断开。", &QuitToLobby, &QuitToLobby);
}

void UIBattleMainView::CheckArenaBattleTimeOver() {
    if (!IsMode(Arena) || _isGetSummaryResult) return;
    LobbyBattleLevelManager::GetArenaRecordIsOverTimeReq(
        BattleRound::battleRoundId, {this, [this](const Reply<md::GetArenaRecordIsOverTimeRsp>& reply) {
                                         // The window outlives its battle by the lobby's loading, and a late
                                         // answer must not report a battle that has gone.
                                         if (reply && reply->isovertime() && battle_.IsRunning()) EndOverdueArena();
                                     }});
}

void UIBattleMainView::OnNoticeArenaSummary(const Reply<md::NoticeArenaSummary>& notice) {
    if (!notice || _isGetSummaryResult || notice->roundid().empty()) return;
    if (notice->roundid() == BattleRound::battleRoundId) EndOverdueArena();
}

void UIBattleMainView::EndOverdueArena() {
    UIManager::OpenWindow(WindowModel::CommonMsgView, {LanguageManager::Instance().GetText(kArenaOverTimeText)});
    BattleReport::SendArenaUpdateBattleResultReq();
}

// Heard also before the window's template has loaded: a battle that ends that early is still reported, and its
// summary waits for the window (ShowSummaryWhenReady). A result already in hand needs no wait for one.
void UIBattleMainView::HandleOverGame(bool isWin, bool isQuit) {
    if (!IsMode(SLGPVPPlayBack)) {
        _isWin = BattleReport::IsWon(isWin);
        // The way out comes first, in case the report fails. An arena result already answered (by its time-over
        // check) needs no wait.
        if (!_isGetSummaryResult)
            autoBackTimerId = StartTimer(kResultTimeout, &UIBattleMainView::CheckBattleResult, false, 0, true);
        BattleReport::Send(_isWin);
    } else if (isQuit) {
        StartTimer(kReplayQuitDelay, [] { QuitToLobby(); }, false, 0, true);
    } else {
        ViewHelper::ShowMessage("回放已完成！", &QuitToLobby);
    }
}

// One check at the end of the wait does what a poll through it would: an answer stops the timer first. The timer's
// start stands for the _handleOverGameTime that a poll would measure from.
void UIBattleMainView::CheckBattleResult() {
    if (!_isGetSummaryResult) QuitToLobby();
}

void UIBattleMainView::OnLeft() {
    hasLeft_ = true;
    StopTimer(autoBackTimerId);
}

template <class Message>
void UIBattleMainView::OnResult(const Reply<Message>& reply) {
    // An answer that comes after the way back to the lobby was taken finds no battle to sum up: the window outlives
    // its battle by the lobby's loading.
    if (hasLeft_ || !battle_.IsRunning()) return;
    // An arena match may be reported more than once, and a return to login answers all that is pending.
    if (summary_ || GetPanel(PanelModel::BattleSummaryPanel) || reply.status == kStatusCleared) return;
    _isGetSummaryResult = true;
    StopTimer(autoBackTimerId);
    if (!reply) return QuitToLobby();
    if (IsMode(Arena)) {
        BattleRound::PauseGame();
        UIManager::CloseWindow(WindowModel::MonthCardView);
    }
    summary_ = Args{CurrentBattle::Mode(), _isWin, *reply};
    ShowSummaryWhenReady();
}

void UIBattleMainView::ShowSummaryWhenReady() {
    if (!isHudOpen_ || !summary_ || hasLeft_ || !battle_.IsRunning()) return;
    HideHud();
    OpenPanel(PanelModel::BattleSummaryPanel, *std::exchange(summary_, {}));
}

void UIBattleMainView::HideHud() {
    // The results cover the whole screen: the readouts of a battle that is over would only show through their mask.
    // The results never close back into the battle (they leave it), so nothing brings these back.
    for (const PanelModel panel : HudPanels()) HidePanel(panel);
    // A menu left open as the battle ended would show its dead buttons through the results.
    HidePanel(PanelModel::BattleMenuPanel);
    StopTimer(bossWarningTimerId_);
    SetActive(_teamElitePlayerNameGroupTrans, false);
    SetActive(_bossWarningGroupTrans, false);
    for (const auto& [uid, map] : BattleRound::mapObjs) {
        if (map && map->hud) map->hud->GetNode()->SetActive(false);
    }
}

}  // namespace wk
