#include <gmock/gmock.h>

#include "config/tables/fortress.h"
#include "config/tables/fortress_level.h"
#include "config/tables/fortress_skill.h"
#include "config/tables/function.h"
#include "config/tables/item_config.h"
#include "core/format.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/scene/logic_scene_manager.h"
#include "growth/fortress/lobby_fort_manager.h"
#include "lobby/player/func_type.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/shell/lobby_ports.h"
#include "proto/map.h"
#include "standin/features/fortress.h"
#include "tests/support/client_test.h"
#include "tests/support/held_answer.h"
#include "tests/support/log_capture.h"
#include "tests/support/table_rows.h"
#include "tools/drive/sight.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

// Spent by the wall's level and by the level skills alike.
constexpr int kBrick = 10201009;

// Most tests rely on the player starting with the wall at level 6 and wait for that text, so the
// window is filled before anything is read or tapped.
class FortressTest : public LobbyTest {
protected:
    static LobbyFortManager& Forts() { return LobbyFortManager::Instance(); }
    /// The fortress as the server keeps it.
    standin::FortressState ServerFort() {
        // The state is copied out inside the callback, so the result is a snapshot: call this
        // again after each step whose effect is to be checked.
        standin::FortressState fort;
        Server().EditPlayer([&](standin::Player& player) { fort = player.State<standin::FortressState>(); });
        return fort;
    }
    int ServerLevel() { return ServerFort().level; }
};

TEST_F(FortressTest, ALevelUpTakesItsBricksAndTheWallFollows) {
    driver.Open(WindowModel::FortView);
    driver.WaitForText("磐石城墙  Lv.6");
    // The level's own figures: what the level skills add shows on the skills.
    EXPECT_EQ(driver.TextOf("textHp"), "堡垒血量:4000");
    EXPECT_EQ(driver.TextOf("textHpAdd"), "+200");
    EXPECT_EQ(driver.TextOf("textDmgDef"), "堡垒减伤:10");
    // Read before the tap, so that the 14 bricks are measured as a difference and do not depend on
    // how many the player starts with.
    const int bricks = LobbyPlayerDataManager::Instance().GetItemOwnNums(kBrick);
    driver.Tap("btnLvUp");
    driver.WaitForText("磐石城墙  Lv.7");
    // Level 7 has the 4000 of level 6 plus the 200 announced beside it.
    EXPECT_EQ(driver.TextOf("textHp"), "堡垒血量:4200");
    EXPECT_EQ(ServerLevel(), 7);
    driver.Advance(0.2f);
    EXPECT_EQ(bricks - LobbyPlayerDataManager::Instance().GetItemOwnNums(kBrick), 14);
}

TEST_F(FortressTest, ALevelUpShortOfBricksSaysSoAndAsksNothing) {
    Server().EditPlayer([](standin::Player& player) { player.Item(kBrick).set_num(0); });
    driver.Open(WindowModel::FortView);
    driver.WaitForText("磐石城墙  Lv.6");
    driver.Tap("btnLvUp");
    EXPECT_TRUE(driver.Shows("物品不足"));
    driver.Advance(0.5f);
    // The server's level is what proves that nothing was bought; the wall's button does not open
    // the source window either, unlike a level skill's.
    EXPECT_EQ(ServerLevel(), 6);
    EXPECT_FALSE(driver.IsOpen(WindowModel::CommonSourceView));
}

