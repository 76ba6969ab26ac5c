/*
 * Exercises the skill card factory: ordering cards into its queue, letting time make them,
 * cancelling, finishing at once for diamonds, and the windows that do this. The fixture's tests
 * send through the manager, or tap a window that does, and then compare the client's record with
 * what the server did. Time is moved on the server's clock, and the client learns of finished
 * cards by reading the queue again. Many tests hold or spoil a reply to check that one request at
 * a time is sent and that the queue is reread when its state is in doubt. The last tests need no
 * lobby and check the record, the unlock text and the count limits directly.
 */
#include <gmock/gmock.h>

#include <functional>

#include "base/home_base/main_home_base_panel_manager.h"
#include "base/skill_cards/skill_config_helper.h"
#include "base/skill_cards/skill_preparation_manager.h"
#include "base/skill_cards/skill_preparation_views.h"
#include "config/enums/item_type.h"
#include "config/tables/battle_skill_buff.h"
#include "config/tables/skill_base.h"
#include "config/tables/weapon_collection.h"
#include "core/scene/logic_scene_manager.h"
#include "engine/sprite/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/recycling_list.h"
#include "growth/skills/lobby_skill_manager.h"
#include "net/login/server_manager.h"
#include "standin/features/home_base.h"
#include "standin/features/skill_cards.h"
#include "tests/support/client_test.h"
#include "tests/support/held_answer.h"
#include "tests/support/table_rows.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr int kDiamond = ToInt(EItemType::Diamond);
/// Cards of the gun's base skill: a cheap one and one a slot may hold once.
constexpr int kCheapCard = 10001, kSingleCard = 10004;
/// Longer than any test waits.
constexpr int64_t kBuildSeconds = 3600;

// Both helpers return references to shared objects, so a Record() call after a reply sees the
// updated data without being fetched anew.
SkillPreparationManager& Factory() { return SkillPreparationManager::Instance(); }
SkillPreparationData& Record() { return Factory().GetData(); }

// Reduces the queue to pairs of card id and count and leaves out the add cell. An empty queue is
// therefore empty here, although GetLineDataList() still holds one entry.
std::vector<std::pair<int, int>> Lines() {
    std::vector<std::pair<int, int>> lines;
    for (const auto& line : Record().GetLineDataList()) {
        if (!line->isAdd()) lines.emplace_back(line->GetID(), line->GetCount());
    }
    return lines;
}

/// The veteran's factory, emptied: no stock, no queue.
class SkillCardFactoryTest : public ClientTest {
protected:
    void SetUp() override {
        EnterLobby([](standin::Player& player) {
            auto& factory = standin::skill_cards::Of(player);
            // The right side is complete before it is assigned, so plans is still read from the
            // old factory. Fields not named fall back to their defaults, which empties stock and
            // queue.
            factory = {.plans = factory.plans};
        });
        // The buildings are read before the factory, since the factory's state and capacity depend
        // on its building.
        MainHomeBasePanelManager::Instance().GetAllBuildData();
        driver.Advance(0.3f);
        ASSERT_TRUE(driver.Await(Factory().SendToGetBuildSKillCardData()));
    }

    // True means the order was accepted and its answer was read. False covers a refusal, an answer
    // that did not decode and an order that was not sent.
    bool Order(std::vector<std::pair<int, int>> order) {
        return driver.Await(Factory().SendToPutSkillCardListInProductQueue(std::move(order)));
    }
    // Moves the server's clock, lets the client run for just over a second and then reads the
    // queue back. A failed ASSERT in here leaves this helper alone; the calling test runs on.
    void Pass(int64_t seconds) {
        Server().GetClock().Advance(seconds);
        driver.Advance(1.1f);
        ASSERT_TRUE(driver.Await(Factory().SendToGetBuildSKillCardData()));
    }
    // The time of a single card; a line takes this times its count.
    static int Seconds(int cardId) { return Configs::BattleSkillBuff().At(cardId).CardTimeCost; }
    static int Cost(int cardId) { return Configs::BattleSkillBuff().At(cardId).CardCost; }
};

