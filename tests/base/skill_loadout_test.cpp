#include <gmock/gmock.h>

#include "base/home_base/main_home_base_panel_manager.h"
#include "base/plunder/plunder_manager.h"
#include "base/skill_cards/plunder_skill_config_data.h"
#include "base/skill_cards/skill_config_helper.h"
#include "base/skill_cards/skill_preparation_manager.h"
#include "config/tables/battle_skill_buff.h"
#include "config/tables/main_building_level_config.h"
#include "core/scene/logic_scene_manager.h"
#include "lobby/guide/guide_conditions.h"
#include "standin/fault.h"
#include "standin/features/base_defence.h"
#include "standin/features/home_base.h"
#include "standin/features/skill_cards.h"
#include "tests/support/client_test.h"
#include "tests/support/table_rows.h"
#include "tools/drive/sight.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

using testing::ElementsAre;

/// Cards of the gun's base skill 101: a plain one, one a slot may hold twice, and three made up for a chain of
/// prerequisites, each needing the one before.
constexpr int kPlain = 10001, kTwice = 10002;
constexpr int kRoot = 990101, kMiddle = 990102, kLeaf = 990103;
/// Long enough that no card of the chain is made while a test looks at the factory's queue.
constexpr int kChainCardSeconds = 600;
// The base skill of the second slot in the fixture. The card equipped under it there is 11301,
// which the tests write as a bare number.
constexpr int kGrenade = 113;
constexpr int kMainBasePlot = 1;

// Returns the manager's own data by reference, so a change made through it is seen by the windows
// too.
PlunderSkillConfigData& Loadouts() { return PlunderManager::Instance().Data().SkillSettingData(); }
// Gives null for an index the plan does not have, such as 12. The slot is a live object: a pointer
// taken before a server reply shows the slot's new content afterwards.
SkillSlotPtr Slot(int plan, int index) { return Loadouts().FindSlot(plan, index); }

// Each card costs 1 energy and may be held twice. Root, middle and leaf form one line, so taking
// off the root concerns the leaf as well, though the leaf's own row names only the middle.
void AddChain() {
    AddRows(Configs::BattleSkillBuff(), {{.BattleSkillID = kRoot,
                                          .BuffSkillName = "根",
                                          .OwnSkill = 101,
                                          .MaxSkillNumber = 2,
                                          .CardCost = 1,
                                          .CardTimeCost = kChainCardSeconds},
                                         {.BattleSkillID = kMiddle,
                                          .BuffSkillName = "中",
                                          .OwnSkill = 101,
                                          .PreBattleSkillID = {{kRoot, 1}},
                                          .MaxSkillNumber = 2,
                                          .CardCost = 1,
                                          .CardTimeCost = kChainCardSeconds},
                                         {.BattleSkillID = kLeaf,
                                          .BuffSkillName = "叶",
                                          .OwnSkill = 101,
                                          .PreBattleSkillID = {{kMiddle, 1}},
                                          .MaxSkillNumber = 2,
                                          .CardCost = 1,
                                          .CardTimeCost = kChainCardSeconds}});
    // Has to follow the new rows: the lookup from a prerequisite to the cards that need it is
    // built from the table, and without this call the chain's dependents would not be in it.
    SkillConfigHelper::InitPreSkillIDToBuffIDDic();
}

/// The veteran with its main base at 4, so two of the three slots are open; the first plan holds cards in both.
class SkillLoadoutTest : public ClientTest {
protected:
    // The order matters. The table rows must exist before the lobby is entered with cards that
    // refer to them, and the buildings are loaded before the loadout because a slot's lock is
    // judged by the main base's level.
    void SetUp() override {
        AddChain();
        EnterLobby([](standin::Player& player) {
            standin::home_base::Of(player).plots[kMainBasePlot].level = 4;
            auto& plans = standin::skill_cards::Of(player).plans;
            // The plain card sits between the chain's cards on purpose: once the chain is taken
            // off, the tests can see that the remaining card moves from position 2 to position 0.
            plans[0][0].cards = {kRoot, kMiddle, kPlain, kLeaf};
            plans[0][1] = {.baseSkill = kGrenade, .cards = {11301}};
        });
        MainHomeBasePanelManager::Instance().GetAllBuildData();
        driver.Advance(0.3f);
        // A failed load ends the set-up here, so no test body runs on empty plans.
        ASSERT_TRUE(driver.Await(PlunderManager::Instance().ReqGetBattleSkillCardSetting()));
    }

