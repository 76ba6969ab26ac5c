#include <gmock/gmock.h>

#include <cmath>
#include <limits>

#include "activities/black_market/black_market_manager.h"
#include "commerce/shop/lobby_shop_manager.h"
#include "commerce/shop/shop_events.h"
#include "config/enums/advertise_id.h"
#include "config/enums/item_type.h"
#include "config/enums/month_card.h"
#include "config/tables/collectibles.h"
#include "config/tables/collectibles_set.h"
#include "config/tables/collectibles_set_level.h"
#include "config/tables/prop_synthesis.h"
#include "config/tables/set_skill_type.h"
#include "core/ports.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/scene/logic_scene_manager.h"
#include "core/text/language_manager.h"
#include "engine/ui/text.h"
#include "growth/collections/collect_condition_helper.h"
#include "growth/collections/collect_sys_mgr.h"
#include "growth/collections/collection_cells.h"
#include "growth/collections/collection_unlock_view.h"
#include "growth/equipment/lobby_chip_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/player/lobby_reward_manager.h"
#include "modes/trials/lobby_collection_trial_manager.h"
#include "proto/map.h"
#include "proto/session/ctl.pb.h"
#include "standin/features/ads.h"
#include "standin/features/collections.h"
#include "standin/features/instance_battles.h"
#include "standin/player.h"
#include "tests/support/client_test.h"
#include "tests/support/held_answer.h"
#include "tests/support/table_rows.h"
#include "tools/drive/sight.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

using testing::ElementsAre;
using testing::FloatNear;
using Helper = CollectConditionHelper;

// A collectible id, while the constant below is the id of the card item that unlocks it. The two
// are passed to different calls: this one to the manager, the card to Give.
constexpr int kButton = 12100105;
constexpr int kButtonCard = 12200105;
// Suit id used for rows the test adds itself. Suit level ids are the suit id times 100 plus the
// level, so its levels run from 9901.
constexpr int kTestSuit = 99;

// Each star above the first adds 20% of the value, so 100 at star 3 is 140 before level growth,
// which at level 5 brings it to 264.15. An extra bonus takes the star part alone: 50 at star 3 is
// 70 whatever the level. Levels of 0 and below give the same result as level 1.
TEST(CollectionMaths, StarsAddAFifthAndOnlyBaseBonusesGrowWithLevel) {
    struct Case {
        float value;
        int star, level;
        bool isExtra;
        float expected;
    };
    for (const Case& c : {Case{100, 1, 1, false, 100}, Case{100, 3, 5, false, 264.15f}, Case{50, 3, 5, true, 70},
                          Case{50, 1, 20, true, 50}, Case{100, 1, 0, false, 100}, Case{100, 1, -3, false, 100}}) {
        const auto scaled =
            Helper::CalculateConditionsByStarAndLevel(std::vector<float>{c.value}, c.star, c.level, c.isExtra);
        EXPECT_THAT(scaled, ElementsAre(FloatNear(c.expected, 0.01f))) << c.star << " " << c.level;
        EXPECT_FALSE(std::isnan(scaled[0]));
    }
    // A star at either end of the server's int scales as far as it goes, and never wraps round to the other side.
    const auto scaledAt = [](int star) {
        // The value 1 with the level left out of play makes the result the bare star factor, 1 +
        // 0.2 * (star - 1), which comes to about 4.29e8 in size at either limit.
        return Helper::CalculateConditionsByStarAndLevel(std::vector<float>{1}, star, 1, true)[0];
    };
    // Taking 1 from the smallest int in int arithmetic would overflow, so the subtraction has to
    // happen in a wider or floating type for the sign to stay negative here.
    EXPECT_LT(scaledAt(std::numeric_limits<int>::min()), -4e8f);
    EXPECT_GT(scaledAt(std::numeric_limits<int>::max()), 4e8f);
}

// The thresholds are 1, 3 and 5 stars for levels 1, 2 and 3. Star 4 has reached two of them and
// gives 9902; star 0 has reached none and still gives level 1; star 9 is beyond the last and stays
// at 9903.
TEST(CollectionMaths, ASuitLevelCountsTheStarLevelsReachedAndIsAtLeastOne) {
    AddRows(Configs::CollectiblesSet(), {{.CollectiblesSet = kTestSuit, .MaxLevel = 3}});
    AddRows(Configs::CollectiblesSetLevel(), {{.CollectiblesSetLevel = 9901, .UnlockConditions = {1, 1}},
                                              {.CollectiblesSetLevel = 9902, .UnlockConditions = {1, 3}},
                                              {.CollectiblesSetLevel = 9903, .UnlockConditions = {1, 5}}});
    for (const auto& [star, level] : {std::pair{0, 9901}, {2, 9901}, {4, 9902}, {5, 9903}, {9, 9903}}) {
        EXPECT_EQ(ColletionCfgHelper::GetCollectionSuitLevelID(kTestSuit, star), level) << star;
    }
    // A suit with no rows yields its level 1 id, 12345 * 100 + 1, even with 9 stars, so callers
    // get an id that may have no row behind it.
    EXPECT_EQ(ColletionCfgHelper::GetCollectionSuitLevelID(12345, 9), 1234501);
}

