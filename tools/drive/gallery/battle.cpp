#include "battle/actors/map_obj.h"
#include "battle/actors/monster.h"
#include "battle/actors/monster_mgr.h"
#include "battle/battle_events.h"
#include "battle/battle_screen.h"
#include "battle/data/battle_character_data.h"
#include "battle/level/level_data.h"
#include "battle/level/level_mgr.h"
#include "battle/options/battle_skill_options_mgr.h"
#include "battle/round/guild_pvp_round.h"
#include "battle/round/trial_round.h"
#include "battle/view/current_battle.h"
#include "battle/view/hud/team_chat.h"
#include "config/tables/clan_pvplv.h"
#include "config/tables/episode_config.h"
#include "config/tables/monster.h"
#include "config/tables/world_boss.h"
#include "core/game_const.h"
#include "engine/base/random.h"
#include "lobby/launch/lobby_battle_level_manager.h"
#include "lobby/levels/lobby_challenge_manager.h"
#include "proto/instance/db_instance.pb.h"
#include "standin/features/campaign.h"
#include "standin/features/home_base.h"
#include "standin/features/instance_battles.h"
#include "standin/features/plunder.h"
#include "standin/features/scored_battles.h"
#include "standin/world.h"
#include "tools/drive/battle_bot.h"
#include "tools/drive/gallery.h"
#include "tools/drive/guild_war_day.h"
#include "tools/drive/sight.h"
#include "ui/framework/ui_manager.h"