    // Returns a copy taken at the moment of the call. It does not follow later changes, so a test
    // calls it again after each step that should reach the server.
    standin::SkillCardSlot ServerSlot(int plan, int index) {
        standin::SkillCardSlot slot;
        Server().EditPlayer(
            [&](standin::Player& player) { slot = standin::skill_cards::Of(player).plans[plan][index]; });
        return slot;
    }
    // Opens the card window for a slot of plan 0 and gives it time to settle before its node is
    // looked up.
    Ref<Node> OpenCards(int slot) {
        driver.Open(WindowModel::PlunderSkillCardConfigView, {Slot(0, slot)});
        driver.Advance(0.6f);
        return driver.WaitFor(WindowModel::PlunderSkillCardConfigView);
    }
};

TEST_F(SkillLoadoutTest, EachPlanHasASlotForEachMainBaseLevelThatOpensOneAndTheServersCards) {
    const auto* plan = Loadouts().GetSkillSettingListByPlanIndex(0);
    ASSERT_NE(plan, nullptr);
    ASSERT_EQ(plan->size(), 3u);
    std::vector<int> locks;
    for (const auto& slot : *plan) locks.push_back(slot->LockLevel());
    // With the main base at 4, the levels 1 and 3 are reached and 6 is not, which gives the two
    // open slots and the locked one checked below.
    EXPECT_THAT(locks, ElementsAre(1, 3, 6));
    EXPECT_TRUE(Slot(0, 1)->IsUnlock());
    EXPECT_FALSE(Slot(0, 2)->IsUnlock());
    EXPECT_EQ(Slot(0, 2)->GetUnlockStr(), "基地6级解锁");
    EXPECT_EQ(Slot(0, 2)->GetBaseSkillName(), "未装备");
    // A slot has six positions. The client's list always shows them, with 0 for an empty one,
    // while the server's list is kept without the gaps.
    EXPECT_THAT(Slot(0, 0)->GetSettingSkillIdList(), ElementsAre(kRoot, kMiddle, kPlain, kLeaf, 0, 0));
    // The fixture gives plan 1 no base skill, yet its first slot has the default one.
    EXPECT_EQ(Slot(1, 0)->BaseSkillId(), kDefaultBaseSkillId);
    // The 3 is the chain: 1 + 1 + 1. The costs of the other two cards come from the table, so the
    // sum holds if the table's values change.
    EXPECT_EQ(Loadouts().GetTotalEnergy(0), 3 + SkillConfigHelper::GetSkillCostByBattleSKillId(kPlain) +
                                                SkillConfigHelper::GetSkillCostByBattleSKillId(11301));
    // Four cards in the first slot and one in the second.
    EXPECT_EQ(Loadouts().GetEquipSkillBuffTotalCnt(), 5);
    EXPECT_GT(Loadouts().MaxSlgEnergy(), 0);
}

TEST_F(SkillLoadoutTest, ASettingIsFoundByPlanAndIndexAndCutToTheSlotsPositions) {
    google::protobuf::RepeatedPtrField<md::SkillCardSetting> settings;
    // The reference stays valid after the second Add, because a RepeatedPtrField holds its
    // messages by pointer and does not move them when it grows.
    auto& full = *settings.Add();
    full.set_id(1);
    full.set_baseskill(kGrenade);
    // Seven cards for six positions: the last one, 7, is dropped.
    for (int card : {1, 2, 3, 4, 5, 6, 7}) full.add_skillidlist(card);
    // Plan 0, index 12 would once have been plan 1's slot 2.
    settings.Add()->set_id(12);
    settings.Mutable(1)->set_baseskill(kGrenade);
    Loadouts().UpdateSkillCardSettingList(settings, 0);
    EXPECT_THAT(Slot(0, 1)->GetSettingSkillIdList(), ElementsAre(1, 2, 3, 4, 5, 6));
    // The entry with id 12 belongs to no slot of plan 0 and must not spill over into plan 1, so
    // that plan's slot 2 stays without a base skill.
    EXPECT_EQ(Slot(1, 2)->BaseSkillId(), 0);
    EXPECT_EQ(Slot(0, 12), nullptr);
    // What goes back to the server holds real cards only: empty and nonsense positions are left out.
    full.clear_skillidlist();
    for (int card : {-3, 4, 0, 5}) full.add_skillidlist(card);
    // The same message is applied again in place of the first. Of -3, 4, 0 and 5 the cards 4 and 5
    // remain, in their order.
    Loadouts().UpdateSkillCardSettingList(settings, 0);
    EXPECT_THAT(Slot(0, 1)->ToSetting().skillidlist(), ElementsAre(4, 5));
}