// The level is shared by every fortress and the button has no hold: a second tap before the first's answer is priced
// on the bricks the first leaves, so with bricks for one level it says so and asks nothing.
TEST_F(FortressTest, ALevelUpTappedAgainBeforeItsAnswerIsPricedOnWhatTheFirstLeaves) {
    // The price of going from level 6 to 7. The 27 bricks set below cover one level and leave 13,
    // one short of a second.
    constexpr int kPrice = 14;
    Server().EditPlayer([](standin::Player& player) { player.Item(kBrick).set_num(2 * kPrice - 1); });
    driver.Open(WindowModel::FortView);
    driver.WaitForText("磐石城墙  Lv.6");
    // Makes sure the client already counts the edited bricks; with more of them the second tap
    // could be afforded and the test would show nothing.
    ASSERT_EQ(LobbyPlayerDataManager::Instance().GetItemOwnNums(kBrick), 2 * kPrice - 1);
    // Both taps land before the first answer, when the bricks are still owned but already promised
    // to the first level.
    const int handled = HandledWhileHeld(Server(), md::CMD_UPGRADE_FORTRESS, 2, [&] {
        driver.Tap("btnLvUp");
        driver.Tap("btnLvUp");
        EXPECT_TRUE(driver.Shows("物品不足"));
        driver.WaitForText("磐石城墙  Lv.7");
        driver.Advance(0.2f);
    });
    EXPECT_EQ(handled, 1);
    // The spendable count, not the owned one, shows whether the promise was dropped: 27 - 14 = 13,
    // while a hold left behind would take off another 14.
    EXPECT_EQ(LobbyPlayerDataManager::Instance().GetItemSpendable(kBrick), kPrice - 1) << "the hold let go";
}

TEST_F(FortressTest, TheWindowGivesWayToTheShop) {
    driver.Open(WindowModel::FortView);
    driver.WaitForText("磐石城墙  Lv.6");
    // Fires the event itself, so no shop window is needed to see the fortress window close.
    EventDispatcher::Fire(kOnShopPanelOpen);
    driver.WaitForClosed(WindowModel::FortView);
}

TEST_F(FortressTest, ASkillNotYetRaisedIsPricedAtItsFirstLevel) {
    const auto& skills = LobbyFortManager::skillList();
    // A skill that was never raised has no entry in the record at all, so it is found by its
    // absence, not by a level of 0.
    const auto unraised =
        std::ranges::find_if(skills, [](int skill) { return !MapFind(Forts().Record().fortressskillmap(), skill); });
    ASSERT_NE(unraised, skills.end());
    const auto* first = Forts().SkillRow(*unraised, 1);
    ASSERT_TRUE(first && !first->Consume.empty());
    driver.Open(WindowModel::FortLvUpView, {*unraised, LobbyFortManager::DefaultFortress()});
    driver.Advance(0.3f);
    // The text reads owned/needed. Only the needed part is compared, since the owned part depends
    // on the player's bricks.
    EXPECT_THAT(driver.TextOf("Win/imageCost/textCost"), testing::EndsWith(Format("/{0}", first->Consume[0][1])));
}

TEST_F(FortressTest, TheTwoCardsShowTheTextsOfTheLevelHeldAndOfTheNext) {
    for (const int skill : {1, 2, 3}) {
        SCOPED_TRACE(skill);
        const auto* held = MapFind(Forts().Record().fortressskillmap(), skill);
        // A skill without an entry counts as level 1, so its two cards show levels 1 and 2.
        const int level = held ? held->value().level() : 1;
        driver.Open(WindowModel::FortLvUpView, {skill, LobbyFortManager::DefaultFortress()});
        driver.Advance(0.3f);
        EXPECT_EQ(driver.TextOf("Win/ItemNow/textDesc"), Forts().SkillRow(skill, level)->Desc);
        EXPECT_EQ(driver.TextOf("Win/ItemNext/textDesc"), Forts().SkillRow(skill, level + 1)->Desc);
        EXPECT_TRUE(drive::FindTargets("FortLvUpView/btnClose").empty()) << "its backdrop is its way out";
        // The window must be gone before the next skill is opened, or the texts could be read from
        // the one before.
        driver.Tap("btnMask");
        driver.WaitForClosed(WindowModel::FortLvUpView);
    }
}

