/*
 * Tests the backpack mode: its refresh counts, the bag battle, and the lobby's record, pass and
 * handbook. The plain tests set records on BackpackPlayMgr or BackpackManager directly, while
 * BagTest starts a real bag battle and works on its grid between waves. Items are created into the
 * offer, dropped on squares and handed to the round when the start button is tapped. Client state
 * is then compared with what the server counted, often with a reply delayed or held so that the
 * moment before the answer can be seen.
 */
#include <gmock/gmock.h>

#include <functional>
#include <set>
#include <tuple>

#include "battle/round/bag_round.h"
#include "battle/view/current_battle.h"
#include "commerce/pass/battle_pass_manager.h"
#include "commerce/shop/lobby_shop_manager.h"
#include "config/enums/item_type.h"
#include "config/tables/backpack_basic.h"
#include "config/tables/backpack_goods.h"
#include "config/tables/backpack_goods_level.h"
#include "config/tables/backpack_goods_refresh.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/scene/logic_scene_manager.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "lobby/launch/lobby_battle_level_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "modes/backpack/backpack_grid_views.h"
#include "modes/backpack/backpack_manager.h"
#include "modes/backpack/backpack_play_mgr.h"
#include "proto/instance/ctl_instance.pb.h"
#include "proto/map.h"
#include "standin/features/backpack.h"
#include "standin/player.h"
#include "tests/support/client_test.h"
#include "tests/support/held_answer.h"
#include "tests/support/table_rows.h"
#include "tests/support/wall_label.h"
#include "tools/drive/battle_bot.h"
#include "tools/drive/sight.h"
#include "ui/controls/ui_button.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

using RefreshType = BackpackSynEnum::ItemRefreshType;

constexpr int kRefreshTicket = ToInt(EItemType::BackpackRefreshTicket);
constexpr int kAttackGoods = 101;  // two cells side by side, four levels
constexpr int kLockedGoods = 102;  // one cell; its level 4 must be paid for
// The level row's id is made of goods and level: 102 * 100 + 4 = 10204.
constexpr int kLockedLevel = 10204;
constexpr int kPieceGoods = 301;  // a one-cell bag piece
constexpr int kBackpackShop = 2101;
constexpr int kTicketGoods = 2101002;  // the backpack shop's refresh ticket

// Builds a count record as the server sends it: first the refreshes used, then the number allowed.
// {2, 5} means two of five used, three left. A list with one entry has no allowance.
md::RefreshDataList Counts(std::vector<int> coin, std::vector<int> ticket = {}) {
    md::RefreshDataList list;
    for (const int n : coin) list.add_coinrefreshtimeslist(n);
    for (const int n : ticket) list.add_itemrefreshtimeslist(n);
    return list;
}

TEST(BackpackRefreshes, TheSmallerOfTheRunsAndTheStagesAllowanceIsLeft) {
    struct Case {
        std::vector<int> total, stage;
        RefreshType type;
        int left;
    };
    // Row one: the run has 5 - 2 = 3 left and the stage 2 - 1 = 1, so 1 is the answer. Row two has
    // a used-up stage. In row three the run's list lacks its allowance, which means unlimited and
    // overrides the stage's limit. The last two ask for types that have no counts and get 0.
    const Case cases[] = {
        {{2, 5}, {1, 2}, RefreshType::Manual, 1},
        {{2, 5}, {2, 2}, RefreshType::Manual, 0},
        {{2}, {1, 2}, RefreshType::Manual, BackpackPlayMgr::kUnlimited},
        {{2, 5}, {1, 2}, RefreshType::None, 0},
        {{2, 5}, {1, 2}, static_cast<RefreshType>(4), 0},
    };
    BackpackPlayMgr& bag = BackpackPlayMgr::Instance();
    EXPECT_EQ(bag.GetCanRefreshItemCntInCurWaveByType(RefreshType::Manual), 0) << "before any reply";
    for (const Case& c : cases) {
        bag.totalRefreshRecord = Counts(c.total);
        bag.curWaveRefreshRecord = Counts(c.stage);
        EXPECT_EQ(bag.GetCanRefreshItemCntInCurWaveByType(c.type), c.left);
    }
    // Without an allowance the button text carries no numbers; with {1, 5} it shows what is left
    // of the total, 5 - 1 = 4.
    bag.totalRefreshRecord = Counts({}, {1});
    EXPECT_EQ(bag.GetAdvanceRefreshProgressText(), "高级刷新");
    bag.totalRefreshRecord = Counts({}, {1, 5});
    EXPECT_EQ(bag.GetAdvanceRefreshProgressText(), "高级刷新(4/5)");
}

TEST(BackpackRefreshes, AReplyWithoutTheRunsCountsLeavesNoneAndAStageItLeavesOutKeepsItsOwn) {
    BackpackPlayMgr& bag = BackpackPlayMgr::Instance();
    // Set by hand so that there is something to keep: the reply below has an entry for stage 2 but
    // none for stage 1.
    bag.curWaveRefreshRecord = Counts({1, 2});
    md::GetRefreshDataRsp reply;
    *reply.mutable_mytotalrefreshdata() = Counts({2, 5});
    MapPut(reply.mutable_mywaverefreshdata(), 2, Counts({0, 3}));
    bag.UpdateRecords(reply, 1);
    EXPECT_EQ(bag.GetCanRefreshItemCntInCurWaveByType(RefreshType::Manual), 1) << "stage 1 keeps its counts";
    // Stage 2 replaces the counts with {0, 3}. Run and stage then both have three left, 5 - 2 and
    // 3 - 0.
    bag.UpdateRecords(reply, 2);
    EXPECT_EQ(bag.GetCanRefreshItemCntInCurWaveByType(RefreshType::Manual), 3);
    // A run record that is missing altogether counts as nothing left, unlike one that is present
    // with a single entry, which means unlimited.
    reply.clear_mytotalrefreshdata();
    bag.UpdateRecords(reply, 2);
    EXPECT_EQ(bag.GetCanRefreshItemCntInCurWaveByType(RefreshType::Manual), 0) << "not unlimited";
}