// Suit 101 has three members, 12100101 to 12100103. Its own bonus joins the total only when the
// last of them is in the records; until then the members count singly.
TEST(CollectionMaths, ASuitCountsOnlyWithEveryMemberAndAttackIsValueTimesRate) {
    CollectRecords records;
    // Writes one record at level 1 straight into the map, so the values expected below are the
    // table's base values without star or level scaling.
    const auto own = [&](int id, int star) {
        md::CollectData data;
        data.set_id(id);
        data.set_level(1);
        data.set_star(star);
        MapPut(&records, id, data);
    };
    own(12100101, 1);
    own(12100102, 1);
    // Read now because the same map is extended below; taken later, it would include the third
    // curio and the suit bonus. Of the two curios owned, one gives attack, hence 20.
    const float partial = Helper::GetCurNowCollectAttackVal(&records);
    EXPECT_THAT(*Helper::GetAllUnlockCollectSuitIDBySrvMap(&records), testing::IsEmpty());
    own(12100103, 1);
    EXPECT_THAT(*Helper::GetAllUnlockCollectSuitIDBySrvMap(&records), ElementsAre(101));
    // The first and third curios give attack 20 each, the second wall hit points; the first suit level 30.
    EXPECT_FLOAT_EQ(Helper::GetCurNowCollectAttackVal(&records), 20 + 20 + 30);
    EXPECT_FLOAT_EQ(partial, 20);
    // A null map stands for a collection that has not been received, and the rate must come out as
    // 0 rather than the call reading through the pointer.
    EXPECT_FLOAT_EQ(Helper::GetCurCollectDmgAddRate(nullptr), 0);
}

// A link whose first number is 5 becomes a row: that number is dropped, and the bonus value and a
// 0 are appended. {5, 20001} with 60 gives {20001, 60, 0}, and {5, 20002, 3} gives {20002, 3, 60,
// 0}. The link starting with 4 gives no row. Both results must appear, so the search may not stop
// at the first match.
TEST(CollectionMaths, EveryAbilityLinkOfABonusTypeGivesItsOwnRow) {
    // Kept in a named variable so that it lives until the end of the test; an unnamed temporary
    // would be destroyed at the end of this statement, before the records are evaluated.
    const SwappedRows links(Configs::SetSkillType(),
                            {{.SkillType = 331, .LinkSkillAttributeID = {{5, 20001}, {4, 2, 0}, {5, 20002, 3}}}});
    CollectRecords records;
    md::CollectData data;
    data.set_id(12100102);  // wall hit points 60 as its base bonus, total damage as its aura
    data.set_level(1);
    data.set_star(1);
    MapPut(&records, data.id(), data);
    EXPECT_THAT(Helper::GetCurCollectAbility(&records),
                ElementsAre(ConditionRow{20001, 60, 0}, ConditionRow{20002, 3, 60, 0}));
}

// Five stars fill one colour, and the next star starts again at one lit star in the next colour
// over a base of the old one. 7 stars show 2 lit in tier 3 over tier 2, while 10 still show 5 lit
// in tier 3 instead of none in tier 4. Past 25 there is no further colour, so 28 shows 3 lit in
// tier 6 over tier 6.
TEST(CollectionCells, StarsTakeTheNextColourEveryFiveAndTheTopTierLightsInItsOwn) {
    const auto star = [](int tier) { return CollectEnum::CollectStarBgDic(tier); };
    struct Case {
        int stars;
        int lit;
        std::string litSprite, baseSprite;
    };
    for (const Case& c :
         {Case{0, 0, star(2), star(1)}, Case{3, 3, star(2), star(1)}, Case{7, 2, star(3), star(2)},
          Case{10, 5, star(3), star(2)}, Case{25, 5, star(6), star(5)}, Case{28, 3, star(6), star(6)}}) {
        const CollectStarLook look = CollectStarLook::Of(c.stars);
        EXPECT_EQ(look.litCount, c.lit) << c.stars;
        EXPECT_EQ(look.lit, c.litSprite) << c.stars;
        EXPECT_EQ(look.base, c.baseSprite) << c.stars;
    }
}

class CollectionsTest : public LobbyTest {
protected:
    static CollectSysMgr& Mgr() { return CollectSysMgr::Instance(); }
    // Asks the server for the whole collection and gives the reply time to arrive. Tests call it
    // after changing the player on the server when they need the manager's items to follow.
    void Refresh() {
        Mgr().GetUserCollectDataReq();
        driver.Advance(0.3f);
    }
    // Sets the held count to the given number and does not add to it, so a count of 0 takes the
    // item away. The advance lets the change reach the client.
    void Give(int item, int count) {
        Server().EditPlayer([=](standin::Player& player) { player.Item(item).set_num(count); });
        driver.Advance(0.3f);
    }
};

// NextItem leads from the top card down to the lowest, whose 0 ends the chain. Merging works from
// the lowest upwards, and remainders at a step are lost to the count: the 1 top card held plus the
// 1 merged gives 2. With merging off, the held card alone counts.
TEST_F(CollectionsTest, MergedCardsCountUpTheChainAndARepeatingChainEnds) {
    AddRows(Configs::PropSynthesis(), {{.ItemID = 12209003, .NextItem = 12209002, .SynthesisRatio = 3},
                                       {.ItemID = 12209002, .NextItem = 12209001, .SynthesisRatio = 4},
                                       {.ItemID = 12209001, .NextItem = 0, .SynthesisRatio = 3}});
    Give(12209003, 1);
    Give(12209002, 2);
    Give(12209001, 9);
    // 9 of the lowest make 2 of the middle, and 4 of those make 1 more of the top.
    EXPECT_EQ(CollectSysMgr::GetCostItemAfterMergeCount(12209003, true), 2);
    EXPECT_EQ(CollectSysMgr::GetCostItemAfterMergeCount(12209003, false), 1);
    // The lowest card now points back to the top one, so a walk that simply followed NextItem
    // would not end. The assertion asks for no exact total, only that the call returns and still
    // counts the card held.
    AddRows(Configs::PropSynthesis(), {{.ItemID = 12209001, .NextItem = 12209003, .SynthesisRatio = 3}});
    EXPECT_GE(CollectSysMgr::GetCostItemAfterMergeCount(12209003, true), 1);
}

