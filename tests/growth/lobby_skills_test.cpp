/*
 * Follows skill levels from the server's state to the client's map, the windows, the red dot and
 * the critical damage in battle. The fixture's helpers read or edit the server's side, while
 * LevelOf reads the client's copy, and many tests compare the two. Time moves when the driver
 * advances it, so a request needs a wait before its effect is checked. Tests of repeated taps
 * delay an answer on the server, to hold the request open while the second tap comes.
 */
#include <gmock/gmock.h>

#include <set>

#include "config/enums/advertise_id.h"
#include "config/enums/item_type.h"
#include "config/enums/month_card.h"
#include "core/analytics/ta_event.h"
#include "core/ports.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/scene/logic_scene_manager.h"
#include "growth/skills/lobby_skill_manager.h"
#include "lobby/launch/battle_contributors.h"
#include "net/platform/data_dot_manager.h"
#include "net/session/socket_manager.h"
#include "proto/battle/ctl_battlelevel.pb.h"
#include "proto/map.h"
#include "standin/features/lobby_skills.h"
#include "tests/support/client_test.h"
#include "tools/drive/sight.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr int kCoin = ToInt(EItemType::Coin);
constexpr int kPaper = ToInt(EItemType::SecrectPaper);
constexpr int kNapalm = 102;         // at level 4 for the veteran
constexpr int kBallLightning = 115;  // opens at player level 6

class LobbySkillsTest : public LobbyTest {
protected:
    static LobbySkillManager& Skills() { return LobbySkillManager::Instance(); }
    // Reads the level the server holds, which the tests set against LevelOf, the client's copy. A
    // skill without an entry reads as 0.
    int ServerLevel(int skill) {
        int level = 0;
        Server().EditPlayer(
            [&](standin::Player& player) { level = player.State<standin::LobbySkills>().levels[skill]; });
        return level;
    }
    // The count is written through a reference and returned at once, which works because the edit
    // runs before EditPlayer returns.
    int64_t Owned(int item) {
        int64_t count = 0;
        Server().EditPlayer([&](standin::Player& player) { count = player.Count(item); });
        return count;
    }
    // Replaces the whole map, so a skill left out loses its level: {{kNapalm, 8}} leaves napalm as
    // the one skill with a level. The request and the short wait then bring the client to the same
    // state.
    void SetServerLevels(std::map<int, int> levels) {
        Server().EditPlayer(
            [levels](standin::Player& player) { player.State<standin::LobbySkills>().levels = levels; });
        Skills().GetUserSKillDataReq();
        driver.Advance(0.2f);
    }
    // Makes no request and lets no time pass, so the tests call it ahead of a step that does both.
    void RoleLevel(int level) {
        Server().EditPlayer([level](standin::Player& player) { player.Role().set_level(level); });
    }
};

TEST_F(LobbySkillsTest, TheSkillTabShowsEachLevelAndTheBonusTheyAddUpTo) {
    driver.Tap("技能");
    driver.WaitFor(PanelModel::SkillPanel);
    driver.Advance(0.5f);
    EXPECT_EQ(driver.TextOf("102/root/textLv"), "Lv.4");
    EXPECT_EQ(driver.TextOf("textCritDamage"), "6.5%");
    EXPECT_THAT(driver.TextsIn("SkillPanel/Win/Bot/Scroll View"), testing::Not(testing::Contains("英勇射击")));
}

TEST_F(LobbySkillsTest, TheBonusTipOpensOnItsButtonAndClosesOnTheNextTapAnywhere) {
    driver.Tap("技能");
    driver.WaitFor(PanelModel::SkillPanel);
    driver.Tap("rectCritiDamage/btnTip");
    EXPECT_FALSE(drive::FindTargets("SkillPanel/Win/rectTip").empty());
    // The mask is part of the tip itself, so a tap on it stands for a tap anywhere outside the
    // text.
    driver.Tap("SkillPanel/Win/rectTip/mask");
    EXPECT_TRUE(drive::FindTargets("SkillPanel/Win/rectTip").empty());
}

TEST_F(LobbySkillsTest, AnUpgradeTakesTheLevelsPriceAndRaisesItEverywhere) {
    // Read from the server before the tap, so that the checks below measure what was really paid
    // and not what the window shows. The step from 4 to 5 costs 2560 coins and 5 papers.
    const int64_t coins = Owned(kCoin), papers = Owned(kPaper);
    driver.Open(WindowModel::SkillDetailView, {kNapalm});
    driver.Tap("btnLvUp");
    driver.WaitForText("Lv.5");
    EXPECT_EQ(Skills().LevelOf(kNapalm), 5);
    EXPECT_EQ(ServerLevel(kNapalm), 5);
    EXPECT_EQ(coins - Owned(kCoin), 2560);
    EXPECT_EQ(papers - Owned(kPaper), 5);
}

