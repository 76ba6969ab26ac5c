/*
 * The ArtifactMaths tests check the artifact arithmetic directly, on config rows from AddTestRows
 * and player records built by Records. The ArtifactsTest tests drive ArtifactManager and the
 * artifact window against the standin server: a test edits the server's player, calls Refresh so
 * that the client reads the records, then acts and moves the driver's clock on until the answer
 * has landed. Several of them delay, garble or refuse a chosen command to pin what the client
 * sends while its own records lag behind the server's.
 */
#include <gmock/gmock.h>

#include "config/tables/artifact.h"
#include "config/tables/artifact_star.h"
#include "config/tables/battle_skill_buff.h"
#include "core/event.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/scene/logic_scene_manager.h"
#include "engine/sprite/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "growth/artifacts/artifact_condition_helper.h"
#include "growth/artifacts/artifact_manager.h"
#include "lobby/launch/battle_contributors.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "proto/battle/ctl_battlelevel.pb.h"
#include "proto/map.h"
#include "standin/features/artifacts.h"
#include "standin/player.h"
#include "standin/server.h"
#include "tests/support/client_test.h"
#include "tests/support/held_answer.h"
#include "tests/support/table_rows.h"
#include "tools/drive/sight.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

using testing::ElementsAre;
using Helper = ArtifactConditionHelper;

// Id of the made-up artifact in the arithmetic and battle share tests; the tests that go through
// the server use kCompass and kFrostHeart.
constexpr int kTestArtifact = 991;
constexpr int kCompass = 12300001;
constexpr int kFrostHeart = 12300002;
// The frost heart starts with buff 10901 in slot 0 and nothing in slot 1, so this is the buff the
// tests can still put in.
constexpr int kSecondBuff = 10902;
constexpr int kEssence = ArtifactManager::kLevelMaterial;
constexpr int kStarlight = ArtifactManager::kStarMaterial;
// This type and the next are given only as extra star attributes below: this one is read back as
// ice damage, the next as the 0.1 in a 10002 condition row.
constexpr int kIceBuff = 3302;
constexpr int kSkillDamage = 3401;
constexpr int kPowerBuff = 11201;

/// Attack 50 and wall hit points 100 by level; stars 0 to 3 add ten attack a star, one more for each star reached,
/// ice damage at star 2 and a skill bonus at star 3.
void AddTestRows() {
    // Each entry of LevelUpAttribute belongs to the skill type at the same place in SetSkillType,
    // so 101 gets {50, 0}, a flat value and a rate, and 331 gets {100, 0}.
    AddRows(Configs::Artifact(), {{.ID = kTestArtifact,
                                   .SkillUnlockStar = {0, 3},
                                   .UnlockSkillBuff = {kPowerBuff},
                                   .Switch = 0,
                                   .LevelConsumption = {{kEssence, 5}},
                                   .SetSkillType = {101, 331},
                                   .LevelUpAttribute = {{50, 0}, {100, 0}},
                                   .MaxLevel = 100}});
    // The row id is 10000 plus the star, and no row names an artifact. StarUpAttribute holds the
    // whole bonus at its star, so only the current star's row counts, while the extra attributes
    // add up over the stars reached: at star 3 attack gets 30 from its own row and 1 + 1 + 1 + 1
    // from the extras.
    AddRows(Configs::ArtifactStar(), {{.ArtifactStarID = 10000,
                                       .Star = 0,
                                       .StarConsumption = {{kStarlight, 10}},
                                       .SetSkillType = {101},
                                       .StarUpAttribute = {{0, 0}},
                                       .ExtraSetSkillType = {101},
                                       .ExtraStarUpAttribute = {{1}}},
                                      {.ArtifactStarID = 10001,
                                       .Star = 1,
                                       .StarConsumption = {{kStarlight, 4}},
                                       .SetSkillType = {101},
                                       .StarUpAttribute = {{10, 0}},
                                       .ExtraSetSkillType = {101},
                                       .ExtraStarUpAttribute = {{1}}},
                                      {.ArtifactStarID = 10002,
                                       .Star = 2,
                                       .StarConsumption = {{kStarlight, 4}},
                                       .SetSkillType = {101},
                                       .StarUpAttribute = {{20, 0}},
                                       .ExtraSetSkillType = {101, kIceBuff},
                                       .ExtraStarUpAttribute = {{1}, {0.05f}}},
                                      {.ArtifactStarID = 10003,
                                       .Star = 3,
                                       .StarConsumption = {{kStarlight, 4}},
                                       .SetSkillType = {101},
                                       .StarUpAttribute = {{30, 0.1f}},
                                       .ExtraSetSkillType = {101, kSkillDamage},
                                       .ExtraStarUpAttribute = {{1}, {0.1f}}}});
}

ArtifactRecords Records(md::ARTIFACT_STATUS status, int level, int star, int buff = 0) {
    md::ArtifactData record;
    record.set_id(kTestArtifact);
    record.set_status(status);
    record.set_level(level);
    record.set_star(star);
    // The buff goes into slot 0. With buff 0 no entry is made at all, so the record reads as an
    // artifact with nothing equipped.
    if (buff) MapEntry(record.mutable_equipskillmap(), 0).mutable_value()->set_skillid(buff);
    ArtifactRecords records;
    MapPut(&records, kTestArtifact, record);
    return records;
}