// Follows protobuf's rule for map fields, where the last entry seen for a key wins. Here the map
// arrives as a plain repeated field, so the client has to apply that rule itself.
TEST_F(SkillLoadoutTest, APageNamedTwiceInTheServersMapKeepsItsLaterEntryOnly) {
    const std::vector<int> before = Slot(0, 1)->GetSettingSkillIdList();
    google::protobuf::RepeatedPtrField<md::Int32SkillCardPageSetListEntry> map;
    auto& earlier = *map.Add();
    earlier.set_key(0);
    // The two entries name different slots, 1 and 0. If the entries were merged instead of
    // replaced, slot 1 would end up with the card from the earlier one.
    auto& stale = *earlier.mutable_value()->add_skillcardsetlist();
    stale.set_id(1);
    stale.set_baseskill(kGrenade);
    stale.add_skillidlist(kTwice);
    auto& later = *map.Add();
    later.set_key(0);
    auto& kept = *later.mutable_value()->add_skillcardsetlist();
    kept.set_id(0);
    kept.set_baseskill(101);
    kept.add_skillidlist(kPlain);
    Loadouts().UpdateSkillCardListWithSrvMsg(map);
    EXPECT_THAT(Slot(0, 0)->GetSettingSkillIdList(), ElementsAre(kPlain, 0, 0, 0, 0, 0));
    // Slot 1 is not named by the entry that counts, and it keeps its cards instead of being
    // emptied.
    EXPECT_EQ(Slot(0, 1)->GetSettingSkillIdList(), before) << "the earlier entry of the page is dropped whole";
}

TEST_F(SkillLoadoutTest, PlanWideChecksCountOnlySlotsWithABaseSkill) {
    const auto slot = Slot(0, 0);
    // The leaf's prerequisite, the middle card, is in the same slot.
    EXPECT_TRUE(slot->CheckIsHadEquipPreSkillBuffId(kLeaf));
    EXPECT_EQ(Loadouts().GetSKillBuffEquipCnt(kRoot, 0), 1);
    // Takes the base skill off but leaves card 11301 in its position. The equip count then skips
    // the slot, while the energy total below still includes the card's cost.
    Slot(0, 1)->SetBaseSkill(0);
    EXPECT_EQ(Loadouts().GetSKillBuffEquipCnt(11301, 0), 0);
    EXPECT_EQ(Loadouts().GetTotalEnergy(0), 3 + SkillConfigHelper::GetSkillCostByBattleSKillId(kPlain) +
                                                SkillConfigHelper::GetSkillCostByBattleSKillId(11301));
    // Pairs of cards held and the position expected to be scrolled to. Each pass replaces the
    // slot's whole list, so the counts do not add up: four cards need no scrolling, five go to 2
    // and six to 3.
    const std::pair<int, int> scroll[] = {{4, 0}, {5, 2}, {6, 3}};
    for (const auto& [cards, index] : scroll) {
        md::SkillCardSetting setting;
        setting.set_baseskill(kDefaultBaseSkillId);
        for (int i = 0; i < cards; ++i) setting.add_skillidlist(kPlain);
        slot->UpdateInfoWithSrvMsg(setting);
        EXPECT_EQ(slot->GetScrollToSkillIndex(), index) << cards;
    }
}

TEST_F(SkillLoadoutTest, TheStoreCoversCopiesSlotBySlotInPositionOrder) {
    // Replaces the whole stock, so the store holds a single plain card and nothing else. The
    // client learns of it with the reload on the next line.
    Server().EditPlayer([](standin::Player& player) { standin::skill_cards::Of(player).stock = {{kPlain, 1}}; });
    ASSERT_TRUE(driver.Await(SkillPreparationManager::Instance().SendToGetBuildSKillCardData()));
    md::SkillCardSetting setting;
    setting.set_baseskill(kDefaultBaseSkillId);
    for (int card : {kPlain, kTwice, kPlain}) setting.add_skillidlist(card);
    const auto slot = Slot(0, 0);
    slot->UpdateInfoWithSrvMsg(setting);
    // The one plain card in store is used up by position 0, so the same card at position 2 is not
    // covered. An empty position needs nothing and counts as covered, while position 9 lies
    // outside the slot and does not.
    EXPECT_TRUE(slot->IsHadEnoughEquipNum(kPlain, 0));
    EXPECT_FALSE(slot->IsHadEnoughEquipNum(kTwice, 1));
    EXPECT_FALSE(slot->IsHadEnoughEquipNum(kPlain, 2));
    EXPECT_TRUE(slot->IsHadEnoughEquipNum(0, 4));
    EXPECT_FALSE(slot->IsHadEnoughEquipNum(kPlain, 9));
    // The list runs through slot 0 and then slot 1. Of the two plain cards one is covered, so one
    // is lacking, next to one kTwice and one 11301.
    EXPECT_THAT(*Loadouts().GetLackSkillCardProductList(0, true),
                ElementsAre(std::pair(kTwice, 1), std::pair(kPlain, 1), std::pair(11301, 1)));
}