namespace wk::drive {
namespace {

using Launcher = LobbyBattleLevelManager;
using Show = std::function<void(Driver&)>;

constexpr int kLevel = 3;
constexpr int kYan = 90100201;
constexpr int kSun = 90100301;
constexpr int kLevelWithLentSkill = 10;
constexpr int kOutOfReach = 1000;
constexpr int kVeteranBattleLv = 6;
constexpr int kGoldRank = 3;
constexpr int kGoldRankScore = 342;
/// Seconds of a guild war fight before its first picture, and from an announcement to the bonus alone.
constexpr float kGuildWarFightSeconds = 4;
constexpr float kAfterAnnouncement = 3.5f;
/// The hero trial levels that the star panel's account has won, at three stars.
constexpr int kHeroLevelsWon = 3;

void WaitForBattle(Driver& driver) {
    driver.WaitUntil("the battle", [] { return BattleMain::isInit && BattleMain::battleResLoadComplete; });
}

void OpenInBattle(PanelModel panel, Args args = {}) {
    UIManager::GetWindow(WindowModel::UIBattleMainView)->OpenPanel(panel, std::move(args));
}

/// Plays on, taking the first card of every choice.
void Play(Driver& driver, float seconds) {
    const float end = BattleRound::curRoundTime() + seconds;
    while (BattleRound::curRoundTime() < end && !BattleRound::isOver) {
        if (BattleRound::IsPause()) driver.Tap(BattleScreen::IsShowingSkillOptions() ? "OptionalItem" : "BtnClose");
        driver.Step();
    }
}

/// The skills that a player some levels in has picked.
void Arm(std::initializer_list<SkillID> skills) {
    for (const SkillID skill : skills) CurrentBattle::MainHero().AddSKill(skill, true, false);
}

/// Two picks beside the raid's opening grenade: skills that reach a defence as it walks up.
void ArmForRaid(Driver&) { Arm({SkillID::ChainLightning, SkillID::FrostNova}); }

/// A wave of the level's common monsters, spread between the middle of the field and the line they come in on, where
/// their numbers are drawn as a real wave's are, `toughness` times as hard to kill.
void SpawnCrowd(int count, int toughness) {
    std::vector<int> kinds = Configs::EpisodeConfig().At(kLevel).MonsterInfo;
    std::erase_if(kinds, [](int id) { return Configs::Monster().At(id).Type != ToInt(MonsterType::Common); });
    const float spawnY = LevelMgr::GetMonsSpawnPosY(PlayerMgr::MainUid());
    for (int i = 0; i < count; ++i) {
        const Vec3 pos{Random::Global().Range(-4.2f, 4.2f), Random::Global().Range(0.0f, spawnY), 0};
        const MonsterPtr mons = LevelMgr::SpawnExtraMonster(kinds[i % kinds.size()], pos, PlayerMgr::MainUid());
        mons->maxHp *= toughness;
        mons->hp = mons->maxHp;
    }
}

constexpr int kWave = 30;
void Crowd(Driver&) { SpawnCrowd(kWave, 1); }

/// Waves of the crowd met, and the picture's moment: the last of the crowd still stands under its numbers.
void MeetCrowds(Driver& driver) {
    for (int wave = 0; wave < 4; ++wave) {
        Crowd(driver);
        Play(driver, 2.1f);
    }
    constexpr int kStanding = 14;
    constexpr int kToughness = 12;
    SpawnCrowd(kStanding, kToughness);
    Play(driver, 1.2f);
}

/// A hero well on the way, in front of a crowd.
void Fight(Driver& driver) {
    Launcher::StartBattleLevel(kLevel);
    WaitForBattle(driver);
    Arm({SkillID::ChainLightning, SkillID::Napalm, SkillID::FrostNova, SkillID::Tornado});
    for (int pick = 0; pick < 8; ++pick) BattleSkillOptionsMgr::Apply(BattleSkillOptionsMgr::GetOptions(3).at(0));
    // As many level-ups as those picks would have taken.
    while (CurrentBattle::MainHero().BattleLv < kVeteranBattleLv) CurrentBattle::MainHero().OnHeroBattleLvUp();
    // Reported as those level-ups would have been, so that the waves held pay on a loss and show in the menu.
    Launcher::SendUpdateCurBattleLvStage(kLevel, CurrentBattle::MainHero().BattleLv);
    // The kills the next level takes are those of the level reached, so the picture's kills bring no choice.
    LevelData& level = *LevelMgr::curLevelData;
    level.curLvKilledNum = 0;
    level.lvUpNeedKilledNum = level.killedMonsLvMap.at(kVeteranBattleLv - 1);

    MeetCrowds(driver);
}

/// From the lobby's entry, which knows the day's record, revivals included, before it lets the player in.
void StartChallenge(Driver& driver) {
    LobbyChallengeManager& challenge = LobbyChallengeManager::Instance();
    challenge.GetChallengeBattleDataReq();
    driver.WaitUntil("the challenge record", [&challenge] { return challenge.challengeBattleData.has_value(); });
    Launcher::StartChallengeBattle();
    WaitForBattle(driver);
    driver.WaitFor(PanelModel::BattleChallengeLevelInfoPanel);
}

/// Someone else, who does not wear the player's own face, and whose base has no shield.
std::string RivalUid(Driver& driver) {
    std::string uid;
    driver.Server().EditPlayer([&uid](standin::Player& self) {
        const auto players = self.GetWorld().Players();
        const auto other = [&self](const auto& player) {
            return player->IsSeeded() && player->Role().headimg().headdata() != self.Role().headimg().headdata() &&
                   !standin::home_base::IsShielded(*player);
        };
        uid = (*std::ranges::find_if(players, other))->Uid();
    });
    return uid;
}

void StartArena(Driver& driver) {
    StartArenaDuel(driver);
    WaitForBattle(driver);
    driver.Advance(8);
}

/// A raid is on the enemy on offer: the rival is put there, as a match would.
void StartRaid(Driver& driver) {
    const std::string rival = RivalUid(driver);
    driver.Server().EditPlayer([&rival](standin::Player& player) { standin::plunder::Offer(player, rival); });
    Launcher::StartSLGPVPBattle(rival);
}

void HoldGoldRank(standin::Player& player) {
    player.Role().set_lvrankid(kGoldRank);
    player.Role().set_lvrankscore(kGoldRankScore);
}

/// Answers whatever choice holds the battle, taking every card that may be taken.
void TakePicks(Driver& driver) {
    while (BattleRound::IsPause()) {
        if (const auto cards = FindTargets("OptionalItemChallenge"); !cards.empty()) {
            for (const Ref<Node>& card : cards) driver.TapAt(ReachablePoint(card).value());
            driver.Tap("BtnChallengeSure");
        } else {
            driver.Tap(BattleScreen::IsShowingSkillOptions() ? "OptionalItem" : "BtnClose");
        }
        driver.Advance(1);
    }
}

/// Past the opening picks, and a few seconds in.
void SkipPicks(Driver& driver) {
    WaitForBattle(driver);
    driver.Advance(1);
    TakePicks(driver);
    driver.Advance(5);
}

/// The trial's boss hit below its first star's line, past the opening picks, so that its bar and its stars have moved.
/// The veteran's first volley would fell it as it comes in, so it is as tough as that of a harder trial.
void WoundTrialBoss(Driver& driver) {
    constexpr double kWoundedRate = 70;
    constexpr int kMaxSteps = 400;
    constexpr int kToughness = 8;
    WaitForBattle(driver);
    driver.Advance(1);
    TakePicks(driver);
    driver.WaitUntil("the boss", [] { return std::ranges::any_of(MonsterMgr::GetMonsterList(), &Monster::IsBoss); });
    for (const MonsterPtr& mons : MonsterMgr::GetMonsterList()) {
        if (mons->IsBoss()) mons->SetHp(mons->maxHp *= kToughness);
    }
    for (int step = 0; step < kMaxSteps && !BattleRound::isOver; ++step) {
        const auto* trial = BattleRound::heroTrialRound();
        if (trial && trial->BossHpRate() < kWoundedRate) break;
        driver.Advance(0.05f);
        if (!BattleRound::isOver) TakePicks(driver);
    }
}

/// Past the opening picks, and a while longer.
Show FightFor(int seconds) {
    return [=](Driver& driver) {
        SkipPicks(driver);
        for (int second = 0; second < seconds && !BattleRound::isOver; ++second) {
            driver.Advance(1);
            // A battle may end within the time, against a weak defence; its summary is no pick.
            if (!BattleRound::isOver) TakePicks(driver);
        }
    };
}

/// A monster reaches the wall.
void HitWall(Driver& driver) {
    constexpr int kBlow = 180;
    MapObj& map = CurrentBattle::Map();
    map.OnWallBeHit(-kBlow, nullptr, WallHitType::MonsHit, map.uid);
    driver.Step();
}

/// Lets the monsters through until the wall falls.
void BreakWall(Driver& driver) {
    MapObj& map = CurrentBattle::Map();
    while (map.wallData.wallHp > 0) map.OnWallBeHit(-map.wallData.wallHp, nullptr, WallHitType::MonsHit, map.uid);
    driver.Step();
}

/// A guild war fight some seconds in, its score running and no bonus earned yet.
void FightGuildWar(Driver& driver) {
    StationForGuildWarFight(driver);
    Launcher::StartGuildPVPBattle(Configs::ClanPVPLV().begin()->Id);
    SkipPicks(driver);
    // No level-up choice may cover the fight or its announcement.
    CurrentBattle::Level().lvUpNeedKilledNum = kOutOfReach;
    driver.Advance(kGuildWarFightSeconds);
}

/// The moment an elite falls and its bonus is announced.
void EarnGuildWarBonus(Driver& driver) {
    FightGuildWar(driver);
    const auto* elite =
        Configs::Monster().FindIf([](const auto& row) { return row.Type == ToInt(MonsterType::Elite); });
    const MonsterPtr mons = LevelMgr::SpawnExtraMonster(elite->ID, {0, -3, 0}, PlayerMgr::MainUid());
    mons->hp = 1;
    driver.WaitFor(PanelModel::BattleGuildPvpAttrAnimPanel);
}

md::UpdateRankBattleResultRsp UnopposedRaid() {
    md::UpdateRankBattleResultRsp result;
    *result.mutable_rewardlist() = standin::ToRewards({{ToInt(EItemType::Coin), 1200}});
    result.set_afterlvrankid(kGoldRank);
    result.set_afterlvrankscore(kGoldRankScore);
    result.set_additionrankscore(18);
    return result;
}

/// The steps, one after another.
template <class... Rest>
Show Then(Show first, Rest... rest) {
    const std::vector<Show> steps{std::move(first), Show(std::move(rest))...};
    return [steps](Driver& driver) {
        for (const Show& step : steps) step(driver);
    };
}

Show Tap(const char* target, int times = 1, float pause = 0) {
    return [=](Driver& driver) {
        for (int i = 0; i < times; ++i) {
            driver.Tap(target);
            driver.Advance(pause);
        }
    };
}

Show Wait(float seconds) {
    return [=](Driver& driver) { driver.Advance(seconds); };
}

/// Ends the battle in a win, unless it has ended by itself.
void Win(Driver&) {
    if (!BattleRound::isOver) BattleRound::OverGame(true, false);
}
void OwePick(Driver&) { CurrentBattle::Record().roundStartRemainSelectBuffSKillNum = 1; }
void KillBoss(Driver&) { EventDispatcher::Fire(kNeedOpenBattleBossSkillOptionPanel); }
/// A raid played out, then its replay watched to its last defender, where its end card is shown.
void EndReplay(Driver& driver) {
    constexpr float kWatchedSeconds = 6;
    StartRaid(driver);
    Launcher::StartSLVBattleRoundPlayback(PlayBattle(driver).roundId);
    WaitForBattle(driver);
    driver.Advance(kWatchedSeconds);
    OpenInBattle(PanelModel::BattleSLGOverPlaybackPanel);
}
void PreviewCombination(Driver&) {
    OpenInBattle(PanelModel::BattleSkillCombinePanel, {BattleSkillOptionsMgr::combineBuffSkillDict.begin()->first});
}
/// The level sends a boss on, which it announces.
void SendBoss(Driver&) {
    const auto* boss = Configs::Monster().FindIf([](const auto& row) { return row.Type == ToInt(MonsterType::Boss); });
    LevelMgr::curLevelData->bossPool.push_back({BattleRound::curRoundTime(), boss->ID});
}
void StartHeroTrial(Driver&) { Launcher::StartTranscriptionsBattle(md::InstanceTypeHero, 1); }
/// The hero trial's level after the three won, whose boss stands more than one volley.
void StartNextHeroTrial(Driver&) { Launcher::StartTranscriptionsBattle(md::InstanceTypeHero, kHeroLevelsWon + 1); }
void WinHeroLevels(standin::Player& player) {
    standin::trials::RecordWins(player, md::InstanceTypeHero, kHeroLevelsWon, 3);
}
/// Opens chests until the next one has a price.
void SpendFreeChests(Driver& driver) {
    while (FindTargets("btnTryAgain").empty()) Tap("imgClose", 1, 1.2f)(driver);
}
/// The chat of a team battle, over a lone one.
void OpenTeamChat(Driver& driver) {
    const auto bar = UIManager::GetWindow(WindowModel::UIBattleMainView)->GetPanel(PanelModel::BattleCastSkillPanel);
    bar->GetWidget<TeamChat>("TeamChat")->SetActive(true);
    for (const char* line : {"左边交给我！", "首领要来了，留好战技"}) {
        EventDispatcher::Fire(kOnBattleMsgSync, BattleChatMsgData{PlayerMgr::MainUid(), line});
    }
    driver.Tap("BtnChat");
}
void OpenDebugGroup(Driver& driver) {
    GameConst::ClientType = EBuildType::Debug;
    Launcher::StartBattleLevel(kLevel);
    WaitForBattle(driver);
    Tap("BtnBattleGM", 5)(driver);
}
void StartWorldBoss(Driver&) { Launcher::StartBattleActivityBoss(Configs::WorldBoss().begin()->BossID); }

const GalleryEntries kEntries{
    {.view = WindowModel::UIBattleMainView, .show = Fight, .settle = 0},
    // Come in, past its warning, with its bar and name up.
    {.view = WindowModel::UIBattleMainView, .show = Then(Fight, SendBoss), .variant = "Boss", .settle = 2},
    {.view = WindowModel::UIBattleMainView, .show = Then(Fight, HitWall), .variant = "WallHit", .settle = 0.1f},
    // A floor of the challenge and a world boss under way, under their monster conditions.
    {.view = WindowModel::UIBattleMainView,
     .show = Then(StartChallenge, Tap("BtnSure"), SkipPicks, MeetCrowds),
     .variant = "Challenge",
     .settle = 0},
    {.view = WindowModel::UIBattleMainView,
     .show = Then(StartWorldBoss, FightFor(6), MeetCrowds),
     .account = standin::world_boss::SignUp,
     .variant = "WorldBoss",
     .settle = 0},
    {.view = WindowModel::UIBattleMainView, .show = Fight, .account = FieldHero(kYan), .variant = "Yan", .settle = 0},
    {.view = WindowModel::UIBattleMainView, .show = Fight, .account = FieldHero(kSun), .variant = "Sun", .settle = 0},
    {.view = WindowModel::UIBattleMainView,
     .show = Fight,
     .account = HireMercenaries,
     .variant = "Mercenaries",
     .settle = 0},
    {.view = WindowModel::UIBattleMainView,
     .show = Fight,
     .account = FieldOwlAndAnvil,
     .variant = "Marksmen",
     .settle = 0},
    {.view = PanelModel::BattleMsgPanel, .show = Fight, .settle = 0.3f},
    {.view = PanelModel::BattleTitlePanel, .show = Then(Fight, Tap("BtnStat")), .settle = 0},
    {.view = PanelModel::BattleTitlePanel, .show = OpenDebugGroup, .variant = "Debug"},
    {.view = PanelModel::BattleCastSkillPanel, .show = Then(Fight, Tap("Combat1"))},
    {.view = PanelModel::BattleCastSkillPanel, .show = Then(Fight, OpenTeamChat), .variant = "Chat"},
    {.view = PanelModel::BattleArenaPanel, .show = StartArena},
    // The boss under fire, its bar and stars clear of the opening picks.
    {.view = PanelModel::BattleStarProgressPanel,
     .show = Then(StartNextHeroTrial, WoundTrialBoss),
     .account = WinHeroLevels,
     .settle = 0.15f},
    // Three moments of one fight: under way, the bonus announced, the bonus running out.
    {.view = PanelModel::BattleGuildPvpScorePanel, .show = FightGuildWar},
    {.view = PanelModel::BattleGuildPvpAttrAnimPanel, .show = EarnGuildWarBonus, .settle = 0.3f},
    {.view = PanelModel::BattleGuildPvpAttrBuffPanel,
     .show = Then(EarnGuildWarBonus, [](Driver& driver) { driver.Advance(kAfterAnnouncement); })},

    {.view = PanelModel::BattleMenuPanel, .show = Then(Fight, Tap("BtnInfo"))},
    {.view = PanelModel::BattleHandBookPanel, .show = Then(Fight, Tap("btnHandbook"))},
    {.view = PanelModel::BattleChallengeLevelInfoPanel, .show = StartChallenge},
    {.view = PanelModel::BattleNormalRoundNewBiePanel,
     .show = Then([](Driver&) { Launcher::StartBattleLevel(kLevelWithLentSkill); }, WaitForBattle),
     .account = [](standin::Player& player) { standin::RecordLevel(player, kLevelWithLentSkill - 1, {3}); }},

    {.view = PanelModel::BattleSkillOptionsPanel, .show = Then(Fight, OwePick), .settle = 1},
    {.view = PanelModel::BattleSkillCombinePanel, .show = Then(Fight, PreviewCombination)},
    {.view = PanelModel::BattleChallengeSkillOptionsPanel,
     .show = Then(StartChallenge, Tap("BtnSure"), Tap("OptionalItemChallenge"))},
    {.view = PanelModel::BattleGuildBossSkillOptionsPanel, .show = Then(StartHeroTrial, Tap("OptionalItemChallenge"))},
    {.view = PanelModel::BattleBossSkillOptionPanel, .show = Then(Fight, KillBoss), .settle = 2.6f},

    {.view = PanelModel::BattleSummaryPanel, .show = Then(Fight, Win), .settle = 1.2f},
    {.view = PanelModel::BattleSummaryPanel, .show = Then(Fight, BreakWall), .variant = "Lost"},
    {.view = PanelModel::BattleSummaryPanel, .show = Then(StartArena, Win), .variant = "Arena"},
    {.view = PanelModel::BattleSummaryPanel,
     // The defender's own waves alone, as the raid's report may count no monster that its defence did not bring.
     .show = Then(StartRaid, SkipPicks, ArmForRaid, FightFor(14), Win),
     .account = HoldGoldRank,
     .variant = "Raid",
     .settle = 2},
    {.view = PanelModel::BattleSummaryPanel,
     .show = Then(StartWorldBoss, FightFor(10), Win),
     .account = standin::world_boss::SignUp,
     .variant = "Boss",
     .settle = 1.2f},
    {.view = PanelModel::BattleSummaryPanel,
     .show = Then(EarnGuildWarBonus, Wait(8), Win),
     .variant = "GuildWar",
     .settle = 1.2f},
    {.view = WindowModel::UIBattleChallengeReviveView,
     .show = Then(StartChallenge, Tap("BtnSure"), FightFor(4), BreakWall)},
    {.view = PanelModel::BattleSLGOverPlaybackPanel, .show = EndReplay},
    {.view = WindowModel::BattleTrophiesBoxRewardView,
     .show = Then(StartRaid, SkipPicks, Win, Tap("BtnTrophies"), Tap("imgClose", 2, 1.2f))},
    {.view = WindowModel::BattleTrophiesBoxRewardView,
     .show = Then(StartRaid, SkipPicks, Win, Tap("BtnTrophies"), SpendFreeChests),
     .variant = "Paid"},
    {.view = WindowModel::BattleTrophiesQuickSummaryView,
     .show = [](Driver& driver) { driver.Open(WindowModel::BattleTrophiesQuickSummaryView, {UnopposedRaid()}); }},
};

}  // namespace
}  // namespace wk::drive