TEST_F(CollectionsTest, ACollectibleIsUnlockedLevelledAndStarredAndTheAttackFollows) {
    Refresh();
    // The reference is kept through every request below and through the return to login, so the
    // manager has to update this item in place; replacing it would leave the test reading a dead
    // object.
    const CollectItemData& button = *Mgr().GetItemData(kButton);
    ASSERT_TRUE(button.IsOpen());
    // The three grants cover the costs of the whole sequence up front: cards for the unlock, then
    // coins and upgrade cards for the level and the star.
    Give(kButtonCard, 5);
    Give(ToInt(EItemType::Coin), 1000000);
    Give(12209001, 50);
    EXPECT_TRUE(button.IsCanUnlock());
    // The player already has attack from other sources, so the test compares the difference across
    // the unlock, which must be the 20 the button gives at level 1 and star 1.
    const float before = LobbyChipManager::Instance().GetPlayerNowEquipAct();
    Mgr().UnlockCollectReq(kButton);
    driver.Advance(0.3f);
    ASSERT_TRUE(button.IsUnlock());
    EXPECT_EQ(button.Level(), 1);
    EXPECT_FLOAT_EQ(LobbyChipManager::Instance().GetPlayerNowEquipAct() - before, 20);

    Mgr().UpgradeCollectLevelReq(kButton, false);
    driver.Advance(0.3f);
    EXPECT_EQ(button.Level(), 2);
    Mgr().UpgradeCollectStarReq(kButton, false);
    driver.Advance(0.3f);
    EXPECT_EQ(button.Star(), 2);
    // The item shown to the windows and the record from the server are separate views of the same
    // star, and both must have moved.
    EXPECT_EQ(MapGet(*Mgr().collectSysInfo().GetSrvCollectMap(), kButton).star(), 2);

    // Going back to login must clear what belonged to the player: the item is neither unlocked nor
    // open, the server map is gone altogether rather than empty, and the red dot is out.
    EventDispatcher::Fire(kOnBackToLogIn);
    EXPECT_FALSE(button.IsUnlock());
    EXPECT_FALSE(button.IsOpen());
    EXPECT_FALSE(Mgr().collectSysInfo().GetSrvCollectMap());
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::Collection_MyPage), 0);
}

TEST_F(CollectionsTest, AnUnlockIsSentOnceWhileOnItsWayAndOneWhoseReplyWasLostReadsTheCollectionAgain) {
    Give(kButtonCard, 5);
    Refresh();
    // With the reply held for 2 seconds, the second request below falls while the first is still
    // unanswered. It must be dropped on the client, which is why the server's count stays at 1.
    Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_UNLOCK_COLLECT, .seconds = 2});
    Mgr().UnlockCollectReq(kButton);
    driver.Advance(0.3f);
    Mgr().UnlockCollectReq(kButton);
    driver.WaitUntil("the button unlocked", [] { return Mgr().GetItemData(kButton)->IsUnlock(); });
    EXPECT_EQ(Server().TimesHandled(md::CMD_UNLOCK_COLLECT), 1);

    // Prepares a second unlock of the same collectible. The record is erased on the server first,
    // then the client forgets its own copy and reads again; without both halves the button would
    // still count as unlocked.
    Server().EditPlayer(
        [](standin::Player& player) { MapErase(standin::CollectionsOf(player).mutable_datamap(), kButton); });
    Give(kButtonCard, 5);
    EventDispatcher::Fire(kOnBackToLogIn);
    Refresh();
    ASSERT_FALSE(Mgr().GetItemData(kButton)->IsUnlock());
    // The server carries out the unlock but its reply cannot be read. The wait below can end only
    // if the client then asks for the collection again, since the reply itself brought nothing
    // usable.
    Server().Inject({.kind = standin::Fault::Kind::Garble, .command = md::CMD_UNLOCK_COLLECT});
    driver.ExpectError("UnlockCollect response");
    Mgr().UnlockCollectReq(kButton);
    driver.WaitUntil("the button unlocked", [] { return Mgr().GetItemData(kButton)->IsUnlock(); });
}

// Coins have no merge row, so with automatic merging on, their count must fall back to the amount
// held: 0 coins forbid the level up and a million allow it. The upgrade cards are plentiful in
// both checks, which leaves the coins to decide.
TEST_F(CollectionsTest, WithAutoMergeACostWithoutAMergeRowIsPaidFromWhatIsHeld) {
    Give(kButtonCard, 5);
    Refresh();
    Mgr().UnlockCollectReq(kButton);
    driver.Advance(0.3f);
    Give(ToInt(EItemType::Coin), 0);
    Give(12209001, 50);
    Mgr().SetAutoMerge(true);
    EXPECT_FALSE(Mgr().GetItemData(kButton)->IsCanLvUp());
    Give(ToInt(EItemType::Coin), 1000000);
    EXPECT_TRUE(Mgr().GetItemData(kButton)->IsCanLvUp());
    // The manager is a shared instance, so the setting is put back instead of being left on for
    // whatever uses it next.
    Mgr().SetAutoMerge(false);
}

// A tap on the mask is swallowed and leaves the window open; the close button is the way out
// tested here.
TEST_F(CollectionsTest, TheTrialPreviewStaysOpenUnderATapBesideItAndClosesFromItsButton) {
    driver.Open(WindowModel::CollectTrialLevelPreView);
    driver.WaitForText("剩余挑战次数：5/5");
    driver.Tap("maskBg");
    EXPECT_TRUE(driver.IsOpen(WindowModel::CollectTrialLevelPreView));
    driver.Tap("Bot/btnClose");
    driver.WaitForClosed(WindowModel::CollectTrialLevelPreView);
}

