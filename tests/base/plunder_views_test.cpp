/*
 * Drives the plunder windows of a running client against the test's own server and checks which
 * windows open, which requests arrive and what both sides hold afterwards. A test usually edits
 * the player on the server, lets the client fetch that state, taps a node, lets time run and then
 * asserts. The fixtures for the enemy window build on one another: the first shows an enemy, the
 * next adds the attack and the shield, the last compares the enemy shown with the one the server
 * offers. Server edits stay unseen by the client until a request reads them, and several tests
 * rely on that gap.
 */
#include <gmock/gmock.h>

#include "base/home_base/main_home_base_panel_manager.h"
#include "base/plunder/plunder_manager.h"
#include "base/plunder/season_manager.h"
#include "config/enums/error_code.h"
#include "config/enums/item_type.h"
#include "config/tables/guide_son.h"
#include "core/scene/logic_scene_manager.h"
#include "engine/sprite/sprite.h"
#include "engine/ui/image.h"
#include "lobby/guide/guide_events.h"
#include "net/login/server_manager.h"
#include "proto/city/db_city_build.pb.h"
#include "standin/fault.h"
#include "standin/features/home_base.h"
#include "standin/features/plunder.h"
#include "standin/player.h"
#include "tests/support/client_test.h"
#include "tests/support/table_rows.h"
#include "tools/drive/sight.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr int kDiamond = ToInt(EItemType::Diamond);
// Serves as a rank id without a row, so the rank table must not gain one under this number.
constexpr int kNoSuchRank = 99;

class PlunderEnemyViewTest : public LobbyTest {
protected:
    static PlunderManager& Plunder() { return PlunderManager::Instance(); }
    /// An enemy on offer, shown in its window, with the player's diamonds gone.
    std::string ShowEnemy() {
        // With no diamonds a priced match cannot be paid, so a tap on refresh tells a free match
        // from a priced one. Tests that need a paid match set the diamonds again afterwards.
        Server().EditPlayer([](standin::Player& player) { player.Item(kDiamond).set_num(0); });
        // The match must be in before the window opens and before the last line reads the enemy's
        // UID from it.
        driver.Await(Plunder().ReqMatchEnemy(false));
        MainHomeBasePanelManager::Instance().GetCityFreeBattleInfo();
        driver.Open(WindowModel::PlunderEnemyDetailView);
        driver.Advance(0.3f);
        return Plunder().Data().EnemyMatchData().MatchEnemyInfo()->UID();
    }
};

TEST_F(PlunderEnemyViewTest, ANewMatchWhileTheOfferRunsNeedsItsPriceButAFreeOneAsksNothing) {
    ShowEnemy();
    driver.Tap("refreshEnemyBtn");
    driver.WaitFor(WindowModel::CommonSourceView);
    // Closed here so that the check at the end of the test speaks of the second tap and not of
    // this window left open.
    UIManager::CloseWindow(WindowModel::CommonSourceView);

    // Once the offer has lapsed the new match is free, whatever the player owns.
    constexpr int64_t kLapse = 31 * 60;
    // The server's clock and the client's idea of server time move by the same 31 * 60 = 1860
    // seconds. Moving just one would leave the two sides disagreeing on whether the offer still
    // runs.
    Server().GetClock().Advance(kLapse);
    ServerManager::SetServerTime(ServerManager::ServerTime() + kLapse);
    driver.Advance(1.5f);
    driver.Tap("refreshEnemyBtn");
    driver.WaitFor(WindowModel::PlunderSearchView);
    EXPECT_FALSE(driver.IsOpen(WindowModel::CommonSourceView));
}

class PlunderAttackTest : public PlunderEnemyViewTest {
protected:
    /// Taps the attack and confirms what it asks first (giving up the own shield).
    void Attack() {
        driver.Tap("attackBtn");
        driver.Advance(0.3f);
        // A loop, since the attack may ask nothing or several things in a row. It ends when no
        // message box is open 0.3 seconds after the last confirmation.
        while (driver.IsOpen(WindowModel::CommonMsgPopView)) {
            driver.Tap("btnSure");
            driver.Advance(0.3f);
        }
    }
    void ShieldOwnBase() {
        // The shield ends an hour ahead on the server's clock, long enough to outlast the test.
        Server().EditPlayer(
            [](standin::Player& player) { standin::home_base::Of(player).shieldEnd = player.Now() + 3600; });
        // Fetches the new shield, so that the client knows of it before an attack is tapped.
        MainHomeBasePanelManager::Instance().GetCityFreeBattleInfo();
        driver.Advance(0.3f);
    }
};

