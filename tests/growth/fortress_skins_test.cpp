#include <gmock/gmock.h>

#include "config/enums/default_ids.h"
#include "config/tables/fortress.h"
#include "config/tables/fortress_star.h"
#include "config/tables/global_base_config.h"
#include "growth/fortress/lobby_fort_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "proto/map.h"
#include "standin/features/fortress.h"
#include "tests/support/client_test.h"
#include "tests/support/held_answer.h"
#include "tests/support/table_rows.h"
#include "tools/drive/sight.h"

namespace wk {
namespace {

constexpr int kStoneWall = 1;
constexpr int kLavaWall = 3;
// Each of these two skins has fragments of its own; the 70200099 ones can make up what either
// lacks, once `useCostToggle` is on.
constexpr int kStoneFragments = 70200001;
constexpr int kLavaFragments = 70200003;
constexpr int kCommonFragments = 70200099;
constexpr int kStoneGuard = 1101;
constexpr int kFrostTide = 1201;
/// A skin won in the task board: its button follows `GoTo` row 4.
constexpr int kTaskSkin = 9;
constexpr int kTaskBoardJump = 4;

// Gives each test a logged-in lobby with shortcuts to the manager and the server's player. `Edit`
// changes the server's side; fortress state changed there reaches the client's record only with an
// answer, so some tests ask for the data again after it.
class FortressSkinsTest : public LobbyTest {
protected:
    static LobbyFortManager& Forts() { return LobbyFortManager::Instance(); }
    static bool Shown(std::string_view target) { return !drive::FindTargets(target).empty(); }
    // Passes the player and its fortress state to one callback, so items and skins change together
    // in a single server edit.
    void Edit(const std::function<void(standin::Player&, standin::FortressState&)>& edit) {
        Server().EditPlayer([&](standin::Player& player) { edit(player, player.State<standin::FortressState>()); });
    }
    int Count(int item) { return LobbyPlayerDataManager::Instance().GetItemOwnNums(item); }
    // Goes through the fortress window as a player would, then lets 0.3 seconds pass so the skin
    // window has settled before the first tap.
    void OpenSkins() {
        driver.Open(WindowModel::FortView);
        driver.Tap("btnSkin");
        driver.WaitFor(WindowModel::FortSkinView);
        driver.Advance(0.3f);
    }
};

TEST_F(FortressSkinsTest, UniversalFragmentsMakeUpAShortStarRaiseOnlyWhenAskedTo) {
    // The first cost entry of the star 1 row; index 1 of an entry is the amount. This is what
    // going from star 1 to star 2 takes.
    const int needed = LobbyFortManager::fortStarLevelKeyDic(kStoneWall, 1)->StarLevelUpConsume[0][1];
    Edit([needed](standin::Player& player, standin::FortressState&) {
        player.Item(kStoneFragments).set_num(needed);
        player.Item(kCommonFragments).set_num(needed);
    });
    OpenSkins();
    // With enough of its own fragments the universal ones are refused.
    driver.Tap("useCostToggle");
    driver.WaitForText("已拥有足够碎片，无需使用万能碎片");
    // Now 4 of its own are left, so the raise needs `needed - 4` universal ones. Out of `needed`
    // universal ones that leaves 4, whatever the table's price is, as long as it is above 4.
    Edit([](standin::Player& player, standin::FortressState&) { player.Item(kStoneFragments).set_num(4); });
    // Choosing the other skin and coming back shows the wall's page again, now with the edited
    // count.
    driver.Tap("熔岩要塞");
    driver.Tap("磐石城墙");
    EXPECT_TRUE(Shown("btnLvUpGray"));
    driver.Tap("useCostToggle");
    ASSERT_TRUE(Shown("btnLvUp"));
    driver.Tap("btnLvUp");
    driver.WaitFor(WindowModel::FortLvUpStarSuccessView);
    EXPECT_TRUE(Shown("rectImgTitle/title0"));
    EXPECT_EQ(Forts().GetFortNowStar(kStoneWall), 2);
    EXPECT_EQ(Count(kStoneFragments), 0);
    EXPECT_EQ(Count(kCommonFragments), 4);
}

// Two skins star up on the same universal fragments, with enough of them for one star: the second, priced while the
// first's star is on its way, is priced on what the first leaves and offers only the grey button.
TEST_F(FortressSkinsTest, AnotherSkinsStarWhileOneIsOnItsWayIsPricedOnTheUniversalFragmentsItLeaves) {
    // Both skins stand at star 1 here, so the star 1 row prices either of them.
    const auto price = [](int skin) {
        return LobbyFortManager::fortStarLevelKeyDic(skin, 1)->StarLevelUpConsume[0][1];
    };
    const int both = price(kStoneWall) + price(kLavaWall);
    Edit([both](standin::Player& player, standin::FortressState& fortress) {
        fortress.skins[kLavaWall].star = 1;
        // With none of their own fragments, both skins must pay the full price in universal ones.
        player.Item(kStoneFragments).set_num(0);
        player.Item(kLavaFragments).set_num(0);
        // One short of both prices: were each 10, the 19 held would leave 9 after the first raise,
        // too few for the second.
        player.Item(kCommonFragments).set_num(both - 1);
    });
    OpenSkins();
    driver.Tap("useCostToggle");
    // The second skin is priced inside the callback, before the first star's answer is let
    // through; the wait for the success window therefore comes after the button checks.
    const int handled = HandledWhileHeld(Server(), md::CMD_UPGRADE_FORTRESS_SKIN, 2, [&] {
        driver.Tap("btnLvUp");
        driver.Tap("熔岩要塞");
        driver.Tap("useCostToggle");
        EXPECT_TRUE(Shown("rectBuyBtns/btnLvUpGray"));
        EXPECT_FALSE(Shown("rectBuyBtns/btnLvUp"));
        driver.WaitFor(WindowModel::FortLvUpStarSuccessView);
    });
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(Count(kCommonFragments), price(kLavaWall) - 1);
}

TEST_F(FortressSkinsTest, FragmentsAssembleALockedSkinWhichCanThenBeUsed) {
    // For a skin bought with fragments, index 1 of the unlock condition is the item and index 2
    // the amount.
    const int needed = Configs::Fortress().At(kLavaWall).UnlockCondition[2];
    Edit([needed](standin::Player& player, standin::FortressState&) {
        player.Item(kLavaFragments).set_num(needed - 1);
    });
    OpenSkins();
    driver.Tap("熔岩要塞");
    EXPECT_TRUE(Shown("btnSythesisGray"));
    // The unlock text quotes the row of the star the skin starts with, so it is looked up by
    // `InitialStars` and not by a fixed star.
    const auto* first =
        LobbyFortManager::fortStarLevelKeyDic(kLavaWall, Configs::Fortress().At(kLavaWall).InitialStars);
    EXPECT_EQ(driver.TextOf("textUnlockFirstGet"), "获得堡垒解锁" + first->StarValueDesc);
    Edit([needed](standin::Player& player, standin::FortressState&) { player.Item(kLavaFragments).set_num(needed); });
    driver.Advance(0.3f);
    driver.Tap("磐石城墙");
    driver.Tap("熔岩要塞");
    driver.Tap("btnSythesis");
    driver.WaitFor(WindowModel::FortLvUpStarSuccessView);
    // Assembling and raising a star share one success window; `title1` marks the former and
    // `title0` the latter.
    EXPECT_TRUE(Shown("rectImgTitle/title1"));
    EXPECT_TRUE(Forts().CheckFortIsUnlocked(kLavaWall));
    // The success window lies over the skin window and has to go before the use button is tapped.
    driver.Tap("btnClose");
    driver.Tap("btnUseRole");
    driver.Advance(0.3f);
    EXPECT_EQ(Forts().GetNowUseFort(), kLavaWall);
    EXPECT_TRUE(Shown("rectBuyBtns/rectInUse"));
}

// Assembled twice before the slow reply came, and once more when owned, a skin is asked for once: each later request
// would be refused as owned.
TEST_F(FortressSkinsTest, ASkinIsAssembledOnceHoweverOftenItsButtonIsTapped) {
    const int needed = Configs::Fortress().At(kLavaWall).UnlockCondition[2];
    Edit([needed](standin::Player& player, standin::FortressState&) { player.Item(kLavaFragments).set_num(needed); });
    OpenSkins();
    driver.Tap("熔岩要塞");
    // The one-second delay keeps the first answer away while both taps land, so the second finds
    // the skin still locked in the record.
    Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_UNLOCK_FORTRESS, .seconds = 1});
    for (int tap = 0; tap < 2; ++tap) driver.Tap("btnSythesis");
    driver.WaitFor(WindowModel::FortLvUpStarSuccessView);
    EXPECT_TRUE(Forts().CheckFortIsUnlocked(kLavaWall));
    // Calls the manager directly, past the window's buttons, so it is the manager itself that has
    // to hold back a request for an owned skin.
    Forts().SendUnlockFortReq(kLavaWall);
    driver.Advance(0.3f);
    EXPECT_EQ(Server().TimesHandled(md::CMD_UNLOCK_FORTRESS), 1);
}