// Both prices are needed: rounding halves up would turn 2.5 into 3, and cutting off the fraction
// would turn 3.5 into 3. The second pass adds a row for the same refresh type, and its price must
// be the one in force.
TEST(BackpackRefreshes, APriceRoundsHalvesToTheEvenNeighbour) {
    BackpackPlayMgr& bag = BackpackPlayMgr::Instance();
    for (const auto& [price, expected] : {std::pair{2.5f, 2}, {3.5f, 4}}) {
        AddRows(Configs::BackpackGoodsRefresh(),
                {{.RefreshType = 2, .FrontRefreshConsume = {10201033}, .ConsumeParam = {price}}});
        EXPECT_EQ(bag.GetRefreshConsumeWithType(RefreshType::Manual)->count, expected);
    }
}

/// Between the first waves of a bag battle, with the veteran's tickets.
class BagTest : public LobbyTest {
protected:
    // Leaves the player with exactly three refresh tickets, whatever the count was before, by
    // taking all of them and granting three. Tests below rely on that number. The battle starts
    // after the edit, and the start button on screen is the sign that the bag can be used.
    void SetUp() override {
        LobbyTest::SetUp();
        Server().EditPlayer([](standin::Player& player) {
            player.Take(kRefreshTicket, player.Count(kRefreshTicket));
            player.Grant(kRefreshTicket, 3);
        });
        LobbyBattleLevelManager::StartTranscriptionsBattle(md::InstanceTypeBackpack, 1);
        driver.WaitUntil("the bag", [] { return !drive::FindTargets("BackpackSynPlayMainPanel/startBtn").empty(); });
        driver.Advance(1);
    }

    static BackpackPlayMgr& Bag() { return BackpackPlayMgr::Instance(); }
    static BackpackItemMgr& Items() { return *Bag().ItemMgr(); }
    static BagRound& Round() { return CurrentBattle::Round<BagRound>(); }

    // Takes the result without a null check, so the coordinates must lie on the grid: the lookup
    // gives nullptr outside it.
    static BackpackBaseCellLogic& Place(int col, int row) {
        return *Bag().BaseCellMgr()->GetBackPackCellLogicByCoordinates({col, row});
    }
    // A place is a spot of the grid, a square is a piece of bag lying on it, and the two have
    // different entity ids. Returns the square's id, 1 or more, or -1 where the place is bare.
    static int SquareAt(int col, int row) { return Place(col, row).Data()->ItemCellEntityId(); }
    // Puts a new item of this goods and level into the offer, as a refresh would. The item belongs
    // to the manager, and a bag piece is gone once it has joined the bag, so keep its id and not
    // the reference beyond that.
    static BackpackItemLogic& Offer(int goods, int level) {
        BackpackItemLogic& item = Items().CreateItem(goods, level);
        Items().AddItemLogicToSpawn(&item, -1);
        return item;
    }
    /// Drops the item onto these places as the views would report them.
    static bool Drop(BackpackItemLogic& item, std::vector<int> claims) {
        // The dragged item's id has to be set first, since neither OnBeginDragItem nor Place is
        // told which item is meant. The claims collected in between are what Place judges. It
        // returns true for a merge and for pushing another item out as well, and false when
        // nothing was placed. Items claim square ids; bag pieces claim place ids, as they go where
        // no square is yet.
        Items().CurDragItemEntityID = item.EntityID();
        Items().OnBeginDragItem();
        for (const int id : claims) item.Data()->TryHighlightCell(id);
        return Items().Place();
    }
    static std::vector<int> ItemsInBag() { return Bag().ItemCellMgr()->GetAllItemEntityIDsInCell(); }
};

TEST_F(BagTest, TheFirstBagIsTheMiddleThreeByThreeAndAPointFindsTheCellUnderIt) {
    int squares = 0;
    for (int row = 0; row < BackpackSynEnum::MAX_CELL_ROWS; ++row) {
        for (int col = 0; col < BackpackSynEnum::MAX_CELL_COLS; ++col) {
            const bool inBag = col >= 1 && col <= 3 && row >= 2 && row <= 4;
            EXPECT_EQ(SquareAt(col, row) >= 1, inBag) << col << "," << row;
            // Counts the places that should hold a square, so the 9 below confirms that the loops
            // really covered the whole three by three, columns 1 to 3 and rows 2 to 4.
            squares += inBag;
        }
    }
    EXPECT_EQ(squares, 9);
    EXPECT_EQ(Bag().BaseCellMgr()->GetBackPackCellLogicByCoordinates({0, 7}), nullptr);
    EXPECT_EQ(Bag().BaseCellMgr()->GetBackPackCellLogicByCoordinates({-1, 0}), nullptr);

    const Vec3 centre = Place(2, 3).View()->GetNode()->Position();
    // Half a step from the centre lies exactly on the border to the next place.
    const float half = BackpackSynEnum::CELL_STEP / 2.0f;
    EXPECT_EQ(Bag().BaseCellMgr()->GetBackPackCellLogicByWorldPos(centre), &Place(2, 3));
    EXPECT_EQ(Bag().BaseCellMgr()->GetBackPackCellLogicByWorldPos(centre + Vec3(half, 0, 0)), &Place(3, 3))
        << "a border belongs to the cell on its right";
    // One unit beyond the left edge of the leftmost column is already off the grid.
    const Vec3 topLeft = Place(0, 0).View()->GetNode()->Position() - Vec3(half + 1, 0, 0);
    EXPECT_EQ(Bag().BaseCellMgr()->GetBackPackCellLogicByWorldPos(topLeft), nullptr);
}