// Tapped again before its answer, a level-up below the top would be sent for the level shown and refused there.
TEST_F(LobbySkillsTest, ALevelUpTappedAgainBeforeItsAnswerIsSentOnceAndThenFreesTheButton) {
    // Level 8 leaves two steps below the top of 10: the double tap may use one, and the tap after
    // the answer needs the other.
    SetServerLevels({{kNapalm, 8}});
    driver.Open(WindowModel::SkillDetailView, {kNapalm});
    driver.Advance(0.3f);
    // Without the delay the first answer could arrive before the second tap, and the test would
    // not reach the case it is about.
    Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_UPGRADE_SKILL});
    driver.Tap("btnLvUp");
    driver.Tap("btnLvUp");
    // Long enough for the delayed answer to come in. A second request would show in the count of
    // handled ones.
    driver.Advance(3);
    EXPECT_EQ(Server().TimesHandled(md::CMD_UPGRADE_SKILL), 1);
    EXPECT_EQ(Skills().LevelOf(kNapalm), 9);
    driver.Tap("btnLvUp");
    driver.Advance(0.3f);
    EXPECT_EQ(ServerLevel(kNapalm), 10) << "the answer frees the button";
}

TEST_F(LobbySkillsTest, WithoutPapersTheUpgradeShowsWhereTheLevelsGiveThem) {
    Server().EditPlayer([](standin::Player& player) { player.Take(kPaper, player.Count(kPaper)); });
    // The upgrade is sent although the papers are missing, and the refusal is reported as an
    // error, so it is announced before the tap.
    driver.ExpectError("UpgradeSkill refused");
    driver.Open(WindowModel::SkillDetailView, {kNapalm});
    driver.Tap("btnLvUp");
    driver.WaitFor(WindowModel::CommonSourceView);
    // This text would mean that the item has no source. The tap on the campaign entry then has to
    // close the window and lead to the battle page.
    EXPECT_FALSE(driver.Shows("暂无获取途径"));
    driver.Tap("主线关卡");
    driver.WaitForClosed(WindowModel::CommonSourceView);
    driver.WaitFor(PanelModel::MainBattlePanel);
    EXPECT_EQ(Skills().LevelOf(kNapalm), 4);
}

TEST_F(LobbySkillsTest, TheServerRefusesLockedSkillsAndSkillsAtTheTop) {
    // Sends the request directly, past the windows, so that the server's own checks are tested. A
    // refusal makes the awaited result false.
    const auto upgrade = [this](int skill) {
        md::UpgradeSkill request;
        request.set_id(skill);
        return static_cast<bool>(driver.Await(SocketManager::SendPbMsgTask<md::CMD_UPGRADE_SKILL>(request)));
    };
    driver.ExpectError("技能尚未解锁");
    driver.ExpectError("技能已满级");
    RoleLevel(5);
    EXPECT_FALSE(upgrade(kBallLightning));
    // This also takes the level from ball lightning, so its upgrade at player level 6 goes from 0
    // to 1.
    SetServerLevels({{kNapalm, 10}});
    EXPECT_FALSE(upgrade(kNapalm));
    EXPECT_EQ(ServerLevel(kNapalm), 10);
    RoleLevel(6);
    EXPECT_TRUE(upgrade(kBallLightning));
    driver.Advance(0.2f);
    EXPECT_EQ(Skills().LevelOf(kBallLightning), 1);
}

TEST_F(LobbySkillsTest, QuickStudyRaisesOneOfTheLowestUnlockedSkillsForOneMoreItemThanTheirLevel) {
    std::map<int, int> levels;
    for (int skill = 102; skill <= 115; ++skill) levels[skill] = 3;
    // These two are the lowest that can be raised: the others stand at 3, and ball lightning at 0
    // is locked at player level 5.
    levels[104] = levels[107] = 2;
    levels[kBallLightning] = 0;  // locked below player level 6, so not a candidate
    RoleLevel(5);
    SetServerLevels(levels);
    const int64_t papers = Owned(kPaper);
    driver.Open(WindowModel::SkillQuickStudyView);
    const auto shown = driver.TextsIn("SkillQuickStudyView/Win/Scroll View");
    EXPECT_THAT(shown, testing::IsSupersetOf({"落雷术", "脉冲激光"}));
    EXPECT_THAT(shown, testing::Not(testing::Contains("寒冰锥")));
    driver.Tap("btnLvUp");
    driver.WaitFor(WindowModel::SkillLvUpSuccessView);
    EXPECT_TRUE(driver.Shows("Lv.2->Lv.3"));
    // The price is one more than the shared level of the candidates: 2 + 1 = 3 papers.
    EXPECT_EQ(papers - Owned(kPaper), 3);
    // Either of the two may be picked, so their sum is checked: 2 + 2 before, 5 after one of them
    // rises.
    EXPECT_EQ(ServerLevel(104) + ServerLevel(107), 5);
}