TEST_F(FortressSkinsTest, ASkinFoundElsewhereJumpsToItsOwnSourceNotTheLastSkinsFragments) {
    // A copy of the lava row keeps the remaining columns valid; the fields that tell the new skin
    // apart are replaced below.
    Configs::FortressItem skin = Configs::Fortress().At(kLavaWall);
    skin.Id = kTaskSkin;
    skin.Name = "任务城墙";
    skin.Sort = 9;
    // Kind 3 is followed by a `GoTo` row, where a fragment skin has an item and an amount.
    skin.UnlockCondition = {3, kTaskBoardJump};
    AddRows(Configs::Fortress(), {skin});
    // The manager looks skins up in tables built from the config rows, so a row added later is
    // missing there until they are rebuilt.
    LobbyFortManager::BuildLookupTables();
    OpenSkins();
    // The lava fortress's fragments become the window's cost first.
    driver.Tap("熔岩要塞");
    driver.Tap("任务城墙");
    ASSERT_TRUE(Shown("btnJumpBuy"));
    driver.Tap("btnJumpBuy");
    driver.Advance(0.5f);
    // The source window would mean the button still followed the lava fragments chosen just
    // before.
    EXPECT_FALSE(driver.IsOpen(WindowModel::CommonSourceView));
    EXPECT_TRUE(driver.IsOpen(WindowModel::TaskMainView));
}