TEST_F(SkillCardFactoryTest, CardsOrderedOneAfterAnotherComeIntoStoreInTheirOwnTime) {
    ASSERT_TRUE(Order({{kCheapCard, 2}, {kSingleCard, 1}}));
    EXPECT_THAT(Lines(), testing::ElementsAre(std::pair(kCheapCard, 2), std::pair(kSingleCard, 1)));
    // The entry for adding a card comes last, behind the real lines.
    EXPECT_TRUE(Record().GetLineDataList().back()->isAdd());
    // Occupied capacity is the sum of count times cost over the lines.
    EXPECT_EQ(Record().CurrentProduceCap(), 2 * Cost(kCheapCard) + Cost(kSingleCard));
    // At the second of the order, the head card has all its time before it.
    SyncClientClock();
    EXPECT_EQ(Record().GetRemainTime(), Seconds(kCheapCard));

    // An order of the card at the end of the queue joins its line.
    ASSERT_TRUE(Order({{kSingleCard, 1}}));
    EXPECT_THAT(Lines(), testing::ElementsAre(std::pair(kCheapCard, 2), std::pair(kSingleCard, 2)));

    // One second past both cheap cards. The next line has then barely begun, so its two cards are
    // still in the queue.
    Pass(2 * Seconds(kCheapCard) + 1);
    EXPECT_EQ(Record().getCardDataByID(kCheapCard), 2);
    EXPECT_EQ(Record().GetCardDataAllNum(), 2);
    EXPECT_THAT(Lines(), testing::ElementsAre(std::pair(kSingleCard, 2)));
    EXPECT_EQ(Record().GetStorageCaps(), "2/" + std::to_string(Record().GetSaveCapacity(2)));
}

TEST_F(SkillCardFactoryTest, RemovingALineTakesItsCardsAndKeepsTheHeadCardsTime) {
    ASSERT_TRUE(Order({{kCheapCard, 3}, {kSingleCard, 1}}));
    // Ten seconds run first, so that a restart of the head card by a cancel would show as a later
    // end time.
    Pass(10);
    const int64_t headEnd = Record().GetEndTime();
    // The arguments are the line's place, whether to cancel everything, and a count. Two cards are
    // asked of a line that holds one: the line goes and the head line keeps its three.
    ASSERT_TRUE(driver.Await(Factory().SendToCancelSkillCardInProductQueue(1, false, 2)));
    EXPECT_THAT(Lines(), testing::ElementsAre(std::pair(kCheapCard, 3)));
    EXPECT_EQ(Record().GetEndTime(), headEnd);
    // Taking one of the head line's three cards must not touch the card in progress, so the end
    // time stays.
    ASSERT_TRUE(driver.Await(Factory().SendToCancelSkillCardInProductQueue(0, false, 1)));
    EXPECT_THAT(Lines(), testing::ElementsAre(std::pair(kCheapCard, 2)));
    EXPECT_EQ(Record().GetEndTime(), headEnd);
    ASSERT_TRUE(driver.Await(Factory().SendToCancelSkillCardInProductQueue(0, true, 0)));
    EXPECT_THAT(Lines(), testing::IsEmpty());
    // The one entry left is the add cell.
    EXPECT_EQ(Record().GetLineDataList().size(), 1u);
    EXPECT_EQ(Record().CurrentProduceCap(), 0);
}

TEST_F(SkillCardFactoryTest, ALinesRemoveButtonAsksForItsCountOfCardsNotItsCardId) {
    ASSERT_TRUE(Order({{kCheapCard, 3}}));
    driver.Open(WindowModel::SkillPreparationMainView, {PanelModel::SkillPreparationProducePanel});
    driver.WaitFor(PanelModel::SkillPreparationProducePanel);
    driver.Advance(0.6f);
    driver.Tap("lineRankScroll/removeLineBtn");
    driver.Advance(0.5f);
    md::CancelSkillCardFromProductQueue sent;
    // The request is read back from the server because the emptied queue proves little: a count
    // above the line's, such as a card id of 10001, would empty the line just the same.
    ASSERT_TRUE(sent.ParseFromString(Server().LastRequest(md::CMD_CANCEL_SKILL_CARD_FROM_PRODUCT_QUEUE)));
    EXPECT_EQ(sent.count(), 3);
    EXPECT_FALSE(sent.isall());
    EXPECT_THAT(Lines(), testing::IsEmpty());
}

TEST_F(SkillCardFactoryTest, ALineRemovedOnceTheHeadCardIsDueReadsTheQueueAgainRatherThanCancelByAPlaceThatMoved) {
    ASSERT_TRUE(Order({{kCheapCard, 1}, {kSingleCard, 2}}));
    // The head card is made on the server; the client still shows its line.
    Server().GetClock().Advance(Seconds(kCheapCard) + 1);
    SyncClientClock();
    ASSERT_TRUE(Record().IsHeadDue());
    // Place 1 is right on the client's list, but on the server the finished head line has gone and
    // the same cards now stand at place 0. Nothing may be cancelled by the old place, so both
    // cards remain.
    Factory().RemoveSkillInQueue(1, 2);
    driver.Advance(0.5f);
    EXPECT_THAT(Lines(), testing::ElementsAre(std::pair(kSingleCard, 2)));
    EXPECT_EQ(Record().getCardDataByID(kCheapCard), 1);

    // On the fresh queue the same line is removed by its new place.
    ASSERT_FALSE(Record().IsHeadDue());
    Factory().RemoveSkillInQueue(0, 2);
    driver.Advance(0.5f);
    EXPECT_THAT(Lines(), testing::IsEmpty());
}