// Without its data the preview counts level 1 as shown and not to be challenged: a sweep of it would be refused.
TEST_F(CollectionsTest, TheTrialPreviewOffersASweepOnlyOnceItsDataSaysTheLevelWasPassed) {
    // The win is recorded on the server while the client's copy is dropped below, so the preview
    // can learn of it only by asking.
    Server().EditPlayer(
        [](standin::Player& player) { standin::trials::RecordWins(player, md::InstanceTypeCollectSystem, 1, 3); });
    LobbyCollectionTrialManager::Instance().Forget();
    driver.ExpectError("GetInstanceData refused");
    Server().Inject({.kind = standin::Fault::Kind::Refuse, .command = md::CMD_GET_INSTANCE_DATA});
    driver.Open(WindowModel::CollectTrialLevelPreView);
    // Looks the node up afresh at each call, because the window is closed and opened again below
    // and a node kept from the first opening would belong to a closed window.
    const auto sweep = [] {
        return UIManager::GetWindow(WindowModel::CollectTrialLevelPreView)->GetNode()->Get("content/win/btn/SweepBtn");
    };
    EXPECT_FALSE(sweep()->ActiveSelf()) << "as it opens";
    driver.Advance(1.0f);
    EXPECT_FALSE(sweep()->ActiveSelf()) << "once its pass has come and its data was refused";

    // Opening the window again makes a new request. The refusal applied to the earlier one, so
    // this time the data arrives and the sweep button appears.
    driver.Tap("Bot/btnClose");
    driver.WaitForClosed(WindowModel::CollectTrialLevelPreView);
    driver.Open(WindowModel::CollectTrialLevelPreView);
    driver.WaitUntil("the sweep", [&sweep] { return sweep()->ActiveSelf(); });
    EXPECT_TRUE(driver.Shows("扫荡"));
}

// Each quality opens with a title row followed by rows of at most four collectibles. Quality 6 has
// five, so row 1 holds 4, row 2 holds the 1 left over, and row 3 is already the title of quality
// 5.
TEST_F(CollectionsTest, TheCatalogueGivesEachQualityATitleAndLinesOfFour) {
    Refresh();
    const CollectRows rows = Mgr().collectSysInfo().GetIllsLoopScrollAllDataList(0);
    ASSERT_EQ(rows.size(), 18u);
    EXPECT_EQ(rows[0].DataType(), CollectDataType::CollectTitle);
    EXPECT_EQ(rows[0].title.m_Quality, 6);
    EXPECT_EQ(rows[1].itemDatas.size(), 4u);
    EXPECT_EQ(rows[2].itemDatas.size(), 1u);
    EXPECT_EQ(rows[3].title.m_Quality, 5);
    // An argument of 0 lists everything, while a condition id keeps just the collectibles whose
    // base condition matches it.
    for (const CollectItemBaseData& row : Mgr().collectSysInfo().GetIllsLoopScrollAllDataList(331)) {
        for (const CollectItemData* item : row.itemDatas) EXPECT_EQ(item->GetCurConditionID(false), 331);
    }
}

// A step past either end gives null instead of wrapping round. An id that is not in the list
// behaves as if it stood just before the first entry: a step forward reaches the first item and a
// step back reaches nothing.
TEST_F(CollectionsTest, BrowsingStopsAtBothEndsAndLeadsFromACollectibleOutsideTheListToItsFirst) {
    // The vector gets its full size here, so the pointers taken into it below stay valid; growing
    // it afterwards could move the items.
    std::vector<CollectItemData> items(3);
    auto row = Configs::Collectibles().begin();
    for (CollectItemData& item : items) item.InitWithCfg(*row++);
    const CollectItemList list{&items[0], &items[1], &items[2]};
    const int first = items[0].CollectionID();
    const int last = items[2].CollectionID();
    constexpr int kOutside = -7;
    struct Case {
        int from, step;
        const CollectItemData* to;
    };
    for (const auto& [from, step, to] :
         {Case{first, -1, nullptr}, Case{first, 1, &items[1]}, Case{last, 1, nullptr}, Case{last, -1, &items[1]},
          Case{kOutside, 1, &items[0]}, Case{kOutside, -1, nullptr}}) {
        EXPECT_EQ(StepInCollectList(list, from, step), to) << from << " by " << step;
    }
}

// An id without a collectible leaves the window with no item to work on, so each handler has to
// return early without raising a message, a tip or another window.
TEST_F(CollectionsTest, TheUpgradeWindowOfAnUnknownCollectibleSendsAndShowsNothing) {
    Refresh();
    constexpr int kUnknown = -7;
    driver.Open(WindowModel::CollectionUnlockView, {kUnknown});
    const Ref<CollectionUnlockView> view =
        UIManager::GetWindow<CollectionUnlockView>(WindowModel::CollectionUnlockView);
    ASSERT_TRUE(view);
    using Press = void (CollectionUnlockView::*)();
    // The handlers are called directly rather than tapped, which also reaches those whose buttons
    // would be hidden or grey in this state.
    for (const Press press : std::initializer_list<Press>{
             &CollectionUnlockView::OnBtnUnlockClick, &CollectionUnlockView::OnBtnLvUpClick,
             &CollectionUnlockView::OnBtnLvUpQualityClick, &CollectionUnlockView::OnBtnUnlockGrayClick,
             &CollectionUnlockView::OnBtnLvUpGrayClick, &CollectionUnlockView::OnBtnLvUpQualityGrayClick,
             &CollectionUnlockView::OnBtnGroupClick, &CollectionUnlockView::OnBtnTagLvUpClick,
             &CollectionUnlockView::OnBtnTagLvUpQualityClick, &CollectionUnlockView::OnBtnRightClick}) {
        ((*view).*press)();
    }
    view->OnToggleAutoMergeChange(false);
    // A change notice for the same unknown id reaches the open window and must pass over the
    // missing item too.
    EventDispatcher::Fire(kOnCollectionItemDataChange, kUnknown);
    driver.Advance(0.3f);
    EXPECT_TRUE(driver.IsOpen(WindowModel::CollectionUnlockView));
    EXPECT_FALSE(driver.IsOpen(WindowModel::CommonMsgView));
    EXPECT_FALSE(driver.IsOpen(WindowModel::CommonUpgradeTipView));
    EXPECT_FALSE(driver.IsOpen(WindowModel::CollectionSingleSuitView));
}