TEST_F(FortressSkinsTest, ALockedSkinShowsWhereItsFragmentsComeFromWhateverStarsItsRecordLists) {
    Edit([](standin::Player& player, standin::FortressState&) { player.Item(kLavaFragments).set_num(0); });
    OpenSkins();
    // A server may list a locked skin with stars; a skin not owned has reached none, so it is not at its top.
    md::FortressData listed;
    listed.set_id(kLavaWall);
    listed.set_star(Configs::Fortress().At(kLavaWall).Star);
    // Written straight into the client's record, not the server's state, after the window is open;
    // choosing the skin then reads it. The star is the highest the skin's row allows, which for an
    // owned skin would be its top.
    MapPut(Forts().mFortData->mutable_fortressmap(), kLavaWall, listed);
    driver.Tap("熔岩要塞");
    EXPECT_TRUE(Shown("btnSythesisGray"));
    EXPECT_TRUE(Shown("btnJumpBuy"));
    EXPECT_FALSE(Shown("rectMaxStar"));
}

TEST_F(FortressSkinsTest, SpecialSkillsGoIntoOpenSlotsAndComeOutOfTheSlotTheySitIn) {
    // One player level per slot: slots 0 and 1 open at level 1, while slot 2 asks for 999 and
    // stays locked.
    AddRows(Configs::GlobalBaseConfig(), {{.Id = kFortSkillSlotLevelsRow, .IntArrayPara = {1, 1, 999}}});
    Edit([](standin::Player&, standin::FortressState& fortress) {
        fortress.skins[kStoneWall].star = 3;
        fortress.skins[2].star = 2;
        fortress.slots[0] = kStoneGuard;
    });
    // The edit changed the server alone; this request brings the stars and the filled slot into
    // the client's record.
    Forts().GetFortDataReq();
    driver.Advance(0.3f);
    driver.Open(WindowModel::FortView);
    driver.Tap("btnSkill");
    driver.WaitFor(WindowModel::FortSkillEquipView);
    EXPECT_EQ(driver.TextOf("slot2/rectLock/textUnlockTip"), "玩家999级解锁");
    // A locked slot opens no skill list when tapped.
    driver.Tap("slot2");
    EXPECT_FALSE(Shown("rectSkills"));
    driver.Tap("slot1");
    ASSERT_TRUE(Shown("rectSkills"));
    // The guard skill sits in slot 0 and comes out of it while slot 1 is chosen.
    driver.Tap("btnUnEquip");
    driver.Advance(0.3f);
    // An emptied slot keeps its entry with -1 in it, which `EquippedSkill` reports as 0. Code that
    // reads the map itself has to treat -1 as empty.
    EXPECT_EQ(LobbyFortManager::EquippedSkill(Forts().Record(), 0), 0);
    EXPECT_EQ(MapGet(Forts().Record().equipskilllist(), 0), -1);
    driver.Tap("btnEquip");
    driver.Advance(0.3f);
    EXPECT_EQ(LobbyFortManager::EquippedSkill(Forts().Record(), 1), kFrostTide);
    driver.Tap("slot1");
    EXPECT_TRUE(Shown("rectNow"));
}

