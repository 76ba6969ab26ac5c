#include <gmock/gmock.h>

#include <limits>

#include "config/enums/task_behavior.h"
#include "config/tables/challenge_mode_entry.h"
#include "core/format.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/scene/logic_scene_manager.h"
#include "engine/sprite/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/tasks/activity_task_manager.h"
#include "modes/backpack/backpack_manager.h"
#include "modes/world_boss/world_boss_manager.h"
#include "standin/features/battles.h"
#include "standin/features/scored_battles.h"
#include "tests/support/client_test.h"
#include "tests/support/held_answer.h"
#include "tools/drive/sight.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr int kTicket = WorldBossManager::kTicketItem;
/// The stand-in's running boss.
constexpr int kActivity = 1, kFreeTries = 3;

md::BossEntry Entry(int id, int level) {
    md::BossEntry entry;
    entry.set_entryid(id);
    entry.set_entrylv(level);
    return entry;
}

TEST(WorldBossManager, EntriesComeByIdAndAFreeTryCountsOnceUsed) {
    WorldBossManager& boss = WorldBossManager::Instance();
    boss.Forget();
    EXPECT_EQ(boss.GetDailyTimeStr(), "") << "no activity before the record";
    EXPECT_FALSE(boss.CheckIsChallenge());
    // The ids go in out of order, so the sorted result shows that the list follows the id and not
    // the order of insertion.
    for (const int id : {5, 2, 9}) boss.conditionsMap[id] = Entry(id, 1);
    std::vector<int> ids;
    for (const md::BossEntry& entry : boss.GetConditionsList()) ids.push_back(entry.entryid());
    EXPECT_EQ(ids, (std::vector<int>{2, 5, 9}));

    boss.activityId = 1;
    // CheckIsChallenge goes by the free tries: with the full daily number left nothing was fought,
    // and one fewer means a try was used.
    boss.freeChallengeNum = boss.GetFreeChallengeTimes();
    EXPECT_FALSE(boss.CheckIsChallenge());
    boss.freeChallengeNum -= 1;
    EXPECT_TRUE(boss.CheckIsChallenge());
    boss.Forget();
    EXPECT_TRUE(boss.conditionsMap.empty());
    EXPECT_EQ(boss.activityId, 0);
}

class WorldBossTest : public LobbyTest {
protected:
    int Owned(int item) {
        int count = 0;
        Server().EditPlayer([&count, item](standin::Player& player) { count = player.Count(item); });
        return count;
    }
};

TEST_F(WorldBossTest, TheCardSignsUpAndThenLeadsToTheBoss) {
    driver.Tap("MainBattlePanel/btnChallenge");
    driver.WaitFor(WindowModel::MainBattleModelSelectView);
    driver.Tap("ItemWorldBoss/btnSignUp");
    driver.WaitUntil("the place", [] { return WorldBossManager::Instance().RankIndex >= 1; });
    driver.Tap("ItemWorldBoss/btnGo");
    driver.WaitFor(WindowModel::WorldBossMainView);
    driver.WaitForText("免费次数：3");
    EXPECT_TRUE(driver.Shows("霜骨巫王"));
}

md::TaskData TaskOf(int64_t id, md::REWARD_STATUS status) {
    md::TaskData record;
    record.set_taskid(id);
    record.set_rewardgetstatus(status);
    return record;
}

std::vector<int64_t> IdsOf(const std::vector<md::TaskData>& records) {
    std::vector<int64_t> ids;
    for (const md::TaskData& record : records) ids.push_back(record.taskid());
    return ids;
}

/// Two tasks of the boss's own and a group of three steps of another activity, whose first is claimed.
class WorldBossTasksTest : public testing::Test {
protected:
    void SetUp() override {
        boss.Forget();
        // The tasks go in mixed, with the group's second step after its third, so the expected
        // lists don't follow from the order of insertion.
        for (const auto& [id, status] : std::vector<std::pair<int64_t, md::REWARD_STATUS>>{
                 {1401001, md::REWARD_STATUS_DISABLE},
                 {1501201, md::REWARD_STATUS_RECEIVED},
                 {1401002, md::REWARD_STATUS_UNCLAIMED},
                 {1501203, md::REWARD_STATUS_DISABLE},
                 {1501202, md::REWARD_STATUS_UNCLAIMED},
             }) {
            boss.actTaskDic[id] = TaskOf(id, status);
        }
    }
    void TearDown() override {
        // A listener may hold a reference to a local of the finished test. It has to go before the
        // next event, or the manager would call into a dead stack frame; for a test that added
        // none this removes nothing.
        EventDispatcher::RemoveOwner(kOnNoticeTaskDataChange, this);
        boss.Forget();
    }