TEST_F(SkillCardFactoryTest, TheQueueOpensAtItsHeadAndARefillBringsItsAddCellIn) {
    // More lines than the list shows at once, so that its position tells.
    Server().EditPlayer([](standin::Player& player) {
        auto& factory = standin::skill_cards::Of(player);
        // Neighbouring lines hold different cards and so stay separate. The 12 lines take indexes
        // 0 to 11 and the add cell is index 12, which makes the 13 items expected below.
        for (int line = 0; line < 12; ++line) factory.queue.push_back({line % 2 ? kSingleCard : kCheapCard, 3});
        // An hour for the head card, so that no line finishes while the list is being measured.
        factory.headEnd = player.Now() + 3600;
    });
    driver.Open(WindowModel::SkillPreparationMainView, {PanelModel::SkillPreparationProducePanel});
    driver.WaitFor(PanelModel::SkillPreparationProducePanel);
    driver.Advance(0.6f);
    const Ref<RecyclingList> list = driver.Find("lineRankScroll")->Get<RecyclingList>();
    ASSERT_EQ(list->ItemCount(), 13);
    // The head line's card picture, once loaded.
    ASSERT_TRUE(list->ShownItem(0));
    const auto icon = list->ShownItem(0)->GetNode()->Get("lineType/lineIcon")->Get<Image>()->GetSprite();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->Name(), Sprite::Find(SkillConfigHelper::GetSkillIconByBattleSkillId(kCheapCard))->Name());
    // Whether a cell stands wholly in the viewport.
    const auto inView = [&](int index) {
        const Ref<ListCell> cell = list->ShownItem(index);
        // A cell scrolled out of reach may have no item at all, which counts as not in view.
        if (!cell) return false;
        const Rect view = list->viewport->ScreenBounds(), bounds = cell->GetRectTransform().ScreenBounds();
        // One pixel of slack on either side absorbs rounding in the layout.
        return bounds.min.x >= view.min.x - 1 && bounds.max.x <= view.max.x + 1;
    };
    EXPECT_TRUE(inView(0));
    EXPECT_FALSE(inView(12));

    // The end of the queue comes as far in as the list allows: its last place.
    ASSERT_TRUE(driver.Await(Factory().SendToCancelSkillCardInProductQueue(0, false, 1)));
    driver.Advance(0.5f);
    EXPECT_TRUE(inView(12));
    EXPECT_FALSE(inView(0));

    // In a list with room to spare behind it, the add cell stops 130 from the leading edge.
    const Ref<RectTransform> box = list->GetNode()->Get<RectTransform>();
    // A third of the width shows fewer cells at once, so the list can scroll further in.
    box->SetWidth(box->Size().x / 3);
    driver.Advance(0.5f);
    // The list moves when it is refilled, so another card is cancelled after the resize. The head
    // line goes from 3 to 2 to 1 over the two cancels and never vanishes, which keeps the add cell
    // at index 12.
    ASSERT_TRUE(driver.Await(Factory().SendToCancelSkillCardInProductQueue(0, false, 1)));
    driver.Advance(0.5f);
    ASSERT_TRUE(list->ShownItem(12));
    const Rect view = list->viewport->ScreenBounds();
    // Screen pixels per unit of the list. Dividing by it turns the measured gap back into the
    // units in which the 130 is given.
    const float scale = view.Size().x / list->viewport->Size().x;
    EXPECT_NEAR((list->ShownItem(12)->GetRectTransform().ScreenBounds().min.x - view.min.x) / scale, 130, 1);
}