/// The nodes of that name below `root` that are on screen.
int ShownNamed(const Ref<Node>& root, const std::string& name) {
    // Counts `root` itself as well as its descendants. A node under a hidden parent is not active
    // in the hierarchy, so it adds nothing even if its own flag is on.
    int shown = root->Name() == name && root->ActiveInHierarchy() ? 1 : 0;
    for (const Ref<Node>& child : root->Children()) shown += ShownNamed(child, name);
    return shown;
}

// The card window fills its cells without the stock line, which stays as the shared cell's template has it.
TEST_F(SkillLoadoutTest, TheCardWindowShowsNoStockLineEvenForCardsInStore) {
    Server().EditPlayer([](standin::Player& player) { standin::skill_cards::Of(player).stock[kPlain] = 3; });
    ASSERT_TRUE(driver.Await(SkillPreparationManager::Instance().SendToGetBuildSKillCardData()));
    const Ref<Node> window = OpenCards(0);
    ASSERT_TRUE(window);
    // Shows that the cells are filled; otherwise the zero on the next line would also hold for an
    // empty window.
    EXPECT_GT(ShownNamed(window, "nameLabel"), 0);
    EXPECT_EQ(ShownNamed(window, "inventoryNum"), 0);
}

TEST_F(SkillLoadoutTest, ACardIsAddedAtTheFirstEmptyPositionWithinItsLimitAndTheCloseStoresTheSlot) {
    OpenCards(0);
    const auto slot = Slot(0, 0);
    // Positions 0 to 3 are taken, so the two copies go to 4 and 5 and fill the slot.
    slot->AddSkillIdToList(kTwice);
    slot->AddSkillIdToList(kTwice);
    EXPECT_THAT(slot->GetSettingSkillIdList(), ElementsAre(kRoot, kMiddle, kPlain, kLeaf, kTwice, kTwice));
    // The slot has no position left, so this brings up the message and changes nothing, as the
    // stored cards below confirm.
    slot->AddSkillIdToList(kPlain);
    driver.WaitForText("槽位已满");
    driver.Tap("PlunderSkillCardConfigView/closeBtn");
    driver.WaitForClosed(WindowModel::PlunderSkillCardConfigView);
    // The window's closing sends the store request; the driver has to run on before the server's
    // copy is read.
    driver.Advance(0.3f);
    EXPECT_THAT(ServerSlot(0, 0).cards, ElementsAre(kRoot, kMiddle, kPlain, kLeaf, kTwice, kTwice));
}

TEST_F(SkillLoadoutTest, OpenedAgainForAnotherSlotTheCardWindowStoresTheFirstAndShowsAndFillsTheSecond) {
    OpenCards(0);
    // No equipped card needs the plain one, so it goes without a question. The change is still on
    // the client alone until the window turns to the other slot.
    Slot(0, 0)->RemoveSkillIdFromList(kPlain);
    OpenCards(1);
    driver.Advance(0.3f);
    EXPECT_THAT(ServerSlot(0, 0).cards, ElementsAre(kRoot, kMiddle, kLeaf));

    const auto grenade =
        SkillPreparationManager::Instance().GetData().GetSkillPreparationCardListByBaseSkillIdSort(kGrenade);
    ASSERT_TRUE(grenade && !grenade->empty());
    EXPECT_TRUE(driver.Shows(grenade->front()->GetTitle()));
    EXPECT_FALSE(driver.Shows(Configs::BattleSkillBuff().At(kPlain).BuffSkillName));
    driver.Tap("PlunderSkillCardConfigView/SkillPreparationCardItem/btnClick");
    // Whatever the tap did, no card of the first slot's base skill may have ended up under the
    // grenade.
    for (const int card : Slot(0, 1)->GetHaveEquipSkillIdList())
        EXPECT_EQ(Configs::BattleSkillBuff().At(card).OwnSkill, kGrenade) << card;
}