TEST_F(LobbySkillsTest, QuickStudyReportsItsAdvertButtonAtEachShowingUnderANewUnit) {
    // A set drops repeats, so two entries at the end prove that each showing reported a unit of
    // its own. A showing that reported nothing would fail the same check.
    std::set<std::string> units;
    for (int showing = 0; showing < 2; ++showing) {
        driver.Open(WindowModel::SkillQuickStudyView);
        UIManager::CloseWindow(WindowModel::SkillQuickStudyView);
        driver.WaitForClosed(WindowModel::SkillQuickStudyView);
    }
    for (const auto& dot : DataDotManager::VideoDots()) {
        // The list holds the reports of other windows too, so the ones from this window are picked
        // out by name.
        if (dot.param.name == VideoShowViewNameType::SkillQuickStudyView) {
            EXPECT_EQ(dot.videoHandleType, DataDotManager::kAdButtonShown);
            EXPECT_EQ(dot.param.AdvertiseId, Configs::ADVERTISE_ID_GETITEM);
            units.insert(dot.param.unitId);
        }
    }
    EXPECT_EQ(units.size(), 2u);
}

TEST_F(LobbySkillsTest, QuickStudysAdvertTappedAgainBeforeItsPurchaseIsAnsweredBuysOnceAndThenAgain) {
    ports::HasMonthCard.Bind([](int card) { return card == Configs::MONTH_CARD_AD; });  // adverts end at once
    driver.Open(WindowModel::SkillQuickStudyView);
    driver.Advance(0.3f);
    // Counts from here on, because entering the lobby may have bought something already.
    const int purchases = Server().TimesHandled(md::CMD_USER_SHOPPING);
    // Keeps the purchase unanswered while the second tap comes, which is the moment in which it
    // could buy twice.
    Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_USER_SHOPPING});
    driver.Tap("Win/btnget");
    driver.Tap("Win/btnget");
    driver.Advance(3);
    EXPECT_EQ(Server().TimesHandled(md::CMD_USER_SHOPPING), purchases + 1);
    driver.WaitFor(WindowModel::CommonRewardView);
    // The reward window of the first purchase is closed before the button beneath is tapped again.
    UIManager::CloseWindow(WindowModel::CommonRewardView);
    driver.Advance(0.3f);
    driver.Tap("Win/btnget");
    driver.Advance(0.3f);
    EXPECT_EQ(Server().TimesHandled(md::CMD_USER_SHOPPING), purchases + 2) << "the answer frees the button";
}

TEST_F(LobbySkillsTest, TheDetailAndQuickStudyWindowsHaveNoCloseButtonAndCloseByTheirBackdrop) {
    ExpectLeftByItsBackdropAlone(WindowModel::SkillDetailView, {kNapalm});
    ExpectLeftByItsBackdropAlone(WindowModel::SkillQuickStudyView);
}

TEST_F(LobbySkillsTest, TheLevelUpResultMarksTheSkillWhenItsNextLevelIsInHand) {
    for (const bool affordable : {true, false}) {
        // Napalm's next level needs 5 papers, so 50 are enough and 0 are not. The count is set
        // outright, so the second round does not depend on the first.
        Server().EditPlayer(
            [affordable](standin::Player& player) { player.Item(kPaper).set_num(affordable ? 50 : 0); });
        driver.Advance(0.2f);
        driver.Open(WindowModel::SkillLvUpSuccessView, {kNapalm});
        EXPECT_EQ(!drive::FindTargets("SkillLvUpSuccessView/102/RedDotItem").empty(), affordable);
        UIManager::CloseWindow(WindowModel::SkillLvUpSuccessView);
        driver.WaitForClosed(WindowModel::SkillLvUpSuccessView);
    }
}

