#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "activities/framework/activity_enum.h"
#include "activities/framework/activity_shop_manager.h"
#include "activities/lottery/lucky_turntable_data.h"
#include "activities/patrol/auto_patrol_manager.h"
#include "commerce/recharge/cumulate_recharge_manager.h"
#include "core/event.h"
#include "growth/equipment/lobby_armor_manager.h"
#include "growth/mercenaries/mercenary_manager.h"
#include "lobby/launch/lobby_battle_level_manager.h"
#include "lobby/levels/lobby_challenge_manager.h"
#include "lobby/levels/lobby_change_power_manager.h"
#include "lobby/timed_events/novice_seven_sprint_manager.h"
#include "modes/leaderboard/leader_board_manager.h"
#include "proto/ranking/ctl_leaderboard.pb.h"
#include "proto/stash/ctl_stash.pb.h"
#include "standin/fault.h"
#include "tests/support/client_test.h"
#include "ui/framework/view_ids.h"

namespace wk {
namespace {

// The data behind it can be null until the inventory has arrived, so both tests wait for it before
// they dereference it.
LobbyArmorManager& Armour() { return LobbyArmorManager::Instance(); }

/// A request whose answer comes back with a body of zero bytes, and what would show that it was taken as an answer.
struct EmptyAnswer {
    // Goes into the trace, so a failed expectation in the shared loop tells which row it belongs
    // to.
    const char* name;
    // Must be the command that ask sends, since the loop uses it to choose the reply to replace.
    md::CMD command;
    /// Counts every sign of the reply having been applied: its event, or a callback told it succeeded.
    std::function<void(int& applied)> ask;
};

class EmptyReplyTest : public LobbyTest {};

// A zero-byte body decodes as a message of defaults; applying a change or a record that always holds something would
// reset what is held and announce a change.
TEST_F(EmptyReplyTest, ChangesNothingAndAnnouncesNothing) {
    // Waiting for a piece matters twice: the armour rows read the key of piece 0, and an inventory
    // that was empty from the start could not show a loss.
    driver.WaitUntil("the armour", [] { return Armour().data && Armour().data->defenceitemmap_size() > 0; });
    // The serialised form covers the whole inventory, so one comparison after the loop catches a
    // change to any of its fields by any row.
    const std::string armourBefore = Armour().data->SerializeAsString();
    const auto turntable = std::make_shared<LuckyTurntableData>();

    const std::vector<EmptyAnswer> cases{
        {"patrol info", md::CMD_GET_PATROL_INFO,
         [](int& applied) {
             EventDispatcher::Add(kGetPatrolInfoSuccess, [&applied] { ++applied; });
             // Adding the bool counts a callback told true and ignores one told false, so a
             // reported failure leaves the counter at zero.
             AutoPatrolManager::Instance().GetPatrolInfo([&applied](bool stored) { applied += stored; });
         }},
        {"challenge record", md::CMD_GET_CHALLENGE_BATTLE_DATA,
         [](int& applied) {
             EventDispatcher::Add(kLobbyChallengeBattleDataRefresh, [&applied] { ++applied; });
             LobbyChallengeManager::Instance().GetChallengeBattleDataReq();
         }},
        {"energy multiplier", md::CMD_SELECT_ENERGY_RATE,
         [this](int& applied) {
             EventDispatcher::Add(kSetPowerRateSuccess, [&applied] { ++applied; });
             // The result of the awaited task is dropped here; what counts for this row is the
             // event.
             driver.Await(LobbyChangePowerManager::Instance().SendToSelectPowerRate(2));
         }},
        {"month-card skip", md::CMD_USE_MONTH_CARD_UPDATE_BATTLE_RESULT,
         [](int& applied) {
             EventDispatcher::Add(kUseMonthCardUpdateBattleResult, [&applied](md::BATTLE_LEVEL_TYPE) { ++applied; });
             LobbyBattleLevelManager::UseMonthCardUpdateBattleResultReq(1, md::BATTLE_LEVEL_TYPE_SIMPLE);
         }},
        {"activity shops", md::CMD_GET_ACTIVITY_LIST_ALL,
         [](int& applied) {
             EventDispatcher::Add(kOnActivityShopRefresh, [&applied](EFuncType) { ++applied; });
             ActivityShopManager::Instance().GetActivityListAllReq(EFuncType::TurtleTouch);
         }},
        {"leaderboard page", md::CMD_GET_LEADER_BOARD_DATA,
         [](int& applied) {
             EventDispatcher::Add(kGetLeaderBoardDataSuccess, [&applied](md::LB_TYPE) { ++applied; });
             LeaderBoardManager::Instance().GetLeaderBoardData(md::LB_TYPE_RANK_BATTLE_LEVEL, -1, 1, {}, "", {});
         }},
        {"sprint race page", md::CMD_GET_LEADER_BOARD_DATA,
         [](int& applied) {
             EventDispatcher::Add(kGetSevenDayRushLeaderBoardDataSuccess, [&applied](md::LB_TYPE) { ++applied; });
             NoviceSevenSprintManager::Instance().GetLeaderBoardData(md::LB_TYPE_RANK_BATTLE_LEVEL);
         }},
        {"lucky draw", md::CMD_TRY_LUCKY,
         [&turntable](int& applied) {
             EventDispatcher::Add(kOnTryLuckyRsp, [&applied](int) { ++applied; });
             turntable->TryLucky([&applied](bool drawn, const std::vector<int>&) { applied += drawn; }, 1, 0, 1);
         }},
        {"recharge task claim", md::CMD_GET_TASK_REWARD,
         [](int& applied) {
             EventDispatcher::Add(kCumulateRechargeTaskUpdate, [&applied] { ++applied; });
             CumulateRechargeManager::Instance().GetTaskReward(1, md::TASK_SYSTEM_TYPE_ACTIVITY,
                                                               [&applied](bool claimed) { applied += claimed; });
         }},
        {"mercenary record", md::CMD_GET_USER_MERCENARY_DATA,
         [this](int& applied) {
             EventDispatcher::Add(kGetUserMercenaryDataSuccess, [&applied] { ++applied; });
             MercenaryManager::Instance().GetUserMercenaryData();
             // This row sends the command twice, through two methods. The loop's fault covers one
             // request, so a second is injected for the other.
             Server().Inject({.kind = standin::Fault::Kind::Replace, .command = md::CMD_GET_USER_MERCENARY_DATA});
             applied += driver.Await(MercenaryManager::Instance().ReqGetUserMercenaryData());
         }},
        // Each step fetches the record again, which is answered in full.
        {"mercenary unlocked", md::CMD_UNLOCK_MERCENARY,
         [](int& applied) {
             // The fault is tied to the unlock command, so a fetch of the record would succeed and
             // raise this event. Counting it exposes an unlock that was taken as done even if its
             // own event stayed silent.
             EventDispatcher::Add(kGetUserMercenaryDataSuccess, [&applied] { ++applied; });
             EventDispatcher::Add(kUnlockMercenarySuccess, [&applied] { ++applied; });
             MercenaryManager::Instance().UnlockMercenary(1);
         }},
        {"mercenary raised", md::CMD_UPGRADE_MERCENARY,
         [](int& applied) {
             EventDispatcher::Add(kGetUserMercenaryDataSuccess, [&applied] { ++applied; });
             MercenaryManager::Instance().UpgradeMercenary(1, false);
         }},
        {"armour worn", md::CMD_EQUIP_DEFENCE_ITEM,
         [](int& applied) {
             EventDispatcher::Add(kOnEquipDefenceItemRsp, [&applied] { ++applied; });
             Armour().EquipDefenceItemReq(Armour().data->defenceitemmap(0).key());
         }},
        {"armour decomposed", md::CMD_DECOMPOSE_DEFENCE_ITEM,
         [](int& applied) {
             EventDispatcher::Add(kOnDecomposeDefenceItemRsp, [&applied] { ++applied; });
             Armour().DecomposeDefenceItemReq({Armour().data->defenceitemmap(0).key()});
         }},
    };
    // Sized once, before the loop. The listeners hold references into this vector and are not
    // removed between rows, so growing it would leave them dangling. It also gives each row its
    // own counter: a shared event raised in a later row cannot spoil that row's count through an
    // older listener.
    std::vector<int> applied(cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        Server().Inject({.kind = standin::Fault::Kind::Replace, .command = cases[i].command});
        cases[i].ask(applied[i]);
        // Lets the reply arrive and be handled; without it the counters would be zero merely
        // because nothing had come yet.
        driver.Advance(0.3f);
        EXPECT_EQ(applied[i], 0);
        // A reward window is a sign of success that the counters would miss, as no listener in the
        // table watches for it.
        EXPECT_FALSE(driver.IsOpen(WindowModel::CommonRewardView));
    }
    EXPECT_EQ(Armour().data->SerializeAsString(), armourBefore);
    EXPECT_FALSE(driver.Shows("替换成功"));
}

// A whole inventory of zero bytes owns nothing: the pieces held before are gone, and the screens hear of it.
TEST_F(EmptyReplyTest, AnEmptyArmourInventoryReplacesTheOneHeld) {
    driver.WaitUntil("the armour", [] { return Armour().data && Armour().data->defenceitemmap_size() > 0; });
    // Copied into a string, because the inventory that owns the key is about to be replaced.
    const std::string ghost = Armour().data->defenceitemmap(0).key();
    int heard = 0;
    EventDispatcher::Add(kOnGetUserDefenceDataRsp, [&heard] { ++heard; });
    Server().Inject({.kind = standin::Fault::Kind::Replace, .command = md::CMD_GET_USER_DEFENCE_DATA});
    Armour().GetUserDefenceDataReq();
    driver.Advance(0.3f);
    EXPECT_EQ(heard, 1);
    // Stops the test here on null, since the next line dereferences the data.
    ASSERT_TRUE(Armour().data);
    EXPECT_EQ(Armour().data->defenceitemmap_size(), 0);
    // The lookup by key and the list for decomposing are asked as well as the map, so a leftover
    // in either would show even with the map empty.
    EXPECT_EQ(Armour().GetData(ghost), nullptr);
    EXPECT_TRUE(Armour().GetCanDecomposeList().empty());
}

}  // namespace
}  // namespace wk