TEST_F(BagTest, APieceOnTheLeftWidensTheBackgroundAndMovesTheGridBackToTheMiddle) {
    BackpackBaseCellMgr& places = *Bag().BaseCellMgr();
    const Ref<Node> bg = places.Grid->Get("Bg");
    const Vec2 gridBefore = RectTransform::Of(*places.Grid).AnchoredPosition();
    // Goes straight to the cell manager, so neither an item nor the server takes part. The new
    // square in column 0 makes the bag four columns wide while its rows stay 2 to 4.
    Bag().ItemCellMgr()->CreateItemCell(Place(0, 3).EntityID());
    places.SetBgLayOut(bg, false);
    EXPECT_EQ(RectTransform::Of(*bg).Size(), Vec2(808, 622));
    EXPECT_EQ(RectTransform::Of(*bg).AnchoredPosition(), Vec2(-32, -340));
    // The middle of columns 0 to 3 is 1.5 where that of 1 to 3 was 2, so the grid moves half a
    // column to the right, 93 units. The rows are unchanged, hence the 0.
    places.GetMovewholeCellOffset(places.Grid);
    EXPECT_EQ(RectTransform::Of(*places.Grid).AnchoredPosition() - gridBefore, Vec2(93, 0));
    // With the flag set the background takes another size, 1080 by 1438, in place of the one that
    // goes with the bag.
    places.SetBgLayOut(bg, true);
    EXPECT_EQ(RectTransform::Of(*bg).Size(), Vec2(1080, 1438));
}

TEST_F(BagTest, TwinsMergeExactlyOverEachOtherAndAnythingElseIsPushedBack) {
    // Two squares side by side, the shape of the attack goods. Using the same list for both drops
    // makes the overlap exact, which a merge requires along with equal goods and level.
    const std::vector<int> left = {SquareAt(1, 2), SquareAt(2, 2)};
    BackpackItemLogic& target = Offer(kAttackGoods, 2);
    ASSERT_TRUE(Drop(target, left));
    BackpackItemLogic& twin = Offer(kAttackGoods, 2);
    ASSERT_TRUE(Drop(twin, left));
    // The item that lay there goes up a level and stays; the one dropped on it is used up and no
    // longer in the bag.
    EXPECT_EQ(target.Data()->Level(), 3);
    EXPECT_THAT(ItemsInBag(), testing::ElementsAre(target.EntityID()));

    // Half over the level-3 item: it goes back to the offer.
    BackpackItemLogic& other = Offer(kAttackGoods, 1);
    ASSERT_TRUE(Drop(other, {SquareAt(2, 2), SquareAt(3, 2)}));
    EXPECT_THAT(ItemsInBag(), testing::ElementsAre(other.EntityID()));
    EXPECT_EQ(Items().ItemsInSpawn().back(), &target);

    // Off the bag: nothing is placed.
    BackpackItemLogic& outside = Offer(kAttackGoods, 1);
    // The goods needs two squares, but (3, 3) is in the last column of the bag, so just one could
    // be claimed. A partial fit is refused and the claim is dropped again.
    EXPECT_FALSE(Drop(outside, {SquareAt(3, 3)}));
    EXPECT_TRUE(outside.Data()->CellEntityIds().empty());
}

TEST_F(BagTest, ARefreshThatDrawsNothingKeepsTheOfferAndAnItemPushedBackStillGetsItsSlot) {
    // A copy, so that it can be compared with the live offer after the refresh that draws nothing.
    const std::vector<BackpackItemLogic*> offer = Items().ItemsInSpawn();
    ASSERT_FALSE(offer.empty());
    // A stage without a row draws no items: the offer stays as it was.
    EXPECT_EQ(Items().GenerateItemsForStage(999, BackpackSynEnum::ItemRefreshType::Manual), nullptr);
    EXPECT_EQ(Items().ItemsInSpawn(), offer);

    // Both items cover square (2, 2), so dropping the second sends the first back to the end of
    // the offer.
    BackpackItemLogic& placed = Offer(kAttackGoods, 1);
    ASSERT_TRUE(Drop(placed, {SquareAt(1, 2), SquareAt(2, 2)}));
    ASSERT_TRUE(Drop(Offer(kAttackGoods, 2), {SquareAt(2, 2), SquareAt(3, 2)}));
    ASSERT_EQ(Items().ItemsInSpawn().back(), &placed);
    // Every offered item, the pushed-back one too, has a slot of its own to rest on.
    std::set<std::tuple<float, float>> slots;
    for (BackpackItemLogic* item : Items().ItemsInSpawn()) {
        const Vec3 home = item->Data()->StartPos();
        // A zero start position would mean that the item was never given a slot.
        EXPECT_NE(home, Vec3{}) << item->EntityID();
        slots.emplace(home.x, home.y);
    }
    // The set keeps equal positions once, so it is as large as the offer only if no two items
    // share a slot.
    EXPECT_EQ(slots.size(), Items().ItemsInSpawn().size());
}