TEST_F(CollectionsTest, CellsLightTheirDotsOnlyInTheOwnedListAndOpenTheWindowOfTheirList) {
    // The first number of the first activation cost is the card's item id. Emptying all of these
    // means that no cell can light its dot because a collectible is ready to unlock.
    for (const auto& row : Configs::Collectibles()) Give(row.ActivateConsumption.at(0).at(0), 0);
    // Counts the dots afresh at each call, since the same cell path is used on both tabs and the
    // result depends on the one shown.
    const auto dotsShown = [] { return drive::FindTargets("CollectionItem/btnCollectItem/RedDotItem").size(); };
    driver.Open(WindowModel::CollectionView);
    driver.WaitFor(PanelModel::CollectionPanel);
    driver.Advance(0.5f);
    EXPECT_GT(dotsShown(), 0u);

    driver.Tap("content/bottom/btnTujian");
    driver.WaitFor(PanelModel::CollectIllustrationPanel);
    driver.Advance(0.5f);
    EXPECT_EQ(dotsShown(), 0u);
    // A locked collectible whose card is not held shows none of what it needs.
    const auto progress = driver.TextsIn("CollectIllustrationPanel");
    EXPECT_TRUE(std::ranges::any_of(progress, [](const std::string& text) { return text == "0/1"; }));
    // The same cell leads elsewhere from here: in the catalogue it opens the preview, not the
    // upgrade window.
    driver.Tap("CollectionItem/btnCollectItem");
    driver.WaitFor(WindowModel::CollectionSinglePreView);
    EXPECT_FALSE(driver.IsOpen(WindowModel::CollectionUnlockView));
}

// Two levels of tabs are involved. The catalogue is chosen inside the home panel, the treasure
// replaces that panel as a whole, and the return must restore the inner choice instead of the
// default collection list.
TEST_F(CollectionsTest, TheHomePanelComesBackToTheTabChosenBeforeTheTreasure) {
    driver.Open(WindowModel::CollectionView);
    driver.WaitFor(PanelModel::CollectionPanel);
    driver.Tap("CollectionMainPanel/content/bottom/btnTujian");
    driver.WaitFor(PanelModel::CollectIllustrationPanel);
    driver.Tap("CollectionView/content/bottom/btnTreasure");
    driver.WaitFor(PanelModel::CollectTreasurePanel);
    driver.Tap("CollectionView/content/bottom/btnCollectSuit");
    driver.Advance(0.5f);
    EXPECT_FALSE(drive::FindTargets("CollectIllustrationPanel").empty());
    EXPECT_TRUE(drive::FindTargets("CollectionPanel").empty());
}

TEST_F(CollectionsTest, TheWindowShowsTheCollectionTabAndIgnoresAJumpThatNamesNoTab) {
    driver.Open(WindowModel::CollectionView);
    driver.WaitFor(PanelModel::CollectionPanel);
    // A jump whose argument is not a tab number is meant for something else; the window must
    // neither close nor change its tab.
    EventDispatcher::Fire(kCommonSourceJump, std::vector<std::string>{"Shop"});
    driver.Advance(0.2f);
    EXPECT_TRUE(driver.IsOpen(WindowModel::CollectionView));
    EXPECT_TRUE(driver.Shows("藏宝阁:7/30"));
}

/// The veteran with no collectible at all.
class EmptyCollectionTest : public ClientTest {
protected:
    // Enters the lobby itself with the collection cleared as part of the entry, in place of
    // correcting it afterwards, so that the client does not start from the veteran's usual
    // collectibles.
    void SetUp() override {
        EnterLobby([](standin::Player& player) { standin::CollectionsOf(player).mutable_datamap()->Clear(); });
    }
};

// The one-tap buttons stand on the collection tab whatever it holds; with nothing to raise the refusal says so.
TEST_F(EmptyCollectionTest, TheOneTapButtonsSendWithNothingToRaiseAndTheRefusalSaysSo) {
    driver.Open(WindowModel::CollectionView);
    driver.WaitFor(PanelModel::CollectionPanel);
    // Both taps below are sent and come back refused, so the logged error has to be announced
    // before the first of them.
    driver.ExpectError("UpgradeCollect");
    const std::pair<const char*, const char*> cases[] = {{"btnOneClickLvUp", "没有可以升级的藏品"},
                                                         {"btnOneClickStarUp", "没有可以升星的藏品"}};
    for (const auto& [button, words] : cases) {
        driver.Tap(button);
        driver.WaitForText(words);
    }
}

// The stored jump index is re-applied only by a jump that names a number; any other jump keeps the tab shown.
TEST_F(CollectionsTest, AJumpThatNamesNoTabKeepsTheTabChosenByHand) {
    driver.Open(WindowModel::CollectionView, {std::string("2")});
    driver.WaitFor(PanelModel::CollectTreasurePanel);
    driver.Tap("CollectionView/content/bottom/btnCollectSuit");
    driver.WaitFor(PanelModel::CollectionPanel);
    // A word is not a tab index, so the collection tab chosen by hand stays. The empty jump
    // further down acts differently: it brings back tab 2, the one the window was opened with.
    EventDispatcher::Fire(kCommonSourceJump, std::vector<std::string>{"Shop"});
    driver.Advance(0.2f);
    EXPECT_TRUE(drive::FindTargets("CollectTreasurePanel").empty());
    EventDispatcher::Fire(kCommonSourceJump, std::vector<std::string>{});
    driver.Advance(0.2f);
    EXPECT_FALSE(drive::FindTargets("CollectTreasurePanel").empty());
}