TEST_F(SkillLoadoutTest, ACardHeldToItsLimitIsNotAddedAgain) {
    const auto slot = Slot(0, 0);
    // The slot still has a free position after this, so the next refusal comes from the card's
    // limit of 2 and not from a full slot.
    slot->AddSkillIdToList(kRoot);
    EXPECT_EQ(slot->GetSkillEquipCount(kRoot), 2);
    slot->AddSkillIdToList(kRoot);
    EXPECT_EQ(slot->GetSkillEquipCount(kRoot), 2);
    driver.WaitForText("该技能已经可装备上限!");
}

TEST_F(SkillLoadoutTest, TakingOffACardThatOthersNeedAsksFirstAndThenTakesThemOffTheWholePlan) {
    OpenCards(0);
    const auto slot = Slot(0, 0);
    // The leaf is listed although it needs the root only through the middle card: dependents are
    // followed down the whole chain.
    EXPECT_THAT(Loadouts().GetHadEquipDependencySKillList(kRoot, 0), ElementsAre(kMiddle, kLeaf));
    slot->RemoveSkillIdFromList(kRoot);
    driver.WaitFor(WindowModel::CommonMsgPopView);
    EXPECT_TRUE(driver.Shows("将同时卸除"));
    driver.Tap("CommonMsgPopView/btnCancle");
    // Cancelling leaves the root in place too, not just the cards that depend on it.
    EXPECT_THAT(slot->GetSettingSkillIdList(), ElementsAre(kRoot, kMiddle, kPlain, kLeaf, 0, 0));

    slot->RemoveSkillIdFromList(kRoot);
    driver.WaitFor(WindowModel::CommonMsgPopView);
    driver.Tap("CommonMsgPopView/btnSure");
    driver.Advance(0.3f);
    // The slot holds what the server stored of it.
    EXPECT_THAT(slot->GetSettingSkillIdList(), ElementsAre(kPlain, 0, 0, 0, 0, 0));
    EXPECT_THAT(ServerSlot(0, 0).cards, ElementsAre(kPlain));

    // Without dependents the first copy goes at once and the rest moves up.
    slot->AddSkillIdToList(kTwice);
    slot->AddSkillIdToList(kTwice);
    // Two copies are held and one is taken off, so one remains, directly behind the plain card.
    slot->RemoveSkillIdFromList(kTwice);
    EXPECT_THAT(slot->GetSettingSkillIdList(), ElementsAre(kPlain, kTwice, 0, 0, 0, 0));
}

TEST_F(SkillLoadoutTest, ABaseSkillChoiceIsKeptOnlyOnceTheServerHasIt) {
    // Chooses the barrel for the second slot and leaves the window by the given button.
    const auto chooseBarrel = [&](const std::string& leave) {
        driver.Open(WindowModel::PlunderSkillBaseConfigView, {Slot(0, 1)});
        driver.WaitFor(WindowModel::PlunderSkillBaseConfigView);
        driver.Advance(0.5f);
        driver.Tap("滚滚木桶");
        driver.Tap(leave);
        driver.Advance(0.5f);
    };
    // Leaving by the close button drops the choice, so nothing has changed before the refused
    // attempt below.
    chooseBarrel("PlunderSkillBaseConfigView/closeBtn");
    EXPECT_EQ(Slot(0, 1)->BaseSkillId(), kGrenade);

    // A refused store leaves the slot as the server holds it.
    Server().Inject(
        {.kind = standin::Fault::Kind::Refuse, .command = md::CMD_SELECT_MAIN_BASE_SKILL, .text = "稍后再试"});
    // The driver is told of the error before the taps that cause it.
    driver.ExpectError("稍后再试");
    chooseBarrel("surenBtn");
    EXPECT_EQ(Slot(0, 1)->BaseSkillId(), kGrenade);
    EXPECT_THAT(Slot(0, 1)->GetHaveEquipSkillIdList(), ElementsAre(11301));

    // The injected refusal was used up by the previous attempt, so the same steps now succeed. The
    // barrel is base skill 106, and card 11301 goes because it belongs to the grenade.
    chooseBarrel("surenBtn");
    EXPECT_EQ(Slot(0, 1)->BaseSkillId(), 106);
    EXPECT_THAT(Slot(0, 1)->GetHaveEquipSkillIdList(), testing::IsEmpty());
    EXPECT_EQ(ServerSlot(0, 1).baseSkill, 106);
    EXPECT_THAT(ServerSlot(0, 1).cards, testing::IsEmpty());
}