TEST_F(BagTest, ALockedOrTopLevelTwinDoesNotMerge) {
    for (const int level : {4}) {
        BackpackItemLogic& top = Offer(kAttackGoods, level);
        ASSERT_TRUE(Drop(top, {SquareAt(1, 4), SquareAt(2, 4)}));
        BackpackItemLogic& again = Offer(kAttackGoods, level);
        // Same goods, same level and same squares would merge at a lower level. At the top level
        // the item counts as any other in the way: the old one is pushed back and the new one
        // takes its place, both levels unchanged.
        ASSERT_TRUE(Drop(again, {SquareAt(1, 4), SquareAt(2, 4)}));
        EXPECT_EQ(top.Data()->Level(), level) << "no level above";
        EXPECT_THAT(ItemsInBag(), testing::ElementsAre(again.EntityID()));
    }
    BackpackItemLogic& locked = Offer(kLockedGoods, 4);
    ASSERT_TRUE(locked.Data()->IsLock());
    ASSERT_TRUE(Drop(locked, {SquareAt(3, 3)}));
    BackpackItemLogic& twin = Offer(kLockedGoods, 3);
    // Raised after its creation, so that both items stand at level 4 when they meet.
    twin.Data()->SetLevel(4);
    ASSERT_TRUE(Drop(twin, {SquareAt(3, 3)}));
    EXPECT_EQ(locked.Data()->Level(), 4);
}

TEST_F(BagTest, APieceJoinsOnlyWhereItBordersTheBagAndOnlyThenIsTheServerTold) {
    BackpackItemLogic& piece = Offer(kPieceGoods, 1);
    // Copied now, because the item no longer exists once it has become part of the bag.
    const int pieceId = piece.EntityID();
    // The drop itself succeeds: Place accepts the spot, and TrySpawnItemCellAsync judges
    // afterwards whether it borders the bag. The nearest square is (1, 2), so (0, 0) touches none,
    // and the piece is refused without a request.
    ASSERT_TRUE(Drop(piece, {Place(0, 0).EntityID()}));
    EXPECT_FALSE(driver.Await(Items().TrySpawnItemCellAsync()));
    driver.Advance(0.2f);
    EXPECT_TRUE(driver.Shows("扩展格子需相邻连接"));
    EXPECT_EQ(Server().TimesHandled(md::CMD_ADD_BACKPACK_SQUARE), 0);
    EXPECT_EQ(SquareAt(0, 0), -1);

    // The refused piece can be dropped again. (0, 2) touches square (1, 2), so the bag grows from
    // nine squares to ten, the server is told once and the item is used up.
    ASSERT_TRUE(Drop(piece, {Place(0, 2).EntityID()}));
    EXPECT_TRUE(driver.Await(Items().TrySpawnItemCellAsync()));
    driver.Advance(0.5f);
    EXPECT_GE(SquareAt(0, 2), 1);
    EXPECT_EQ(Bag().ItemCellMgr()->GetBackpackItemCellLogicList().size(), 10);
    EXPECT_EQ(Server().TimesHandled(md::CMD_ADD_BACKPACK_SQUARE), 1);
    EXPECT_EQ(Items().GetBackpackItemLogicByID(pieceId), nullptr);
}

TEST_F(BagTest, AWaveStartsOnlyWithAnAttackItemAndGetsEveryItemOfTheBag) {
    // The bag is still empty here, so the tap must show the notice instead of starting a wave.
    driver.Tap("BackpackSynPlayMainPanel/startBtn");
    EXPECT_TRUE(driver.Shows("背包中没有技能物品，无法开启战斗!"));
    ASSERT_TRUE(Drop(Offer(201, 2), {SquareAt(3, 4)}));
    ASSERT_TRUE(Drop(Offer(kAttackGoods, 3), {SquareAt(1, 2), SquareAt(2, 2)}));
    driver.Tap("BackpackSynPlayMainPanel/startBtn");
    // The round gets skill ids, not goods ids: goods 101 arrives as skill 102 and goods 201 as
    // skill 301, each with the item's level. These numbers also occur as goods ids above and must
    // not be mixed up. The attack item comes first although it was dropped second.
    EXPECT_THAT(Round().lastSetSkills, testing::ElementsAre(BagRound::ItemSkill{102, 3}, BagRound::ItemSkill{301, 2}));
}

TEST_F(BagTest, TheSkillBarShowsEveryCopyOfASkillAndOnlyTheShieldMakersThereAre) {
    ASSERT_TRUE(Drop(Offer(kAttackGoods, 1), {SquareAt(1, 2), SquareAt(2, 2)}));
    ASSERT_TRUE(Drop(Offer(kAttackGoods, 1), {SquareAt(1, 4), SquareAt(2, 4)}));
    driver.Tap("BackpackSynPlayMainPanel/startBtn");
    driver.Step();
    const Ref<Node> bar = UIManager::GetWindow(WindowModel::UIBattleMainView)
                              ->GetPanel(PanelModel::BattleBackpackSynSkillPanel)
                              ->GetNode();
    int shown = 0;
    // Children that are switched off are in the list too, so the active ones alone are counted.
    // Two copies of one skill must give two entries and not one.
    for (const auto& entry : bar->Get("rectScrollSkill/Scroll View/Viewport/Content")->Children())
        shown += entry->ActiveSelf();
    EXPECT_EQ(shown, 2);
    // No shield maker was placed, so the whole shield bar stays hidden.
    EXPECT_FALSE(bar->Get("rectScrollShield")->ActiveSelf());
}

TEST_F(BagTest, AtTheLastBattleLevelTheLevelBarIsFull) {
    ASSERT_TRUE(Drop(Offer(kAttackGoods, 1), {SquareAt(1, 2), SquareAt(2, 2)}));
    driver.Tap("BackpackSynPlayMainPanel/startBtn");
    driver.Step();
    // The last battle level needs no more kills.
    CurrentBattle::Level().curLvKilledNum = 0;
    // With both counts at 0, kills divided by kills needed would be 0 / 0, so a full bar cannot
    // come from the plain ratio. Opening the panel again below makes it draw from these values.
    CurrentBattle::Level().lvUpNeedKilledNum = 0;
    driver.Await(UIManager::GetWindow(WindowModel::UIBattleMainView)
                     ->OpenPanel(PanelModel::BackpackSynPlayMainPanel, {Action{}}));
    driver.Advance(1);
    const Ref<Node> bar = driver.Find("BackpackSynPlayMainPanel/titlePanel/BattleLvProgressGroup/ImgBattleLvProgress");
    EXPECT_FLOAT_EQ(RectTransform::Of(*bar).Width(), 600);
}