TEST_F(LobbySkillsTest, TheRedDotLightsForAnAffordableLevelAndNeverAtTheTop) {
    std::map<int, int> levels;
    // With the rest at the top, a dot can come from one skill alone. First 101 at level 0 must not
    // light it; then ball lightning at 9 does, which gives a count of 1.
    for (int skill = 101; skill <= 115; ++skill) levels[skill] = 10;
    levels[101] = 0;  // the gun's shot is levelled with the gun
    SetServerLevels(levels);
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::skillLvUp), 0);
    RoleLevel(1);
    levels[kBallLightning] = 9;  // locked, and still counted
    SetServerLevels(levels);
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::skillLvUp), 1);
}

TEST_F(LobbySkillsTest, ABattleGetsTheCriticalDamageOfItsOwnPlayersSkillsAndNothingAtLevelZero) {
    md::CommonPlayerBattleLinkData link;
    // The entrant reads the link data at each call and does not keep a copy, so the changes made
    // to the map below show in the next sum.
    const BattleEntrant entrant{link};
    EXPECT_FLOAT_EQ(GetCommonAttriAdd(entrant, EChipSkillType::CritDamage), 0);
    md::SkillBaseData& napalm = *MapEntry(link.mutable_skillmap(), kNapalm).mutable_value();
    napalm.set_level(4);
    EXPECT_FLOAT_EQ(GetCommonAttriAdd(entrant, EChipSkillType::CritDamage), 0.02f);
    // A level below zero must add nothing, just like a skill without an entry.
    napalm.set_level(-1);
    EXPECT_FLOAT_EQ(GetCommonAttriAdd(entrant, EChipSkillType::CritDamage), 0);
}

TEST_F(LobbySkillsTest, ASkillSentTwiceTakesItsLaterLevelAndOneWithoutARowIsLeftOut) {
    constexpr int kNoSuchSkill = 999999;
    md::GetUserSKillDataRsp reply;
    // The map travels as a list of entries, which can hold a key twice. They are added one by one
    // here, as a helper that looks for the key first might merge them. Napalm comes with 2 and
    // then 5, and the later one stays.
    for (const auto& [id, level] : {std::pair{kNapalm, 2}, {kNapalm, 5}, {kNoSuchSkill, 3}}) {
        md::Int32SkillBaseDataEntry& entry = *reply.add_skillmap();
        entry.set_key(id);
        entry.mutable_value()->set_id(id);
        entry.mutable_value()->set_level(level);
    }
    Skills().OnGetUserSkillDataRsp(reply);
    // An ASSERT, because the last check reads through this optional map and must not run while it
    // is empty.
    ASSERT_TRUE(Skills().skillDataMap);
    EXPECT_EQ(Skills().LevelOf(kNapalm), 5);
    EXPECT_EQ(Skills().LevelOf(kBallLightning), 0) << "a skill the reply leaves out is at level 0";
    EXPECT_FALSE(Skills().skillDataMap->contains(kNoSuchSkill));
}

TEST_F(LobbySkillsTest, AReturnToLoginForgetsTheAccountsSkills) {
    SetServerLevels({{kNapalm, 1}});
    ASSERT_TRUE(Skills().skillDataMap);
    // Fires the event alone, without a real quit, so what is gone afterwards was cleared by its
    // listeners.
    EventDispatcher::Fire(kOnBackToLogIn);
    EXPECT_FALSE(Skills().skillDataMap);
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::skillLvUp), 0);
}

TEST_F(LobbySkillsTest, AnUpgradeReplyRefreshesTheFightValueAndTellsOfTheSkillEvenWithoutItsRecord) {
    std::vector<int> upgraded;
    EventDispatcher::Add(kOnUpgradeSkill, {this, [&upgraded](int skill) { upgraded.push_back(skill); }});
    // Without a record the reply has no entry to write its level to; the event and the request for
    // the fight value must still go out.
    Skills().skillDataMap.reset();
    const int asked = Server().TimesHandled(md::CMD_GET_FIGHT_VALUE_DATA);
    md::UpgradeSkillRsp reply;
    reply.set_id(kNapalm);
    reply.set_level(5);
    Skills().OnUpgradeSkillRsp(reply);
    // The id 0 names no skill: listeners hear nothing of it, yet the fight value is asked for
    // again, which makes two requests in all.
    reply.set_id(0);
    Skills().OnUpgradeSkillRsp(reply);
    driver.Advance(0.2f);
    EXPECT_EQ(upgraded, (std::vector<int>{kNapalm})) << "a reply without a skill tells of none";
    EXPECT_EQ(Server().TimesHandled(md::CMD_GET_FIGHT_VALUE_DATA), asked + 2);
    // The listener writes to a local vector, so it has to be removed before the test returns.
    EventDispatcher::RemoveOwner(kOnUpgradeSkill, this);
}

}  // namespace
}  // namespace wk