TEST_F(SkillLoadoutTest, ABaseSkillHeldByAnotherSlotOfThePlanIsMarkedAndCannotBeChosen) {
    driver.Open(WindowModel::PlunderSkillBaseConfigView, {Slot(0, 2)});
    driver.WaitFor(WindowModel::PlunderSkillBaseConfigView);
    driver.Advance(0.5f);
    driver.Tap("弹跳手雷");
    // Find throws when there is no such node. The delete button belongs to a current choice, so
    // its absence shows that the tap on the held grenade was not taken.
    EXPECT_ANY_THROW(driver.Find("curSelect/deleteBtn")) << "nothing is chosen";
    EXPECT_TRUE(driver.Shows("已装备"));
    driver.Tap("滚滚木桶");
    EXPECT_TRUE(driver.Find("curSelect/deleteBtn"));
    EXPECT_TRUE(driver.Shows("当前"));
    // The new choice is marked as held too, beside the other slot's skill.
    EXPECT_EQ(drive::FindTargets("已装备").size(), 2u);
}

TEST_F(SkillLoadoutTest, ThePlanListSwitchesTheServersPlanAndShowsItsSlots) {
    driver.Open(WindowModel::PlunderSkillSettingConfigView);
    driver.WaitFor(WindowModel::PlunderSkillSettingConfigView);
    driver.Advance(0.6f);
    EXPECT_EQ(driver.TextOf("textSelectType"), "方案一");
    driver.Tap("btnSelectType");
    driver.Tap("plan2Btn");
    driver.Advance(0.3f);
    EXPECT_EQ(driver.TextOf("textSelectType"), "方案二");
    // The button's number counts from one and the server's index from 0, so plan2Btn leads to plan
    // 1.
    Server().EditPlayer([](standin::Player& player) { EXPECT_EQ(standin::skill_cards::Of(player).currentPlan, 1); });
    EXPECT_EQ(Loadouts().CurrentPlanIndex(), 1);
    // The grenade was put into plan 0 alone, so it must be gone from the redrawn slots.
    EXPECT_FALSE(driver.Shows("弹跳手雷"));
}

TEST_F(SkillLoadoutTest, TheFactoryButtonOrdersEachCopyTheStoreLacksAndOpensTheQueue) {
    Server().EditPlayer([](standin::Player& player) {
        auto& factory = standin::skill_cards::Of(player);
        // The store covers the root and the queue is empty. That leaves middle, plain and leaf
        // from the first slot and 11301 from the second: the button works on the whole plan, not
        // just the slot whose window is open.
        factory.stock = {{kRoot, 1}};
        factory.queue.clear();
    });
    ASSERT_TRUE(driver.Await(SkillPreparationManager::Instance().SendToGetBuildSKillCardData()));
    OpenCards(0);
    driver.Tap("openSkillCardFacBtn");
    driver.WaitFor(PanelModel::SkillPreparationProducePanel);
    std::vector<std::pair<int, int>> queue;
    Server().EditPlayer([&](standin::Player& player) {
        for (const auto& line : standin::skill_cards::Of(player).queue) queue.emplace_back(line.cardId, line.count);
    });
    EXPECT_THAT(queue,
                ElementsAre(std::pair(kMiddle, 1), std::pair(kPlain, 1), std::pair(kLeaf, 1), std::pair(11301, 1)));
    EXPECT_TRUE(driver.IsOpen(WindowModel::PlunderSkillCardConfigView));
}