TEST_F(SkillCardFactoryTest, FinishingAtOnceIsPricedFirstThenPaidAndFillsTheStore) {
    ASSERT_TRUE(Order({{kCheapCard, 2}}));
    md::Reward price;
    // With true as first argument the call just asks for the price, which arrives through the
    // callback. The queue must be the same afterwards.
    ASSERT_TRUE(driver.Await(
        Factory().SendToQuickUpgradeProductSkillCard(true, [&price](md::Reward reward) { price = reward; }, false)));
    EXPECT_EQ(price.itemid(), static_cast<uint32_t>(kDiamond));
    // No time has passed since the order, so the price covers the full time of both cards.
    EXPECT_EQ(price.quantity(), MainHomeBasePanelManager::GetAccelerateConsume(2 * Seconds(kCheapCard)));
    EXPECT_THAT(Lines(), testing::ElementsAre(std::pair(kCheapCard, 2)));

    int diamonds = 0;
    // Read on the server just before paying, so the difference afterwards is the price and nothing
    // else.
    Server().EditPlayer([&](standin::Player& player) { diamonds = player.Count(kDiamond); });
    ASSERT_TRUE(driver.Await(Factory().SendToQuickUpgradeProductSkillCard(false, {}, false)));
    driver.Advance(0.5f);
    EXPECT_THAT(Lines(), testing::IsEmpty());
    EXPECT_EQ(Record().getCardDataByID(kCheapCard), 2);
    Server().EditPlayer(
        [&](standin::Player& player) { EXPECT_EQ(player.Count(kDiamond), diamonds - price.quantity()); });
}

TEST_F(SkillCardFactoryTest, TheServerRefusesWhatTheFactoryCannotMake) {
    // Set on the server alone and not fetched, so the client cannot refuse by itself at the end of
    // the test. It matters there: 29 + 2 = 31 is over the 30 the store holds.
    Server().EditPlayer([](standin::Player& player) { standin::skill_cards::Of(player).stock[kCheapCard] = 29; });
    driver.ExpectError("生产容量不足");
    const int capacity = Record().MaxProduceCap();
    // The smallest count that is too much. With a capacity of 25 and a cost of 10, for example, it
    // would be 25 / 10 + 1 = 3 cards costing 30.
    EXPECT_FALSE(Order({{kCheapCard, capacity / Cost(kCheapCard) + 1}}));
    // Takes the first row marked as blocked; the table must contain one, since the result is
    // dereferenced at once.
    const int blocked =
        Configs::BattleSkillBuff().FindIf([](const auto& row) { return row.CardBlock == 1; })->BattleSkillID;
    driver.ExpectError("没有这张技能卡");
    EXPECT_FALSE(Order({{blocked, 1}}));
    driver.ExpectError("请选择生产数量");
    EXPECT_FALSE(Order({{kCheapCard, 0}}));
    EXPECT_THAT(Lines(), testing::IsEmpty());
    // The store holds 30 at this level: two more cards do not fit when finished at once.
    ASSERT_TRUE(Order({{kCheapCard, 2}}));
    driver.ExpectError("技能卡库存不足");
    EXPECT_FALSE(driver.Await(Factory().SendToQuickUpgradeProductSkillCard(false, {}, false)));
    // A refused finish leaves the queue whole; it does not store the one card that would have
    // fitted.
    EXPECT_THAT(Lines(), testing::ElementsAre(std::pair(kCheapCard, 2)));
}

// The plunder window reads the factory while its first building runs, as the map already shows it; it makes nothing.
TEST_F(SkillCardFactoryTest, AFactoryStillBeingBuiltIsReadButTakesNoOrder) {
    Server().EditPlayer([](standin::Player& player) {
        for (auto& [position, plot] : standin::home_base::Of(player).plots) {
            if (plot.buildId != kSkillCardFactoryBuildId) continue;
            // A whole new plot is assigned, so fields not named are reset. buildId is read while
            // the old plot is still in place.
            plot = {.buildId = plot.buildId, .state = md::CITY_BUILD_STATE_BUILDING, .level = 1};
            plot.endTime = player.Now() + kBuildSeconds;
        }
    });
    MainHomeBasePanelManager::Instance().GetAllBuildData();
    driver.Advance(0.3f);
    ASSERT_TRUE(driver.Await(Factory().SendToGetBuildSKillCardData()));
    // Reading the factory succeeds, but it has no capacity until its building is done.
    EXPECT_EQ(Record().MaxProduceCap(), 0);
    driver.ExpectError("技能制备厂暂未建造!");
    EXPECT_FALSE(Order({{kCheapCard, 1}}));
}

TEST_F(SkillCardFactoryTest, TheOrderWindowBoundsATypedCountByTheFreeCapacityAndOrdersIt) {
    const auto cards = Record().GetSkillPreparationCardListByBaseSkillIdSort(101);
    // The list is sorted by card id, so the first card is the one with the lowest id.
    const SkillCardPtr card = cards->front();
    const Ref<Node> view = driver.Open(WindowModel::SkillPreparationCardQuickSelectView, {card});
    EXPECT_FALSE(view->Find("Win/btnClose")) << "its cancel button is its way out";
    driver.Type("inputField", "99");
    driver.PressKey("Enter");
    // Integer division rounds down to whole cards. The test needs this to be below the 99 typed,
    // or the limit would not show.
    const int most = Record().GetRemainCap() / card->GetDepense();
    EXPECT_EQ(driver.TextOf("inputField"), std::to_string(most));
    driver.Tap("btnSure");
    driver.WaitForClosed(WindowModel::SkillPreparationCardQuickSelectView);
    driver.Advance(0.3f);
    EXPECT_THAT(Lines(), testing::ElementsAre(std::pair(card->GetID(), most)));
}