    WorldBossManager& boss = WorldBossManager::Instance();
};

TEST_F(WorldBossTasksTest, AGroupShowsItsFirstStepNotClaimedAndTheDotCountsEveryClaimableTask) {
    // Step 1501201 is claimed, so the group shows 1501202 and keeps 1501203 back. The two
    // claimable tasks come before the unfinished 1401001, and the same two make up the dot's
    // count.
    EXPECT_EQ(IdsOf(boss.GetNowShowTaskItem()), (std::vector<int64_t>{1501202, 1401002, 1401001}));
    boss.UpdateTaskRedPoint();
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::world_boss_Task), 2);

    boss.actTaskDic[1501202] = TaskOf(1501202, md::REWARD_STATUS_RECEIVED);
    boss.actTaskDic[1501203] = TaskOf(1501203, md::REWARD_STATUS_RECEIVED);
    EXPECT_EQ(IdsOf(boss.GetNowShowTaskItem()), (std::vector<int64_t>{1401002, 1401001})) << "a group all claimed";
}

TEST_F(WorldBossTasksTest, ANoticeUpdatesTheDotAndIsTheBossesOnlyWhenItChangedAHeldTask) {
    std::vector<EFuncType> heard;
    EventDispatcher::Add(kOnNoticeTaskDataChange, {this, [&heard](EFuncType function) { heard.push_back(function); }});
    boss.UpdateTaskRedPoint();
    md::NoticeChangeTask notice;
    *notice.add_tasklist() = TaskOf(9999001, md::REWARD_STATUS_UNCLAIMED);
    boss.OnNoticeChangeTask(notice);
    EXPECT_TRUE(heard.empty()) << "nothing held was changed";

    *notice.add_tasklist() = TaskOf(1401001, md::REWARD_STATUS_UNCLAIMED);
    *notice.add_tasklist() = TaskOf(9999002, md::REWARD_STATUS_UNCLAIMED);
    // The notice still holds 9999001 and now has three tasks, of which only 1401001 is held by the
    // manager. One event is heard for the whole notice, and the dot goes from 2 to 3, since the
    // unknown tasks don't count.
    boss.OnNoticeChangeTask(notice);
    EXPECT_EQ(heard, (std::vector<EFuncType>{EFuncType::WorldBoss}));
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::world_boss_Task), 3);
    EXPECT_FALSE(boss.actTaskDic.contains(9999001));
}

TEST_F(WorldBossTest, ClaimingAllWithNothingToClaimSendsNothing) {
    driver.Await(WorldBossManager::Instance().GetActivityTaskReq());
    // The list must not be empty, otherwise the missing request would prove nothing about tasks
    // that can't be claimed.
    ASSERT_FALSE(WorldBossManager::Instance().actTaskDic.empty());
    WorldBossManager::Instance().ReceiveTaskReward(1401);
    driver.Advance(0.5f);
    EXPECT_TRUE(Server().LastRequest(md::CMD_GET_TASK_REWARD_LIST).empty());
}

TEST_F(WorldBossTest, AnotherActivitysFinishedTaskLeavesTheBossTaskDotOut) {
    Server().EditPlayer([](standin::Player& player) {
        player.Publish(
            standin::Did{Configs::TASK_BEHAVIOR_BATTLE_FINISH, 3, static_cast<int>(standin::BattleKind::Bag)});
    });
    driver.Await(BackpackManager::Instance().GetBackpackTaskReq());
    // The other activity's dot is lit first, which proves that a finished task exists. Only then
    // does a boss dot of 0 show that the two are kept apart.
    ASSERT_GT(RedDotManager::getRedDotCount(RedDotID::BackpackTaskPass), 0);
    driver.Await(WorldBossManager::Instance().GetActivityTaskReq());
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::world_boss_Task), 0);
}