TEST_F(SkillLoadoutTest, TheFactoryButtonOrdersNoCopyAlreadyQueuedAndOnlyWhatTheFreeCapacityTakes) {
    auto& factory = SkillPreparationManager::Instance();
    ASSERT_TRUE(driver.Await(factory.SendToGetBuildSKillCardData()));
    const int capacity = factory.GetData().MaxProduceCap();
    // The queue leaves room for one of the chain's cards: of the four missing cards only the first is ordered.
    ASSERT_GT(capacity, 1);
    Server().EditPlayer([capacity](standin::Player& player) {
        auto& state = standin::skill_cards::Of(player);
        state.stock = {{kRoot, 1}};
        state.queue = {{kRoot, capacity - 1}};
        // Puts the end of the card in production 600 seconds ahead, so the queue does not shrink
        // by itself during the test.
        state.headEnd = player.Now() + kChainCardSeconds;
    });
    const auto queue = [this] {
        std::vector<std::pair<int, int>> lines;
        Server().EditPlayer([&](standin::Player& player) {
            for (const auto& line : standin::skill_cards::Of(player).queue) lines.emplace_back(line.cardId, line.count);
        });
        return lines;
    };
    OpenCards(0);
    driver.Tap("openSkillCardFacBtn");
    driver.WaitFor(PanelModel::SkillPreparationProducePanel);
    EXPECT_TRUE(driver.Shows("生产容量不足"));
    // capacity - 1 cards were queued, so one place was free, and the first missing card in slot
    // order takes it.
    EXPECT_THAT(queue(), ElementsAre(std::pair(kRoot, capacity - 1), std::pair(kMiddle, 1)));

    // With the queue full the button orders nothing, rather than an order the server refuses.
    UIManager::CloseWindow(WindowModel::SkillPreparationMainView);
    driver.Advance(0.3f);
    driver.Tap("openSkillCardFacBtn");
    driver.WaitFor(PanelModel::SkillPreparationProducePanel);
    EXPECT_THAT(queue(), ElementsAre(std::pair(kRoot, capacity - 1), std::pair(kMiddle, 1)));

    // Once the queue has room, what it already holds is not ordered again.
    Server().EditPlayer([](standin::Player& player) { standin::skill_cards::Of(player).queue.front().count = 1; });
    UIManager::CloseWindow(WindowModel::SkillPreparationMainView);
    driver.Advance(0.3f);
    driver.Tap("openSkillCardFacBtn");
    driver.WaitFor(PanelModel::SkillPreparationProducePanel);
    // The queue now holds one root and one middle card. The middle one counts as on its way, so
    // the plain card, the leaf and 11301 are added behind it, one of each.
    EXPECT_THAT(queue(), ElementsAre(std::pair(kRoot, 1), std::pair(kMiddle, 1), std::pair(kPlain, 1),
                                     std::pair(kLeaf, 1), std::pair(11301, 1)));
}

TEST_F(SkillLoadoutTest, ARefusedPlanSwitchShowsThePlanTheServerStillHolds) {
    driver.Open(WindowModel::PlunderSkillSettingConfigView);
    driver.WaitFor(WindowModel::PlunderSkillSettingConfigView);
    driver.Advance(0.6f);
    Server().Inject(
        {.kind = standin::Fault::Kind::Refuse, .command = md::CMD_CHANGE_SKILL_CARD_PAGE, .text = "稍后再试"});
    driver.ExpectError("稍后再试");
    driver.Tap("btnSelectType");
    driver.Tap("plan3Btn");
    driver.Advance(0.3f);
    // A later redraw, as the factory's reload brings one, still shows the server's plan.
    EventDispatcher::Fire(kRefreshProducePanel);
    // The title must return from the tapped plan to the first one, and the redraw must not bring
    // the refused plan back.
    EXPECT_EQ(driver.TextOf("textSelectType"), "方案一");
    EXPECT_TRUE(driver.Shows("弹跳手雷"));
    EXPECT_EQ(Loadouts().CurrentPlanIndex(), 0);
}

// The server takes no edit of a slot that the main base has not opened, so its row cannot be tapped under its lock.
TEST_F(SkillLoadoutTest, ALockedSlotsButtonsAreOutOfReachUnderItsLock) {
    driver.Open(WindowModel::PlunderSkillSettingConfigView);
    driver.Advance(0.6f);
    EXPECT_TRUE(driver.Shows("基地6级解锁"));
    EXPECT_EQ(drive::ReachablePoint(driver.Find("baseSkillConfigBtn")), std::nullopt);
    // Some button of the same window can be reached, so the missing point above does not come from
    // a window that takes no taps at all.
    EXPECT_NE(drive::ReachablePoint(driver.Find("skillConfigBtn")), std::nullopt);
}

TEST_F(SkillLoadoutTest, ClearingAPlanKeepsTheFirstBaseSkillAndLeavesLockedSlotsAlone) {
    Loadouts().AutoDelteAllBaseSkillConfig(0);
    driver.Advance(0.3f);
    // The first slot loses its cards but not its base skill, which the server does not let anyone
    // replace; the second slot loses both.
    EXPECT_EQ(Slot(0, 0)->BaseSkillId(), kDefaultBaseSkillId);
    EXPECT_EQ(Slot(0, 1)->BaseSkillId(), 0);
    EXPECT_THAT(ServerSlot(0, 0).cards, testing::IsEmpty());
    EXPECT_EQ(ServerSlot(0, 1).baseSkill, 0);
    EXPECT_EQ(Loadouts().GetEquipSkillBuffTotalCnt(), 0);
}