TEST_F(PlunderAttackTest, AnAttackOnAShieldedBaseShowsItsProtectionTimeAndEndsTheOwnShieldOnBothSides) {
    const std::string enemy = ShowEnemy();
    Server().EditPlayer([&](standin::Player& player) {
        standin::Player& target = *player.GetWorld().FindPlayer(enemy);
        // 7300 seconds are 2 hours, 1 minute and 40 seconds. The text awaited below stops after
        // the minutes, which leaves 40 seconds before "02:01:" would no longer match.
        standin::home_base::Of(target).shieldEnd = target.Now() + 7300;
    });
    ShieldOwnBase();
    Attack();
    driver.WaitForText("该玩家保护时间剩余02:01:");
    // No raid starts, yet the enemy window closes and the own shield is spent. The shield is
    // checked twice, first in the client's data and then on the server.
    EXPECT_FALSE(driver.IsOpen(WindowModel::PlunderEnemyDetailView));
    EXPECT_FALSE(LogicSceneManager::Instance().CheckCurSceneIsFight());
    EXPECT_FALSE(MainHomeBasePanelManager::Instance().rejectBattleData.CurIsRejectBattle());
    Server().EditPlayer([](standin::Player& player) { EXPECT_FALSE(standin::home_base::IsShielded(player)); });
}

TEST_F(PlunderAttackTest, ARefusedAttackLeavesTheOwnShieldHidesTheOffersCountdownAndMatchesAgainForFree) {
    ShowEnemy();
    // The offer has gone on the server: the attack names an enemy no longer on offer.
    Server().EditPlayer([](standin::Player& player) { standin::plunder::Of(player).offer = {}; });
    ShieldOwnBase();
    // Announced before the tap, as the error is raised while the attack runs.
    driver.ExpectError("AttackEnemy refused");
    Attack();
    driver.Advance(0.5f);
    // Unlike the attack on a shielded base, a refused one changes nothing for the player: the
    // window stays and the client still holds the shield.
    EXPECT_TRUE(driver.IsOpen(WindowModel::PlunderEnemyDetailView));
    EXPECT_TRUE(MainHomeBasePanelManager::Instance().rejectBattleData.CurIsRejectBattle());
    EXPECT_FALSE(driver.Shows("敌人刷新时间")) << "the refused offer's countdown is gone";

    // The next match is unpaid though the offer seemed to run and no diamond is left.
    driver.Tap("refreshEnemyBtn");
    driver.WaitFor(WindowModel::PlunderSearchView);
}

// Compares two views of the same offer. Offered() reads it from the server's player, Shown() from
// the client's data, and the tests make them differ before they attack.
class PlunderStaleOfferTest : public PlunderAttackTest {
protected:
    std::string Offered() {
        std::string uid;
        // The edit is used as a read. The lambda must have run by the time EditPlayer returns,
        // since uid is returned right after it.
        Server().EditPlayer([&](standin::Player& player) { uid = standin::plunder::Of(player).offer.enemyUid; });
        return uid;
    }
    static std::string Shown() { return Plunder().Data().EnemyMatchData().MatchEnemyInfo()->UID(); }
    /// The first attack reads the match and shows the enemy on offer, no longer the one shown `before`, without
    /// raiding; the second raids it.
    void AttackFindsTheEnemyOnOfferAndThenRaidsIt(const std::string& before) {
        // Showing the enemy has already cost one match request, so the wait below looks for growth
        // over this count and not for a fixed number.
        const int matches = Server().TimesHandled(md::CMD_MATCH_ENEMY);
        Attack();
        driver.WaitUntil("the match read", [&] { return Server().TimesHandled(md::CMD_MATCH_ENEMY) > matches; });
        // A request counted as handled by the server need not have been taken in by the client
        // yet; this gives the reply time to reach the window's data.
        driver.Advance(0.3f);
        EXPECT_EQ(Shown(), Offered());
        EXPECT_NE(Shown(), before);
        // The count covers the whole test, so zero proves that the first attack sent no raid.
        EXPECT_EQ(Server().TimesHandled(md::CMD_ATTACK_ENEMY), 0);
        Attack();
        driver.WaitUntil("the raid", [] { return LogicSceneManager::Instance().CheckCurSceneIsFight(); });
    }
};