TEST(ArtifactMaths, LevelCostsFollowTheirCurveInSinglePrecision) {
    // A step cost is the price of reaching the given level from the one below. The samples rise by
    // nine over nine levels at first, 103 to 112 to 121, and by two for a single level at the end.
    for (const auto& [level, cost] : {std::pair{2, 103}, {11, 112}, {20, 121}, {100, 225}, {101, 227}}) {
        EXPECT_EQ(ArtifactItemData::LevelStepCost(level), cost) << level;
    }
    AddTestRows();
    ArtifactItemData artifact;
    artifact.InitWithCfg(Configs::Artifact().At(kTestArtifact));
    EXPECT_EQ(artifact.Level(), 1);
    // From level 1 the total pays the steps to levels 2 to 11, 103 + 104 and so on up to 112,
    // which is 1075. Asking for the level it already has costs nothing.
    EXPECT_EQ(artifact.GetLvUpToLvCostNum(11), 1075);
    EXPECT_EQ(artifact.GetLvUpToLvCostNum(101), 16074);
    EXPECT_EQ(artifact.GetLvUpToLvCostNum(1), 0);
    // The curve and the total still answer for 101, but the costs of a level-up do not: the row's
    // MaxLevel is 100, and first comes back false.
    EXPECT_FALSE(artifact.GetLevelUpCosts(101).first);
}

TEST(ArtifactMaths, LevelScalingRaisesOnlyAttackAndWallHitPointsAndLeavesZerosAlone) {
    // Level 20 adds 2 to attack, so 50 becomes 52. A second value of 0 stays 0, while 0.1 gets the
    // same 2 and becomes 2.1: zero is taken as an attribute the row does not give.
    EXPECT_THAT(Helper::CalculateConditionsByLevel(101, std::vector<float>{50, 0}, 20), ElementsAre(52, 0));
    EXPECT_THAT(Helper::CalculateConditionsByLevel(101, std::vector<float>{50, 0.1f}, 20),
                ElementsAre(52, testing::FloatEq(2.1f)));
    // Wall hit points gain a full point a level, 100 + 7. Type 102 is not scaled at all, and level
    // 0 leaves attack at its base of 50.
    EXPECT_THAT(Helper::CalculateConditionsByLevel(331, std::vector<float>{100}, 7), ElementsAre(107));
    EXPECT_THAT(Helper::CalculateConditionsByLevel(102, std::vector<float>{0.5f}, 7), ElementsAre(0.5f));
    EXPECT_THAT(Helper::CalculateConditionsByLevel(101, std::vector<float>{50}, 0), ElementsAre(50));
}

// Before the transformation only the level part counts, and before activation nothing does. The
// locked status counts like the transformed one here, so a record that carries it still gives the
// full sum.
TEST(ArtifactMaths, TheStatusDecidesWhichConditionsCount) {
    AddTestRows();
    struct Case {
        md::ARTIFACT_STATUS status;
        float attack;
    };
    // Level 52; the base of star 3 alone, 30; the extras of stars 0 to 3, 4.
    for (const Case& c : {Case{md::ARTIFACT_STATUS_NOT_ACTIVE, 0}, Case{md::ARTIFACT_STATUS_NOT_TRANSFORM, 52},
                          Case{md::ARTIFACT_STATUS_TRANSFORMED, 86}, Case{md::ARTIFACT_STATUS_LOCK, 86}}) {
        const ArtifactRecords records = Records(c.status, 20, 3);
        // The last argument picks the place in the attribute's values: 0 is the flat attack,
        // without the rate that stands next to it.
        EXPECT_FLOAT_EQ(Helper::GetArtifactOneAttrAddVal(&records, EChipSkillType::Act, 0), c.attack) << c.status;
    }
    const ArtifactRecords records = Records(md::ARTIFACT_STATUS_TRANSFORMED, 20, 3);
    // Star 3's rate of 0.1 is applied to the whole flat sum, 86 * 1.1 = 94.6. Null records count
    // as owning no artifacts and give 0.
    EXPECT_FLOAT_EQ(Helper::GetCurArtifactAttackVal(&records), 86 * 1.1f);
    EXPECT_FLOAT_EQ(Helper::GetCurArtifactAttackVal(nullptr), 0);
}