TEST_F(WorldBossTest, TheBossStandsAtItsPicturesOwnSize) {
    Server().EditPlayer(standin::world_boss::SignUp);
    driver.Open(WindowModel::WorldBossMainView);
    const Ref<Node> picture = UIManager::GetWindow(WindowModel::WorldBossMainView)->Get("Win/middle/boss/bossImage");
    // The picture loads after the window opens. Until then there is no sprite, and reading its
    // size would go through a null pointer.
    driver.WaitUntil("the boss's picture", [&picture] { return picture->Get<Image>()->GetSprite() != nullptr; });
    EXPECT_EQ(RectTransform::Of(*picture).Size(), picture->Get<Image>()->GetSprite()->Size());
}

TEST_F(WorldBossTest, ASweepNeedsAFightTodayAndCreditsTheDaysBestDamage) {
    Server().EditPlayer(standin::world_boss::SignUp);
    driver.Open(WindowModel::WorldBossMainView);
    driver.WaitForText("免费次数：3");
    driver.Tap("sweepBtn");
    EXPECT_TRUE(driver.Shows("需完成一次挑战后才可扫荡"));

    UIManager::CloseWindow(WindowModel::WorldBossMainView);
    // The window was closed first so that opening it again fetches the edited record. The fight
    // uses one of three free tries and sets the day's best to 2000000; the sweep adds that best
    // once more, giving 4000000, and takes the tries from 2 to 1.
    Server().EditPlayer([](standin::Player& player) { standin::world_boss::RecordFight(player, 2000000); });
    driver.Open(WindowModel::WorldBossMainView);
    driver.WaitForText("免费次数：2");
    driver.Tap("sweepBtn");
    driver.WaitFor(WindowModel::CommonMsgPopView);
    EXPECT_TRUE(driver.Shows("是否以该伤害进行扫荡?"));
    driver.Tap("btnSure");
    driver.WaitFor(WindowModel::CommonRewardView);
    driver.WaitUntil("the record", [] { return WorldBossManager::Instance().myDailyTotalDamage == 4000000; });
    EXPECT_EQ(WorldBossManager::Instance().freeChallengeNum, 1);
}

TEST_F(WorldBossTest, WithoutFreeTriesOrTicketsTheFightIsRefusedOnTheSpot) {
    Server().EditPlayer([](standin::Player& player) {
        standin::world_boss::SignUp(player);
        // Three fights use up the three free tries and the tickets are taken away, so neither way
        // to pay is left. That no start reached the server shows the client refused by itself.
        for (int fight = 0; fight < 3; ++fight) standin::world_boss::RecordFight(player, 1000);
        player.Take(kTicket, player.Count(kTicket));
    });
    driver.Open(WindowModel::WorldBossMainView);
    driver.WaitUntil("the record", [] { return WorldBossManager::Instance().activityId == 1; });
    driver.Tap("fireBtn");
    EXPECT_TRUE(driver.Shows("您身上没有首领挑战令，无法继续挑战"));
    EXPECT_EQ(Server().TimesHandled(md::CMD_START_BATTLE_WORLD_BOSS), 0);
}

/// The fight goes for the boss that the record names; tapped before the record came, it sends nothing.
TEST_F(WorldBossTest, TheFightWaitsForTheRecordsBoss) {
    Server().EditPlayer(standin::world_boss::SignUp);
    // The record comes two seconds late. The first tap falls into that gap, while no boss is
    // known, and must send nothing; the same button works once the free tries are shown.
    Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_GET_WORLD_BOSS_DATA, .seconds = 2});
    driver.Open(WindowModel::WorldBossMainView);
    driver.Tap("fireBtn");
    driver.Advance(0.2f);
    EXPECT_EQ(Server().TimesHandled(md::CMD_START_BATTLE_WORLD_BOSS), 0);
    driver.WaitForText("免费次数：3");
    driver.Tap("fireBtn");
    driver.WaitUntil("the fight", [this] { return driver.InAFight(); });
}

