#include <algorithm>
#include <climits>
#include <cstdlib>
#include <map>

#include <nlohmann/json.hpp>

#include "battle/actors/boss.h"
#include "battle/actors/cast_skill_range.h"
#include "battle/actors/map_obj.h"
#include "battle/actors/mons_tracking_point.h"
#include "battle/actors/wall_hud.h"
#include "battle/battle_events.h"
#include "battle/options/battle_skill_options_mgr.h"
#include "battle/round/guild_pvp_round.h"
#include "battle/skills/battle_skill_cfg.h"
#include "battle/skills/skill_base.h"
#include "battle/skills/skill_data.h"
#include "battle/view/choice/battle_boss_skill_option_panel.h"
#include "battle/view/current_battle.h"
#include "battle/view/hud/battle_msg_panel.h"
#include "battle/view/privilege_card.h"
#include "battle/view/result/battle_report.h"
#include "battle/view/widgets/skill_card.h"
#include "config/enums/item_type.h"
#include "config/tables/clan_pvp.h"
#include "config/tables/global_base_config.h"
#include "config/tables/monster.h"
#include "config/tables/ruins_dungeon_config.h"
#include "config/tables/set_skill_type.h"
#include "config/tables/world_boss.h"
#include "core/app_events.h"
#include "core/format.h"
#include "core/game_const.h"
#include "core/log/log.h"
#include "core/scene/camera_mgr.h"
#include "core/scene/scene_roots.h"
#include "core/service_settings.h"
#include "engine/assets/asset_store.h"
#include "engine/io/loopback_server.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/scene/scene.h"
#include "engine/task/waits.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "lobby/launch/lobby_battle_level_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "net/events.h"
#include "net/login/server_manager.h"
#include "proto/battle/ctl_battlelevel.pb.h"
#include "proto/command.h"
#include "proto/instance/ctl_instance.pb.h"
#include "standin/features/active_skills.h"
#include "standin/features/plunder.h"
#include "standin/features/scored_battles.h"
#include "standin/player.h"
#include "standin/server.h"
#include "tests/battle/battle_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/support/raid_targets.h"
#include "tests/support/wall_label.h"
#include "tools/drive/battle_bot.h"
#include "tools/drive/in_view.h"
#include "tools/drive/sight.h"
#include "ui/controls/ui_button.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

using CurrentBattle::Level;
using FaultKind = standin::Fault::Kind;
using Launcher = LobbyBattleLevelManager;

// Sends the client to login once `loads` loads have finished one after another. They take turns
// with the loads of whatever else is starting, so the count sets how far that gets first. Callers
// drop the task, which has to run on without them.
Task<> QuitAfterLoads(int loads) {
    for (int i = 0; i < loads; ++i) co_await AssetStore::LoadAsync<TextAsset>("nothing");
    ServerManager::QuitGameToLogin("");
}

// What the map shows in one frame. With no marker up the reach stays 0, so a default value means
// "nothing shown".
struct RangeMarks {
    bool isCircle = false;
    bool isLine = false;
    float reach = 0;
    bool operator==(const RangeMarks&) const = default;
};

/// Notes each frame which range marker the map shows, and how far it reaches, until `stop` is set.
Task<> WatchRangeMarkers(std::shared_ptr<std::vector<RangeMarks>> seen, std::shared_ptr<bool> stop) {
    // The list and the flag are shared pointers taken by value, so they last as long as the
    // coroutine even if the caller's scope ends first.
    while (!*stop) {
        const MapObj& map = CurrentBattle::Map();
        RangeMarks marks{map.castSkillRangeCircle->ActiveSelf(), map.castSkillRangeRect->ActiveSelf()};
        if (marks.isCircle) marks.reach = map.castSkillRangeCircle->Get<CastSkillRangeCircle>()->radius;
        // The two markers keep their reach in different fields: a circle in its radius, a line in
        // its height.
        if (marks.isLine) marks.reach = map.castSkillRangeRect->Get<CastSkillRangeRect>()->height;
        // A state is noted when it differs from the last one, so the list does not depend on how
        // many frames a marker stays up: none, circle, none gives three entries.
        if (seen->empty() || !(seen->back() == marks)) seen->push_back(marks);
        co_await NextFrame();
    }
}

/// Battles with their window, started through the launcher.
class BattleViewTest : public LobbyTest {
protected:
    void WaitForBattle() {
        // Both flags are needed: the battle can be set up while its resources are still loading.
        driver.WaitUntil("the battle", [] { return BattleMain::isInit && BattleMain::battleResLoadComplete; });
    }
    // Returns with the battle a second under way, so the tests that need a clean field clear the
    // skills or wait a little longer.
    void StartLevel() {
        Launcher::StartBattleLevel(1);
        WaitForBattle();
        driver.Advance(1);
    }
    // Confirms the floor's card and returns at the first skill choice, with the battle paused. A
    // test that needs the battle running calls PlayTurn until the pause ends.
    void StartChallenge() {
        Launcher::StartChallengeBattle();
        WaitForBattle();
        driver.Tap("BattleChallengeLevelInfoPanel/BtnSure");
        driver.WaitFor(PanelModel::BattleChallengeSkillOptionsPanel);
        driver.Advance(1);
    }
    void WaitForLobby(float timeout = 15) {
        driver.WaitUntil("the lobby", [] { return LogicSceneManager::Instance().CurIsLobbyScene(); }, timeout);
    }
    /// Taps every card, although only two can be marked.
    void PlayTurn() {
        // The targets are collected before the first tap, and a card without a reachable point
        // would fail at the dereference.
        for (const auto& card : drive::FindTargets("OptionalItemChallenge")) driver.TapAt(*drive::ReachablePoint(card));
        driver.Tap("BtnChallengeSure");
        driver.Advance(1);
    }
    /// Takes the first option of each choice that comes up meanwhile.
    void PlayUntil(const std::function<bool()>& isDone) {
        // A pause is taken for a skill choice and answered first, even if `isDone` holds by then;
        // the condition is then asked again. The call returns once the battle runs, which after
        // the wait means that `isDone` was true. Each wait has its own 30 seconds.
        while (true) {
            driver.WaitUntil("the battle to get there", [&] { return BattleRound::IsPause() || isDone(); }, 30);
            if (!BattleRound::IsPause()) return;
            driver.Tap("OptionalItem");
            driver.Step();
        }
    }
    void GrantDiamonds() {
        // The grant is made on the server's side, so the client needs a moment to hear of it
        // before Diamonds shows the new total.
        Server().EditPlayer([](standin::Player& player) { player.Grant(ToInt(EItemType::Diamond), 500); });
        driver.Advance(0.2f);
    }

    static int Diamonds() { return LobbyPlayerDataManager::Instance().GetItemOwnNums(ToInt(EItemType::Diamond)); }
    // Returned by reference because tests write to it: setting it to 1 in a running battle brings
    // up a choice on a later frame, and a finished pick takes one off.
    static int& OwedPicks() { return CurrentBattle::Record().roundStartRemainSelectBuffSKillNum; }
    /// Skills and upgrades that the hero has.
    static size_t Holdings() {
        // An unlocked skill counts 1 and each upgrade 1 more: two unlocked skills, one of them
        // with three upgrades, make 5. A pick of either kind raises the sum.
        size_t count = 0;
        for (const auto& skill : CurrentBattle::Skills().skillList)
            count += skill->isUnlock + skill->skillBuffList.size();
        return count;
    }
    // Strikes three new monsters across the spawn line with a wide critical number and follows the
    // numbers frame by frame. A failed ASSERT leaves just this helper and not the calling test, so
    // callers put it last.
    void ExpectNumbersAtTheSpawnLineClear() {
        // Without skills the hero cannot kill the monsters or add hits of his own to their cells.
        CurrentBattle::Skills().ClearAllNowSkills();
        const float spawnY = CurrentBattle::Map().monsSpawnMapY;
        const float columns[] = {LevelMgr::minMonsSpawnMapX, 0, LevelMgr::maxMonsSpawnMapX};
        for (const float x : columns) {
            Monster& mons = *LevelMgr::SpawnExtraMonster(1001, {x, spawnY, 0}, ports::Uid());
            EventDispatcher::Fire(kMonsterDamageMsg, mons, MonsHitResult{.isCrit = true, .dmge = 99999});
        }
        // Each column's own number, whatever else the battle under way shows.
        constexpr char kCritical[] = "99999";
        // Waits for exactly three matching labels, one for each column. Were two numbers merged
        // into one, the count would stay short and the wait would fail.
        driver.WaitUntil("the numbers", [&columns, &kCritical] {
            return std::ranges::count_if(FloatingTexts(), [&kCritical](const std::string& text) {
                       return text.find(kCritical) != text.npos;
                   }) == std::ssize(columns);
        });
        // Long enough to cover a number's whole life: a label started by a hit is gone by its 28th
        // frame.
        constexpr int kFramesShown = 28;
        for (int frame = 0; frame < kFramesShown; ++frame) {
            ASSERT_EQ(drive::WorldTextsUnderControls(), drive::Faults{}) << "frame " << frame;
            driver.Step();
        }
    }
    static std::vector<std::string> FloatingTexts() {
        std::vector<std::string> texts;
        // The search also returns labels that have been put away, so the ones not active in the
        // scene are skipped.
        for (const auto& label : SceneRoots::flowMsgTrans->GetComponentsInChildren<TextRenderer>()) {
            if (label->GetNode()->ActiveInHierarchy()) texts.push_back(label->text);
        }
        return texts;
    }
};

/// A battle with its window, started without the launcher.
class DirectWindowTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        // Cleared after the base SetUp, which turns headless mode on, and before a test calls
        // Start, when the window is opened.
        BattleScreen::isHeadless = false;
    }
};