// An item of several squares is offered within its own column and no taller than its slot, its level still read at
// full size, and is placed at its size in the bag, its cells on the squares.
TEST_F(BagTest, AnOfferedItemFitsItsColumnAndIsPlacedAtItsSizeInTheBag) {
    const Ref<Node> tray = driver.WaitFor(PanelModel::BackpackSynPlayMainPanel)->Get("panelContent/itemSpawnContent");
    const auto& offer = Items().ItemsInSpawn();
    ASSERT_FALSE(offer.empty());
    // The space for one item: the tray's width shared evenly among the items on offer, and the
    // height of the slot template.
    const Vec2 room{RectTransform::Of(*tray).Width() / static_cast<float>(offer.size()),
                    RectTransform::Of(*tray->Get("slotPrefab")).Height()};
    bool anyShrunk = false;
    for (const BackpackItemLogic* item : offer) {
        const Ref<Node> view = item->View()->GetNode();
        const float scale = view->LocalScale().x;
        // The rect's size leaves the node's own scale out, so it is multiplied in before the
        // comparison with the room.
        const Vec2 drawn = RectTransform::Of(*view).Size() * scale;
        EXPECT_LE(drawn.x, room.x + 0.01f) << item->EntityID();
        EXPECT_LE(drawn.y, room.y + 0.01f) << item->EntityID();
        // The badge is a child of the shrunken view and has to undo its scale: at 0.5 for the item
        // it would need 2, and the product is 1.
        EXPECT_FLOAT_EQ(scale * view->Get("icon/levelBg")->LocalScale().x, 1) << "the level keeps its size";
        anyShrunk |= scale < 1;
    }
    // Without an item that had to shrink, the checks in the loop would pass without testing the
    // scaling.
    ASSERT_TRUE(anyShrunk) << "the first offer holds an item of several squares";

    // Drags on the screen and not through Drop, so that the views take part and their scale and
    // position can be checked.
    ASSERT_TRUE(drive::DragAttackItemIntoBag(driver));
    driver.Advance(0.2f);
    ASSERT_EQ(ItemsInBag().size(), 1);
    const BackpackItemLogic* placed = Items().GetBackpackItemLogicByID(ItemsInBag()[0]);
    const Ref<Node> view = placed->View()->GetNode();
    EXPECT_FLOAT_EQ(view->LocalScale().x, 1);
    for (const int id : placed->Data()->CellEntityIds()) {
        const Vec2 square = Bag().ItemCellMgr()->GetBackpackItemCellLogicByID(id)->View()->GetNode()->Position();
        const auto& cells = view->Get("grid")->Children();
        // For each square that the item claims there must be a visible cell of its view less than
        // one unit away. Comparing positions shows that the drawn item really covers what the data
        // says it does.
        EXPECT_TRUE(std::ranges::any_of(cells,
                                        [&](const Ref<Node>& cell) {
                                            return cell->ActiveSelf() &&
                                                   glm::distance(Vec2(cell->Position()), square) < 1;
                                        }))
            << "square " << id;
    }
}

TEST_F(BagTest, TheWallsChangeLabelStaysClearOfTheHandbookButton) {
    // The label is looked at during a wave, and a wave needs an attack item in the bag.
    ASSERT_TRUE(Drop(Offer(kAttackGoods, 1), {SquareAt(1, 2), SquareAt(2, 2)}));
    driver.Tap("BackpackSynPlayMainPanel/startBtn");
    driver.Step();
    EXPECT_EQ(WallChangeLabelFaults(driver), drive::Faults{});
}

TEST_F(BagTest, AShieldMakerWithoutACooldownKeepsItsOverlayFull) {
    constexpr BagRound::ItemSkill kShieldMaker{301, 2};
    ASSERT_NE(Round().FindRow(kShieldMaker), nullptr);
    // A copy of the row with its cooldown set to 0, added again under the same skill and level to
    // take the place of the old one. It must be in the table before the wave starts, when the
    // shield maker's entry is built.
    auto row = *Round().FindRow(kShieldMaker);
    row.SkillParam[1] = 0;
    AddRows(Configs::BackpackGoodsLevel(), {row});
    ASSERT_TRUE(Drop(Offer(201, 2), {SquareAt(3, 4)}));
    // Serves just to let the wave start; the shield maker alone would be refused.
    ASSERT_TRUE(Drop(Offer(kAttackGoods, 1), {SquareAt(1, 2), SquareAt(2, 2)}));
    driver.Tap("BackpackSynPlayMainPanel/startBtn");
    driver.Step();
    driver.Step();
    const Ref<Node> shields = UIManager::GetWindow(WindowModel::UIBattleMainView)
                                  ->GetPanel(PanelModel::BattleBackpackSynSkillPanel)
                                  ->GetNode()
                                  ->Get("rectScrollShield/Scroll View/Viewport/Content");
    int shown = 0;
    for (const auto& entry : shields->Children()) {
        if (!entry->ActiveSelf()) continue;
        ++shown;
        EXPECT_EQ(entry->Get("ImgCD")->Get<Image>()->FillAmount(), 1.f);
    }
    // Exactly one visible entry, which also shows that the check of the overlay in the loop was
    // reached.
    EXPECT_EQ(shown, 1);
}