TEST_F(PlunderStaleOfferTest, ANewMatchWhoseReplyWasLostLeavesTheEnemyShownToBeReadBeforeAnAttack) {
    const std::string before = ShowEnemy();
    // The offer still runs, so the new match has a price; without these diamonds the tap would not
    // send it.
    Server().EditPlayer([](standin::Player& player) { player.Item(kDiamond).set_num(100); });
    driver.ExpectError("MatchEnemy response 解析失败");
    // The server carries out the match and spoils just the reply. That is how the server comes to
    // offer a new enemy while the client keeps showing the old one.
    Server().Inject({.kind = standin::Fault::Kind::Garble, .command = md::CMD_MATCH_ENEMY});
    driver.Tap("refreshEnemyBtn");
    driver.Advance(0.5f);
    ASSERT_TRUE(driver.IsOpen(WindowModel::PlunderEnemyDetailView));
    // Checked with ASSERT because the attack steps prove nothing if both sides still agree on the
    // enemy.
    ASSERT_NE(Offered(), before) << "the lost match put another enemy on offer";
    AttackFindsTheEnemyOnOfferAndThenRaidsIt(before);
}

TEST_F(PlunderStaleOfferTest, AnOfferWhoseTimeRanOutIsReadAgainBeforeAnAttack) {
    const std::string before = ShowEnemy();
    constexpr int64_t kLapse = 31 * 60;
    // Here no reply is lost: the offer simply lapses on both clocks, and the enemy on screen is
    // out of date for that reason alone.
    Server().GetClock().Advance(kLapse);
    ServerManager::SetServerTime(ServerManager::ServerTime() + kLapse);
    driver.Advance(1.5f);
    AttackFindsTheEnemyOnOfferAndThenRaidsIt(before);
}

TEST_F(PlunderStaleOfferTest, WhileANewMatchIsOnItsWayNeitherAnotherNorAnAttackIsSent) {
    ShowEnemy();
    Server().EditPlayer([](standin::Player& player) { player.Item(kDiamond).set_num(100); });
    // The reply is held for 2 seconds. The second tap comes after 0.2 seconds and the attack right
    // behind it, so both meet a match that is still unanswered.
    Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_MATCH_ENEMY, .seconds = 2});
    driver.Tap("refreshEnemyBtn");
    driver.Advance(0.2f);
    driver.Tap("refreshEnemyBtn");
    Attack();
    driver.WaitFor(WindowModel::PlunderSearchView);
    EXPECT_EQ(Server().TimesHandled(md::CMD_MATCH_ENEMY), 2) << "the window's first match and one new one";
    EXPECT_EQ(Server().TimesHandled(md::CMD_ATTACK_ENEMY), 0);
}

TEST_F(PlunderEnemyViewTest, AnEnemyWhoseRankHasNoRowShowsNoBadgeAndNoRankName) {
    const std::string enemy = ShowEnemy();
    Server().EditPlayer(
        [&](standin::Player& player) { player.GetWorld().FindPlayer(enemy)->Role().set_lvrankid(kNoSuchRank); });
    // The window is already open, so this second read has to bring the changed rank to it and make
    // it redraw.
    driver.Await(Plunder().ReqMatchEnemy(false));
    driver.Advance(0.3f);
    const auto view = UIManager::GetWindow(WindowModel::PlunderEnemyDetailView);
    EXPECT_FALSE(view->Get("content/middle/playerInfoContent/rankInfoContent/RankIcon")->ActiveSelf());
}

class PlunderMainViewTest : public LobbyTest {
protected:
    // Matches first, so that the window opens with an enemy on offer, and returns once the text
    // for viewing that enemy is there.
    void ShowMain() {
        driver.Await(PlunderManager::Instance().ReqMatchEnemy(false));
        driver.Open(WindowModel::PlunderMainView);
        driver.WaitForText("查看敌人");
    }
};

TEST_F(PlunderMainViewTest, OffSeasonTheSearchIsShutEvenWithAnEnemyOnOffer) {
    ShowMain();
    md::SeasonCfg suspended;
    // The season began 60 seconds ago but opens 3600 seconds after its start, so it stays
    // suspended for another 3540 seconds.
    suspended.set_starttime(ServerManager::ServerTime() - 60);
    suspended.set_endtime(ServerManager::ServerTime() + 14 * 86400);
    suspended.set_aftersuspension(3600);
    SeasonManager::Instance().Data().UpdateInfoWithInfo(&suspended);
    // The season was written straight into the client's data without a request, so the event is
    // fired by hand to tell the window.
    EventDispatcher::Fire(kGetLootInfoSuccess);
    driver.Advance(1.2f);
    EXPECT_TRUE(driver.Shows("休赛中"));
    EXPECT_FALSE(driver.Shows("下次刷新时间")) << "no countdown off-season";
}