// A new base lies in ruins until its guide repairs it, and the loadout reads the main base's level off the map all
// the same: the slots that it shows open are open on the server too.
TEST_F(SkillLoadoutTest, AMainBaseInRuinsOpensTheSlotsOfItsLevel) {
    Server().EditPlayer([](standin::Player& player) {
        standin::home_base::Of(player).plots[kMainBasePlot].state = md::CITY_BUILD_STATE_DAMAGE;
    });
    MainHomeBasePanelManager::Instance().GetAllBuildData();
    driver.Advance(0.3f);
    ASSERT_TRUE(Slot(0, 1)->IsUnlock());
    // Loads the loadout again with the ruined base known to the client, to see that the second
    // slot keeps its grenade.
    ASSERT_TRUE(driver.Await(PlunderManager::Instance().ReqGetBattleSkillCardSetting()));
    EXPECT_EQ(Slot(0, 1)->BaseSkillId(), kGrenade);
    Loadouts().AutoDelteAllBaseSkillConfig(0);
    driver.Advance(0.3f);
    EXPECT_THAT(ServerSlot(0, 0).cards, testing::IsEmpty());
    EXPECT_EQ(ServerSlot(0, 1).baseSkill, 0);
}

TEST_F(SkillLoadoutTest, TheServerRefusesLoadoutsOutsideTheRules) {
    auto& plunder = PlunderManager::Instance();
    // Expects the request to fail with exactly this message. The error is announced before the
    // wait in which the reply arrives, and the task is moved because awaiting uses it up.
    const auto refused = [&](Task<bool> request, std::string text) {
        driver.ExpectError(text);
        EXPECT_FALSE(driver.Await(std::move(request))) << text;
    };
    // Three rules in turn: the first slot's base skill is fixed, slot 2 needs main base level 6
    // while the player has 4, and the default skill is already held by slot 0.
    refused(plunder.ReqSelectMainBaseSkill(0, 0, kGrenade), "默认技能无法替换!");
    refused(plunder.ReqSelectMainBaseSkill(0, 2, 104), "技能槽尚未解锁");
    refused(plunder.ReqSelectMainBaseSkill(0, 1, kDefaultBaseSkillId), "该技能已被其他技能槽装备");
    const auto slot = Slot(0, 1);
    // Writes a card of base skill 101 under the grenade straight into the client's slot, past the
    // checks of the card window, so that the request really carries it.
    slot->UpdateInfoWithSrvMsg([] {
        md::SkillCardSetting setting;
        setting.set_baseskill(kGrenade);
        setting.add_skillidlist(kPlain);
        return setting;
    }());
    // The request takes a plain pointer, so `slot` has to live until the wait is over. The
    // server's own copy keeps 11301.
    refused(plunder.ReqSelectBattleSkillCard({slot.get()}), "技能卡不属于该基础技能");
    EXPECT_THAT(ServerSlot(0, 1).cards, ElementsAre(11301));
}

TEST_F(SkillLoadoutTest, TheCardGuidesFollowTheCardsMadeAndEquipped) {
    using enum EParentGuideID;
    const auto due = [this](EParentGuideID guide) { return driver.Await(IsMeetTheCustomConditions(guide)); };
    Server().EditPlayer([](standin::Player& player) { standin::base_defence::Of(player).waves[1].slots[1] = {1, 2}; });
    EXPECT_TRUE(due(SLG_1115));
    EXPECT_FALSE(due(SLG_1116));
    // Three cards in store end the first guide. The second is due once the plan has been emptied
    // as well.
    Server().EditPlayer([](standin::Player& player) { standin::skill_cards::Of(player).stock[kPlain] = 3; });
    ASSERT_TRUE(driver.Await(SkillPreparationManager::Instance().SendToGetBuildSKillCardData()));
    EXPECT_FALSE(due(SLG_1115));
    Loadouts().AutoDelteAllBaseSkillConfig(0);
    driver.Advance(0.3f);
    EXPECT_TRUE(due(SLG_1116));
}

TEST_F(SkillLoadoutTest, AReturnToLoginEmptiesThePlans) {
    // The checks follow without advancing the driver, so the plans must be emptied while the event
    // is being fired.
    EventDispatcher::Fire(kOnBackToLogIn);
    EXPECT_EQ(Loadouts().GetEquipSkillBuffTotalCnt(), 0);
    EXPECT_EQ(Loadouts().MaxSlgEnergy(), 0);
    // The slot object still exists after the reset. Its base skill is 0 and not the default one,
    // which returns when a loadout is loaded again.
    EXPECT_EQ(Slot(0, 0)->BaseSkillId(), 0);
}

}  // namespace
}  // namespace wk