TEST_F(DirectWindowTest, ARuinsLevelListsItsAttributesAndTheirListAndTheDamageBoxTakeTurns) {
    constexpr int kLevel = 900;
    // The second number of ShowType decides how a value is filled in: with 2, 0.25 reads as 25.0%;
    // with 1, -3 is shown as it is.
    AddRows(Configs::SetSkillType(), {{.SkillType = 9001, .ShowType = {{0, 2}}, .SkillName = "怪物生命+{0}%"},
                                      {.SkillType = 9002, .ShowType = {{0, 1}}, .SkillName = "城墙伤害{0}"}});
    AddRows(Configs::RuinsDungeonConfig(), {{.ID = kLevel,
                                             .EnemyConfig = {{500, 501, 1001, 1}},
                                             .EnemyHp = 100,
                                             .LevelUpKillNumber = {99},
                                             .MapId = 1,
                                             .EpisodeBuff = {{9001, 0.25f}, {9002, -3}}}});
    // The mode picks the table, so the level number 900 is looked up among the ruins rows added
    // above.
    Start(BattleMode::Ruins, kLevel);
    driver.WaitFor(PanelModel::BattleTitlePanel);
    EXPECT_EQ(driver.TextsIn("rectRuins"), (std::vector<std::string>{"怪物生命+25.0%", "城墙伤害-3"}));

    // Opening the damage box puts the attribute list away, and the attribute button does the
    // reverse. A second press of that button closes the list without bringing the box back.
    driver.Tap("BtnStat");
    EXPECT_TRUE(drive::FindTargets("rectRuins").empty());
    EXPECT_FALSE(drive::FindTargets("StatGroup").empty());
    driver.Tap("BtnAttrs");
    EXPECT_TRUE(drive::FindTargets("StatGroup").empty());
    EXPECT_FALSE(drive::FindTargets("rectRuins").empty());
    EXPECT_FALSE(drive::FindTargets("BtnAttrs/ImgAutoSelectOpen").empty());
    driver.Tap("BtnAttrs");
    EXPECT_TRUE(drive::FindTargets("rectRuins").empty());
    EXPECT_TRUE(drive::FindTargets("BtnAttrs/ImgAutoSelectOpen").empty());
    const Ref<UIBase> window = UIManager::GetWindow(WindowModel::UIBattleMainView);
    // Hiding and reopening the panel runs its show code again, which must not reopen a list the
    // player has closed.
    window->HidePanel(PanelModel::BattleTitlePanel);
    window->OpenPanel(PanelModel::BattleTitlePanel);
    driver.WaitFor(PanelModel::BattleTitlePanel);
    EXPECT_TRUE(drive::FindTargets("rectRuins").empty()) << "showing the bar again leaves the list as it was left";

    Leave();
    // The same level again, this time without EpisodeBuff. The row is changed after Leave, so the
    // next Start reads it afresh.
    AddRows(
        Configs::RuinsDungeonConfig(),
        {{.ID = kLevel, .EnemyConfig = {{500, 501, 1001, 1}}, .EnemyHp = 100, .LevelUpKillNumber = {99}, .MapId = 1}});
    Start(BattleMode::Ruins, kLevel);
    driver.WaitFor(PanelModel::BattleTitlePanel);
    EXPECT_TRUE(drive::FindTargets("BtnAttrs").empty()) << "a level without attributes has no button for them";
}

// The guild war's score and attribute readouts lie beneath everything else the window holds, the score lowest.
TEST_F(DirectWindowTest, AGuildWarsScoreAndAttributePanelsLieBeneathTheOthersTheScoreLowest) {
    AddRows(Configs::ClanPVP(), {{.ID = 1001,
                                  .EnemyConfig = {{500, 501, 1001, 1}},
                                  .LevelUpKillNumber = {99},
                                  .EnemyHp = 100,
                                  .TimeLimit = 60,
                                  .MapId = 1}});
    // Set before Start, so that the round finds the row added above when it begins.
    GuildPvpRoundMgr::ChallengeID = 1001;
    Start(BattleMode::GuildPVP);
    driver.WaitFor(PanelModel::BattleGuildPvpAttrBuffPanel);
    driver.WaitFor(PanelModel::BattleGuildPvpScorePanel);
    const Ref<UIBase> window = UIManager::GetWindow(WindowModel::UIBattleMainView);
    // Siblings are drawn in order, so index 0 lies beneath the others and a higher index covers a
    // lower one.
    const auto place = [&window](PanelModel panel) { return window->GetPanel(panel)->GetNode()->SiblingIndex(); };
    EXPECT_EQ(place(PanelModel::BattleGuildPvpScorePanel), 0);
    EXPECT_EQ(place(PanelModel::BattleGuildPvpAttrBuffPanel), 1);
    EXPECT_GT(place(PanelModel::BattleMsgPanel), 1);
}

// Outside a guild war the score panel has no round to read: it leaves its text as it is and fails nothing.
TEST_F(DirectWindowTest, AGuildWarScorePanelOutsideAGuildWarReadsNoRound) {
    Start(BattleMode::Normal);
    driver.WaitFor(PanelModel::BattleTitlePanel);
    // Capturing starts once the title bar is up, so messages from the launch itself do not count
    // against the panel.
    const auto log = std::make_shared<LogCapture>();
    UIManager::GetWindow(WindowModel::UIBattleMainView)->OpenPanel(PanelModel::BattleGuildPvpScorePanel);
    driver.WaitFor(PanelModel::BattleGuildPvpScorePanel);
    // The text after `<<` is built only if the check fails, so `front()` is not called on an empty
    // list.
    EXPECT_TRUE(log->errors.empty()) << log->errors.front();
}

// A level's reward list opens even when the level gave nothing; an instance's only when it gave something.
TEST_F(DirectWindowTest, AnEmptyResultOpensTheRewardListOnlyForALevel) {
    constexpr int kRuinsLevel = 900;
    AddRows(Configs::RuinsDungeonConfig(), {{.ID = kRuinsLevel,
                                             .EnemyConfig = {{500, 501, 1001, 1}},
                                             .EnemyHp = 100,
                                             .LevelUpKillNumber = {99},
                                             .MapId = 1}});
    // One finished battle: its mode and level, the arguments its summary is opened with, and
    // whether a reward list should follow.
    struct Case {
        BattleMode mode;
        int level;
        Args summary;
        bool opensList;
    };
    using enum BattleMode;
    // Both replies are default-made messages, so they hold no rewards and the mode alone accounts
    // for the difference.
    for (const Case& test : {Case{Normal, 1, {Normal, false, md::UpdateBattleLevelResultRsp{}}, true},
                             Case{Ruins, kRuinsLevel, {Ruins, false, md::UpdateInstanceResultRsp{}}, false}}) {
        SCOPED_TRACE(ToInt(test.mode));
        Start(test.mode, test.level);
        driver.WaitFor(PanelModel::BattleTitlePanel);
        const Ref<UIBase> window = UIManager::GetWindow(WindowModel::UIBattleMainView);
        window->OpenPanel(PanelModel::BattleSummaryPanel, test.summary);
        driver.WaitFor(PanelModel::BattleSummaryPanel);
        // The reward list is a panel inside the summary; a null result means it was not opened.
        EXPECT_EQ(window->GetPanel(PanelModel::BattleSummaryPanel)->GetPanel(PanelModel::CommonRewardPanel) != nullptr,
                  test.opensList);
        // The heading over the rewards is there in both cases, so a missing list does not mean a
        // summary that failed to fill.
        EXPECT_FALSE(drive::FindTargets("BattleSummaryPanel/ContentGroup/TextGetAward").empty());
        // The next case needs a battle of its own, so this one is torn down inside the loop.
        Leave();
    }
}

// Follows one choice through a paid refresh and a pick. The balance, the holdings and the speed
// are noted before the choice opens, as the refresh changes the first, the pick the second, and
// the pause may touch the third.
TEST_F(BattleViewTest, APickResumesAtTheSameSpeedAndAPaidRefreshIsPaidOnce) {
    GrantDiamonds();
    StartLevel();
    const float speed = BattleRound::playSpeed;
    const size_t held = Holdings();
    const int diamonds = Diamonds();
    // With the advert refresh marked as used, the choice offers the refresh for diamonds.
    Level().hasWatchADRefreshOptionSkills = true;
    OwedPicks() = 1;

    // The reply is held back so that a second tap can fall while the first request is still open.
    // Two paid requests would cost 20 diamonds instead of 10.
    Server().Inject({.kind = FaultKind::Delay, .command = md::CMD_BATTLE_RANDOM_SKILL_WITH_AD});
    for (int tap = 0; tap < 2; ++tap) {
        driver.Tap("BtnDiamondRefresh");
        driver.Advance(0.4f);
    }
    driver.Advance(3);
    EXPECT_EQ(diamonds - Diamonds(), 10);
    EXPECT_TRUE(drive::FindTargets("BtnDiamondRefresh").empty());
    // A refresh deals new cards but does not answer the choice, so the battle has to stay paused.
    EXPECT_TRUE(BattleRound::IsPause());

    driver.Tap("OptionalItem");
    driver.Step();
    EXPECT_GT(Holdings(), held);
    // Resuming must bring back the speed from before the pause, not a default one.
    EXPECT_EQ(BattleRound::playSpeed, speed);
}

TEST_F(BattleViewTest, AChoiceThatHidesPutsAwayItsStarsAndCombinationsAndNamesEachCombination) {
    StartLevel();
    // Every option is a step towards one combination.
    auto& leadsTo = BattleSkillOptionsMgr::combineBuffSkillRefDict;
    ASSERT_FALSE(BattleSkillOptionsMgr::combineBuffSkillDict.empty());
    const int combination = BattleSkillOptionsMgr::combineBuffSkillDict.begin()->first;
    // Both tables are mapped, skills and upgrades alike, so whichever cards are drawn have a
    // combination to show.
    for (const auto& row : BattleSkillCfg::SkillBaseCfgs) leadsTo[row.ID] = {combination};
    for (const auto& row : BattleSkillCfg::BattleSkillBuffCfgs) leadsTo[row.BattleSkillID] = {combination};
    OwedPicks() = 1;
    const Ref<Node> panel = driver.WaitFor(PanelModel::BattleSkillOptionsPanel);
    // Those of the cards' template stay as they are.
    const auto count = [&panel](std::string_view name, bool isShown) {
        // Counts nodes by name in two ways: those really visible, or those whose own switch is on
        // even under a hidden parent. The second tells a node that was put away itself from one
        // that merely vanished with its panel.
        return std::ranges::count_if(panel->GetComponentsInChildren<RectTransform>(), [=](const auto& rect) {
            const Node& node = *rect->GetNode();
            return node.Name() == name && (isShown ? node.ActiveInHierarchy() : node.ActiveSelf());
        });
    };
    const auto entries = count("CombineSkillItem", true);
    ASSERT_GT(entries, 0);
    ASSERT_GT(count("Star", true), 0);
    // What remains after subtracting the visible ones are nodes switched on under a hidden parent.
    // After the panel closes, the counts must fall back to exactly these.
    const auto unhiddenEntries = count("CombineSkillItem", false) - entries;
    const auto unhiddenStars = count("Star", false) - count("Star", true);

    // Logging is switched on before the capture begins, since the check below counts plain log
    // lines and not errors.
    Log::SetLogSwitcher(true, true, true);
    const auto log = std::make_shared<LogCapture>();
    driver.Tap("OptionalItem");
    driver.Step();
    EXPECT_EQ(count("CombineSkillItem", false), unhiddenEntries);
    EXPECT_EQ(count("Star", false), unhiddenStars);
    // One line starting with the word for "hide" is expected for each combination entry, so an
    // entry skipped or put away twice shows up.
    EXPECT_EQ(std::ranges::count_if(log->all, [](const std::string& line) { return line.starts_with("隐藏 "); }),
              entries);
}