// The title bar loads with the battle tab's currencies; the window turns it to its own once it is there.
TEST_F(CollectionsTest, TheTitleBarShowsTheCollectionsCurrencies) {
    constexpr int kCollectionCoin = 12209001;
    // Granted on the server before the window opens, so the count compared below includes it.
    Server().EditPlayer([](standin::Player& player) { player.Grant(kCollectionCoin, 7); });
    driver.Open(WindowModel::CollectionView);
    driver.WaitFor(PanelModel::CollectionPanel);
    driver.Advance(0.5f);
    const std::vector<std::string> bar = driver.TextsIn("CollectionView/rectItemsGrid");
    ASSERT_FALSE(bar.empty());
    EXPECT_EQ(bar.front(), std::to_string(LobbyPlayerDataManager::Instance().GetItemOwnNums(kCollectionCoin)));
    // No text in the bar may still carry the "/30" count, which the collection's own currencies do
    // not have.
    EXPECT_THAT(bar, testing::Not(testing::Contains(testing::HasSubstr("/30"))));
}

TEST_F(CollectionsTest, NewCollectiblesArePresentedOneByOneAndTheNoticeIsForgotten) {
    // Granting a collectible the player does not own produces a reward entry tagged as new, and
    // that entry is what the window presents.
    Server().EditPlayer([](standin::Player& player) { player.Grant(12100502, 1); });
    driver.Advance(0.3f);
    const RewardExtendList* latest = LobbyRewardManager::Instance().GetNowList();
    ASSERT_TRUE(latest);
    ASSERT_EQ(latest->size(), 1);
    EXPECT_EQ(latest->at(0).tag(), md::REWARD_TAG_NEW);
    // Copied out of the manager because the window's closing makes the manager drop its list.
    std::vector<md::RewardExtend> shown(latest->begin(), latest->end());
    // The second notice is the first with another item id, which gives the window two collectibles
    // to present. The first tap on close therefore moves on to the next one, and the second tap
    // closes the window.
    shown.push_back(shown.front());
    shown.back().mutable_rewarddata()->set_itemid(12100604);
    driver.Open(WindowModel::CollectionNewGetView, {shown});
    EXPECT_TRUE(driver.Shows("雷霆之角"));
    driver.Tap("btnClose");
    EXPECT_TRUE(driver.Shows("永恒王座"));
    driver.Tap("btnClose");
    driver.WaitForClosed(WindowModel::CollectionNewGetView);
    EXPECT_FALSE(LobbyRewardManager::Instance().GetNowList());
    Refresh();
    EXPECT_TRUE(Mgr().GetItemData(12100502)->IsUnlock());
}

TEST_F(CollectionsTest, TheSpecialOffersGroupTheirPagesAndLightWhileAPackIsFree) {
    CollectSpecialOfferData& offers = Mgr().SpecialOfferData();
    // The offers are requested without any window open, so the grouping and the red dot must
    // follow from the reply alone.
    offers.ReqSpecialOfferRefData();
    driver.Advance(0.3f);
    const std::vector<ShopPackBaseData> packs = offers.GetPackList();
    ASSERT_EQ(packs.size(), 3u);
    EXPECT_EQ(packs[0].GetShopPackTitle(), "日礼包");
    EXPECT_EQ(packs[0].GetShopDataList().size(), 3u);
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::Collection_SpecialOffer), 1);
    driver.Open(WindowModel::CollectionSpecialOfferView);
    EXPECT_TRUE(driver.Shows("每周寻宝礼包"));
}

TEST_F(CollectionsTest, AnAdvertPackBoughtOutSaysSoBeforeAnotherAdvertIsShown) {
    constexpr int kDailyAdvertPack = 3001002;
    driver.Open(WindowModel::CollectionSpecialOfferView);
    driver.WaitForText("每日藏品卡包");
    driver.Tap("btnAdFree");
    driver.WaitFor(WindowModel::CommonRewardView);
    driver.Tap("CommonRewardView/btnMask");
    driver.WaitForClosed(WindowModel::CommonRewardView);
    // The count is read from the shop data because the reward window can close before that data is
    // known to be updated; a second tap made too early would still see a pack for sale.
    driver.WaitUntil("the pack sold out", [] {
        return LobbyShopManager::Instance().GetGoodsData(kDailyAdvertPack)->canbuyitemcount() == 0;
    });
    // Taken after the first purchase, so the last check shows that the tap on the sold-out pack
    // sent nothing. The absent waiting window shows that no advert was begun either.
    const int purchases = Server().TimesHandled(md::CMD_USER_SHOPPING);
    driver.Tap("btnAdFree");
    driver.WaitFor(WindowModel::CommonMsgView);
    EXPECT_TRUE(driver.Shows("已售罄"));
    EXPECT_FALSE(driver.IsOpen(WindowModel::CommonWattingView));
    EXPECT_EQ(Server().TimesHandled(md::CMD_USER_SHOPPING), purchases);
}