TEST_F(FortressTest, AtTheLastLevelTheHeldCardShowsItAndTheMissingPriceIsLoggedAndAsksNothing) {
    // The top level has no next row and no price, which is the case the window has to survive.
    const int skill = 1, last = LobbyFortManager::skillMaxLevelDic(skill);
    Server().EditPlayer(
        [&](standin::Player& player) { player.State<standin::FortressState>().skillLevels[skill] = last; });
    // Brings the level set on the server into the client's record before the window reads it.
    Forts().GetFortDataReq();
    driver.Advance(0.2f);
    // Announced ahead of the opening, so the error is expected whenever the window logs it.
    driver.ExpectError(Format("堡垒技能{0}：{1}级没有升级消耗", skill, last));
    driver.Open(WindowModel::FortLvUpView, {skill, LobbyFortManager::DefaultFortress()});
    driver.Advance(0.3f);
    EXPECT_EQ(driver.TextOf("Win/ItemNow/btnSkillTip/textLv"), Format("Lv.{0}", last));
    EXPECT_EQ(driver.TextOf("Win/ItemNow/textDesc"), Forts().SkillRow(skill, last)->Desc);
    driver.Tap("Win/btnLvUp");
    driver.Advance(0.3f);
    EXPECT_TRUE(driver.IsOpen(WindowModel::FortLvUpView));
    // Neither a success text nor a source window: without a price the tap leads nowhere, and the
    // window stays open with the level unchanged.
    EXPECT_FALSE(driver.Shows("技能升级成功"));
    EXPECT_FALSE(driver.IsOpen(WindowModel::CommonSourceView));
    EXPECT_EQ(ServerFort().skillLevels[skill], last);
}

TEST_F(FortressTest, ALevelSkillRisesForItsPriceAndAddsToTheWall) {
    driver.Open(WindowModel::FortView);
    driver.WaitForText("磐石城墙  Lv.6");
    const int bricks = LobbyPlayerDataManager::Instance().GetItemOwnNums(kBrick);
    driver.Tap("btnSkillLvUp");
    driver.WaitFor(WindowModel::FortLvUpView);
    // Takes the first level skill from level 1 to 2 for 6 bricks.
    driver.Tap("Win/btnLvUp");
    driver.WaitForText("技能升级成功");
    EXPECT_EQ(MapGet(Forts().Record().fortressskillmap(), 1).level(), 2);
    // The answer closes the window by itself.
    driver.WaitForClosed(WindowModel::FortLvUpView);
    EXPECT_TRUE(driver.Shows("Lv.2"));
    EXPECT_EQ(bricks - LobbyPlayerDataManager::Instance().GetItemOwnNums(kBrick), 6);
    // The wall's own price counts the same bricks, so it follows the skill's rise.
    EXPECT_THAT(driver.TextOf("rectLvUp/imageCost/textCost"), testing::StartsWith(Format("{0}/", bricks - 6)));
}

TEST_F(FortressTest, ALevelSkillShortOfBricksStillAsksAndGoesWhenASourceIsFollowed) {
    Server().EditPlayer([](standin::Player& player) { player.Item(kBrick).set_num(0); });
    driver.Advance(1);
    driver.Open(WindowModel::FortView);
    driver.WaitForText("磐石城墙  Lv.6");
    driver.Tap("btnSkillLvUp");
    driver.WaitFor(WindowModel::FortLvUpView);
    // The request goes anyway; the server's refusal is what keeps the level.
    driver.ExpectError("道具不足");
    driver.Tap("Win/btnLvUp");
    driver.WaitFor(WindowModel::CommonSourceView);
    EXPECT_TRUE(driver.Shows("加固砖块不足"));
    EXPECT_EQ(MapGet(Forts().Record().fortressskillmap(), 1).level(), 1);
    // Following a source leaves for another place, so the skill window must not stay open behind
    // it.
    driver.Tap("btnGo");
    driver.WaitForClosed(WindowModel::FortLvUpView);
}

