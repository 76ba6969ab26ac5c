/*
 * Drives one rotating chest through a real client and server, checking which goods it features,
 * what its draws cost, how its guarantee counts down and when a new rotation is announced. The
 * tests set up stock directly on the server, draw through requests, and then compare the reply,
 * the client's last status and the remaining items. Time moves only through the server's clock, so
 * rotation ends and new days are reached by setting or advancing it. Expected rotations come from
 * the config table and the reported end time rather than from fixed dates.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <optional>

#include "config/enums/interstitial_pop_behavior.h"
#include "config/enums/item_type.h"
#include "config/tables/item_config.h"
#include "config/tables/turntable.h"
#include "proto/activity/ctl_lucky.pb.h"
#include "proto/lobby/ctl_lobbypush.pb.h"
#include "proto/map.h"
#include "tests/standin/standin_fixture.h"

namespace wk::standin {
namespace {

constexpr int kChest = 1001;
constexpr int kKey = 10501003;
constexpr int kDiamond = ToInt(EItemType::Diamond);
constexpr int kDrawPrice = 200;
constexpr int kDayLimit = 50;
constexpr int kMajorCycle = 50, kMajorQuality = 5;

// The helpers all address kChest. A refused draw shows in client.status, not in the returned
// reply, so read the status before making another call.
class RotatingChestsTest : public StandinTest {
protected:
    md::GetLuckyDataRsp Data() {
        md::GetLuckyData request;
        request.set_id(kChest);
        return Call<md::CMD_GET_LUCKY_DATA>(request);
    }
    md::TryLuckyRsp Draw(int count) {
        md::TryLucky request;
        request.set_id(kChest);
        request.set_count(count);
        return Call<md::CMD_TRY_LUCKY>(request);
    }
    // Replaces the stock rather than adding to it, which lets a test give exactly what its draws
    // will use up.
    void Set(int item, int count) {
        server.EditPlayer([&](Player& player) { player.Item(item).set_num(count); });
    }
};

TEST_F(RotatingChestsTest, TheChestShowsOneGoodsOfItsRotationUntilItsEndThenTheNext) {
    const auto& rotation = Configs::Turntable().At(kChest).RotationList;
    const auto first = Data();
    const auto at = std::ranges::find(rotation, first.currenttimerotationid());
    ASSERT_NE(at, rotation.end());
    const auto open = Call<md::CMD_GET_OPEN_LUCKY_LIST>();
    const auto listed = std::ranges::find_if(open.openlist(), [](const auto& entry) { return entry.id() == kChest; });
    ASSERT_NE(listed, open.openlist().end());
    EXPECT_EQ(listed->endtime() - listed->starttime(), 3 * kSecondsPerDay);

    // The end time is exclusive: at that very second the next goods are already shown.
    server.GetClock().Set(listed->endtime());
    // The modulo wraps the last entry to the first: in a rotation of four, index 3 gives (3 + 1) %
    // 4 = 0.
    const int next = rotation[static_cast<int>((at - rotation.begin() + 1) % rotation.Count())];
    EXPECT_EQ(Data().currenttimerotationid(), next);
}

TEST_F(RotatingChestsTest, ADayBeginsWithAFreeDrawThenTicketsPayThenThePrice) {
    Set(kKey, 3);
    Set(kDiamond, kDrawPrice);
    ASSERT_EQ(Data().canfreeusecount(), 1);
    EXPECT_EQ(Draw(1).rewardlist_size(), 1);
    EXPECT_EQ(Count(kKey), 3) << "the free draw takes nothing";
    EXPECT_EQ(Data().canfreeusecount(), 0);

    // Three draws use up the three keys, so the next single draw has to fall back on the 200
    // diamonds, exactly one price.
    Draw(3);
    ASSERT_EQ(client.status, 0);
    EXPECT_EQ(Count(kKey), 0);
    Draw(1);
    ASSERT_EQ(client.status, 0);
    EXPECT_EQ(Count(kDiamond), 0);
    Draw(1);
    EXPECT_EQ(client.status, Configs::ERROR_CODE_COMMON_CURRENCY_NOT_ENOUGH);
    // One free, three by key and one by diamonds make five; the refused draw is not counted.
    EXPECT_EQ(Data().daydrawcount(), 5);

    server.GetClock().Advance(kSecondsPerDay);
    EXPECT_EQ(Data().canfreeusecount(), 1) << "a new day, a new free draw";
}

TEST_F(RotatingChestsTest, TheMajorPityComesWithinItsCycleAndTheDayStopsAtItsLimit) {
    // Twice the day's limit, so the refusal at the end cannot come from a lack of keys.
    Set(kKey, 100);
    const auto before = Data();
    EXPECT_EQ(MapGet(before.guaranteedleftcountmap(), 2), kMajorCycle);
    int best = 0;
    for (int i = 0; i < kMajorCycle / 10; ++i) {
        const auto reply = Draw(10);
        ASSERT_EQ(client.status, 0);
        ASSERT_EQ(reply.rewardlist_size(), 10);
        const int before = best;
        for (const auto& reward : reply.rewardlist()) {
            const auto* item = Configs::ItemConfig().Find(static_cast<int>(reward.itemid()));
            // A reward without a row in the item table counts as quality 0 and cannot satisfy the
            // guarantee.
            best = std::max(best, item ? item->Quality : 0);
        }
        // Ten draws without a legendary bring the guarantee ten nearer.
        if (i == 0 && before < kMajorQuality && best < kMajorQuality)
            EXPECT_EQ(MapGet(reply.guaranteedleftcountmap(), 2), kMajorCycle - 10);
    }
    EXPECT_GE(best, kMajorQuality) << "a legendary within the major cycle";
    EXPECT_EQ(Data().daydrawcount(), kDayLimit);
    Draw(1);
    EXPECT_NE(client.status, 0) << "no draw is left today";
    // Batches of ten are paid in full, 5 x 10 keys, even though the day's free draw was never
    // used.
    EXPECT_EQ(Count(kKey), 100 - kDayLimit);
}

TEST_F(RotatingChestsTest, ANewRotationIsAnnouncedOnceAtTheNextLogin) {
    const auto rotationPush = [this]() -> std::optional<md::NoticeNewTimeRotation> {
        md::GetLobbyPushData request;
        request.set_reqtype(md::PUSH_REQ_LOGIN);
        const auto reply = Call<md::CMD_GET_LOBBY_PUSH_DATA>(request);
        const auto found = std::ranges::find(reply.pushlist(), Configs::INTERSTITIAL_POP_BEHAVIOR_ROTATINGWEAPONCHEST,
                                             &md::PushData::id);
        if (found == reply.pushlist().end()) return std::nullopt;
        md::NoticeNewTimeRotation notice;
        // An ASSERT would not compile here, as it returns void from a lambda that returns a value.
        EXPECT_TRUE(notice.ParseFromString(found->data()));
        return notice;
    };
    EXPECT_FALSE(rotationPush()) << "a player meeting the chest has seen no change";
    const auto open = Call<md::CMD_GET_OPEN_LUCKY_LIST>();
    const auto listed = std::ranges::find_if(open.openlist(), [](const auto& entry) { return entry.id() == kChest; });
    ASSERT_NE(listed, open.openlist().end());

    server.GetClock().Set(listed->endtime());
    const auto notice = rotationPush();
    ASSERT_TRUE(notice);
    const auto now = Data();
    EXPECT_EQ(notice->currentrandomid(), now.currenttimerotationid());
    // The new rotation starts at the second the old one ended, leaving no gap between them.
    EXPECT_EQ(notice->starttime(), listed->endtime());
    EXPECT_EQ(notice->endtime() - notice->starttime(), 3 * kSecondsPerDay);
    EXPECT_EQ(notice->data().id(), kChest);
    EXPECT_EQ(notice->data().currenttimerotationid(), now.currenttimerotationid());
    EXPECT_FALSE(rotationPush()) << "announced once a rotation";
}

}  // namespace
}  // namespace wk::standin