TEST_F(BattleViewTest, ABossWheelWithoutTheAutoPickShowsNoCountdownAndWaitsForItsClose) {
    StartLevel();
    // The wheel is opened by its event, without a boss having to be beaten first.
    EventDispatcher::Fire(kNeedOpenBattleBossSkillOptionPanel);
    driver.WaitFor(PanelModel::BattleBossSkillOptionPanel);
    driver.Tap("BtnSkip");
    // Long enough for a countdown, had there been one, to close the wheel on its own. The panel
    // must still be there with its close button.
    driver.Advance(12);
    EXPECT_TRUE(drive::FindTargets("CDGroup").empty());
    EXPECT_FALSE(drive::FindTargets("BtnClose").empty());
    EXPECT_TRUE(UIManager::GetWindow(WindowModel::UIBattleMainView)->GetPanel(PanelModel::BattleBossSkillOptionPanel));
}

TEST_F(BattleViewTest, ACombinationPreviewPutsAwayItsItemsWhenHiddenAndFillsThemAfreshOnItsNextShow) {
    StartLevel();
    const int combination = BattleSkillOptionsMgr::combineBuffSkillDict.begin()->first;
    const Ref<UIBase> window = UIManager::GetWindow(WindowModel::UIBattleMainView);
    window->OpenPanel(PanelModel::BattleSkillCombinePanel, {combination});
    const Ref<Node> panel = driver.WaitFor(PanelModel::BattleSkillCombinePanel);
    const Ref<Node> item = panel->Get("Layout/LayoutSkill/CombineGroup");
    const Ref<Image> icon = item->Get("ImgSkill")->Get<Image>();
    EXPECT_EQ(item->Get("TextName")->Get<Text>()->GetText(), SkillFace::OfUpgrade(combination).name);
    // The icon loads after the panel appears, so it gets half a second before the sprite is looked
    // at.
    driver.Advance(0.5f);
    ASSERT_NE(icon->GetSprite(), nullptr);

    // The sprite is emptied by hand, so a sprite found at the end can only have been set by a
    // later show.
    icon->SetSprite(nullptr);
    window->HidePanel(PanelModel::BattleSkillCombinePanel);
    driver.Advance(0.5f);
    EXPECT_FALSE(item->ActiveSelf());
    // Shown and hidden again within one frame: a fill or load begun by the show may finish after
    // the hide, and must not switch the item back on.
    window->OpenPanel(PanelModel::BattleSkillCombinePanel, {combination});
    window->HidePanel(PanelModel::BattleSkillCombinePanel);
    driver.Advance(0.5f);
    EXPECT_FALSE(item->ActiveSelf());
    window->OpenPanel(PanelModel::BattleSkillCombinePanel, {combination});
    driver.Advance(0.5f);
    // A show that is left alone does bring the item back, with its icon loaded once more.
    EXPECT_TRUE(item->ActiveSelf());
    EXPECT_NE(icon->GetSprite(), nullptr);
}

/// With an analytics service to report to, from before the client starts.
class ReportedBattleViewTest : public BattleViewTest {
protected:
    void SetUp() override {
        // The service is a member, so it is already listening when SetUp runs. It was given port
        // 0, which lets the system choose a free one, and so the address has to ask for the port.
        ServiceSettings::Get().eventTrackingUrl = Format("http://127.0.0.1:{0}", service.Port());
        BattleViewTest::SetUp();
    }

    /// The properties of each event sent, by name, in the order sent, once a report holds `last`.
    std::multimap<std::string, nlohmann::ordered_json> Events(const std::string& last) {
        // The quit event makes the client send what it has gathered, without the client really
        // stopping.
        EventDispatcher::Fire(kOnApplicationQuit);
        // Searches the raw bodies for the name in quotes, so that a longer name beginning the same
        // way does not match.
        driver.WaitUntil("the report", [&] {
            return std::ranges::any_of(
                bodies, [&](const std::string& body) { return body.find('"' + last + '"') != std::string::npos; });
        });
        // A multimap keeps entries of equal name in the order they were put in, so repeated events
        // stay in sequence.
        std::multimap<std::string, nlohmann::ordered_json> events;
        for (const std::string& body : bodies) {
            const auto report = nlohmann::ordered_json::parse(body);
            for (const auto& record : report["records"])
                events.emplace(record["name"].get<std::string>(), record["properties"]);
        }
        return events;
    }

    // Declared before the service, whose handler writes to it: members are destroyed in reverse,
    // so the list outlives the handler.
    std::vector<std::string> bodies;
    // Accepts whatever it is sent with status 200 and keeps the body for Events to read.
    LoopbackServer service{0, {.onRequest = [this](const HttpRequest& request) {
                               bodies.push_back(request.body);
                               return HttpResponse{.status = 200};
                           }}};
};

// A refresh puts the last draw's combinations away as a hide does, naming each; the pick then reports its draw
// with the picked id before the level type.
TEST_F(ReportedBattleViewTest, ARefreshPutsAwayTheLastDrawAndAPickReportsItsIdBeforeTheLevelType) {
    // The diamonds pay for the refresh further down.
    GrantDiamonds();
    StartLevel();
    auto& leadsTo = BattleSkillOptionsMgr::combineBuffSkillRefDict;
    const int combination = BattleSkillOptionsMgr::combineBuffSkillDict.begin()->first;
    for (const auto& row : BattleSkillCfg::SkillBaseCfgs) leadsTo[row.ID] = {combination};
    for (const auto& row : BattleSkillCfg::BattleSkillBuffCfgs) leadsTo[row.BattleSkillID] = {combination};
    Level().hasWatchADRefreshOptionSkills = true;
    OwedPicks() = 1;
    driver.WaitFor(PanelModel::BattleSkillOptionsPanel);
    // Counted on the first draw, while it is visible; the refresh must log one hiding for each of
    // these.
    const auto entries = drive::FindTargets("CombineSkillItem").size();
    ASSERT_GT(entries, 0u);

    Log::SetLogSwitcher(true, true, true);
    const auto log = std::make_shared<LogCapture>();
    driver.Tap("BtnDiamondRefresh");
    // Gives the refresh time to be answered, so the log is read after the old draw has gone and
    // the pick falls on the new one.
    driver.Advance(1);
    EXPECT_EQ(std::ranges::count_if(log->all, [](const std::string& line) { return line.starts_with("隐藏 "); }),
              static_cast<std::ptrdiff_t>(entries));
    driver.Tap("OptionalItem");
    driver.Step();

    // The pick is the last event of interest, so once a report holds it the refreshes before it
    // have arrived too.
    const auto events = Events("choice_skil");
    EXPECT_EQ(events.count("refresh_skill"), 2u);
    ASSERT_EQ(events.count("choice_skil"), 1u);
    const nlohmann::ordered_json& pick = events.find("choice_skil")->second;
    std::vector<std::string> keys;
    for (const auto& [key, value] : pick.items()) keys.push_back(key);
    // Cut to the first four keys, the ones whose order is checked; with fewer than four, empty
    // strings would fill the gap and fail the comparison. The parsed JSON keeps keys in the order
    // they were sent.
    keys.resize(4);
    EXPECT_EQ(keys, (std::vector<std::string>{"level_id", "skill_list", "skill_id", "level_type"}));
    EXPECT_EQ(pick["level_id"], Level().levelNum);
}

TEST_F(BattleViewTest, WithThePrivilegeCardAndItsSwitchOnAChoicePicksItselfWhenItsCountdownEnds) {
    // Sets the countdown to 5.5 seconds. The label shows whole seconds, hence "5", and the pick
    // falls when less than one second remains, at about 4.5 seconds.
    AddRows(Configs::GlobalBaseConfig(), {{.Id = 58, .FloatPara = 5.5f}});
    ports::HasMonthCard.Bind([](int card) { return card == Configs::MONTH_CARD_SWEEP; });
    StartLevel();
    // The switch is tried off first and then on within one battle, with a new choice each time.
    // Off, there is no countdown and the choice has to be answered by hand.
    for (const bool isOn : {false, true}) {
        SCOPED_TRACE(isOn);
        PrivilegeCard::SetAutoSelect(isOn);
        const size_t held = Holdings();
        OwedPicks() = 1;
        driver.WaitFor(PanelModel::BattleSkillOptionsPanel);
        if (isOn) EXPECT_EQ(driver.TextOf("CDGroup/TextCDTime"), "5");
        EXPECT_EQ(drive::FindTargets("CDGroup").size(), isOn ? 1 : 0);
        // It picks once less than a whole second is left.
        driver.Advance(4.4f);
        EXPECT_TRUE(BattleRound::IsPause());
        driver.Advance(0.2f);
        EXPECT_EQ(BattleRound::IsPause(), !isOn);
        // With the switch on the pick has been made already, so the tap is left out; either way
        // the hero must end up holding more than before.
        if (!isOn) driver.Tap("OptionalItem");
        driver.Step();
        EXPECT_GT(Holdings(), held);
    }
}

TEST_F(BattleViewTest, HoldingASkillShowsItsReachOnTheMapUntilLetGo) {
    StartLevel();
    SkillData& gun = *CurrentBattle::Skills().skillDict.at(SkillID::BraveShoot)->skillData;
    const float line = gun.attackRange.Value();
    // The same gun is given each attack type in turn, with its range unchanged, so both markers
    // must show the same reach.
    for (const SkillAttackType type : {SkillAttackType::Rectangle, SkillAttackType::Circle}) {
        gun.attackType = type;
        const auto seen = std::make_shared<std::vector<RangeMarks>>();
        const auto stop = std::make_shared<bool>(false);
        // The watcher starts before the press, so the first state it notes is the map without a
        // marker.
        const Task<> watch = WatchRangeMarkers(seen, stop);
        driver.Hold("BraveShoot", 0.5f);
        // One more frame lets the watcher see the marker gone before it is told to stop.
        driver.Step();
        *stop = true;
        const bool isCircle = type == SkillAttackType::Circle;
        // Three states in order: nothing, the one marker that fits the type at full reach,
        // nothing. A flicker, a wrong reach on the first frame or both markers at once would add
        // or change an entry.
        EXPECT_EQ(*seen, (std::vector<RangeMarks>{{}, {isCircle, !isCircle, line}, {false, false, 0}}));
    }
}