TEST_F(FortressTest, ALockedSkillRowShowsTheLevelThatOpensItInPlaceOfItsOwnLevel) {
    const Ref<Node> window = driver.Open(WindowModel::FortView);
    driver.WaitForText("磐石城墙  Lv.6");
    int locked = 0;
    for (const Ref<Node>& row : window->Get("content/FortPanel/Win/Scroll View/Viewport/Content")->Children()) {
        // Inactive rows are not on screen, and what their children show means nothing.
        if (!row->ActiveSelf()) continue;
        const bool isLocked = row->Get("rectUnlockLv")->ActiveSelf();
        locked += isLocked;
        // Exactly one of the two labels is on: the skill's own level when open, the opening level
        // when locked.
        EXPECT_EQ(row->Get("btnSkillTip/textLv")->ActiveSelf(), !isLocked);
        if (isLocked) {
            EXPECT_EQ(driver.TextOf("rectUnlockLv/textUnlockLv"), "12");
            EXPECT_FALSE(row->Get("btnSkillLvUp")->ActiveSelf());
        }
    }
    // Without a locked row the checks inside the branch would never run and the test would pass
    // empty.
    EXPECT_GT(locked, 0);
}

// The level skills' parameters add up into the wall's 20001 row. A wall at level 1 without skills
// gives 0 and 0, so it changes nothing in battle.
TEST(FortressConditions, TheWallsRowAddsItsLevelSkillsAndANewFortressIsNeutral) {
    // A row with two numbers beside 20001 adds to both parts of the wall's row, 29999 and 29998
    // add to them once per wall level, and 20005 passes through as a row of its own.
    AddRows(Configs::FortressSkill(), {{.Id = 9901,
                                        .FortressSkillId = 99,
                                        .Level = 2,
                                        .Params = {{20001, 150, 1}, {29999, 10}, {29998, 0.5f}, {20005, 3}}}});
    LobbyFortManager::BuildLookupTables();
    md::GetFortressDataRsp data;
    md::FortressData& wall = *MapEntry(data.mutable_fortressmap(), 1).mutable_value();
    wall.set_id(1);
    wall.set_level(1);
    LobbyFortManager& forts = LobbyFortManager::Instance();
    EXPECT_THAT(forts.GetNowFortAllBattleConditions(data), testing::ElementsAre(ConditionRow{20001, 0, 0}));
    wall.set_level(4);
    // Id 99 at level 2 picks the row added above; a level without a row would not reach these
    // parameters.
    md::SkillBaseData& skill = *MapEntry(data.mutable_fortressskillmap(), 99).mutable_value();
    skill.set_id(99);
    skill.set_level(2);
    // The wall's level multiplies the rates, not the skill's: at level 4 the first part is 150 +
    // 10 * 4 = 190, and the second is the level's own defence plus 1 plus 0.5 * 4 = 2.
    const float defence = static_cast<float>(Configs::FortressLevel().At(4).Dmgdef) + 1 + 0.5f * 4;
    EXPECT_THAT(forts.GetNowFortAllBattleConditions(data),
                testing::ElementsAre(ConditionRow{20005, 3}, ConditionRow{20001, 150 + 10 * 4, defence}));
}

TEST(FortressSkills, ASkillsTopLevelIsTheCountOfItsRowsAndRepeatsAreReported) {
    // A repeated level still counts, though only its first row is used.
    AddRows(Configs::FortressSkill(), {{.Id = 9911, .FortressSkillId = 98, .Level = 1},
                                       {.Id = 9912, .FortressSkillId = 98, .Level = 2},
                                       {.Id = 9913, .FortressSkillId = 98, .Level = 2}});
    // Has to exist before the rebuild, as the repeat is reported while the tables are built.
    const LogCapture logs;
    LobbyFortManager::BuildLookupTables();
    EXPECT_THAT(logs.errors, testing::Contains("重复配置了堡垒技能98的等级2级配置"));
    EXPECT_THAT(logs.warnings, testing::Contains(Format("----init----defaultFortress----------{0}---------",
                                                        LobbyFortManager::DefaultFortress())));
    EXPECT_GT(LobbyFortManager::DefaultFortress(), 0);
    // Three rows give 3, although the highest level among them is 2. Top levels are therefore
    // right only where the levels run from 1 without gaps or repeats.
    EXPECT_EQ(LobbyFortManager::skillMaxLevelDic(98), 3);
    // A skill without rows gives 0, not an error.
    EXPECT_EQ(LobbyFortManager::skillMaxLevelDic(97), 0);
}