TEST_F(WorldBossTest, AnEntrysSlotIsNamedAndShowsItsIconOnlyOnceTheIconHasLoaded) {
    Server().EditPlayer(standin::world_boss::SignUp);
    driver.Open(WindowModel::WorldBossMainView);
    driver.WaitUntil("the entries", [] { return !WorldBossManager::Instance().conditionsMap.empty(); });
    driver.Advance(0.2f);
    // The entry drawn first becomes one whose icon the window has not loaded yet, and the window draws again.
    std::vector<md::BossEntry> shown = WorldBossManager::Instance().GetConditionsList();
    // The replacement must keep the first slot in a list sorted by id, so its id has to lie below
    // the second entry's. With entries 2, 5 and 9 it must be under 5; with a single entry the
    // limit falls away.
    const int next = shown.size() > 1 ? shown[1].entryid() : std::numeric_limits<int>::max();
    // No shown entry may share the icon, since one already loaded would appear at once and hide
    // the gap under test.
    const auto unseen = std::ranges::find_if(Configs::ChallengeModeEntry(), [&shown, next](const auto& row) {
        return row.ID < next && std::ranges::none_of(
                                    shown,
                                    [&row](const md::BossEntry& entry) {
                                        return Configs::ChallengeModeEntry().At(entry.entryid()).Icon == row.Icon;
                                    });
    });
    ASSERT_NE(unseen, Configs::ChallengeModeEntry().end());
    for (auto& [key, entry] : WorldBossManager::Instance().conditionsMap) {
        if (entry.entryid() == shown[0].entryid()) entry.set_entryid(unseen->ID);
    }
    const Ref<Node> slot = drive::FindTargets("EnhanceConditionItem").at(0);
    // Blanked so that a name written by the redraw can be told from the one that was there before.
    slot->Get<Text>("nameText")->SetText("");
    EventDispatcher::Fire(kSweepWorldBoss);
    EXPECT_FALSE(slot->Get("ImgCondition")->ActiveSelf());
    EXPECT_EQ(slot->Get<Text>("nameText")->GetText(), "");
    driver.Advance(0.2f);
    EXPECT_TRUE(slot->Get("ImgCondition")->ActiveSelf());
    EXPECT_EQ(slot->Get<Text>("nameText")->GetText(), unseen->Name);
}

TEST_F(WorldBossTest, AnEntryLevelBeyondItsTextsDescribesTheEntryWithoutOne) {
    Server().EditPlayer(standin::world_boss::SignUp);
    driver.Open(WindowModel::WorldBossMainView);
    driver.WaitUntil("the entries", [] { return !WorldBossManager::Instance().conditionsMap.empty(); });
    md::BossEntry& first = WorldBossManager::Instance().conditionsMap.begin()->second;
    const auto& row = Configs::ChallengeModeEntry().At(first.entryid());
    // One above the number of texts, so with three texts the level is 4. The tip must still give
    // the name and the level, and not read past the texts.
    first.set_entrylv(row.Des.Count() + 1);
    driver.Tap("EnhanceConditionItem");
    EXPECT_TRUE(driver.Shows(Format("{0}Lv{1}：", row.Name, first.entrylv())));
}

// Tickets for one paid sweep and no free try: a second sweep, tapped before the first's answer, is priced on what the
// first leaves and says the ticket is short instead of being sent.
TEST_F(WorldBossTest, APaidSweepTappedBeforeTheLastOnesAnswerIsPricedOnTheTicketsItLeaves) {
    const auto price = WorldBossManager::GetCostDataById(kActivity).value();
    ASSERT_EQ(price.at(0), kTicket);
    Server().EditPlayer([&](standin::Player& player) {
        standin::world_boss::SignUp(player);
        for (int fight = 0; fight < kFreeTries; ++fight) standin::world_boss::RecordFight(player, 1000);
        // Exactly one paid sweep's worth. The free tries are used up above, as a free sweep would
        // leave the tickets untouched.
        player.Item(kTicket).set_num(price.at(1));
    });
    LobbyPlayerDataManager::Instance().GetItemListReq(false);
    driver.Open(WindowModel::WorldBossMainView);
    driver.WaitUntil("the record and the tickets", [&] {
        return WorldBossManager::Instance().activityId == kActivity &&
               LobbyPlayerDataManager::Instance().GetItemOwnNums(kTicket) == price.at(1);
    });
    const int handled = HandledWhileHeld(Server(), md::CMD_SWEEP_WORLD_BOSS, 2, [&] {
        driver.Tap("sweepBtn");
        driver.WaitFor(WindowModel::CommonMsgPopView);
        driver.Tap("btnSure");
        // The confirmed sweep gets a moment to go out while its answer is held. The next tap must
        // then be refused straight away, because the first sweep's price is already counted as
        // spent.
        driver.Advance(0.3f);
        driver.Tap("sweepBtn");
        EXPECT_TRUE(driver.Shows("不足, 无法进行扫荡"));
        driver.WaitFor(WindowModel::CommonRewardView);
    });
    EXPECT_EQ(handled, 1);
}

}  // namespace
}  // namespace wk