TEST_F(SkillCardFactoryTest, TheOrderWindowOrdersNoneAndSaysWhy) {
    const SkillCardPtr card = Record().GetSkillPreparationCardListByBaseSkillIdSort(101)->front();
    const int orders = Server().TimesHandled(md::CMD_PUT_SKILL_CARD_IN_PRODUCT_QUEUE);
    // Chosen down to none while there is room.
    driver.Open(WindowModel::SkillPreparationCardQuickSelectView, {card});
    // Taking off ten stops at 0 and does not go negative.
    driver.Tap("btnDelTen");
    EXPECT_EQ(driver.TextOf("inputField"), "0");
    driver.Tap("btnSure");
    driver.WaitForText("请选择生产数量");
    EXPECT_TRUE(driver.IsOpen(WindowModel::SkillPreparationCardQuickSelectView));
    UIManager::CloseWindow(WindowModel::SkillPreparationCardQuickSelectView);
    driver.Advance(1.5f);

    // With the capacity taken, the window opens at none and its sure button tells of the capacity.
    ASSERT_TRUE(Order({{card->GetID(), Record().GetRemainCap() / card->GetDepense()}}));
    const int filled = Server().TimesHandled(md::CMD_PUT_SKILL_CARD_IN_PRODUCT_QUEUE);
    driver.Open(WindowModel::SkillPreparationCardQuickSelectView, {card});
    EXPECT_EQ(driver.TextOf("inputField"), "0");
    driver.Tap("btnSure");
    driver.WaitForText("生产容量不足");
    // Gives a wrongly sent order time to reach the server before the count is compared.
    driver.Advance(0.5f);
    EXPECT_EQ(Server().TimesHandled(md::CMD_PUT_SKILL_CARD_IN_PRODUCT_QUEUE), filled);
    // The one order in between is the test's own, so neither tap on the sure button has sent any.
    EXPECT_EQ(filled, orders + 1);
}

TEST_F(SkillCardFactoryTest, QuickFinishAsksNothingOnceTheQueueHasBeenMadeOnTime) {
    ASSERT_TRUE(Order({{kCheapCard, 1}}));
    // The queue is already empty on the client when the panel opens, so the tap has nothing to
    // price and no confirmation to show.
    Pass(Seconds(kCheapCard) + 1);
    ASSERT_THAT(Lines(), testing::IsEmpty());
    driver.Open(WindowModel::SkillPreparationMainView, {PanelModel::SkillPreparationProducePanel});
    driver.WaitFor(PanelModel::SkillPreparationProducePanel);
    driver.Advance(0.6f);
    const int asked = Server().TimesHandled(md::CMD_QUICK_UPGRADE_PRODUCT_SKILL_CARD);
    driver.Tap("completeBtn");
    driver.Advance(0.5f);
    EXPECT_EQ(Server().TimesHandled(md::CMD_QUICK_UPGRADE_PRODUCT_SKILL_CARD), asked);
    EXPECT_FALSE(driver.IsOpen(WindowModel::CommonMsgPopWithIconView));
}

TEST_F(SkillCardFactoryTest, AQuickFinishSentAgainBeforeItsReplyCameIsNotSent) {
    ASSERT_TRUE(Order({{kCheapCard, 1}}));
    // Enough to pay for the first finish; a refusal for lack of diamonds would hide what is being
    // tested.
    Server().EditPlayer([](standin::Player& player) { player.Grant(kDiamond, 1000); });
    const int asked = HandledWhileHeld(Server(), md::CMD_QUICK_UPGRADE_PRODUCT_SKILL_CARD, 2, [&] {
        // The task is kept without being awaited, so its request is still unanswered when the
        // second call is made. The second gives false, and the first must still complete.
        auto finish = Factory().SendToQuickUpgradeProductSkillCard(false, {}, false);
        EXPECT_FALSE(driver.Await(Factory().SendToQuickUpgradeProductSkillCard(false, {}, false)));
        EXPECT_TRUE(driver.Await(std::move(finish)));
    });
    EXPECT_EQ(asked, 1);
}