TEST(ArtifactMaths, AbilityRowsAndAttributeBuffsComeFromTheirLinks) {
    AddTestRows();
    const ArtifactRecords records = Records(md::ARTIFACT_STATUS_TRANSFORMED, 20, 3, kPowerBuff);
    // The 0.1 in the second row is star 3's extra for kSkillDamage, and the third row is the buff
    // in slot 0. ElementsAre pins the order of the rows as well.
    EXPECT_THAT(Helper::GetCurArtifacAbility(&records),
                ElementsAre(ConditionRow{20001, 120, 0}, ConditionRow{10002, 112, 1007, 0, 0.1f},
                            ConditionRow{10053, 112, kPowerBuff}));
    const auto buffs = Helper::GetArtifactAttriBuff(&records);
    // Star 2's extra still counts at star 3, because extras accumulate. Fire, which these rows do
    // not raise, is present with 0, so at() finds it.
    EXPECT_FLOAT_EQ(buffs.at(AttackAttr::Ice), 0.05f);
    EXPECT_FLOAT_EQ(buffs.at(AttackAttr::Fire), 0);

    // Without a row for its star an artifact gives no star, extra or buff rows, yet its extra attributes count.
    const ArtifactRecords lost = Records(md::ARTIFACT_STATUS_TRANSFORMED, 20, 999, kPowerBuff);
    EXPECT_THAT(Helper::GetCurArtifacAbility(&lost), ElementsAre(ConditionRow{20001, 120, 0}));
    const ArtifactRecords top = Records(md::ARTIFACT_STATUS_TRANSFORMED, 20, 70);
    // Star 999 collects the extras of the stars that do have rows, so its ice damage equals that
    // of star 70. The lower bound is 0.05 and not an exact figure because rows above star 3 may
    // add ice of their own.
    EXPECT_GE(Helper::GetArtifactAttriBuff(&lost).at(AttackAttr::Ice), 0.05f);
    EXPECT_FLOAT_EQ(Helper::GetArtifactAttriBuff(&lost).at(AttackAttr::Ice),
                    Helper::GetArtifactAttriBuff(&top).at(AttackAttr::Ice));
}

TEST(ArtifactMaths, MergedTablesAddOverTheShorterArrayAndNeverChangeTheTables) {
    ConditionTable table;
    // The first merge creates the entry for 7. The second adds place by place and stops at the
    // shorter array, 1 + 3 and 2 + 4, so the 5 is dropped.
    Helper::MergerConditionDic(table, 7, std::vector<float>{1, 2});
    Helper::MergerConditionDic(table, 7, std::vector<float>{3, 4, 5});
    Helper::MergerConditionDic(table, 8, std::vector<float>{9});
    EXPECT_THAT(table.at(7), ElementsAre(4, 6));
    EXPECT_THAT(table.at(8), ElementsAre(9));
    AddTestRows();
    const auto first = Helper::GetStarRefMergeConditions(kTestArtifact, 3);
    ASSERT_TRUE(first);
    // Attack 34 is star 3's own 30 plus the extras of stars 0 to 3. Asking again must give the
    // same result, so the merge may not write its sums into the rows it reads. A negative star
    // gives no result.
    EXPECT_THAT(first->at(101), ElementsAre(34, testing::FloatEq(0.1f)));
    EXPECT_EQ(Helper::GetStarRefMergeConditions(kTestArtifact, 3), first);
    EXPECT_FALSE(Helper::GetStarRefMergeConditions(kTestArtifact, -1));
}

class ArtifactsTest : public LobbyTest {
protected:
    static ArtifactManager& Artifacts() { return ArtifactManager::Instance(); }
    // Asks the server for the records and gives the reply 0.3 seconds to arrive. The manager works
    // on its own copy, so a change made with EditPlayer to the artifact records is not seen until
    // they are read again.
    void Refresh() {
        Artifacts().GetUserArtifactDataReq();
        driver.Advance(0.3f);
    }
    // Reads the client's count, not the server's, so a spend shows here only after its answer has
    // been handled.
    int Owned(int item) const { return LobbyPlayerDataManager::Instance().GetItemOwnNums(item); }
};

TEST_F(ArtifactsTest, AnArtifactIsActivatedLevelledTransformedAndStarredThenForgottenAtLogin) {
    Server().EditPlayer([](standin::Player& player) {
        player.Item(kEssence).set_num(5000);
        player.Item(kStarlight).set_num(500);
    });
    Refresh();
    // The reference is used until the end of the test, past the return to login, so the manager
    // has to update this item in place and not replace it.
    ArtifactItemData& compass = *Artifacts().GetArtifactSingleData(kCompass);
    ASSERT_EQ(compass.ArtifactStatus(), md::ARTIFACT_STATUS_NOT_ACTIVE);
    EXPECT_TRUE(compass.IsUnlock());
    EXPECT_TRUE(compass.IsCanActive());
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::Artifact_Entrance), 1);
    EXPECT_TRUE(Artifacts().GetAllArtifactListData().front()->IsUnlock());

    std::vector<EDataChangeReason> changes;
    // Only the compass's changes are kept, so an event about another artifact cannot disturb the
    // order checked below.
    EventDispatcher::Add(kOnArtifactItemDataChange, [&](int id, EDataChangeReason reason) {
        if (id == kCompass) changes.push_back(reason);
    });
    Artifacts().ActiveArtifactReq(kCompass);
    driver.Advance(0.3f);
    // Taken after the activation, so that whatever the activation spends stays out of the 1075
    // counted below.
    const int essence = Owned(kEssence);
    int levelledTo = 0;
    // The second argument is the number of levels to gain, not the level to reach: ten levels from
    // level 1 end at 11. The callback reads the level itself, which shows that the item is already
    // updated when it runs.
    Artifacts().UpgradeArtifactLevelReq(kCompass, 10,
                                        [&](int id) { levelledTo = Artifacts().GetArtifactSingleData(id)->Level(); });
    driver.Advance(0.3f);
    EXPECT_EQ(levelledTo, 11);
    EXPECT_EQ(essence - Owned(kEssence), 1075);
    Artifacts().TransformArtifactReq(kCompass);
    driver.Advance(0.3f);
    Artifacts().UpgradeArtifactStarReq(kCompass);
    driver.Advance(0.3f);
    // One reason for each action, in the order sent. An action that reported twice, or not at all,
    // would change the list.
    EXPECT_THAT(changes, ElementsAre(EDataChangeReason::Unlock, EDataChangeReason::LvUp,
                                     EDataChangeReason::Transformation, EDataChangeReason::LvUpStar));
    EXPECT_EQ(compass.ArtifactStatus(), md::ARTIFACT_STATUS_TRANSFORMED);
    EXPECT_EQ(compass.Star(), 1);
    EXPECT_EQ(MapGet(*Artifacts().Records(), kCompass).star(), 1);

    // Returning to login drops the records, sets the item back to locked and clears the red dot,
    // so nothing of the last player is left on display.
    EventDispatcher::Fire(kOnBackToLogIn);
    EXPECT_FALSE(Artifacts().Records());
    EXPECT_EQ(compass.ArtifactStatus(), md::ARTIFACT_STATUS_LOCK);
    EXPECT_FALSE(compass.IsUnlock());
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::Artifact_Entrance), 0);
}

