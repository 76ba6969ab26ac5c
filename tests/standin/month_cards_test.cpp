/*
 * Grants month cards to a player inside the server, then checks over the wire how long they run,
 * which card tasks they let the player claim, and whether the shop still sells them. Granting
 * bypasses the purchase calls, so the tests can tell holding a card apart from having bought it.
 */
#include <gmock/gmock.h>

#include "config/enums/month_card.h"
#include "config/enums/task_behavior.h"
#include "proto/commerce/ctl_privilgecard.pb.h"
#include "proto/commerce/ctl_purchase.pb.h"
#include "proto/map.h"
#include "proto/task/ctl_task.pb.h"
#include "tests/standin/standin_fixture.h"

namespace wk::standin {
namespace {

constexpr int kPrivilegeCardTask = 100011;
constexpr int kLifelongCardTask = 100012;
constexpr int kDailyGiftTask = 100004;
constexpr int64_t kSecondsPerDay = 86400;

TEST_F(StandinTest, ACardRunsItsDaysFromItsEndAndOnlyAValidCardsTaskCanBeClaimed) {
    server.EditPlayer([](Player& player) { player.Grant(Configs::MONTH_CARD_SWEEP, 1); });
    // Queries the server on each use, so the same lambda shows the card before and after the
    // second grant.
    const auto card = [this] {
        return MapGet(Call<md::CMD_GET_PRIVILEGE_CARD_DATA>().cards(), Configs::MONTH_CARD_SWEEP);
    };
    const int64_t firstEnd = card().endtime();
    EXPECT_TRUE(card().bought());
    server.EditPlayer([](Player& player) { player.Grant(Configs::MONTH_CARD_SWEEP, 1); });
    // The second grant adds to the time left rather than counting from now: 30 * 86400 = 2,592,000
    // seconds after the first end.
    EXPECT_EQ(card().endtime(), firstEnd + 30 * kSecondsPerDay);

    md::GetTaskReward claim;
    claim.set_taskid(kPrivilegeCardTask);
    Call<md::CMD_GET_TASK_REWARD>(claim);
    EXPECT_EQ(client.status, 0);
    // Counted, as another feature might count it, but without the card to show for it.
    server.EditPlayer([](Player& player) {
        player.Publish(Did{Configs::TASK_BEHAVIOR_OWN_MONTH_CARD, 1, Configs::MONTH_CARD_FOREVER});
    });
    claim.set_taskid(kLifelongCardTask);
    Call<md::CMD_GET_TASK_REWARD>(claim);
    EXPECT_NE(client.status, 0);
}

TEST_F(StandinTest, ClaimAllTakesWhatCanBeTakenEachOnceAndLeavesTheRest) {
    server.EditPlayer([](Player& player) { player.Grant(Configs::MONTH_CARD_FOREVER, 1); });
    md::GetTaskRewardList claim;
    // The lifelong task is listed twice and must be paid once. The privilege card task cannot be
    // claimed, because only the lifelong card was granted; it is passed over without failing the
    // whole request.
    for (const int id : {kLifelongCardTask, kPrivilegeCardTask, kLifelongCardTask, kDailyGiftTask})
        claim.add_taskidlist(id);
    const auto reply = Call<md::CMD_GET_TASK_REWARD_LIST>(claim);
    EXPECT_EQ(client.status, 0);
    EXPECT_THAT(reply.taskidlist(), testing::ElementsAre(kLifelongCardTask, kDailyGiftTask));

    // The same list now holds two tasks already claimed and one that cannot be, so the request
    // itself is refused instead of answering with an empty list.
    Call<md::CMD_GET_TASK_REWARD_LIST>(claim);
    EXPECT_NE(client.status, 0) << "nothing is left to take";
}

TEST_F(StandinTest, ALifelongCardHeldIsNotSoldToItsHolderHoweverItCame) {
    constexpr int kLifelongRecharge = 601103;
    md::CreatePurchaseOrder wanted;
    wanted.set_goodsid(kLifelongRecharge);
    wanted.set_goodsquantity(1);
    // Not held: the order opens.
    EXPECT_FALSE(Call<md::CMD_CREATE_PURCHASE_ORDER>(wanted).orderid().empty());
    ASSERT_EQ(client.status, 0) << client.refusal;
    // Held by a gift rather than bought, so the shop's own count of purchases has none.
    server.EditPlayer([](Player& player) { player.Grant(Configs::MONTH_CARD_FOREVER, 1); });
    Call<md::CMD_CREATE_PURCHASE_ORDER>(wanted);
    EXPECT_EQ(client.status, Configs::ERROR_CODE_ORDER_BUY_LIMIT);
    EXPECT_EQ(client.refusal, "已永久拥有该特权卡");
}

}  // namespace
}  // namespace wk::standin