// Behind a cancel still on its way, a second cancel and the finish's price would be asked of the queue it empties.
TEST_F(SkillCardFactoryTest, NothingMoreIsAskedOfTheQueueWhileACancelIsOnItsWay) {
    ASSERT_TRUE(Order({{kCheapCard, 1}}));
    const int asked = Server().TimesHandled(md::CMD_QUICK_UPGRADE_PRODUCT_SKILL_CARD);
    // Holds the cancel's reply for 2 seconds, so the two calls below are made while it is pending.
    Server().Inject(
        {.kind = standin::Fault::Kind::Delay, .command = md::CMD_CANCEL_SKILL_CARD_FROM_PRODUCT_QUEUE, .seconds = 2});
    auto cancel = Factory().SendToCancelSkillCardInProductQueue(0, false, 1);
    EXPECT_FALSE(driver.Await(Factory().SendToCancelSkillCardInProductQueue(0, false, 1)));
    // Even asking the price is turned down, although it would change nothing on the server.
    EXPECT_FALSE(driver.Await(Factory().SendToQuickUpgradeProductSkillCard(true, {}, false)));
    EXPECT_TRUE(driver.Await(std::move(cancel)));
    EXPECT_EQ(Server().TimesHandled(md::CMD_CANCEL_SKILL_CARD_FROM_PRODUCT_QUEUE), 1);
    EXPECT_EQ(Server().TimesHandled(md::CMD_QUICK_UPGRADE_PRODUCT_SKILL_CARD), asked);
}

// Each order is judged by the room that the queue had before it.
TEST_F(SkillCardFactoryTest, AnOrderIsSentOneAtATimeAndOneWhoseAnswerDidNotDecodeReadsTheQueueAgain) {
    Server().Inject(
        {.kind = standin::Fault::Kind::Delay, .command = md::CMD_PUT_SKILL_CARD_IN_PRODUCT_QUEUE, .seconds = 2});
    auto first = Factory().SendToPutSkillCardListInProductQueue({{kCheapCard, 1}});
    EXPECT_FALSE(Order({{kCheapCard, 1}}));
    EXPECT_TRUE(driver.Await(std::move(first)));
    EXPECT_EQ(Server().TimesHandled(md::CMD_PUT_SKILL_CARD_IN_PRODUCT_QUEUE), 1);

    // The server queues these two cards and spoils just its answer. Order() therefore reports
    // false, and yet the queue ends up with 1 + 2 = 3 cards.
    Server().Inject({.kind = standin::Fault::Kind::Garble, .command = md::CMD_PUT_SKILL_CARD_IN_PRODUCT_QUEUE});
    driver.ExpectError("解析失败");
    EXPECT_FALSE(Order({{kCheapCard, 2}}));
    EXPECT_THAT(Lines(), testing::ElementsAre(std::pair(kCheapCard, 3))) << "the order that went through is read";
}

// A cancel or a quick finish whose answer did not decode went through all the same: the queue is read again, so that
// none of its gone lines is offered for cancelling.
TEST_F(SkillCardFactoryTest, ACancelOrAFinishWhoseAnswerDidNotDecodeReadsTheQueueAgain) {
    Server().EditPlayer([](standin::Player& player) { player.Grant(kDiamond, 1000); });
    // Each case keeps a function and not a task, because calling it sends the request. That has to
    // wait until the loop has placed an order and injected the fault.
    const struct {
        const char* name;
        md::CMD command;
        std::function<Task<bool>()> send;
    } cases[] = {
        {"cancel all", md::CMD_CANCEL_SKILL_CARD_FROM_PRODUCT_QUEUE,
         [] { return Factory().SendToCancelSkillCardInProductQueue(0, true, 0); }},
        {"quick finish", md::CMD_QUICK_UPGRADE_PRODUCT_SKILL_CARD,
         [] { return Factory().SendToQuickUpgradeProductSkillCard(false, {}, false); }},
    };
    driver.ExpectError("解析失败");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round leaves the queue empty, so the next one can start from a fresh single card.
        ASSERT_TRUE(Order({{kCheapCard, 1}}));
        Server().Inject({.kind = standin::Fault::Kind::Garble, .command = c.command});
        EXPECT_FALSE(driver.Await(c.send()));
        EXPECT_TRUE(Lines().empty()) << "the emptied queue is read";
    }
}