TEST_F(ArtifactsTest, AnActionTappedAgainBeforeItsReplyCameIsNotSentTwice) {
    Server().EditPlayer([](standin::Player& player) { player.Item(kStarlight).set_num(500); });
    Refresh();
    Artifacts().ActiveArtifactReq(kCompass);
    driver.Advance(0.3f);
    // The reply held up as a reconnect holds it, the transform is tapped again.
    Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_TRANSFORM_ARTIFACT, .seconds = 2});
    Artifacts().TransformArtifactReq(kCompass);
    // Half a second in, the reply is still held and the client's status has not changed. The
    // status check alone would let the second tap through, so what stops it has to be the memory
    // of a request in flight.
    driver.Advance(0.5f);
    // Sent, the second would be refused as the artifact is transformed already, an error that fails the test.
    Artifacts().TransformArtifactReq(kCompass);
    // Together with the half second above this makes 3 seconds, past the 2 second delay, so the
    // held reply has been handled by now.
    driver.Advance(2.5f);
    const ArtifactItemData& compass = *Artifacts().GetArtifactSingleData(kCompass);
    EXPECT_EQ(compass.ArtifactStatus(), md::ARTIFACT_STATUS_TRANSFORMED);
    // Once the reply has come the artifact takes its next action.
    Artifacts().UpgradeArtifactStarReq(kCompass);
    driver.Advance(0.3f);
    EXPECT_EQ(compass.Star(), 1);
}

TEST_F(ArtifactsTest, AStarGainedBurstsOnItsPlaceAndAStepFlashesOnlyTheRowsThatMove) {
    Server().EditPlayer([](standin::Player& player) {
        player.Item(kEssence).set_num(5000);
        player.Item(kStarlight).set_num(500);
    });
    Refresh();
    Artifacts().ActiveArtifactReq(kCompass);
    driver.Advance(0.3f);
    Artifacts().TransformArtifactReq(kCompass);
    driver.Advance(0.3f);
    const Ref<Node> window = driver.Open(WindowModel::ArtifactUnlockView, {kCompass});
    const auto playing = [&](const std::string& path) { return window->Get(path)->ActiveSelf(); };
    // Gives one flag for each visible star slot, in order, telling whether its burst effect is on.
    // Hidden slots are skipped, so a flag's index is the slot's place among the visible ones.
    const auto bursts = [&] {
        std::vector<bool> shown;
        for (const Ref<Node>& slot : window->Get("Win/rectStateRoot/rectLvUpStarsRoot/rectRoot")->Children()) {
            if (slot->ActiveSelf()) shown.push_back(slot->Get("ui_fx_rectLvUpStarsRoot_shengxing")->ActiveSelf());
        }
        return shown;
    };

    driver.Tap("Win/rectBtnsUnlocked/btnLvUp");
    driver.Advance(0.3f);
    EXPECT_TRUE(playing("Win/rectItemRoot/ui_fx_rectLvUpStarsRoot_shengji"));
    std::vector<bool> flashes, moves;
    for (const Ref<Node>& row : window->Get("Win/rectAttrsRoot")->Children()) {
        if (!row->ActiveSelf()) continue;
        flashes.push_back(row->Get("bg_1/ui_fx_rectLvUpStarsRoot_tisheng")->ActiveSelf());
        moves.push_back(row->Get("textNext")->ActiveSelf());
    }
    // A row shows textNext when the next level changes it. Comparing the two lists row by row
    // catches a flash on a row that stays as well as a missing one.
    EXPECT_EQ(flashes, moves);

    driver.Tap("Win/rectBtnsUnlocked/btnToLvUpStar");
    driver.Advance(0.3f);
    const int star = Artifacts().GetArtifactSingleData(kCompass)->Star();
    driver.Tap("Win/rectBtnsToLvUpStar/btnLvUpStar");
    driver.Advance(0.3f);
    std::vector<bool> expected(10, false);
    // The star is read before the tap, so the new one is star + 1 and its index from zero is star
    // % 10. Going from 0 to 1 bursts on index 0, from 9 to 10 on index 9, and from 10 to 11 on
    // index 0 again.
    expected[star % 10] = true;  // the new star's place among the ten
    EXPECT_EQ(bursts(), expected);

    driver.Tap("btnClose");
    driver.Advance(0.1f);
    // Leaving the star page has to switch the burst off; otherwise it would still be on the slot
    // when the page is next shown.
    EXPECT_EQ(bursts(), std::vector<bool>(10, false));
}