TEST_F(BattleViewTest, ASkillsSlotShowsItsFaceLevelAndCostOnlyOnceItsIconHasLoaded) {
    StartLevel();
    SkillComp& skills = CurrentBattle::Skills();
    ASSERT_FALSE(skills.GetSkill(SkillID::Napalm));
    // Skills fill the numbered slots in turn and the gun is not counted, so with two others
    // unlocked the next skill goes to slot 3.
    const auto taken = std::ranges::count_if(
        skills.skillList, [](const auto& skill) { return skill->isUnlock && skill->skillID != SkillID::BraveShoot; });
    const Ref<Node> slot = driver.Find(fmt::format("Group/Skill{}", taken + 1));
    // Combat skills have a row of their own, where the next free place is one past the number
    // already held.
    const std::string combatSlotName = fmt::format("Combat{}", skills.combatSkillDict.size() + 1);
    const Ref<Node> combatSlot = driver.Find("GroupCombatSkill")->Get(combatSlotName);
    ASSERT_FALSE(skills.GetCombatSkill(SkillID::RainStorm));

    skills.AddSKill(SkillID::Napalm, true);
    skills.AddCombatSKill(SkillID::RainStorm);
    // Read in the same frame as the skills were added, before their icons can have loaded. The
    // slots must not show half-filled.
    EXPECT_FALSE(slot->Get("ImgSkillBg")->ActiveSelf());
    EXPECT_FALSE(slot->Get("TextSkillLv")->ActiveSelf());
    EXPECT_FALSE(combatSlot->ActiveSelf());
    driver.Step();
    EXPECT_TRUE(slot->Get("ImgSkillBg")->ActiveSelf());
    EXPECT_TRUE(combatSlot->ActiveSelf());
    // The price on the button has to be the skill's own cost from its config row.
    EXPECT_EQ(combatSlot->Get<Text>("Hor/TextNeed")->GetText(),
              std::to_string(skills.GetCombatSkill(SkillID::RainStorm)->skillCfgItem.ConsumeBattleSkillValue));
    // The first level shows from the next refresh on.
    driver.Step();
    EXPECT_TRUE(slot->Get("TextSkillLv")->ActiveSelf());
    EXPECT_EQ(slot->Get<Text>("TextSkillLv")->GetText(), "Lv.1");
}

TEST_F(BattleViewTest, TheTitleBarShowsThePlayersUidInEveryBuild) {
    // Set before the level starts, so the title bar is built under this setting.
    GameConst::ClientType = EBuildType::Master;
    StartLevel();
    EXPECT_TRUE(driver.Find("TextUserID")->ActiveInHierarchy());
    EXPECT_EQ(driver.TextOf("TextUserID"), PlayerMgr::MainUid());
}

// The bar's width is its full 220 times killed over needed: 3 of 12 gives 55 and 12 of 12 gives
// 220. With 0 needed there is no share to take, and the bar counts as full.
TEST_F(BattleViewTest, TheKillBarIsAsWideAsTheShareOfKillsAndFullWhenNoneAreNeeded) {
    StartLevel();
    const Ref<Node> bar = driver.Find("BattleTitlePanel")->Get("BattleLvProgressGroup/ImgBattleLvProgress");
    struct Case {
        int killed;
        int needed;
        float width;
    };
    // The well is 240 wide and the bar leaves a rim of 10 on either side.
    for (const auto& [killed, needed, width] : {Case{3, 12, 55}, Case{0, 0, 220}, Case{12, 12, 220}}) {
        Level().curLvKilledNum = killed;
        Level().lvUpNeedKilledNum = needed;
        // The title panel copies the level's counts in its frame update, so one frame has to pass
        // between writing and reading.
        driver.Step();
        EXPECT_FLOAT_EQ(RectTransform::Of(*bar).Width(), width) << killed << " of " << needed;
        EXPECT_FLOAT_EQ(RectTransform::Of(*bar).Height(), 14);
    }
}

TEST_F(BattleViewTest, TheDamageListHasARowForEachUnlockedSkillAndNoneForCombatSkills) {
    StartLevel();
    SkillComp& skills = CurrentBattle::Skills();
    // The combat skill is given damage, so a list built from whoever did damage would show one row
    // too many.
    skills.AddCombatSKill(SkillID::RainStorm)->skillData->totalDmge = 500;
    const auto unlocked = std::ranges::count_if(skills.skillList, [](const auto& skill) { return skill->isUnlock; });
    driver.Tap("BtnInfo");
    driver.WaitFor(PanelModel::BattleMenuPanel);
    driver.Advance(0.3f);
    // Each row carries one text starting with "Lv.", so counting those counts the rows.
    const auto levels = std::ranges::count_if(driver.TextsIn("Scroll View"),
                                              [](const std::string& text) { return text.starts_with("Lv."); });
    EXPECT_EQ(levels, unlocked);
}

TEST_F(BattleViewTest, HitsOnOneCellRiseAsOneNumber) {
    StartLevel();
    CurrentBattle::Skills().ClearAllNowSkills();
    // Two seconds let the numbers from hits struck before the skills were cleared die out, as the
    // check below compares the complete list of texts.
    driver.Advance(2);
    Monster& mons = *LevelMgr::SpawnExtraMonster(1001, {0, 0, 0}, ports::Uid());
    // A thousand hits of 123 make 123,000, which is shown as one "123K". The dodge has no amount
    // to add and gets a text of its own.
    for (int hit = 0; hit < 1000; ++hit) EventDispatcher::Fire(kMonsterDamageMsg, mons, MonsHitResult{.dmge = 123});
    EventDispatcher::Fire(kMonsterDamageMsg, mons, MonsHitResult{.isAvoid = true});
    driver.Advance(0.45f);
    EXPECT_EQ(FloatingTexts(), (std::vector<std::string>{"123K", "闪避"}));

    // Pausing must not leave numbers frozen on the screen: a second later there are none.
    BattleRound::PauseGame();
    driver.Advance(1);
    EXPECT_TRUE(FloatingTexts().empty());
}

// A hit, a heal and a dodge on one cell make three texts that start from the cell's place, the first where a lone
// number would stand and the others above it, none over another through their rise and fade.
TEST_F(BattleViewTest, TheTextsOfOneCellStandOneAboveAnother) {
    StartLevel();
    CurrentBattle::Skills().ClearAllNowSkills();
    driver.Advance(2);
    Monster& mons = *LevelMgr::SpawnExtraMonster(1001, {0, 0, 0}, ports::Uid());
    // One frame is run first, so the position read below belongs to a monster that is already in
    // play.
    driver.Step();
    // The monster walks on; the texts start from where it was struck.
    const float struck = mons.planePos.y;
    EventDispatcher::Fire(kMonsterDamageMsg, mons, MonsHitResult{.isCrit = true, .dmge = 3});
    EventDispatcher::Fire(kMonsterHpReplyFlowMsg, mons, int64_t{3});
    EventDispatcher::Fire(kMonsterDamageMsg, mons, MonsHitResult{.isAvoid = true});
    driver.WaitUntil("the texts", [] { return FloatingTexts().size() == 3; });
    std::vector<Ref<TextRenderer>> texts;
    for (const auto& label : SceneRoots::flowMsgTrans->GetComponentsInChildren<TextRenderer>()) {
        if (label->GetNode()->ActiveInHierarchy()) texts.push_back(label);
    }
    // Sorted from the lowest up, so neighbours in the list are neighbours on the screen and the
    // first should be the hit.
    std::ranges::sort(texts, {}, [](const Ref<TextRenderer>& text) { return text->GetNode()->LocalPosition().y; });
    EXPECT_EQ(texts[0]->text, "3");
    EXPECT_EQ(texts[2]->text, "闪避");
    EXPECT_NEAR(texts[0]->GetNode()->LocalPosition().y, struck + BattleMsgPanel::kStartHeight, 1e-4);
    // The area a text covers where it stands now. The extent is measured unscaled, so it is scaled
    // and moved here; as texts shrink while rising, this is worked out anew each frame.
    const auto drawn = [](const TextRenderer& text) {
        const Rect extent = drive::ExtentOf(text);
        const Vec2 at(text.GetNode()->LocalPosition());
        const float scale = text.GetNode()->LocalScale().x;
        return Rect{at + extent.min * scale, at + extent.max * scale};
    };
    constexpr int kFramesShown = 26;
    for (int frame = 0; frame < kFramesShown; ++frame) {
        for (size_t i = 1; i < texts.size(); ++i) {
            const Rect below = drawn(*texts[i - 1]);
            const Rect above = drawn(*texts[i]);
            // Neighbours may touch but not overlap; the small margin is for rounding.
            EXPECT_GE(above.min.y, below.max.y - 1e-3f)
                << texts[i]->text << " over " << texts[i - 1]->text << ", frame " << frame;
        }
        driver.Step();
    }
}

// The widest number there is, a critical one, on monsters just come in at the middle and both edges of the field, one
// column of the number grid each: through its rise and fade no control of the top bar lies over it, nor the row of
// monster conditions that a challenge floor and a world boss show below the bar.
TEST_F(BattleViewTest, ANumberOnAMonsterJustComeInRisesClearOfTheTopBar) {
    StartLevel();
    ExpectNumbersAtTheSpawnLineClear();
}

TEST_F(BattleViewTest, ANumberOnAMonsterJustComeInRisesClearOfAChallengeFloorsConditions) {
    // Answers the choices the floor opens with, as the battle has to run for the numbers to rise.
    StartChallenge();
    while (BattleRound::IsPause()) PlayTurn();
    ExpectNumbersAtTheSpawnLineClear();
}

TEST_F(BattleViewTest, ANumberOnAMonsterJustComeInRisesClearOfAWorldBosssConditions) {
    // The sign-up is made on the server's side before the launch, so that the battle can be
    // started.
    Server().EditPlayer(standin::world_boss::SignUp);
    // The first boss in the table will do, since the row of conditions is what matters here.
    Launcher::StartBattleActivityBoss(Configs::WorldBoss().begin()->BossID);
    WaitForBattle();
    driver.Advance(1);
    while (BattleRound::IsPause()) PlayTurn();
    ExpectNumbersAtTheSpawnLineClear();
}