// The client's clock may run a second behind: the last card's finish, or its price, asked in its last second would
// reach a made queue and be refused, so the queue is read again instead; with more cards, the finish goes.
TEST_F(SkillCardFactoryTest, TheLastCardsFinishInItsLastSecondReadsTheQueueInstead) {
    Server().EditPlayer([](standin::Player& player) { player.Grant(kDiamond, 1000); });
    ASSERT_TRUE(Order({{kCheapCard, 1}}));
    const int asked = Server().TimesHandled(md::CMD_QUICK_UPGRADE_PRODUCT_SKILL_CARD);
    // Leaves the card one second to run, with the client's clock set to match. The card is not due
    // yet, but it is too close for a finish to be sent.
    Server().GetClock().Advance(Seconds(kCheapCard) - 1);
    SyncClientClock();
    // Asking the price and paying are both held back.
    for (const bool isCheckCost : {true, false}) {
        EXPECT_FALSE(driver.Await(Factory().SendToQuickUpgradeProductSkillCard(isCheckCost, {}, false)));
    }
    EXPECT_EQ(Server().TimesHandled(md::CMD_QUICK_UPGRADE_PRODUCT_SKILL_CARD), asked);

    // The card joins the line, which then holds two. Even if the head card completes on the way
    // there is still one to finish, so the request is sent.
    ASSERT_TRUE(Order({{kCheapCard, 1}}));
    EXPECT_TRUE(driver.Await(Factory().SendToQuickUpgradeProductSkillCard(false, {}, false)));
    EXPECT_TRUE(Lines().empty());
}

TEST_F(SkillCardFactoryTest, AReturnToLoginForgetsTheStockAndTheQueue) {
    ASSERT_TRUE(Order({{kCheapCard, 1}}));
    // The event clears the client's record, capacity included.
    EventDispatcher::Fire(kOnBackToLogIn);
    EXPECT_TRUE(Record().GetLineDataList().empty());
    EXPECT_EQ(Record().GetCardDataAllNum(), 0);
    EXPECT_EQ(Record().MaxProduceCap(), 0);
}

TEST(SkillCardRecord, AQueueLineWhoseCardHasNoRowStaysWithoutNameOrCost) {
    md::GetBuildSkillCardDataRsp reply;
    auto& known = *reply.add_inproductqueue();
    known.set_id(kCheapCard);
    known.set_count(2);
    auto& unknown = *reply.add_inproductqueue();
    unknown.set_id(987654);
    unknown.set_count(4);
    // In a full reply the server's figure is taken as it stands: 99 is kept, although the lines
    // would add up to something else.
    reply.set_currentproductcaps(99);
    SkillPreparationData record;
    record.UpdateInfoWithSrv(reply);
    // Two lines and the add cell. The card without a row is kept, so the places still agree with
    // the server's queue.
    ASSERT_EQ(record.GetLineDataList().size(), 3u);
    EXPECT_EQ(record.CurrentProduceCap(), 99);
    const auto& line = *record.GetLineDataList()[1];
    EXPECT_EQ(line.GetID(), 987654);
    EXPECT_EQ(line.GetTitle(), "");
    EXPECT_EQ(line.GetCost(), 0);
    // Set on the manager's data and not on the local record, because a line reads the remaining
    // time from there. With 30 seconds left the rate is still 0, as an unknown card has no time to
    // divide by.
    SkillPreparationManager::Instance().GetData().UpdateQueueTime(ServerManager::ServerTime() + 30);
    EXPECT_FLOAT_EQ(line.GetProductPassTimeRate(), 0);
    // A queue reply counts the occupancy itself.
    record.UpdateInfoWithQueue(reply.inproductqueue());
    // The two known cards give the whole sum; the unknown line adds 0.
    EXPECT_EQ(record.CurrentProduceCap(), 2 * Configs::BattleSkillBuff().At(kCheapCard).CardCost);
}

TEST(SkillCardRecord, TheHeadCardsRingShowsThePartOfOneCardsTimeStillToRun) {
    AddRows(Configs::BattleSkillBuff(), {{.BattleSkillID = 990001, .OwnSkill = 101, .CardTimeCost = 60}});
    md::SkillCardInProductData data;
    data.set_id(990001);
    data.set_count(1);
    const SkillPreparationLineItemData line(data);
    const int64_t now = ServerManager::ServerTime();
    // The card takes 60 seconds: 30 left gives 30 / 60 = 0.5, 90 left is capped at 1, and 0 or an
    // end already past gives 0.
    const std::pair<int64_t, float> cases[] = {{30, 0.5f}, {90, 1}, {0, 0}, {-5, 0}};
    for (const auto& [left, rate] : cases) {
        SkillPreparationManager::Instance().GetData().UpdateQueueTime(now + left);
        EXPECT_FLOAT_EQ(line.GetProductPassTimeRate(), rate) << left;
    }
}