// Two artifacts level up on the same essence, with enough for one level: the second's, tapped in its own window while
// the first's is on its way, is priced on what the first leaves and says what is short instead of being sent.
TEST_F(ArtifactsTest, AnotherArtifactsLevelBeforeTheFirstsAnswerIsPricedOnTheEssenceItLeaves) {
    // The step to level 2 costs 103, so the player gets 2 * 103 - 1 = 205. The first level leaves
    // 102, one short of the second.
    const int step = ArtifactItemData::LevelStepCost(2);
    Server().EditPlayer([step](standin::Player& player) {
        player.Item(kEssence).set_num(2 * step - 1);
        for (const int id : {kCompass, kFrostHeart}) {
            md::ArtifactData& record = *MapEntry(standin::ArtifactsOf(player).mutable_datamap(), id).mutable_value();
            record.set_id(id);
            record.set_status(md::ARTIFACT_STATUS_NOT_TRANSFORM);
            record.set_level(1);
        }
    });
    Refresh();
    // The body runs while the answer to the first level-up is held back, and the result is the
    // number of level-up requests the server handled.
    const int handled = HandledWhileHeld(Server(), md::CMD_UPGRADE_ARTIFACT_LEVEL, 2, [&] {
        driver.Open(WindowModel::ArtifactUnlockView, {kCompass});
        driver.Tap("Win/rectBtnsUnlocked/btnLvUp");
        // The first window is gone before its answer comes, so the essence it has promised away
        // must be remembered outside the window for the second price to be right.
        UIManager::CloseAllWindow();
        driver.Open(WindowModel::ArtifactUnlockView, {kFrostHeart});
        driver.Tap("Win/rectBtnsUnlocked/btnLvUp");
        driver.WaitFor(WindowModel::CommonMsgView);
        // Lets the held answer land, and leaves time for a second request, had one been sent, to
        // be counted.
        driver.Advance(3);
    });
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(Artifacts().GetArtifactSingleData(kCompass)->Level(), 2);
    EXPECT_EQ(Artifacts().GetArtifactSingleData(kFrostHeart)->Level(), 1);
}

// The step to the top level moves every bonus for the last time: their rows flash, the level row, which stays, does
// not.
TEST_F(ArtifactsTest, TheStepToTheTopLevelFlashesTheBonusRows) {
    Server().EditPlayer([](standin::Player& player) {
        player.Item(kEssence).set_num(10'000'000);
        // The higher levels ask for other artifacts at high levels as well.
        for (int id = kCompass; id < kCompass + 4; ++id) {
            md::ArtifactData& record = *MapEntry(standin::ArtifactsOf(player).mutable_datamap(), id).mutable_value();
            record.set_id(id);
            // The loop covers four ids from kCompass on, the frost heart being the second. Taking
            // the larger status keeps a record that is already further along from being set back.
            record.set_status(std::max(record.status(), md::ARTIFACT_STATUS_NOT_TRANSFORM));
            record.set_level(99);
        }
    });
    Refresh();
    const Ref<Node> window = driver.Open(WindowModel::ArtifactUnlockView, {kFrostHeart});
    driver.Tap("Win/rectBtnsUnlocked/btnLvUp");
    driver.Advance(0.3f);
    // One tap takes the artifact from 99 to the top. Without this check the flashes below could
    // belong to an ordinary step.
    ASSERT_TRUE(Artifacts().GetArtifactSingleData(kFrostHeart)->IsMaxLv());
    std::vector<bool> flashes;
    for (const Ref<Node>& row : window->Get("Win/rectAttrsRoot")->Children()) {
        if (row->ActiveSelf()) flashes.push_back(row->Get("bg_1/ui_fx_rectLvUpStarsRoot_tisheng")->ActiveSelf());
    }
    // Hidden rows are left out, so the first entry is the level row and the other two are the
    // bonuses.
    EXPECT_THAT(flashes, ElementsAre(false, true, true));
}

// The title bar loads with the battle tab's currencies; the window turns its own to the artifacts' once it is there,
// and the lobby's bar keeps what it showed.
TEST_F(ArtifactsTest, TheTitleBarShowsTheArtifactsCurrencies) {
    Server().EditPlayer([](standin::Player& player) { player.Item(kEssence).set_num(321); });
    Refresh();
    // Read before the window opens, to be compared at the end: the two bars must not share what
    // they show.
    const std::vector<std::string> lobbyBar = driver.TextsIn("MainTitleView/rectItemsGrid");
    ASSERT_FALSE(lobbyBar.empty());
    driver.Open(WindowModel::ArtifactUnlockView, {kCompass});
    // Time for the window's own bar to load and change its currencies; read sooner, it could still
    // show the battle tab's.
    driver.Advance(0.5f);
    const std::vector<std::string> bar = driver.TextsIn("ArtifactUnlockView/rectItemsGrid");
    ASSERT_FALSE(bar.empty());
    EXPECT_EQ(bar.front(), std::to_string(LobbyPlayerDataManager::Instance().GetItemOwnNums(kEssence)));
    EXPECT_THAT(bar, testing::Not(testing::Contains(testing::HasSubstr("/30"))));
    EXPECT_EQ(driver.TextsIn("MainTitleView/rectItemsGrid"), lobbyBar);
}