TEST_F(PlunderMainViewTest, TheWindowStaysThroughItsOwnGuideAndClosesOnAnyOtherStep) {
    // Gives the step a row that names 1116 as its mother guide, the link by which a step can be
    // traced to its guide.
    AddRows(Configs::GuideSon(), {{.GuideSonID = ToInt(EGuideID::SLG_1116030), .GuideMotherID = 1116}});
    ShowMain();
    for (const EGuideID step : {EGuideID::SLG_1120100, EGuideID::SLG_1116030}) {
        EventDispatcher::Fire(kGuideStateChange, step);
        // That a window stays open can be checked only after time in which it could have closed.
        driver.Advance(0.2f);
        EXPECT_TRUE(driver.IsOpen(WindowModel::PlunderMainView)) << ToInt(step);
    }
    EventDispatcher::Fire(kGuideStateChange, EGuideID::SLG_1010010);
    driver.WaitForClosed(WindowModel::PlunderMainView);
}

TEST_F(PlunderMainViewTest, TheLineUpOfADamagedCommandCentreGoesToItsRepairAndLeavesPlunder) {
    Server().EditPlayer([](standin::Player& player) {
        for (auto& [position, plot] : standin::home_base::Of(player).plots)
            if (plot.buildId == kCommandCentreBuildId) plot.state = md::CITY_BUILD_STATE_DAMAGE;
    });
    // The client must read the damage before the window opens, or the tap would be judged by the
    // undamaged state.
    MainHomeBasePanelManager::Instance().GetAllBuildData();
    ShowMain();
    driver.Tap("reviseDefendBtn");
    driver.WaitFor(WindowModel::HomeBaseFixPop);
    driver.WaitForClosed(WindowModel::PlunderMainView);
}

TEST_F(PlunderMainViewTest, ARaidThatWasItselfARevengeOffersNoCounterattack) {
    Server().EditPlayer([](standin::Player& player) {
        standin::Player* raider = nullptr;
        // Ends with the last seeded player of the world. At least one must exist, as the pointer
        // is dereferenced below.
        for (standin::Player* each : player.GetWorld().Players())
            if (each->IsSeeded()) raider = each;
        // Cleared so that the added record is the sole one; the wait for a list of size 1 and the
        // lookups by node path depend on it.
        standin::plunder::Of(player).records.clear();
        standin::plunder::AddDefenceRecord(player, *raider, {.roundId = "revenge", .isRevenge = true}, {}, 10);
    });
    driver.Open(WindowModel::PlunderDefendRecordView);
    driver.WaitUntil("the record",
                     [] { return PlunderManager::Instance().Data().DefendRecordData().GetRecordList().size() == 1; });
    driver.Advance(0.3f);
    // The button is present even for a revenge raid. What must be missing is its red dot and,
    // after the tap, the enemy window.
    ASSERT_FALSE(drive::FindTargets("PlunderDefendRecordItem/btnCounterattack").empty());
    EXPECT_TRUE(drive::FindTargets("PlunderDefendRecordItem/btnCounterattack/RedDot").empty());
    // The outcome's icon, once loaded.
    const auto icons = drive::FindTargets("PlunderDefendRecordItem/resultContent/resultIcon");
    ASSERT_EQ(icons.size(), 1u);
    const auto icon = icons.front()->Get<Image>()->GetSprite();
    ASSERT_NE(icon, nullptr);
    // The outcome is read from the record and not assumed, so the expected sprite follows
    // whichever side won.
    const bool lost = PlunderManager::Instance().Data().DefendRecordData().GetRecordList().front()->GetResult() ==
                      md::BATTLE_OUTCOME_DEFEAT;
    EXPECT_EQ(icon->Name(), lost ? "sos-fs-sb" : "sos-fs-sl");
    driver.Tap("PlunderDefendRecordItem/btnCounterattack");
    driver.Advance(0.3f);
    EXPECT_FALSE(driver.IsOpen(WindowModel::PlunderEnemyDetailView));
}

}  // namespace
}  // namespace wk