TEST(SkillCardRecord, EveryBaseSkillHasATabButOnlyCardsListAndByCardId) {
    SkillPreparationData record;
    record.InitData();
    EXPECT_EQ(record.GetBottomNavigationDataList().size(), static_cast<size_t>(Configs::SkillBase().Count()));
    for (const auto& row : Configs::SkillBase()) {
        // A base skill without cards gives null and not an empty list, so a list that does exist
        // must have at least one card.
        const auto cards = record.GetSkillPreparationCardListByBaseSkillIdSort(row.ID);
        if (!cards) continue;
        EXPECT_FALSE(cards->empty());
        EXPECT_TRUE(std::ranges::is_sorted(*cards, {}, &SkillPreparationCardItemData::GetID));
        // Blocked cards are left out of the lists.
        for (const auto& card : *cards) EXPECT_NE(card->Cfg().CardBlock, 1) << card->GetID();
    }
    // An id of no base skill gives null as well.
    EXPECT_FALSE(record.GetSkillPreparationCardListByBaseSkillIdSort(0));
}

TEST(SkillCardRecord, AnUnlockTextHasALineForEachUnmetRequirementInOrder) {
    AddRows(Configs::WeaponCollection(), {{.ID = 7, .CollectScore = 500}});
    // The pairs hold a skill id and a level. Skill 113 needs level 3 and has 2; 104 with level 0
    // just has to be unlocked; 102 needs level 1 and has it, so it adds no line. For 101 the
    // number names a collection row, here row 7 with its score of 500, and 0 asks for nothing.
    AddRows(Configs::BattleSkillBuff(),
            {{.BattleSkillID = 990004, .OwnSkill = 113, .PreSkillID = {{113, 3}, {104, 0}, {102, 1}, {101, 7}}},
             {.BattleSkillID = 990005, .OwnSkill = 113, .PreSkillID = {{113, 0}, {101, 0}}}});
    const SkillPreparationCardItemData locked(Configs::BattleSkillBuff().At(990004));
    const SkillPreparationCardItemData open(Configs::BattleSkillBuff().At(990005));
    // The names come from the table, so the expected text follows it if they change.
    const std::string grenade = Configs::SkillBase().At(113).NameKey, thunder = Configs::SkillBase().At(104).NameKey;
    google::protobuf::RepeatedPtrField<md::Int32SkillBaseDataEntry> records;
    auto& grenadeLevel = *records.Add();
    grenadeLevel.set_key(113);
    grenadeLevel.mutable_value()->set_level(2);
    auto& laserLevel = *records.Add();
    laserLevel.set_key(102);
    laserLevel.mutable_value()->set_level(1);
    LobbySkillManager::Instance().SetSkillDataMap(&records);
    EXPECT_TRUE(open.IsUnlock());
    // A skill without a record reads level -1, below even 0.
    LobbySkillManager::Instance().skillDataMap->erase(104);
    // The lines keep the order of the pairs, and the last one ends in a line break too.
    EXPECT_EQ(locked.GetUnlockText(), "需要" + grenade + "达到3级后解锁\n需要解锁" + thunder + "\n需要收藏值达到500\n");
}

TEST(SkillCardOrder, TheCountStaysBetweenNoneAndWhatTheFreeCapacityTakes) {
    AddRows(Configs::BattleSkillBuff(), {{.BattleSkillID = 990002, .OwnSkill = 101, .CardCost = 10},
                                         {.BattleSkillID = 990003, .OwnSkill = 101, .CardCost = 0}});
    const SkillPreparationCardItemData tenCard(Configs::BattleSkillBuff().At(990002));
    const SkillPreparationCardItemData freeCard(Configs::BattleSkillBuff().At(990003));
    using View = SkillPreparationCardQuickSelectView;
    // 25 / 10 gives 2 whole cards, and 5 / 10 gives none.
    EXPECT_EQ(View::GetMaxProductNum(&tenCard, 25), 2);
    EXPECT_EQ(View::GetMaxProductNum(&tenCard, 5), 0);
    // A card that costs nothing cannot be divided by, so the free capacity itself is the limit,
    // here 7. Without a card the limit is 1.
    EXPECT_EQ(View::GetMaxProductNum(&freeCard, 7), 7);
    EXPECT_EQ(View::GetMaxProductNum(nullptr, 7), 1);
    // With a limit of 2, counts above it such as 11 and 7 come down to 2, negative ones rise to 0,
    // and 1 is left alone.
    const std::pair<int, int> cases[] = {{11, 2}, {-9, 0}, {7, 2}, {-3, 0}, {1, 1}};
    for (const auto& [count, bounded] : cases) EXPECT_EQ(View::Bounded(count, 2), bounded) << count;
}

}  // namespace
}  // namespace wk