TEST_F(ArtifactsTest, ABuffGoesIntoAnOpenSlotOnceAndComesOutOfIt) {
    Refresh();
    const ArtifactItemData& heart = *Artifacts().GetArtifactSingleData(kFrostHeart);
    // The test needs slot 1 both open and empty; slot 0 is already taken by 10901.
    ASSERT_TRUE(heart.CheckSkillSlotIsUnlock(1));
    EXPECT_TRUE(heart.HasEmptySkillBuffSlot());
    Artifacts().ArtifactSetSkillReq(kFrostHeart, kSecondBuff, 1, md::ARTIFACT_SET_TYPE_LOAD);
    driver.Advance(0.3f);
    EXPECT_EQ(heart.GetEquipSkillBuffID(1), kSecondBuff);
    EXPECT_FALSE(heart.HasEmptySkillBuffSlot());
    EXPECT_THAT(
        ArtifactConditionHelper::GetSkillBuffConditions(MapGet(*Artifacts().Records(), kFrostHeart).equipskillmap()),
        testing::Contains(ConditionRow{10053, 109, kSecondBuff}));

    // The buff sits in slot 1, so putting it into slot 0 as well is refused and slot 0 keeps
    // 10901. The error has to be announced beforehand, since an unexpected one fails the test.
    driver.ExpectError("该技能已装配在其他技能槽");
    Artifacts().ArtifactSetSkillReq(kFrostHeart, kSecondBuff, 0, md::ARTIFACT_SET_TYPE_LOAD);
    driver.Advance(0.3f);
    EXPECT_EQ(heart.GetEquipSkillBuffID(0), 10901);

    Artifacts().ArtifactSetSkillReq(kFrostHeart, kSecondBuff, 1, md::ARTIFACT_SET_TYPE_UNLOAD);
    driver.Advance(0.3f);
    EXPECT_EQ(heart.GetEquipSkillBuffID(1), 0);
}

// A buff put into its slot with the reply garbled, and the read again refused: the records still show the slot empty,
// and no change priced on them is sent until the read, sent again after a wait, shows the buff in it.
TEST_F(ArtifactsTest, NoActionIsSentWhileTheRecordsAreInDoubtAfterAFailedReadAgain) {
    Refresh();
    int reads = 0;
    // Counts the reads as they arrive, so one that the server then refuses is counted too.
    Server().WatchArrivals([&](int, int command, uint32_t) { reads += command == md::CMD_GET_USER_ARTIFACT_DATA; });
    driver.ExpectError("ArtifactSetSkill response 解析失败");
    driver.ExpectError("GetUserArtifactData refused with 600");
    Server().Inject({.kind = standin::Fault::Kind::Garble, .command = md::CMD_ARTIFACT_SET_SKILL});
    Server().Inject({.kind = standin::Fault::Kind::Refuse, .command = md::CMD_GET_USER_ARTIFACT_DATA});
    Artifacts().ArtifactSetSkillReq(kFrostHeart, kSecondBuff, 1, md::ARTIFACT_SET_TYPE_LOAD);
    driver.WaitUntil("the read again refused", [&] { return reads == 1; });
    // The wait above ends when the request reaches the server. The refusal still needs a moment to
    // reach the client.
    driver.Advance(0.3f);
    const ArtifactItemData& heart = *Artifacts().GetArtifactSingleData(kFrostHeart);
    // The server has put the buff in, but the client could neither decode that reply nor read the
    // records, so its copy still says empty.
    ASSERT_EQ(heart.GetEquipSkillBuffID(1), 0);

    const int sets = Server().TimesHandled(md::CMD_ARTIFACT_SET_SKILL);
    // This request is dropped, not kept for later: the number of sets handled is the same after
    // the doubt has cleared. The buff seen at the end comes from the first request.
    Artifacts().ArtifactSetSkillReq(kFrostHeart, kSecondBuff, 1, md::ARTIFACT_SET_TYPE_LOAD);
    driver.WaitUntil("the records read", [] { return !Artifacts().reads.InDoubt(); }, 5);
    // The watcher refers to the local counter, so it is taken off before the counter goes out of
    // scope.
    Server().WatchArrivals(nullptr);
    EXPECT_EQ(reads, 2);
    EXPECT_EQ(Server().TimesHandled(md::CMD_ARTIFACT_SET_SKILL), sets);
    EXPECT_EQ(heart.GetEquipSkillBuffID(1), kSecondBuff);
}