TEST_F(BagTest, TheQuickBuyOffersATicketOnlyWhileTheBackpackShopHasGoods) {
    // A reference, because the pages arrive with the reply to the request below and the wait has
    // to see them come.
    auto& pages = LobbyShopManager::Instance().data;
    LobbyShopManager::Instance().GetShopGoodsListReq({kBackpackShop});
    driver.WaitUntil("the backpack shop", [&pages] { return pages && pages->contains(kBackpackShop); });
    ASSERT_FALSE(pages->at(kBackpackShop).empty());
    // Empties the list but keeps the shop's key, so that at() still finds it. The quick buy then
    // meets a shop that is loaded and has nothing to sell. The goods are put back afterwards and
    // the same call opens the window.
    const ShopGoodsList goods = std::exchange(pages->at(kBackpackShop), {});
    QuickBuyInBackpackShop(kTicketGoods);
    driver.Step();
    EXPECT_FALSE(driver.IsOpen(WindowModel::ShopQuickBuyPopView));
    pages->at(kBackpackShop) = goods;
    QuickBuyInBackpackShop(kTicketGoods);
    driver.WaitFor(WindowModel::ShopQuickBuyPopView);
}

TEST_F(BagTest, ThePickerHandsOverOnlyTheRowsWithASkillInRowOrder) {
    const auto view = UIManager::GetWindow(WindowModel::UIBattleMainView);
    driver.Await(view->OpenPanel(PanelModel::BattleBagSelectSkillPanel));
    const auto rows = view->GetPanel(PanelModel::BattleBagSelectSkillPanel)
                          ->GetNode()
                          ->Get("Scroll View/Viewport/Content")
                          ->Children();
    const auto choose = [&rows](size_t row, int skill, int level) {
        // The dropdowns take positions. Skill 0 is no choice and 1 the first skill; level
        // positions start at 0 for level 1, so choose(1, 1, 2) becomes the first skill at level 3
        // and choose(2, 1, 0) the same skill at level 1.
        rows.at(row)->Get("DropdownSkill")->Get<Dropdown>()->SetValue(skill);
        rows.at(row)->Get("DropdownLevel")->Get<Dropdown>()->SetValue(level);
    };
    // The hidden template comes first.
    choose(1, 1, 2);
    choose(2, 1, 0);
    choose(3, 2, 3);
    rows.at(3)->Get("btnClear")->Get<UIButton>()->onClick.Fire();  // a level was chosen, but no skill is left
    const int first = 102;  // the first skill that items carry; bag pieces carry none
    driver.Tap("BattleBagSelectSkillPanel/btnStart");
    EXPECT_THAT(Round().lastSetSkills,
                testing::ElementsAre(BagRound::ItemSkill{first, 3}, BagRound::ItemSkill{first, 1}));
}

TEST_F(BagTest, ACoinRefreshIsPaidOnlyWhenItStillHappensAfterTheWarning) {
    Offer(kLockedGoods, 4);  // worth a warning
    const float purse = Round().Coin();
    driver.Tap("BackpackSynPlayMainPanel/refreshBtn");
    driver.WaitFor(WindowModel::CommonMsgPopView);
    // Changes the stage's counts while the warning is open: three of three used leaves none.
    // Confirming must look at the counts again before it takes coins, or the player would pay for
    // a refresh that cannot happen.
    Bag().curWaveRefreshRecord = Counts({3, 3});
    driver.Tap("CommonMsgPopView/btnSure");
    EXPECT_EQ(Round().Coin(), purse);
}

TEST_F(BagTest, TheServerCountsTicketRefreshesAndTradesATicketForCoins) {
    // Two of the three tickets go here. The third refresh fails on the stage's limit and not for
    // want of a ticket, which leaves one for the trade.
    ASSERT_TRUE(driver.Await(Bag().ReqRefreshBackpackItem(RefreshType::Advance)));
    ASSERT_TRUE(driver.Await(Bag().ReqRefreshBackpackItem(RefreshType::Advance)));
    driver.ExpectError("刷新次数已用完");
    EXPECT_FALSE(driver.Await(Bag().ReqRefreshBackpackItem(RefreshType::Advance))) << "two a stage";
    EXPECT_EQ(Bag().GetCanRefreshItemCntInCurWaveByType(RefreshType::Advance), 0);

    const float purse = Round().Coin();
    // Spends the last ticket for 40 coins. The next trade is refused and the purse must stay at
    // that sum.
    ASSERT_TRUE(driver.Await(Bag().ReqExchangeBackpackCoin()));
    EXPECT_EQ(Round().Coin(), purse + 40);
    driver.ExpectError("刷新券不足");
    EXPECT_FALSE(driver.Await(Bag().ReqExchangeBackpackCoin())) << "no ticket left";
    EXPECT_EQ(Round().Coin(), purse + 40);
}

// The panel stays tappable a moment after a quit from the menu, when the server has ended the run that its buttons
// would ask about: nothing is sent then.
TEST_F(BagTest, AfterAQuitNoRequestOfTheRunIsSent) {
    // The count so far, as the check is that the quit leaves it unchanged. The requests still
    // answer, with false.
    const int handled = Server().TimesHandled(md::CMD_REFRESH_BACKPACK_ITEM);
    driver.Tap("BackpackSynPlayMainPanel/titlePanel/BtnInfo");
    driver.Advance(0.5f);
    driver.Tap("BtnQuit");
    EXPECT_FALSE(driver.Await(Bag().ReqRefreshBackpackItem(RefreshType::Manual)));
    EXPECT_FALSE(driver.Await(Bag().ReqExchangeBackpackCoin()));
    EXPECT_EQ(Server().TimesHandled(md::CMD_REFRESH_BACKPACK_ITEM), handled);
}