TEST_F(BattleViewTest, TheWallsChangeLabelStaysClearOfTheButtonsBesideTheBar) {
    StartLevel();
    // Leaves the field without the hero's shots before the helper looks at the wall's label.
    CurrentBattle::Skills().ClearAllNowSkills();
    EXPECT_EQ(WallChangeLabelFaults(driver), drive::Faults{});
}

TEST_F(BattleViewTest, TheWallAndBossBarsDrawAboveTheFloatingNumbers) {
    StartLevel();
    // Takes the first boss row, whatever its id, so the test does not hang on one number in the
    // table.
    const auto* boss = Configs::Monster().FindIf([](const auto& row) { return row.Type == ToInt(MonsterType::Boss); });
    ASSERT_NE(boss, nullptr);
    Monster& mons = *LevelMgr::SpawnExtraMonster(boss->ID, {0, 8, 0}, ports::Uid());
    EventDispatcher::Fire(kMonsterDamageMsg, mons, MonsHitResult{.isCrit = true, .dmge = 5});
    // By now the number is in the air and the boss's bar has loaded; both are needed for the
    // comparison.
    driver.Advance(0.45f);
    // Renderers draw by sorting layer, then order.
    const auto band = [](const Renderer& renderer) { return std::pair(renderer.SortingRank(), renderer.sortingOrder); };
    // Starts below whatever a renderer can have. With no text at all any bar would pass, which is
    // why the texts are checked for right after.
    std::pair<int, int> highestNumber{INT_MIN, INT_MIN};
    for (const auto& text : SceneRoots::flowMsgTrans->GetComponentsInChildren<TextRenderer>()) {
        highestNumber = std::max(highestNumber, band(*text));
    }
    ASSERT_FALSE(FloatingTexts().empty());
    // Two sources are gathered: the wall's HUD on the map, and the nodes named "HudHp" in the
    // scene, where the boss has its bar.
    std::vector<Ref<Renderer>> bars = CurrentBattle::Map().hud->GetNode()->GetComponentsInChildren<Renderer>();
    for (const Ref<Node>& root : Scene::Roots()) {
        for (const auto& renderer : root->GetComponentsInChildren<SpriteRenderer>()) {
            if (renderer->GetNode()->Name() == "HudHp") bars.push_back(renderer);
        }
    }
    // Keeps the loop below from passing because hardly a bar was found.
    ASSERT_GT(bars.size(), 2u);
    for (const auto& bar : bars) EXPECT_GT(band(*bar), highestNumber) << bar->GetNode()->Name();
}