// A skill put into a second slot before the first one's slow reply came is not sent: the slots it was judged by have
// it in neither.
TEST_F(FortressSkinsTest, ASlotChangeTappedBeforeTheLastOnesReplyIsNotSent) {
    AddRows(Configs::GlobalBaseConfig(), {{.Id = kFortSkillSlotLevelsRow, .IntArrayPara = {1, 1, 999}}});
    Edit([](standin::Player&, standin::FortressState& fortress) { fortress.skins[2].star = 2; });
    Forts().GetFortDataReq();
    driver.Advance(0.3f);
    Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_EQUIP_FORTRESS_SKILL, .seconds = 1});
    // No time passes between the two calls, so the second is judged by a record that does not yet
    // show the first.
    for (const int slot : {0, 1}) Forts().SendEquipFortressSkillReq(kFrostTide, slot);
    // Longer than the one-second delay, so the answer has arrived before the counts are read.
    driver.Advance(1.5f);
    EXPECT_EQ(Server().TimesHandled(md::CMD_EQUIP_FORTRESS_SKILL), 1);
    EXPECT_EQ(LobbyFortManager::EquippedSkill(Forts().Record(), 0), kFrostTide);
}

TEST_F(FortressSkinsTest, StarTextsShowTheirEscapesDecoded) {
    Configs::FortressStarItem first = *LobbyFortManager::fortStarLevelDic(kStoneWall)[0];
    // The doubled backslash puts a backslash and an `n` into the row as two characters; the window
    // has to show a real line break.
    first.StarValueDesc = "城墙生命+5%\\n城墙减伤+2%";
    // Held in a named local so that the changed row stays in place while the window reads it.
    const SwappedRows star(Configs::FortressStar(), {first});
    OpenSkins();
    driver.Tap("磐石城墙");
    EXPECT_EQ(driver.TextOf("rectUnlcockAttris/Item_0/attri"), "城墙生命+5%\n城墙减伤+2%");
}

// The order counts too: skills without a group come first, then the best of each group. So 1102
// stands for 1101 and 1402 for 1302, and an empty record gives an empty list.
TEST(FortressSpecialSkills, TheBestRankOfAGroupSupersedesTheLowerOnes) {
    md::GetFortressDataRsp data;
    EXPECT_THAT(LobbyFortManager::GetNowOwnFortSkills(data), testing::IsEmpty());
    const auto own = [&data](int fortId, int star) {
        md::FortressData& entry = *MapEntry(data.mutable_fortressmap(), fortId).mutable_value();
        entry.set_id(fortId);
        entry.set_star(star);
    };
    own(1, 5);
    own(3, 4);
    own(4, 3);
    // 1101 and 1102 rank one group, 1302 and 1402 another; 1301 and 1401 stand alone.
    EXPECT_THAT(LobbyFortManager::GetNowOwnFortSkills(data), testing::ElementsAre(1301, 1401, 1102, 1402));
}

}  // namespace
}  // namespace wk