TEST_F(CollectionsTest, ASectionReusedForAPackWithoutARefreshTimeDropsTheCountdownItShowed) {
    constexpr int kDailyPack = 3001;
    driver.Open(WindowModel::CollectionSpecialOfferView);
    driver.Advance(0.3f);
    // Recognises a countdown by its closing words, since the time in front of them changes while
    // the test runs.
    const auto countdowns = [this] {
        return std::ranges::count_if(driver.TextsIn("CollectionSpecialOfferView/Win/shopPanel/list"),
                                     [](const std::string& text) { return text.ends_with("后刷新"); });
    };
    const auto clocks = [] { return drive::FindTargets("CommonSpecialOfferItem/time/imgClock").size(); };
    ASSERT_EQ(countdowns(), 3);
    EXPECT_EQ(clocks(), 3u);
    // The daily pack's goods come back without a refresh time; its section is drawn again in place.
    for (md::ShopGoods& goods : LobbyShopManager::Instance().data->at(kDailyPack)) goods.set_refreshtime(0);
    // Announces the goods list as if a reply had just come in. There is no advance afterwards, so
    // the section must be redrawn while the event is handled, and its clock icon has to go along
    // with the text.
    EventDispatcher::Fire(kOnGetShopGoodsListRsp2, kDailyPack);
    EXPECT_EQ(countdowns(), 2);
    EXPECT_EQ(clocks(), 2u);
}

TEST_F(CollectionsTest, TheCollectionShopSellsForCollectionCoinsAndAsksForTheCollectionAgain) {
    constexpr int kCoins = ToInt(EItemType::CollectCoin);
    driver.Open(WindowModel::CollectionShopView);
    driver.Advance(0.3f);
    const BlackMarketViewData* market = BlackMarketManager::Instance().GetNowMarketViewData(3);
    ASSERT_TRUE(market);
    const auto& goods = market->GetNowGoodsList();
    // Looks for goods priced in collection coins, because the balance checked below moves only for
    // those.
    const auto coinGoods = std::ranges::find_if(
        goods, [](const BlackMarketItemData& item) { return static_cast<int>(item.GetCostItem().itemid()) == kCoins; });
    ASSERT_NE(coinGoods, goods.end());
    // Price, balance and request count are copied before the purchase, as the purchase itself
    // changes the data they come from.
    const int price = coinGoods->GetCostItem().quantity();
    const int before = LobbyPlayerDataManager::Instance().GetItemOwnNums(kCoins);
    const int collectionRequests = Server().TimesHandled(md::CMD_GET_USER_COLLECT_DATA);
    BlackMarketManager::Instance().OnSendBlackMartketBuyProduct(3, coinGoods->GetId(), 1);
    driver.WaitFor(WindowModel::CommonRewardView);
    driver.Advance(0.3f);
    EXPECT_EQ(LobbyPlayerDataManager::Instance().GetItemOwnNums(kCoins), before - price);
    // Bought goods can change the collection, so the purchase has to be followed by a new request
    // for it.
    EXPECT_GT(Server().TimesHandled(md::CMD_GET_USER_COLLECT_DATA), collectionRequests);
}

class TreasureTest : public CollectionsTest {
protected:
    static constexpr int kKey = 12209100;
    static constexpr int kAdvert = Configs::ADVERTISE_ID_COLLECTIBLES;
    // The argument "2" is the index of the treasure tab, passed as text just as a jump would pass
    // it. The final advance leaves time for replies the panel needs.
    void OpenTreasure() {
        driver.Open(WindowModel::CollectionView, {std::string("2")});
        driver.WaitFor(PanelModel::CollectTreasurePanel);
        driver.Advance(0.3f);
    }
    // A draw may also bring up the window for new collectibles, so both are closed, and through
    // the manager, which does not depend on which of them lies on top.
    void CloseRewards() {
        driver.WaitFor(WindowModel::CommonRewardView);
        UIManager::CloseWindow(WindowModel::CommonRewardView);
        UIManager::CloseWindow(WindowModel::CollectionNewGetView);
        driver.Advance(0.3f);
    }
};

TEST_F(TreasureTest, WithTheDaysAdvertsUsedUpThePressSaysSoAndBuysNothing) {
    Server().EditPlayer([](standin::Player& player) {
        // The views are used up on the server before the panel opens, so the button comes up in
        // its spent state instead of changing to it later.
        for (int i = 0; i < standin::ads::kDailyLimit; ++i) standin::ads::SpendView(player, kAdvert);
    });
    OpenTreasure();
    EXPECT_TRUE(driver.Shows("明日刷新"));
    const int purchases = Server().TimesHandled(md::CMD_USER_SHOPPING);
    driver.Tap("btnAddFree");
    driver.Advance(0.3f);
    EXPECT_EQ(Server().TimesHandled(md::CMD_USER_SHOPPING), purchases);
}

TEST_F(TreasureTest, AnAdvertDrawTappedAgainBeforeItsPurchaseIsAnsweredDrawsOnceAndThenAgain) {
    ports::HasMonthCard.Bind([](int card) { return card == Configs::MONTH_CARD_AD; });  // adverts end at once
    OpenTreasure();
    const int purchases = Server().TimesHandled(md::CMD_USER_SHOPPING);
    // Delays the purchase reply so that the second tap arrives while the first is unanswered. The
    // advance of 3 then lets that reply in, and exactly one more purchase must have been counted.
    Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_USER_SHOPPING});
    driver.Tap("btnAddFree");
    driver.Tap("btnAddFree");
    driver.Advance(3);
    EXPECT_EQ(Server().TimesHandled(md::CMD_USER_SHOPPING), purchases + 1);
    CloseRewards();
    driver.Tap("btnAddFree");
    driver.Advance(0.3f);
    EXPECT_EQ(Server().TimesHandled(md::CMD_USER_SHOPPING), purchases + 2) << "the answer frees the button";
}