TEST_F(FortressTest, ARecordWithoutAFortressInUseShowsTheDefaultOne) {
    // An empty record takes the place of the fetched one, so no fortress is marked as in use.
    Forts().mFortData.emplace();
    MapEntry(Forts().mFortData->mutable_fortressmap(), 1).mutable_value()->set_level(3);
    EXPECT_EQ(Forts().GetNowUseFort(), LobbyFortManager::DefaultFortress());
    // -1 asks for the fortress in use, which falls back to the default; the 3 comes from the entry
    // of fortress 1.
    EXPECT_EQ(Forts().GetFortNowLv(-1), 3);
}

TEST_F(FortressTest, FragmentsArrivingLightTheUnlockDotOfTheSkinTheyBuy) {
    const auto& route = Configs::Fortress().At(2).UnlockCondition;
    // Kind 5 is the fragment route: the item follows at index 1 and the amount at index 2.
    ASSERT_EQ(route[0], 5);
    // Only the fragments of the skins decide the dot: start with none of any skin.
    Server().EditPlayer([](standin::Player& player) {
        for (const auto& fort : Configs::Fortress()) {
            // A row with an empty condition reads as 0 here and is skipped, so index 1 is taken
            // only from fragment rows.
            if (fort.UnlockCondition.ValueOr(0, 0) == 5) player.Item(fort.UnlockCondition[1]).set_num(0);
        }
    });
    Forts().GetFortDataReq();
    driver.Advance(0.2f);
    // The dot must be off first, or the count of 1 below would not show that the fragments lit it.
    ASSERT_EQ(RedDotManager::getRedDotCount(RedDotID::militarybase_fort_can_synthesis), 0);
    // Grants exactly the amount needed. The fortress data is not asked for again, so the dot has
    // to follow the change of items by itself.
    Server().EditPlayer([&route](standin::Player& player) { player.Grant(route[1], route[2]); });
    driver.Advance(0.2f);
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::militarybase_fort_can_synthesis), 1);
}

TEST_F(FortressTest, JumpRowsLeadToTheFortressTheSkillTabAndTheCombatSkills) {
    // Three jump rows in turn, each leading to another window; the first two are closed before the
    // next jump, so that each wait sees what its own jump opened.
    ASSERT_TRUE(ViewHelper::jumpTo(62));
    driver.WaitFor(WindowModel::FortView);
    driver.Tap("closeBtn");
    ASSERT_TRUE(ViewHelper::jumpTo(61));
    driver.WaitFor(WindowModel::ActiveSkillEquipView);
    driver.Tap("btnReturn");
    ASSERT_TRUE(ViewHelper::jumpTo(60));
    driver.WaitFor(PanelModel::SkillPanel);
}

TEST_F(FortressTest, UpgradeRepliesBeforeTheRecordStoreNothingButStillTellOfTheUpgrade) {
    // Puts the client where it is before the first answer with fortress data: no record at all,
    // which is not the same as an empty one.
    Forts().mFortData.reset();
    Forts().SendUpgradeFortressReq(LobbyFortManager::DefaultFortress());
    driver.WaitForText("升级成功");
    EXPECT_FALSE(Forts().mFortData) << "a record of one fortress would read every other skin as locked";
    Forts().UpgradeFortressSkillReq(LobbyFortManager::skillList().front(), {});
    driver.WaitForText("技能升级成功");
    EXPECT_FALSE(Forts().mFortData);
}

TEST_F(FortressTest, AReturnToLoginForgetsTheFortress) {
    Forts().GetFortDataReq();
    driver.Advance(0.2f);
    // Without a record here, its absence after the event would prove nothing.
    ASSERT_TRUE(Forts().mFortData);
    EventDispatcher::Fire(kOnBackToLogIn);
    EXPECT_FALSE(Forts().mFortData);
    // The dot is worked out from the record, so it must go out together with it and not linger
    // into the next login.
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::militarybase_fort_can_synthesis), 0);
}

}  // namespace
}  // namespace wk