// Tapped again before its reply, a ticket refresh would be judged by the tickets and counts the first has used up.
TEST_F(BagTest, ARefreshTappedAgainBeforeItsReplyCameIsNotSent) {
    const int handled = HandledWhileHeld(Server(), md::CMD_REFRESH_BACKPACK_ITEM, 2, [&] {
        driver.Tap("BackpackSynPlayMainPanel/advanceBtn");
        driver.Tap("BackpackSynPlayMainPanel/advanceBtn");
        // Gives the held answer time to arrive, because the count checked below is the one after
        // the refresh: two a stage, one used, one left.
        driver.Advance(3);
    });
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(Bag().GetCanRefreshItemCntInCurWaveByType(RefreshType::Advance), 1);
}

TEST_F(BagTest, ATradeWhoseRowLacksItsCoinsFailsBeforeTheTicketIsSpent) {
    // Replaces the exchange row by one without a coin amount, so the request has to fail while it
    // works out what the trade is worth.
    AddRows(Configs::BackpackBasic(), {{.ID = 3, .Name = "exchange"}});
    const float purse = Round().Coin();
    EXPECT_ANY_THROW(driver.Await(Bag().ReqExchangeBackpackCoin()));
    EXPECT_EQ(Round().Coin(), purse);
    int tickets = 0;
    // Reads the tickets from the server's player instead of the client's copy, since the question
    // is whether the server took one.
    Server().EditPlayer([&](standin::Player& player) { tickets = player.Count(kRefreshTicket); });
    EXPECT_EQ(tickets, 3);
}

// The ticket refresh, the coin trade and an unlock each hold what they spend until their answer, so that another of
// them priced meanwhile sees what it leaves; the answer takes what was held.
TEST_F(BagTest, EachSpendOfTheRunHoldsItsPriceUntilItsAnswer) {
    // The price is a pair of item id and count. Exactly that much is granted, and the item list is
    // fetched again so that the client knows of it before the unlock is tried.
    const auto& unlock = Configs::BackpackGoodsLevel().At(kLockedLevel).UsageConsumption.at(0);
    Server().EditPlayer([&](standin::Player& player) { player.Grant(unlock.at(0), unlock.at(1)); });
    LobbyPlayerDataManager::Instance().GetItemListReq(false);
    driver.Advance(0.3f);
    // The refresh and the trade both cost a ticket and run one after the other, so the three from
    // SetUp go down to two and then to one.
    const struct {
        const char* name;
        md::CMD command;
        PropData price;
        std::function<Task<bool>()> send;
    } spends[] = {
        {"refresh",
         md::CMD_REFRESH_BACKPACK_ITEM,
         {kRefreshTicket, 1},
         [] { return Bag().ReqRefreshBackpackItem(RefreshType::Advance); }},
        {"trade", md::CMD_EXCHANGE_BACKPACK_COIN, {kRefreshTicket, 1}, [] { return Bag().ReqExchangeBackpackCoin(); }},
        {"unlock",
         md::CMD_UNLOCK_BACKPACK_ITEM,
         {unlock.at(0), unlock.at(1)},
         [] { return Bag().ReqUnlockBackpackItem(kLockedLevel); }},
    };
    auto& purse = LobbyPlayerDataManager::Instance();
    for (const auto& spend : spends) {
        SCOPED_TRACE(spend.name);
        // Read anew for each spend, since the one before may have taken from the same item.
        const int owned = purse.GetItemOwnNums(spend.price.propID);
        ASSERT_GE(owned, spend.price.count);
        Server().Inject({.kind = standin::Fault::Kind::Delay, .command = spend.command, .seconds = 2});
        Task<bool> pending = spend.send();
        // Half a second into a delay of two, so the request is sent but not answered. With three
        // tickets owned, two must be spendable at this point.
        driver.Advance(0.5f);
        EXPECT_EQ(purse.GetItemSpendable(spend.price.propID), owned - spend.price.count);
        EXPECT_TRUE(driver.Await(std::move(pending)));
        driver.Advance(0.3f);
        // The answer lowers the owned number, and the hold must end with it. Three owned become
        // two, and two are spendable; a hold left in place would take the same ticket twice and
        // show one.
        EXPECT_EQ(purse.GetItemOwnNums(spend.price.propID), owned - spend.price.count);
        EXPECT_EQ(purse.GetItemSpendable(spend.price.propID), owned - spend.price.count) << "the hold let go";
    }
}

}  // namespace
}  // namespace wk