// Through the star page: a slot opens the buff list, whose buttons put a buff into that slot and take it out again.
TEST_F(ArtifactsTest, TheBuffListsButtonsFillTheChosenSlotAndEmptyIt) {
    Refresh();
    const ArtifactItemData& heart = *Artifacts().GetArtifactSingleData(kFrostHeart);
    ASSERT_EQ(heart.GetEquipSkillBuffID(1), 0);
    driver.Open(WindowModel::ArtifactUnlockView, {kFrostHeart});
    driver.Tap("btnToLvUpStar");
    const auto slots = drive::FindTargets("rectSkillBuffRoot/btnSelect");
    ASSERT_GE(slots.size(), 2u);
    // The targets come in slot order, so the second is slot 1. The button tapped next acts on the
    // slot chosen here.
    driver.TapAt(*drive::ReachablePoint(slots[1]));
    driver.Tap("rectSkillBuffSelectRoot/btnEquip");
    driver.Advance(0.3f);
    EXPECT_EQ(heart.GetEquipSkillBuffID(1), kSecondBuff);

    const std::string name = Configs::BattleSkillBuff().At(kSecondBuff).BuffSkillName;
    // With two buffs equipped there are two take-out buttons of the same name. The right one is
    // found by the buff's name among the texts beside it.
    const auto ofSecondBuff = [&](const Ref<Node>& button) {
        return std::ranges::any_of(button->Parent()->GetComponentsInChildren<Text>(),
                                   [&](const Ref<Text>& text) { return text->GetText() == name; });
    };
    const auto unequip = drive::FindTargets("rectSkillBuffSelectRoot/btnUnEquip");
    const auto button = std::ranges::find_if(unequip, ofSecondBuff);
    ASSERT_NE(button, unequip.end());
    driver.TapAt(*drive::ReachablePoint(*button));
    driver.Advance(0.3f);
    EXPECT_EQ(heart.GetEquipSkillBuffID(1), 0);
    // Only the chosen slot is emptied; the buff in slot 0 stays.
    EXPECT_EQ(heart.GetEquipSkillBuffID(0), 10901);
}

// A buff put in a full slot went through though its reply did not decode: the records are read again, so the list
// offers taking out the buff that is in the slot, not the one it replaced.
TEST_F(ArtifactsTest, ABuffSetWhoseReplyDidNotDecodeReadsTheRecordsAgain) {
    Refresh();
    const ArtifactItemData& heart = *Artifacts().GetArtifactSingleData(kFrostHeart);
    ASSERT_EQ(heart.GetEquipSkillBuffID(0), 10901);
    driver.Open(WindowModel::ArtifactUnlockView, {kFrostHeart});
    driver.Tap("btnToLvUpStar");
    driver.TapAt(*drive::ReachablePoint(drive::FindTargets("rectSkillBuffRoot/btnSelect").at(0)));
    driver.ExpectError("ArtifactSetSkill response 解析失败");
    Server().Inject({.kind = standin::Fault::Kind::Garble, .command = md::CMD_ARTIFACT_SET_SKILL});
    driver.Tap("rectSkillBuffSelectRoot/btnEquip");
    // The reply could not be decoded, so the new id can reach the item only through a fresh read
    // of the records.
    driver.WaitUntil("the records read again", [&] { return heart.GetEquipSkillBuffID(0) == kSecondBuff; });
    driver.Advance(0.1f);
    const std::string name = Configs::BattleSkillBuff().At(kSecondBuff).BuffSkillName;
    const auto unequip = drive::FindTargets("rectSkillBuffSelectRoot/btnUnEquip");
    // Exactly one button means that the replaced buff is no longer offered; the name then shows
    // that the one left belongs to the new buff.
    ASSERT_EQ(unequip.size(), 1u);
    EXPECT_TRUE(std::ranges::any_of(unequip.front()->Parent()->GetComponentsInChildren<Text>(),
                                    [&](const Ref<Text>& text) { return text->GetText() == name; }));
}

TEST_F(ArtifactsTest, AnArtifactItemAmongRewardsAsksForTheRecordsOnce) {
    // Counted from here, since the records may have been read during login. The test does not call
    // Refresh: the granted item alone has to cause the read.
    const int before = Server().TimesHandled(md::CMD_GET_USER_ARTIFACT_DATA);
    Server().EditPlayer([](standin::Player& player) { player.Grant(kCompass, 1); });
    driver.Advance(0.3f);
    EXPECT_EQ(Server().TimesHandled(md::CMD_GET_USER_ARTIFACT_DATA), before + 1);
    EXPECT_EQ(Artifacts().GetArtifactSingleData(kCompass)->ArtifactStatus(), md::ARTIFACT_STATUS_NOT_ACTIVE);
}

TEST_F(ArtifactsTest, TheSharesReachABattleAndSkillBuffsStayOutOfRaids) {
    AddTestRows();
    md::CommonPlayerBattleLinkData link;
    *link.mutable_artifactmap() = Records(md::ARTIFACT_STATUS_TRANSFORMED, 20, 3, kPowerBuff);
    // Runs only the artifacts' share of the registered condition rows, so rows from other sources
    // do not enter the count.
    const auto rowsIn = [&](BattleMode mode) {
        ConditionRows rows;
        for (const auto& [source, share] : BattleContributors::conditionRows) {
            if (source == ConditionSource::Artifacts) rows = share({link, mode});
        }
        return rows.size();
    };
    EXPECT_EQ(rowsIn(BattleMode::Normal), 3u);
    // The row that drops out is the one for the equipped buff; the other two come from the
    // artifact and its star and stay in both modes.
    EXPECT_EQ(rowsIn(BattleMode::SLGPVP), 2u);
    float attack = 0;
    for (const auto& [rank, share] : BattleContributors::baseAttack) attack += share({link, BattleMode::Normal});
    md::CommonPlayerBattleLinkData bare;
    // Taking away the same shares for an empty link cancels whatever the other contributors give,
    // so the artifacts' 86 * 1.1 is left.
    for (const auto& [rank, share] : BattleContributors::baseAttack) attack -= share({bare, BattleMode::Normal});
    EXPECT_FLOAT_EQ(attack, 86 * 1.1f);
}