// With one key and no diamonds, a second draw tapped before the first's answer finds the key taken: it asks for the
// price rather than being sent and refused.
TEST_F(TreasureTest, ADrawBeforeTheLastOnesAnswerIsPricedOnTheKeysItLeaves) {
    Server().EditPlayer([](standin::Player& player) {
        player.Item(kKey).set_num(1);
        player.Item(ToInt(EItemType::Diamond)).set_num(0);
    });
    OpenTreasure();
    // Both taps fall while the first answer is held back. The client therefore has to subtract the
    // key already committed instead of trusting the count it still displays, which is 1. The price
    // window must be open before any answer comes.
    const int purchases = HandledWhileHeld(Server(), md::CMD_USER_SHOPPING, 2, [&] {
        driver.Tap("btnOne");
        driver.Tap("btnOne");
        EXPECT_TRUE(driver.IsOpen(WindowModel::CommonMsgPopView));
        CloseRewards();
    });
    EXPECT_EQ(purchases, 1);
}

TEST_F(TreasureTest, TheBigRewardDotGoesOutOnceTheRewardIsClaimed) {
    // A press of this button takes 5 keys, so 10 keys pay for the two rounds: 10 to 5, then 5 to
    // 0. Those rounds fill the score that lights the dot.
    Server().EditPlayer([](standin::Player& player) { player.Item(kKey).set_num(10); });
    OpenTreasure();
    for (int round = 0; round < 2; ++round) {
        driver.Tap("btnTen");
        CloseRewards();
    }
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::Collection_BigReward), 1);
    // The delay keeps the first claim unanswered during the second tap, which must be ignored; a
    // claim sent twice would show in the server's count.
    Server().Inject(
        {.kind = standin::Fault::Kind::Delay, .command = md::CMD_TAKE_BUY_GOODS_EXTRA_REWARD, .seconds = 2});
    driver.Tap("btnBigReward");
    driver.Tap("btnBigReward");
    CloseRewards();
    EXPECT_EQ(Server().TimesHandled(md::CMD_TAKE_BUY_GOODS_EXTRA_REWARD), 1) << "a second tap on its way sends nothing";
    // The claim resets the score to 0, and the dot is derived from it, so the two must go out
    // together.
    EXPECT_EQ(CollectSysMgr::TreasureGoods()->currentextrascore(), 0);
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::Collection_BigReward), 0);
}

TEST_F(TreasureTest, BeforeItsGoodsArriveTheBigRewardSaysItIsNotReached) {
    // The panel opens while its goods are still on the way. The button then has no score to read
    // and must answer with the "not reached" text instead of sending a claim.
    Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_GET_SHOP_GOODS_LIST, .seconds = 2});
    driver.Open(WindowModel::CollectionView, {std::string("2")});
    driver.WaitFor(PanelModel::CollectTreasurePanel);
    driver.Tap("btnBigReward");
    EXPECT_TRUE(driver.Shows(LanguageManager::Instance().GetText(4112)));
    EXPECT_EQ(Server().TimesHandled(md::CMD_TAKE_BUY_GOODS_EXTRA_REWARD), 0);
}

// With enough keys a button shows owned over needed, otherwise the diamond price alone. 2 keys
// cover the single draw, "2/1", but not the larger one, which needs 5 and falls back to 1000. 7
// keys cover both.
TEST_F(TreasureTest, DrawButtonsNameThePriceAloneAndKeysAsOwnedOverNeeded) {
    struct Case {
        int keys;
        const char* one;
        const char* five;
    };
    for (const Case& each : {Case{0, "200", "1000"}, Case{2, "2/1", "1000"}, Case{7, "7/1", "7/5"}}) {
        SCOPED_TRACE(each.keys);
        Give(kKey, each.keys);
        OpenTreasure();
        EXPECT_EQ(driver.TextOf("btnOne/CostItem/textCost"), each.one);
        EXPECT_EQ(driver.TextOf("btnTen/CostItem/textCost"), each.five);
        // The window is closed after each case so that the next one draws its buttons from the new
        // key count.
        UIManager::CloseWindow(WindowModel::CollectionView);
        driver.Advance(0.3f);
    }
}

// Here the larger button stands for ten full draws: 5 keys are too few, so it asks 2000 diamonds,
// ten times the single price of 200. The single draw still costs 1 key, takes the count from 5 to
// 4 and closes the window.
TEST_F(TreasureTest, TheRatesWindowListsThePoolAndPaysOneDrawWithAKeyAndTenWithDiamondsWhenKeysAreShort) {
    Server().EditPlayer([](standin::Player& player) { player.Item(kKey).set_num(5); });
    OpenTreasure();
    driver.Tap("btnInfo");
    const Ref<Node> rates = driver.WaitFor(WindowModel::RecruitProbabilityView);
    EXPECT_TRUE(driver.Shows("寻宝概率"));
    EXPECT_TRUE(driver.Shows("初级升级卡x3"));
    // Collects the texts below one part of this window, so that a number shown elsewhere on screen
    // cannot satisfy the checks.
    const auto texts = [&rates](std::string_view path) {
        std::vector<std::string> shown;
        for (const Ref<Text>& text : rates->Find(path)->GetComponentsInChildren<Text>())
            shown.push_back(text->GetText());
        return shown;
    };
    EXPECT_THAT(texts("Win/Scroll View"), testing::Contains(testing::HasSubstr("0.75%")));
    EXPECT_THAT(texts("Win/btnOne/CostItem"), testing::Contains("1"));
    EXPECT_THAT(texts("Win/btnTen/CostItem"), testing::Contains("2000"));
    driver.Tap("Win/btnOne");
    driver.WaitForClosed(WindowModel::RecruitProbabilityView);
    EXPECT_EQ(LobbyPlayerDataManager::Instance().GetItemOwnNums(kKey), 4);
}

}  // namespace
}  // namespace wk