namespace wk {
namespace {

TEST(BackpackManager, TheLevelToStartIsTheFirstWithoutARecordAndNeverPastTheLast) {
    BackpackManager& mode = BackpackManager::Instance();
    // Nothing has been recorded yet, so the first level is the one to start.
    EXPECT_EQ(mode.GetCurLevel(), 1);
    md::GameDataBackpack record;
    // A record beyond the last level must be cut back to it.
    record.set_curlevel(BackpackManager::MaxLevel() + 3);
    mode.backpackSynData = record;
    EXPECT_EQ(mode.GetCurLevel(), BackpackManager::MaxLevel());
}

using BackpackLobbyTest = LobbyTest;

TEST_F(BackpackLobbyTest, TheHomeShowsTheNextLevelAndItsBestWaveAndTheViewIsKeptForTheDay) {
    Server().EditPlayer([](standin::Player& player) {
        md::UpdateInstanceResult result;
        result.set_battleoutcome(md::BATTLE_OUTCOME_VICTORY);
        standin::backpack::RecordResult(player, 1, result);
        md::ResultDataBackpack wave;
        wave.set_wave(4);
        // The wave travels as serialized bytes inside the result. The same result object is used
        // again with its outcome changed, so level 1 is won and level 2 is lost at wave 4; level 2
        // is therefore the next one, with 4 of 8 waves as its best.
        result.set_resultdata(wave.SerializeAsString());
        result.set_battleoutcome(md::BATTLE_OUTCOME_DEFEAT);
        standin::backpack::RecordResult(player, 2, result);
    });
    driver.Open(WindowModel::BackpackSynMainView);
    driver.WaitUntil("the record", [this] { return driver.Shows("第2关"); });
    EXPECT_TRUE(driver.Shows("最大波次：4/8"));
    driver.WaitUntil("the view", [] { return BackpackManager::Instance().isHaveShowDailyRed; });

    // The return to login must drop the record, so that the next player does not see this one's
    // progress.
    EventDispatcher::Fire(kOnBackToLogIn);
    EXPECT_FALSE(BackpackManager::Instance().backpackSynData);
}

TEST_F(BackpackLobbyTest, ThePassStoreRefreshingThePassRelightsItsDot) {
    // Put out by hand first, so that a count above 0 can come only from the pass data arriving.
    // The request goes through BattlePassManager and not through the mode's own manager, which
    // still has to notice it.
    RedDotManager::setRedDotCount(RedDotID::BackpackBattlePass, 0);
    Server().EditPlayer(
        [](standin::Player& player) { standin::backpack::RecordResult(player, 1, md::UpdateInstanceResult()); });
    driver.Await(BattlePassManager::Instance().ReqGetBattlePassDataAsync(BackpackManager::kPassType));
    EXPECT_GT(RedDotManager::getRedDotCount(RedDotID::BackpackBattlePass), 0);
}

TEST_F(BackpackLobbyTest, ThePassCountsTheRunsWonSoFar) {
    Server().EditPlayer([](standin::Player& player) {
        md::UpdateInstanceResult result;
        result.set_battleoutcome(md::BATTLE_OUTCOME_VICTORY);
        for (const int level : {1, 2}) standin::backpack::RecordResult(player, level, result);
    });
    driver.Open(WindowModel::BackpackBattlePassView);
    const auto& pass = BackpackManager::Instance().BattlePassData();
    // Waits for the data before the text: the text is compared with the current progress, so a
    // label that reads 0 before the reply would match as well.
    driver.WaitUntil("the pass", [&] { return pass.GetNowProgress() > 0; });
    driver.WaitUntil("the count", [&] {
        return driver.TextOf("textProcess") == "累计通关:" + std::to_string(pass.GetNowProgress());
    });
}

}  // namespace
}  // namespace wk

namespace wk {
namespace {

using GoodsDetailTest = LobbyTest;

// Counts the level lines of the open detail window that are visible and have their highlight on.
// The window must be open, as its node is used without a check. Lines that are switched off are
// left out whatever their highlight says.
int MarkedLines() {
    int marked = 0;
    const Ref<Node> window = UIManager::GetWindow(WindowModel::BackpackSynHandBookSingleInfo)->GetNode();
    for (const auto& line : window->Get("win/info/rectScroll/Scroll View/Viewport/Content")->Children()) {
        marked += line->ActiveSelf() && line->Get("unlockBg")->ActiveSelf();
    }
    return marked;
}

TEST_F(GoodsDetailTest, ASkillGoodsMarksEveryLevelReachedAndASpecialOneOnlyItsOwn) {
    // The window gets the goods row and the level reached. Goods 107 at level 2 marks the lines of
    // levels 1 and 2, while goods 202 at the same level marks the line of level 2 alone.
    driver.Open(WindowModel::BackpackSynHandBookSingleInfo, {&Configs::BackpackGoods().At(107), 2});
    EXPECT_TRUE(driver.Shows("lv2"));
    EXPECT_EQ(MarkedLines(), 2);
    driver.Tap("btnMask");
    driver.WaitForClosed(WindowModel::BackpackSynHandBookSingleInfo);

    driver.Open(WindowModel::BackpackSynHandBookSingleInfo, {&Configs::BackpackGoods().At(202), 2});
    EXPECT_TRUE(driver.Shows("Lv2 每波结束时额外获得8个背包币")) << "the item's name in the effect";
    EXPECT_EQ(MarkedLines(), 1);
}

}  // namespace
}  // namespace wk

namespace wk {
namespace {

using HandbookTest = LobbyTest;

TEST_F(HandbookTest, AMetGoodsPaysItsRewardOnceAndTakeAllClearsTheRest) {
    // Goods 101 and 102 are met, 104 is not, which gives the test a locked one to compare with.
    Server().EditPlayer([](standin::Player& player) { standin::backpack::MeetGoods(player, {101, 102}); });
    BackpackManager& mode = BackpackManager::Instance();
    driver.Open(WindowModel::BackpackSynMainView);
    driver.Tap("btnTujian");
    driver.WaitFor(WindowModel::BackpackSynItemHandbookView);
    // The states come with a reply after the view has opened, so they are waited for and not read
    // at once.
    driver.WaitUntil("the states", [&mode] { return mode.IsUnlocked(101); });
    EXPECT_TRUE(mode.HasRewardCanGet(102));
    EXPECT_FALSE(mode.IsUnlocked(104));
    // Each cell goes by its goods id; a met goods opens its detail.
    driver.Tap("101");
    driver.WaitFor(WindowModel::BackpackSynHandBookSingleInfo);
    UIManager::CloseWindow(WindowModel::BackpackSynHandBookSingleInfo);

    // Taking one reward must leave the other open, so 102 is checked right after 101 has been
    // marked as received.
    mode.TakeItemRewardReq(101);
    driver.WaitFor(WindowModel::CommonRewardView);
    EXPECT_TRUE(mode.CheckRewardStatus(101, md::REWARD_STATUS_RECEIVED));
    EXPECT_TRUE(mode.HasRewardCanGet(102));
    // Goods id 0 asks for every reward that is still open, here the one of 102.
    mode.TakeItemRewardReq(0);
    driver.WaitUntil("all taken", [&mode] { return !mode.HasRewardCanGet(102); });
}

}  // namespace
}  // namespace wk