TEST_F(ArtifactsTest, TheNextSlotPreviewNamesTheSlotOfTheCurrentTenAndItsFrameShowsOneStarBefore) {
    const auto preview = [&](int star) {
        Server().EditPlayer([star](standin::Player& player) {
            MapFind(standin::ArtifactsOf(player).mutable_datamap(), kFrostHeart)->mutable_value()->set_star(star);
        });
        Refresh();
        const Ref<Node> window = driver.Open(WindowModel::ArtifactUnlockView, {kFrostHeart});
        driver.Tap("btnToLvUpStar");
        const Ref<Node> item = window->Get("Win/rectStateRoot/rectLvUpStarsRoot/rectSkillBuffItem");
        // Both values are copied while the window is open, because it is closed before they are
        // returned. Closing it lets the next call open a new window with the new star.
        const std::pair shown{item->Get("textUnlockLv")->Get<Text>()->GetText(), item->Get("imgSelect")->ActiveSelf()};
        UIManager::CloseWindow(WindowModel::ArtifactUnlockView);
        driver.Advance(0.3f);
        return shown;
    };
    // At star 19 the next slot comes at 20, one star away, so the frame is on. At 20 that slot is
    // reached, the preview moves to 30, and the frame goes off.
    EXPECT_EQ(preview(19), std::pair(std::string("20星激活"), true));
    EXPECT_EQ(preview(20), std::pair(std::string("30星激活"), false));
}

TEST_F(ArtifactsTest, ARedrawOfTheNextSlotPreviewKeepsItsFadeWhereItWas) {
    // Star 19 is one before a slot, the case in which the frame shows and fades.
    Server().EditPlayer([](standin::Player& player) {
        MapFind(standin::ArtifactsOf(player).mutable_datamap(), kFrostHeart)->mutable_value()->set_star(19);
    });
    Refresh();
    const Ref<Node> window = driver.Open(WindowModel::ArtifactUnlockView, {kFrostHeart});
    driver.Tap("btnToLvUpStar");
    const Ref<Image> frame =
        window->Get("Win/rectStateRoot/rectLvUpStarsRoot/rectSkillBuffItem/imgSelect")->Get<Image>();
    driver.Advance(0.25f);
    const float faded = frame->color.a;
    // Shows that the fade is under way; at full alpha a restarted fade could not be told from one
    // that was kept.
    ASSERT_LT(faded, 0.95f);
    // The clock does not move between the two readings, so a difference in alpha could only come
    // from the redraw.
    EventDispatcher::Fire(kOnArtifactItemDataChange, kFrostHeart, EDataChangeReason::SkillEquip);
    EXPECT_FLOAT_EQ(frame->color.a, faded);
}

// A top star that ends no ten leaves its next slot lit and blinking; past the last tier the stars fall back to the
// first picture, and with no picture for the tier below, the backgrounds stay as they were.
TEST_F(ArtifactsTest, AtATopStarThatEndsNoTenTheSlotAfterTheLitStarsBlinks) {
    static constexpr int kTopStar = 85;
    AddRows(Configs::ArtifactStar(), {{.ArtifactStarID = 10000 + kTopStar,
                                       .Star = kTopStar,
                                       .SetSkillType = {101, 331},
                                       .StarUpAttribute = {{1400, 0.14f}, {3500, 0}}}});
    // The manager has to take in the added row before the records are read, so that 85 counts as
    // the top star.
    Artifacts().InitConfigDic();
    Server().EditPlayer([](standin::Player& player) {
        MapFind(standin::ArtifactsOf(player).mutable_datamap(), kFrostHeart)->mutable_value()->set_star(kTopStar);
    });
    Refresh();
    ASSERT_TRUE(Artifacts().GetArtifactSingleData(kFrostHeart)->IsMaxStar());
    const Ref<Node> window = driver.Open(WindowModel::ArtifactUnlockView, {kFrostHeart});
    const Ref<Node> strip = window->Get("Win/rectStateRoot/rectLvUpStarsRoot/rectRoot");
    driver.Tap("btnToLvUpStar");
    // A quarter of a second into the blink the alpha is below 1, which is how the blinking star is
    // told from a lit one.
    driver.Advance(0.25f);

    std::string drawn;  // x lit, * lit and blinking, . unlit
    for (const Ref<Node>& slot : strip->Children()) {
        if (!slot->ActiveSelf()) continue;
        const Ref<Image> star = slot->Get("imgStar")->Get<Image>();
        drawn += !star->GetNode()->ActiveSelf() ? '.' : star->color.a < 1 ? '*' : 'x';
        EXPECT_THAT(star->GetSprite()->Name(), testing::HasSubstr("wuqi_xingjie01_img"));
        EXPECT_EQ(slot->Get("Image")->Get<Image>()->GetSprite()->Name(), "wuqi_xingjie_di");  // the template's own
    }
    // 85 % 10 gives five lit stars, the slot after them blinks, and the remaining four stay unlit.
    EXPECT_EQ(drawn, "xxxxx*....");
}

}  // namespace
}  // namespace wk
