#include <gmock/gmock.h>

#include <cmath>
#include <map>

#include "config/tables/function.h"
#include "engine/base/time.h"
#include "lobby/player/func_unlock_manager.h"
#include "lobby/player/lobby_broadcast_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/player/user_data.h"
#include "net/session/socket_manager.h"
#include "proto/session/ctl.pb.h"
#include "proto/session/ctl_login.pb.h"
#include "standin/feature.h"
#include "tests/support/client_test.h"
#include "tests/support/table_rows.h"

namespace wk {
namespace {

constexpr int kCoin = ToInt(EItemType::Coin);
constexpr int kOre = ToInt(EItemType::Ore);

LobbyPlayerDataManager& PlayerData() { return LobbyPlayerDataManager::Instance(); }

using PlayerDataTest = LobbyTest;

TEST_F(PlayerDataTest, NoticesKeepCountsAndRoleCurrent) {
    std::vector<std::pair<int, int>> changes;
    EventDispatcher::Add(kOnItemCountChange, [&](int id, int count) { changes.emplace_back(id, count); });
    Server().EditPlayer([](standin::Player& player) {
        player.Item(kCoin).set_num(5);
        player.Role().set_rolename("守望者");
    });
    driver.Advance(1);
    // One entry proves that the new role name, sent in the same edit, raises no count change of
    // its own.
    EXPECT_THAT(changes, testing::ElementsAre(std::pair(kCoin, 5)));
    EXPECT_EQ(PlayerData().Name(), "守望者");
    EXPECT_EQ(PlayerData().CheckEnoughTip(kCoin, 5), "");
    // The 5 coins are met exactly, so the tip comes from item 42, of which the player has none.
    EXPECT_EQ(PlayerData().CheckEnoughTip(Costs{{kCoin, 5}, {42, 1}}), "道具不足");
    // A cost without a count, like an empty list of costs, is answered with false and not taken as
    // free.
    EXPECT_FALSE(PlayerData().CheckIsEnough(Cost{kCoin}));
    EXPECT_FALSE(PlayerData().CheckIsEnough(Costs{}));

    PlayerData().CheckEnoughShowCommonResource(Costs{{kCoin, 6}});
    driver.WaitFor(WindowModel::CommonSourceView);
    EXPECT_TRUE(driver.Shows("金币不足"));
}

TEST_F(PlayerDataTest, AnotherAccountSeesNoneOfTheFirstOnesItems) {
    Server().EditPlayer([](standin::Player& player) { player.Item(kOre).set_num(7); });
    driver.Advance(1);
    ASSERT_EQ(PlayerData().GetItemOwnNums(kOre), 7);
    // The login answer is handed over directly, without a reconnect, so that the uid alone decides
    // whether the counts are kept or dropped.
    md::LoginRsp login;
    login.mutable_roleinfo()->set_uid(PlayerData().Uid());
    PlayerData().OnLogin(login);
    EXPECT_EQ(PlayerData().GetItemOwnNums(kOre), 7) << "a reconnect keeps the counts";
    login.mutable_roleinfo()->set_uid("another");
    PlayerData().OnLogin(login);
    EXPECT_EQ(PlayerData().GetItemOwnNums(kOre), 0);
}

// A list whose answer the connection lost is answered again after the reconnect's own list, with the counts it was
// read with: stored then, it would put back what was spent between the two.
TEST_F(PlayerDataTest, AnItemListAnsweredAfterALaterOneKeepsTheLaterCounts) {
    Server().EditPlayer([](standin::Player& player) { player.Item(kOre).set_num(7); });
    driver.Advance(1);
    for (const char* error : {"Socket Error", "onSocketError", "doReconnectSilence", "重连成功"})
        driver.ExpectError(error);
    Server().Inject({.kind = standin::Fault::Kind::CutAfter, .command = md::CMD_GET_ITEM_LIST});
    PlayerData().GetItemListReq(false);
    // The spending must come after the cut: the lost answer was then read with 7 ore, and the
    // reconnect's list with 2.
    driver.WaitUntil("the cut", [] { return !SocketManager::IsSocketConnected(); });
    Server().EditPlayer([](standin::Player& player) { player.Take(kOre, 5); });
    driver.Advance(3);
    EXPECT_EQ(PlayerData().GetItemOwnNums(kOre), 2);
}

// Ore spent while the connection was down, and the reconnect's list refused: the list is read again, at waits that
// grow while the server keeps refusing, and until one comes the counts from before are in doubt.
TEST_F(PlayerDataTest, AFailedItemListIsReadAgainAtGrowingWaitsUntilOneComes) {
    Server().EditPlayer([](standin::Player& player) { player.Item(kOre).set_num(7); });
    driver.Advance(1);
    // By serial: a request sent before the reconnect's login is answered goes out again after it.
    std::map<uint32_t, double> lists;
    Server().WatchArrivals([&](int, int command, uint32_t serial) {
        // try_emplace keeps the first arrival of a serial, so a request sent again neither adds an
        // entry nor moves its time.
        if (command == md::CMD_GET_ITEM_LIST) lists.try_emplace(serial, Time::RealtimeSinceStartup());
    });
    driver.ExpectError("GetItemList refused with 600");
    // Four refusals and one list read make five arrivals but four serials, as the request sent
    // again after the login arrives twice under its own.
    Server().Inject({.kind = standin::Fault::Kind::Refuse, .command = md::CMD_GET_ITEM_LIST, .times = 4});
    EditWhileCut([](standin::Player& player) { player.Take(kOre, 5); });
    driver.WaitUntil("the reconnect's list refused", [] { return PlayerData().ItemCountsInDoubt(); });
    // The old count is still given out while in doubt, though the server already holds 2.
    EXPECT_EQ(PlayerData().GetItemOwnNums(kOre), 7);

    driver.WaitUntil("a list read", [] { return !PlayerData().ItemCountsInDoubt(); }, 30);
    EXPECT_EQ(PlayerData().GetItemOwnNums(kOre), 2);
    std::vector<double> waits;
    // Serials rise with each request, so neighbours in the map are consecutive reads. Arrivals at
    // about 0, 2, 6 and 14 seconds give waits of 2, 4 and 8; rounding absorbs the frames in
    // between.
    for (auto last = lists.begin(), next = std::next(last); next != lists.end(); last = next++) {
        waits.push_back(std::round(next->second - last->second));
    }
    EXPECT_THAT(waits, testing::ElementsAre(2, 4, 8));
    // Far longer than the next doubled wait of 16 seconds, so a reading that had not ended would
    // show up as a fifth serial.
    driver.Advance(70);
    EXPECT_EQ(lists.size(), 4u) << "a list read ends the reading again";
}

TEST_F(PlayerDataTest, FunctionsOpenByTheServersSwitchAndThenByTheirFirstUnmetCondition) {
    Server().EditPlayer([](standin::Player& player) {
        player.Role().set_level(8);
        player.Role().set_battlelevel(2);
        player.Role().set_createtime(player.Now());
    });
    driver.Advance(1);
    // At level 8 and battle level 2, row 1 fails both conditions and reports the first. Row 2 gets
    // past {5, 99} and stops at {1, 5}. Row 3 asks for day 3 on the day of creation, which leaves
    // 2 days. Row 4 is open because level 8 meets {2, 8} exactly. Row 5 is not switched on.
    AddRows(Configs::Function(), {{.ID = 1, .UnlockParameter = {{2, 10}, {1, 5}}, .IsOpen = 1},
                                  {.ID = 2, .UnlockParameter = {{5, 99}, {1, 5}}, .IsOpen = 1},
                                  {.ID = 3, .UnlockParameter = {{4, 3}}, .IsOpen = 1},
                                  {.ID = 4, .UnlockParameter = {{6, 1}, {2, 8}}, .IsOpen = 1},
                                  {.ID = 5}});
    const std::pair<int, std::string> cases[] = {
        {1, "玩家等级达到10级后解锁"}, {2, "通关第5关后解锁"}, {3, "2天后解锁"}, {4, ""}, {5, "暂未开放"}, {6, ""}};
    for (const auto& [id, text] : cases) {
        const UnlockState state = FuncUnlockManager::Instance().IsUnlock(id);
        EXPECT_EQ(state.text, text);
        EXPECT_EQ(state.open, text.empty()) << id;
    }
    EXPECT_FALSE(FuncUnlockManager::Instance().IsUnlock(EFuncType::StackLogToServer));
    // The text follows the parameters and not the player: level 8 already meets {2, 5}, yet its
    // line is there. The second entry of kind 2 adds no line.
    EXPECT_EQ(FuncUnlockManager::GetUnlockStrWithParams({{2, 5}, {1, 3}, {2, 1}}).text,
              "玩家等级达到5级后解锁\n通关普通关卡第3关\n");
}

TEST_F(PlayerDataTest, WithdrawingAMarqueeTextRemovesAllItsRuns) {
    const auto push = [this](const std::string& id, bool cancel) {
        md::NoticeBroadText text;
        text.set_id(id);
        text.set_content("维护通知");
        text.set_interval(3);
        text.set_iscancel(cancel);
        Server().EditPlayer([=](standin::Player& player) { player.Push<md::CMD_NOTICE_BROADCAST_TEXT>(text); });
    };
    while (LobbyBroadcastManager::GetBroadCastData()) continue;
    push("first", false);
    push("second", false);
    // The cancel carries the id of the first push and has to follow it. A run of that text left
    // behind would be handed out ahead of the second one.
    push("first", true);
    driver.Advance(0.2f);
    EXPECT_EQ(LobbyBroadcastManager::GetGlobalCastData().value().id, "second");
}

TEST(HeadImgData, ACustomAvatarMustBeOnTheWeb) {
    EXPECT_EQ((HeadImgData{md::HEAD_IMG_CUSTOM, "https://example.org/a.png"}).GetHeadIconPath(),
              "https://example.org/a.png");
    // A path into the client's own assets gives an empty path, not the path itself.
    EXPECT_EQ((HeadImgData{md::HEAD_IMG_CUSTOM, "Assets/GameAssets/Any.png"}).GetHeadIconPath(), "");
}

}  // namespace
}  // namespace wk