// A boss struck with the widest number and a dodge, and a monster of the next column just below it, whose numbers would
// rise through the boss's bar and name: every frame of their lives, as the boss walks on, no text crosses them.
TEST_F(BattleViewTest, NumbersUnderABossRiseClearOfItsBarAndName) {
    StartLevel();
    CurrentBattle::Skills().ClearAllNowSkills();
    const auto* row = Configs::Monster().FindIf([](const auto& row) { return row.Type == ToInt(MonsterType::Boss); });
    ASSERT_NE(row, nullptr);
    Monster& boss = *LevelMgr::SpawnExtraMonster(row->ID, {2.5f, 8, 0}, ports::Uid());
    Monster& below = *LevelMgr::SpawnExtraMonster(1001, {3.2f, 7, 0}, ports::Uid());
    // The bar's area is empty until the boss's body has loaded, so earlier frames would have
    // nothing to cross.
    driver.WaitUntil("the boss's bar", [&] { return !dynamic_cast<const Boss&>(boss).HudArea().Empty(); });
    int shown = 0;
    for (int frame = 0; frame < 60; ++frame) {
        // Strikes at frames 0, 24 and 48. That is shorter than a number's life, so new texts start
        // while the last ones are still fading.
        if (frame % 24 == 0) {
            EventDispatcher::Fire(kMonsterDamageMsg, boss, MonsHitResult{.isCrit = true, .dmge = 99'999});
            EventDispatcher::Fire(kMonsterDamageMsg, boss, MonsHitResult{.isAvoid = true});
            EventDispatcher::Fire(kMonsterDamageMsg, below, MonsHitResult{.dmge = 88'888});
        }
        driver.Step();
        shown = std::max(shown, static_cast<int>(FloatingTexts().size()));
        ASSERT_EQ(drive::TextsOverBossHuds(), drive::Faults{}) << "frame " << frame;
    }
    // The hit, the dodge and the lower monster's number must have been up together at some time;
    // otherwise the frames above would have passed with little to check.
    EXPECT_GE(shown, 3);
}

// A pull drags a boss many times faster than it walks, any way, and may take hold after a number has started: a number
// beside the boss or below it stays clear of the bar dragged onto it, every frame of its life.
TEST_F(BattleViewTest, NumbersStayClearOfABossBarThatAPullDragsOntoThem) {
    StartLevel();
    CurrentBattle::Skills().ClearAllNowSkills();
    const auto* row = Configs::Monster().FindIf([](const auto& row) { return row.Type == ToInt(MonsterType::Boss); });
    ASSERT_NE(row, nullptr);
    // Where the second monster stands as seen from the boss, with a name for the failure messages.
    struct Case {
        const char* name;
        /// From the boss.
        Vec3 offset;
    };
    constexpr char kNumber[] = "88888";
    constexpr int kFramesOfItsLife = 27;
    for (const auto& [name, offset] : {Case{"beside it", {3.2f, 0.4f, 0}}, Case{"below it", {0.4f, -2.4f, 0}}}) {
        Monster& boss = *LevelMgr::SpawnExtraMonster(row->ID, {0, 8, 0}, ports::Uid());
        // Also waits until the boss has come in, since its position is used below and must not be
        // that of a boss still entering.
        driver.WaitUntil("the boss's bar",
                         [&] { return !boss.isEntering && !dynamic_cast<const Boss&>(boss).HudArea().Empty(); });
        Monster& other = *LevelMgr::SpawnExtraMonster(1001, boss.planePos + offset, ports::Uid());
        EventDispatcher::Fire(kMonsterDamageMsg, other, MonsHitResult{.dmge = 88'888});
        // The pull begins only once the number is up, so the number could not take the moving bar
        // into account when it started.
        driver.WaitUntil("the number", [&] {
            const auto texts = FloatingTexts();
            return std::ranges::find(texts, kNumber) != texts.end();
        });
        // Towards where the number rises, strongly enough to get there within its life.
        const Vec3 target = other.planePos + Vec3(0, BattleMsgPanel::kStartHeight, 0);
        // A null result would mean that the boss refused the pull and would simply stand there.
        ASSERT_NE(boss.buffComp.TryAddBuff(PullData{1, 8, 0, target}), nullptr) << name;
        for (int frame = 0; frame < kFramesOfItsLife; ++frame) {
            driver.Step();
            ASSERT_EQ(drive::TextsOverBossHuds(), drive::Faults{}) << name << ", frame " << frame;
        }
        // Proves that the boss did reach the number's place; a pull too weak to get there would
        // make the frames above meaningless.
        EXPECT_LT(glm::distance(boss.planePos, target), 0.5f) << name;
        // Both are taken off the field and given a second to go, so that the next case starts
        // without this one's bar and number.
        MonsterMgr::DespawnMonster(boss, false);
        MonsterMgr::DespawnMonster(other, false);
        driver.Advance(1);
    }
}

TEST_F(BattleViewTest, ANumberRisesFromAboveItsCellAndSettlesThenFadesButStaysFaintlyToItsEnd) {
    StartLevel();
    CurrentBattle::Skills().ClearAllNowSkills();
    driver.Advance(2);
    Monster& struck = *LevelMgr::SpawnExtraMonster(1001, {0, 0, 0}, ports::Uid());
    // Stands four units to the side, on another cell, so the plain number is not merged with the
    // critical one.
    Monster& other = *LevelMgr::SpawnExtraMonster(1001, {4, 0, 0}, ports::Uid());
    driver.Step();
    const Vec2 pos(struck.planePos);
    EventDispatcher::Fire(kMonsterDamageMsg, struck, MonsHitResult{.isCrit = true, .dmge = 50});
    EventDispatcher::Fire(kMonsterDamageMsg, other, MonsHitResult{.dmge = 60});
    // Finds a visible label by its exact text and gives a null reference if there is none, which
    // the wait below relies on.
    const auto label = [](const char* text) {
        for (const auto& renderer : SceneRoots::flowMsgTrans->GetComponentsInChildren<TextRenderer>()) {
            if (renderer->GetNode()->ActiveInHierarchy() && renderer->text == text) return renderer;
        }
        return Ref<TextRenderer>();
    };
    driver.WaitUntil("the numbers", [&] { return label("50") != nullptr; });
    const Ref<TextRenderer> crit = label("50");
    const Ref<TextRenderer> plain = label("60");
    ASSERT_TRUE(plain);
    const Vec3 start = crit->GetNode()->LocalPosition();
    EXPECT_NEAR(start.x, pos.x, 1e-4);
    EXPECT_NEAR(start.y, pos.y + BattleMsgPanel::kStartHeight, 1e-4);
    // A critical number starts larger than a plain one by kCritScale. Both are read in the first
    // frame that shows them, before they shrink.
    EXPECT_FLOAT_EQ(crit->GetNode()->LocalScale().x, BattleMsgPanel::kStartScale * BattleMsgPanel::kCritScale);
    EXPECT_FLOAT_EQ(plain->GetNode()->LocalScale().x, BattleMsgPanel::kStartScale);
    EXPECT_EQ(crit->paint.color, Color::kRed);

    // Frame by frame: it rises until 0.5 s, then fades to a sixth until 0.9 s.
    int frames = 0;
    // Runs on to the given frame, counted from the label's first one, and returns that frame's
    // time in seconds. It cannot go back, so the calls below must ascend.
    const auto stepTo = [&](int frame) {
        for (; frames < frame; ++frames) driver.Step();
        return static_cast<float>(frame * drive::Driver::kFrame);
    };
    stepTo(16);
    // Just past 0.5 s the rise is over: even the critical number has come down to the common end
    // scale, at its full height.
    EXPECT_NEAR(crit->GetNode()->LocalScale().x, BattleMsgPanel::kEndScale, 0.002);
    EXPECT_NEAR(crit->GetNode()->LocalPosition().y, start.y + BattleMsgPanel::kRiseHeight, 0.02);
    const float late = stepTo(26);
    EXPECT_TRUE(crit->GetNode()->ActiveInHierarchy());
    // The fade runs evenly over 0.4 s. Halfway, at 0.7 s, with an end value of a sixth, it gives 1
    // - 5/6 * 0.5, about 0.58.
    EXPECT_NEAR(crit->paint.color.a, 1 - (1 - BattleMsgPanel::kEndAlpha) * (late - 0.5f) / 0.4f, 0.01);
    stepTo(28);
    // The label does not fade to nothing: it is still faintly visible in the check before, and is
    // then switched off.
    EXPECT_FALSE(crit->GetNode()->ActiveInHierarchy());
}

TEST_F(BattleViewTest, EachEquippedCombatSkillIsCastByItsButton) {
    using enum SkillID;
    struct Case {
        int passed;
        /// What the player has put into the two slots; empty for what the campaign has filled them with.
        std::vector<int> slots;
        std::vector<SkillID> equipped;
    };
    // From no skill after one level to two chosen ones after fifteen. The first case has nothing
    // to cast and checks just the empty list.
    const Case cases[] = {{1, {}, {}},
                          {2, {}, {GrenadeWholesale}},
                          {9, {}, {GrenadeWholesale, GTGMissile}},
                          {15, {203, 208}, {FallingIceStone, CrazyThunder}}};
    for (const auto& [passed, slots, equipped] : cases) {
        SCOPED_TRACE(passed);
        // Runs before the launch, as the list of equipped skills is handed to the battle when it
        // starts. The slots are reset first, so a choice from the case before does not carry over.
        Server().EditPlayer([passed, slots](standin::Player& player) {
            player.Role().set_battlelevel(passed);
            standin::ActiveSkills& skills = player.State<standin::ActiveSkills>() = {};
            if (!slots.empty()) skills.slots = slots;
        });
        StartLevel();
        ASSERT_EQ(CurrentBattle::Record().combatSkillList, equipped);
        // Without the gun, there is always something left to cast at.
        CurrentBattle::Skills().ClearAllNowSkills();
        for (size_t slot = 0; slot < equipped.size(); ++slot) {
            const SkillBase& skill = *CurrentBattle::Skills().GetCombatSkill(equipped[slot]);
            const auto cost = static_cast<float>(skill.skillCfgItem.ConsumeBattleSkillValue);
            // A skill is tapped only when it has something to aim at; choices that come up in the
            // meantime are answered.
            PlayUntil([&] { return skill.skillData->FindTarget() != nullptr; });
            // Exactly the cost and no more: the cast must be allowed at this amount, and must take
            // from it.
            CurrentBattle::Record().combatEnergy = cost;
            driver.Tap(fmt::format("Combat{}", slot + 1));
            EXPECT_LT(CurrentBattle::Record().combatEnergy, cost);
            PlayUntil([&] { return skill.skillData->totalDmge > 0; });
            // The next skill waits until this one's casters are gone, so that the two do not
            // overlap.
            PlayUntil([&] { return skill.skillCasters.empty(); });
        }
        // The progress changed for the next case takes effect in a new launch, so the battle is
        // left each time.
        BattleRound::QuitToLobby();
        WaitForLobby();
    }
}

TEST_F(BattleViewTest, BeingSentToLoginAtAnyPointOfALaunchLeavesNoBattleBehind) {
    driver.ExpectError("退出到登陆界面");
    driver.ExpectError("不做重连了");
    const SceneBase& battle = SceneDataDefine::GetSceneInstance(SceneType::Battle);
    bool wasSetUp = false;
    // Fires just before the client goes to login and notes whether the battle had been set up by
    // then. It ends the loop below.
    EventDispatcher::Add(kBeforeQuitGameToLogin, [&] { wasSetUp = BattleMain::isInit; });
    // Each round lets one more load finish before the quit, moving it step by step through the
    // launch until it falls after the set-up. The number of rounds follows from the launch and is
    // not fixed here.
    for (int loads = 1; !wasSetUp; ++loads) {
        SCOPED_TRACE(loads);
        // Begun before the launch, so that its loads are counted alongside those of the battle.
        QuitAfterLoads(loads);
        Launcher::StartBattle(BattleMode::Normal, "round");
        driver.Advance(2);
        ASSERT_TRUE(driver.IsOpen(WindowModel::LoginView));
        // Whatever point the quit fell on, the scene, the player, the windows and the records must
        // be gone, as the next round launches again over what is left.
        ASSERT_FALSE(battle.IsRunning || PlayerMgr::mainPlayer);
        ASSERT_FALSE(driver.IsOpen(WindowModel::UIBattleMainView) || driver.IsOpen(WindowModel::UILoadingView));
        ASSERT_TRUE(BattleCharacterDataMgr::playerDict.empty());
        // Back to the lobby for the next round; its pop-ups would be in the way of later steps.
        driver.Login();
        driver.CloseLobbyPopUps();
    }
}

TEST_F(BattleViewTest, BeingSentToLoginOnTheWayBackToTheLobbyEndsAtTheLoginScreen) {
    driver.ExpectError("退出到登陆界面");
    StartLevel();
    // One load later the return to the lobby is already under way, and the two ways out compete.
    // The login screen has to win.
    QuitAfterLoads(1);
    BattleRound::QuitToLobby();
    driver.Advance(2);
    EXPECT_TRUE(driver.IsOpen(WindowModel::LoginView));
    EXPECT_FALSE(SceneDataDefine::GetSceneInstance(SceneType::Lobby).IsRunning);
}

TEST_F(BattleViewTest, ARefusedReconnectWhileAWindowLeadsBackToTheLobbyEndsAtALoginScreenThatWorks) {
    for (const char* error : {"Socket Error", "onSocketError", "doReconnectSilence", "pb消息错误",
                              "code=LoginMsgFailed", "退出到登陆界面"}) {
        driver.ExpectError(error);
    }
    StartLevel();
    // As a raid's treasure room does: its haul's window heads back to the lobby once closed, here by the return to
    // login's tear-down.
    RewardList haul;
    haul.Add()->set_itemid(ToInt(EItemType::Coin));
    haul.Mutable(0)->set_quantity(10);
    // The callback runs when the window closes, whoever closes it. Here the tear-down does, while
    // the client is already on its way to login.
    ViewHelper::showCommonRewardView(haul, [] { BattleRound::QuitToLobby(); });
    driver.WaitFor(WindowModel::CommonRewardView);
    // The refusal is put in place before the line is cut, since the client logs in again as soon
    // as it notices.
    Server().Inject({.kind = FaultKind::Refuse, .command = md::CMD_LOGIN});
    Server().CutConnections();
    driver.WaitForText("登录异常，请重试！");
    driver.Advance(2);
    // The callback must not have started the way back to the lobby over the login screen.
    EXPECT_FALSE(driver.IsOpen(WindowModel::BattleToLobbyLoadingView));
    driver.Tap("确定");
    // A plain login has to work from here and end in the lobby, which shows that nothing of the
    // old battle holds it up.
    driver.Login();
    EXPECT_TRUE(LogicSceneManager::Instance().CurIsLobbyScene());
}

TEST_F(BattleViewTest, BeingSentToLoginWhileTheBattleLoadsEndsAtTheLoginScreen) {
    driver.ExpectError("退出到登陆界面");
    driver.ExpectError("不做重连了");
    const SceneBase& battle = SceneDataDefine::GetSceneInstance(SceneType::Battle);
    bool once = true;
    EventDispatcher::Add(kOnChangeLogicScene, [&once] {
        // The exchange lets the first scene change through and no other. The return to login and
        // the new battle below change scenes too, and would be cut short as well.
        if (std::exchange(once, false)) QuitAfterLoads(1);
    });
    Launcher::StartBattleLevel(1);
    driver.WaitFor(WindowModel::LoginView);
    driver.Advance(1);
    EXPECT_FALSE(battle.IsRunning || driver.IsOpen(WindowModel::UIBattleMainView));
    driver.Login();
    driver.CloseLobbyPopUps();
    // A full launch afterwards shows that the broken-off one left nothing in the way.
    StartLevel();
}

TEST_F(BattleViewTest, TheFifthQuickClickOpensTheDebugGroup) {
    GameConst::ClientType = EBuildType::Debug;
    StartLevel();
    // The hidden button must still be missing before each of the five clicks, so four clicks are
    // not enough and the fifth is.
    for (int click = 0; click < 5; ++click) {
        EXPECT_TRUE(drive::FindTargets("BtnLockHp").empty()) << click;
        driver.Tap("BtnBattleGM");
    }
    driver.Tap("BtnLockHp");
    // The button has to work as well as show: it locks the wall.
    EXPECT_TRUE(CurrentBattle::Map().wallData.m_IsLock);
}

TEST_F(BattleViewTest, ATapOnAMonsterMarksItAsTheTarget) {
    StartLevel();
    CurrentBattle::Skills().ClearAllNowSkills();
    const MonsterPtr mons = LevelMgr::SpawnExtraMonster(1001, {0, 0, 0}, ports::Uid());
    // Starts at -1, so a tap that marks nothing cannot pass for a monster.
    int marked = -1;
    EventDispatcher::Add(kBattleMonsTrackingPoint, [&marked](int id) { marked = id; });
    // The body needs a few frames to load before it has bounds to aim at.
    driver.Advance(0.3f);
    // Aims at the middle of the body in screen coordinates, since the position the monster stands
    // on may not lie within it.
    const Vec2 point(CameraMgr::MainCamera->WorldToScreenPoint(Vec3(mons->WorldBounds().Center(), 0)));
    driver.TapAt(point);
    EXPECT_EQ(marked, mons->monsterInstanceId);
}

TEST_F(BattleViewTest, TheHandbookOpensAgain) {
    StartLevel();
    for (int visit = 0; visit < 2; ++visit) {
        driver.Tap("图鉴");
        driver.WaitFor(PanelModel::BattleHandBookPanel);
        // A tap beside the book closes it, and half a second lets it go. Without that the second
        // visit would tap a button that is still covered.
        driver.Tap("BattleHandBookPanel/btnMask");
        driver.Advance(0.5f);
    }
}

// Levels that their mode's table does not list: the handbook shows no monsters, and hiding it lets the battle go on.
TEST_F(BattleViewTest, TheHandbookOfAnUnlistedLevelIsEmptyAndLetsTheBattleGoOn) {
    constexpr int kUnlisted = 987654;
    StartLevel();
    // The mode and level are static and are changed under a running battle, so the real ones are
    // kept and put back at the end, before the tear-down reads them.
    const BattleMode played = BattleMain::curBattleMode;
    const int level = BattleSceneData::curLevelNum;
    for (const BattleMode mode : {BattleMode::Challenge, BattleMode::GuildBoss, BattleMode::WorldBoss}) {
        SCOPED_TRACE(static_cast<int>(mode));
        // The mode decides which table is searched, and the number is in none of them, so each
        // lookup comes back empty.
        BattleMain::curBattleMode = mode;
        BattleSceneData::curLevelNum = kUnlisted;
        driver.Tap("图鉴");
        const Ref<Node> panel = driver.WaitFor(PanelModel::BattleHandBookPanel);
        EXPECT_TRUE(BattleRound::IsPause());
        int rows = 0;
        // Visits hidden nodes too, so a description counts only if it is really visible; the true
        // or false is added as 1 or 0.
        panel->Visit([&rows](const Node& node) { rows += node.Name() == "textDesc" && node.ActiveInHierarchy(); });
        EXPECT_EQ(rows, 0);
        driver.Tap("BattleHandBookPanel/btnMask");
        driver.Advance(0.5f);
        // The book paused the battle when it opened. If an empty one failed halfway, the pause
        // would remain here.
        EXPECT_FALSE(BattleRound::IsPause());
    }
    BattleMain::curBattleMode = played;
    BattleSceneData::curLevelNum = level;
}

TEST_F(BattleViewTest, TheChoicesHandbookButtonTakesATapRightAfterTheLast) {
    StartLevel();
    OwedPicks() = 1;
    const Ref<Node> panel = driver.WaitFor(PanelModel::BattleSkillOptionsPanel);
    const Ref<UIWindowBase> window = UIManager::GetWindow(WindowModel::UIBattleMainView);
    const Ref<UIButton> button = panel->Get("BottomGroup/BtnMonsterInfo")->Get<UIButton>();
    // Loaded once, so that it shows again as soon as it is asked for.
    driver.Tap("BtnMonsterInfo");
    driver.WaitFor(PanelModel::BattleHandBookPanel);
    for (int tap = 0; tap < 2; ++tap) {
        SCOPED_TRACE(tap);
        window->HidePanel(PanelModel::BattleHandBookPanel);
        // Presses a frame apart, faster than any tap the driver makes.
        button->Press();
        driver.Step();
        const auto handbook = window->GetPanel(PanelModel::BattleHandBookPanel);
        // The window is asked directly after a single frame; a guard against double presses that
        // dropped this one would leave the book hidden.
        EXPECT_TRUE(handbook && handbook->IsShow());
    }
}

TEST_F(BattleViewTest, AWonRaidsSummaryLightsTheWallsStars) {
    std::string rival;
    Server().EditPlayer([&rival](standin::Player& self) {
        // Picks the rival and puts the offer in place on the server's side, so that the launch
        // below finds a raid it may start. The name is handed out by reference.
        rival = RaidableSeed(self);
        standin::plunder::Offer(self, rival);
    });
    Launcher::StartSLGPVPBattle(rival);
    WaitForBattle();
    driver.Advance(1);
    BattleRound::OverGame(true, false);
    const Ref<Node> stars = driver.WaitFor(PanelModel::BattleSummaryPanel)->Get("ContentGroup/StarGroup");
    EXPECT_TRUE(stars->ActiveInHierarchy());
    int lit = 0;
    // The first child of each star is its lit face, so counting the active ones counts the lit
    // stars.
    for (int i = 0; i < stars->ChildCount(); ++i) lit += stars->GetChild(i)->GetChild(0)->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(lit, BattleReport::StarsOfWin());
    // Zero lit stars would also match a rating of zero, so a win has to light at least one.
    EXPECT_GT(lit, 0);
}

// A chest that held nothing opens as any other does, in its own colours.
TEST_F(BattleViewTest, AnEmptyTrophyChestOpensInColour) {
    md::RankBattleOpenChestRsp empty;
    empty.set_remainchestnum(5);
    // The reply is replaced by one that lists no rewards, written out as the bytes the client
    // expects.
    Server().Inject(
        {.kind = FaultKind::Replace, .command = md::CMD_RANK_BATTLE_OPEN_CHEST, .text = empty.SerializeAsString()});
    const Ref<Node> window = driver.Open(WindowModel::BattleTrophiesBoxRewardView);
    // Tapping this image opens a chest, after which a visible "imgOpen" is looked for.
    driver.Tap("imgClose");
    driver.Advance(0.5f);
    int opened = 0;
    window->Visit([&opened](const Node& node) {
        // Nodes of the other chests that are not showing their open face are passed over.
        if (node.Name() != "imgOpen" || !node.ActiveInHierarchy()) return;
        ++opened;
        for (const Ref<Graphic>& graphic : node.GetComponentsInChildren<Graphic>()) {
            EXPECT_FALSE(graphic->grey);
        }
    });
    // Exactly one chest was opened. Without this count the colour check could pass with nothing to
    // look at.
    EXPECT_EQ(opened, 1);
}

TEST_F(BattleViewTest, TheQuickSummaryCountsZeroLootAsNoneAndWithoutItsReplyOnlyCloses) {
    md::UpdateRankBattleResultRsp reply;
    // Just the item's id is set, so the quantity stays at its default of 0: a reward in the list
    // that is worth nothing.
    reply.add_rewardlist()->set_itemid(ToInt(EItemType::Coin));
    reply.set_afterlvrankscore(95);
    reply.set_additionrankscore(-5);
    driver.Open(WindowModel::BattleTrophiesQuickSummaryView, {reply});
    // The note for "no rewards" must show and the heading for rewards must not, although the list
    // has an entry.
    EXPECT_TRUE(driver.Find("tipNoRewards")->ActiveSelf());
    EXPECT_TRUE(drive::FindTargets("tipRewards").empty());
    EXPECT_EQ(driver.TextOf("textNowScore"), "95");
    EXPECT_EQ(driver.TextOf("textScoreChange"), "-5");
    UIManager::CloseWindow(WindowModel::BattleTrophiesQuickSummaryView);
    driver.WaitForClosed(WindowModel::BattleTrophiesQuickSummaryView);

    driver.ExpectError("opened without the rank result");
    // Opened with no arguments, the view logs the error announced above, leaves its texts empty
    // and still has to close on a tap.
    driver.Open(WindowModel::BattleTrophiesQuickSummaryView);
    EXPECT_EQ(driver.TextOf("textNowScore"), "");
    driver.Tap("btnMask");
    driver.WaitForClosed(WindowModel::BattleTrophiesQuickSummaryView);
}

TEST_F(BattleViewTest, TheWallRatesAWinAndTheSummaryLeadsBackToTheLobby) {
    StartLevel();
    WallData& wall = CurrentBattle::Map().wallData;
    wall.maxWallHp = 1000;
    // With a full wall of 1000, half is the first limit: 499 gives one star, 500 to 999 two, and
    // just the untouched 1000 three. The last case leaves the wall full for the win below.
    for (const auto [hp, stars] : {std::pair{499, 1}, {500, 2}, {999, 2}, {1000, 3}}) {
        wall.wallHp = hp;
        EXPECT_EQ(BattleReport::StarsOfWin(), stars) << hp;
    }
    BattleRound::OverGame(true, false);
    // Waits for the button that doubles the reward, none of its three uses spent, as a sign that
    // the results are up.
    driver.WaitForText("双倍(0/3)");
    // Nothing of the battle's readouts shows through the results: neither the HUD nor the wall's bar.
    const Ref<UIBase> window = UIManager::GetWindow(WindowModel::UIBattleMainView);
    for (const PanelModel hud :
         {PanelModel::BattleMsgPanel, PanelModel::BattleTitlePanel, PanelModel::BattleCastSkillPanel}) {
        EXPECT_FALSE(window->GetPanel(hud)->GetNode()->ActiveSelf()) << ToInt(hud);
    }
    EXPECT_FALSE(CurrentBattle::Map().hud->GetNode()->ActiveSelf());
    // The level's largest reward; what other features pay for the win, such as a festival's currency, is not doubled.
    const auto largestReward = [&] {
        // Texts that do not start with a number read as 0 and cannot become the largest.
        int largest = 0;
        for (const std::string& text : driver.TextsIn("CommonRewardPanel"))
            largest = std::max(largest, std::atoi(text.c_str()));
        return largest;
    };
    const int single = largestReward();
    ASSERT_GT(single, 0);
    const size_t shown = driver.TextsIn("CommonRewardPanel").size();
    // The advert doubles the level's own reward, and the counter on the button goes up by one.
    driver.Tap("BtnAds");
    driver.WaitForText("双倍(1/3)");
    EXPECT_EQ(largestReward(), 2 * single);
    EXPECT_EQ(driver.TextsIn("CommonRewardPanel").size(), shown) << "every reward stays in the list";
    driver.Tap("BattleSummaryPanel/BtnSure");
    WaitForLobby();
}

TEST_F(BattleViewTest, AnArenaDuelThatEndsUnderItsMenuStaysPausedAndItsResultsTakeTheScreen) {
    drive::StartArenaDuel(driver);
    WaitForBattle();
    driver.Tap("BtnInfo");
    driver.WaitFor(PanelModel::BattleMenuPanel);
    // The duel plays on under its menu, and ends there while the result is on its way.
    Server().Inject({.kind = FaultKind::Delay, .command = md::CMD_ARENA_UPDATE_BATTLE_RESULT, .seconds = 2});
    // The win is sent off while the menu is still open, and its reply takes two seconds, so the
    // taps below fall into the gap.
    BattleRound::OverGame(true, false);
    // The menu's button normally lets the battle go on; after the end it may close the menu but
    // not lift the pause.
    driver.Tap("BattleMenuPanel/BtnContinue");
    EXPECT_TRUE(BattleRound::IsPause()) << "the ended duel was resumed";
    // Opened again before the results come, it goes with the readouts when they do.
    driver.Tap("BtnInfo");
    driver.WaitFor(PanelModel::BattleSummaryPanel);
    EXPECT_TRUE(BattleRound::IsPause());
    EXPECT_EQ(std::ranges::count(driver.ShownPanels(), PanelModel::BattleMenuPanel), 0);
    driver.Tap("BattleSummaryPanel/BtnSure");
    WaitForLobby();
}

TEST_F(BattleViewTest, QuittingWithoutAnAnswerStillReturnsToTheLobby) {
    StartLevel();
    driver.Tap("BtnInfo");
    // The result is sent but its reply is lost, so the client has to give up waiting by itself.
    Server().Inject({.kind = FaultKind::Drop, .command = md::CMD_UPDATE_BATTLE_LEVEL_RESULT});
    driver.Tap("BtnQuit");
    // Still in the battle after 4.5 seconds: the client gives the reply a fair time before it
    // leaves without it.
    driver.Advance(4.5f);
    EXPECT_TRUE(LogicSceneManager::Instance().CurIsBattleScene());
    WaitForLobby();
}

TEST_F(BattleViewTest, AnAnswerThatComesAfterTheWayBackToTheLobbyOpensNoSummary) {
    StartLevel();
    driver.Tap("BtnInfo");
    // Held back for eight seconds, longer than the client waits before it goes to the lobby.
    Server().Inject({.kind = FaultKind::Delay, .command = md::CMD_UPDATE_BATTLE_LEVEL_RESULT, .seconds = 8});
    driver.Tap("BtnQuit");
    WaitForLobby();
    // The answer comes while the lobby is loading, over a battle that has been torn down.
    driver.Advance(6);
    const Ref<UIBase> window = UIManager::GetWindow(WindowModel::UIBattleMainView);
    // The window may be gone altogether, which is as good as a window without a summary.
    EXPECT_FALSE(window && window->GetPanel(PanelModel::BattleSummaryPanel));
}

TEST_F(BattleViewTest, ABattleThatEndsBeforeItsWindowHasLoadedGetsItsSummary) {
    StartLevel();
    // Closing and reopening the window in a running battle brings about the moment in which it
    // exists but has not loaded.
    UIManager::CloseWindow(WindowModel::UIBattleMainView);
    BattleScreen::Open();
    // Guards that moment: were the window loaded at once, the test would no longer check what it
    // is for.
    ASSERT_FALSE(UIManager::GetWindow(WindowModel::UIBattleMainView)->IsLoadComplete());
    BattleRound::OverGame(false, false);
    driver.WaitFor(PanelModel::BattleSummaryPanel);
    EXPECT_TRUE(BattleRound::IsPause());
}

TEST_F(BattleViewTest, AChallengeConditionTapDescribesTheFloorsConditionAtThatPlaceNow) {
    StartChallenge();
    auto& conditions = CurrentBattle::Level().challengeMonsterConditions;
    ASSERT_FALSE(conditions.empty());
    // Changed after the panel has been filled, so the right text can come only from reading the
    // level at the time of the tap.
    conditions[0] = {2003, 2};
    // The first cell belongs to the condition at place 0, the one just changed.
    const auto cells = drive::FindTargets("EnhanceConditionItem");
    ASSERT_FALSE(cells.empty());
    driver.TapAt(*drive::ReachablePoint(cells.front()));
    EXPECT_EQ(driver.TextOf("MonsEnhanceGroup/ConditionDescGroup/BtnCloseConditionDesc/TextDesc"),
              "强壮Lv2：怪物生命提高40%");
}

TEST_F(BattleViewTest, AChallengeTurnTakesTwoMarksAndEndsEvenWithNothingOnOffer) {
    StartChallenge();
    const int owed = OwedPicks();
    // Confirming with no card marked must not use up a turn.
    driver.Tap("BtnChallengeSure");
    EXPECT_EQ(OwedPicks(), owed);
    PlayTurn();
    EXPECT_EQ(OwedPicks(), owed - 1);

    // Down to the last option, or none.
    while (BattleRound::IsPause()) PlayTurn();
    // Takes options directly until at most one is left. The limit of 400 holdings ends the loop
    // even if the supply does not run dry.
    for (auto left = BattleSkillOptionsMgr::GetOptions(4); !left.empty(); left = BattleSkillOptionsMgr::GetOptions(4)) {
        if (left.size() == 1 || Holdings() > 400) break;
        BattleSkillOptionsMgr::Apply(left.front());
    }
    // Two turns are owed with next to nothing to offer. The loop below allows no more than these
    // two, so a turn that cannot be ended leaves the battle paused and fails.
    OwedPicks() = 2;
    driver.Advance(1);
    for (int turn = 0; turn < 2 && BattleRound::IsPause(); ++turn) PlayTurn();
    EXPECT_FALSE(BattleRound::IsPause());
}

TEST_F(BattleViewTest, TheFloorCardCountsDownFromFiveSecondsOfRealTime) {
    // Launched by hand, as StartChallenge would tap the card away before its countdown could be
    // watched.
    Launcher::StartChallengeBattle();
    WaitForBattle();
    driver.WaitFor(PanelModel::BattleChallengeLevelInfoPanel);
    const auto label = [this] { return driver.TextOf("BattleChallengeLevelInfoPanel/BtnSure/Text"); };
    const auto isShown = [this] {
        const std::vector<PanelModel> shown = driver.ShownPanels();
        return std::ranges::find(shown, PanelModel::BattleChallengeLevelInfoPanel) != shown.end();
    };
    // The label counts started seconds: still 5 after 0.2 s and 4 after 1.2 s. The card is up at
    // 4.6 s and gone at 5.1 s. As the battle is paused meanwhile, the count cannot run on battle
    // time.
    EXPECT_EQ(label(), "确定(5)");
    driver.Advance(0.2f);
    EXPECT_EQ(label(), "确定(5)");
    driver.Advance(1);
    EXPECT_EQ(label(), "确定(4)");
    driver.Advance(3.4f);
    EXPECT_TRUE(isShown());
    EXPECT_TRUE(BattleRound::IsPause());
    driver.Advance(0.5f);
    EXPECT_FALSE(isShown());
}

TEST_F(BattleViewTest, APendingReviveStopsTheCountdownAndIsPaidOnce) {
    GrantDiamonds();
    StartChallenge();
    while (BattleRound::IsPause()) PlayTurn();
    const int diamonds = Diamonds();
    // A fallen wall and a paused battle are what the offer stands on; they are set by hand instead
    // of being played.
    CurrentBattle::Map().wallData.wallHp = 0;
    BattleRound::PauseGame();
    BattleScreen::OfferRevive();
    // Uses up part of the offer's countdown, so that the delayed reply below would come too late
    // if the count went on.
    driver.Advance(8);

    Server().Inject({.kind = FaultKind::Delay, .command = md::CMD_CHALLENGE_RESURRECTION, .seconds = 4});
    // Three taps while the first request is open: the second must not pay again, and the third
    // must not end the battle that is being paid for.
    for (const char* button : {"BtnRevive", "BtnRevive", "BtnOverGame"}) driver.Tap(button);
    driver.WaitForClosed(WindowModel::UIBattleChallengeReviveView);
    EXPECT_FALSE(BattleRound::isOver);
    EXPECT_GT(CurrentBattle::Map().wallData.wallHp, 0);
    // One revive costs 50 diamonds; a second payment would make it 100.
    EXPECT_EQ(diamonds - Diamonds(), 50);
}

TEST(BossRoulette, WinsDistinctUpgradesAndNeverARepeatOfAShortWheel) {
    // Fewer upgrades than the wheel has room for, exactly as many, and more: with 3 the wheel
    // shows 3 different ones, with 12 it shows 8.
    for (const int available : {1, 3, 8, 12}) {
        BattleSkillOptionsMgr::BuffSkillCandidates candidates;
        for (int id = 1; id <= available; ++id) {
            candidates.ids.push_back(id);
            candidates.priorities.push_back(id * 10);
        }
        // The draw is random, so each size is repeated 200 times to catch a rare repeat.
        for (int spin = 0; spin < 200; ++spin) {
            const BossRoulette roulette = BossRoulette::Draw(candidates, {20, 30, 50});
            std::set<int> prizes;
            // Winners are slot numbers, looked up with a range check. Two slots holding the same
            // upgrade would fall together in the set.
            for (const int slot : roulette.winners) prizes.insert(roulette.slots.at(slot));
            ASSERT_EQ(std::set(roulette.slots.begin(), roulette.slots.end()).size(), std::min(available, 8));
            // Equal sizes mean that no upgrade was won twice, even where a short list could put
            // the same one into several slots.
            ASSERT_EQ(prizes.size(), roulette.winners.size());
            ASSERT_TRUE(!prizes.empty() && prizes.size() <= 3);
        }
    }
}

TEST(BossRoulette, ASpinWindsBackPastTheTopAndTurnsOnceMore) {
    struct Case {
        float from, stop, end;
    };
    // The start is rounded up to a full turn, then come one more turn and the stop. From 100 to 50
    // that is 360 + 360 + 50 = 770; from 0 there is nothing to round up, so 360 + 50 = 410.
    for (const Case& c : {Case{0, 50, 410}, Case{100, 50, 770}, Case{100, 200, 920}, Case{359, 6, 726}}) {
        EXPECT_FLOAT_EQ(BossRoulette::SpinEnd(c.from, c.stop), c.end) << c.from << " to " << c.stop;
    }
}

TEST_F(ReportedBattleViewTest, ALevelsEndGivesEachSkillsDamageInTheOrderOfTheSkillList) {
    StartLevel();
    SkillComp& skills = CurrentBattle::Skills();
    // Both skills must be new to the hero, otherwise adding them would not put them at the end of
    // the list in this order.
    ASSERT_FALSE(skills.GetSkill(SkillID::FallingStone) || skills.GetSkill(SkillID::Napalm));
    // Taken against the order of their ids.
    skills.AddSKill(SkillID::FallingStone, true);
    skills.AddSKill(SkillID::Napalm, true);
    std::vector<std::string> inListOrder;
    // Written as text, since the report uses the ids as the keys of an object.
    for (const auto& skill : skills.skillList) inListOrder.push_back(std::to_string(ToInt(skill->skillID)));

    BattleRound::OverGame(true, false);
    driver.WaitFor(PanelModel::BattleSummaryPanel);
    // The results are confirmed before the events are collected, so that the level's end is among
    // them.
    driver.Tap("BattleSummaryPanel/BtnSure");
    const auto events = Events("level_end");
    const auto levelEnd = events.find("level_end");
    ASSERT_NE(levelEnd, events.end());
    std::vector<std::string> reported;
    // The parsed object keeps its keys in the order they were sent, so sorting by id anywhere on
    // the way would show here.
    for (const auto& [id, damage] : levelEnd->second["skill_damage"].items()) reported.push_back(id);
    EXPECT_EQ(reported, inListOrder);
}

}  // namespace
}  // namespace wk
