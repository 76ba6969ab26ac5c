/*
 * Checks the client's workshop state from two sides: what a lobby login fetches, and how
 * hand-packed replies pushed into the socket handler change it. The helpers build records and wrap
 * a reply in the packet layout the handler parses, while the fixture collects the ids carried by
 * the upgrade and take events. The tests then compare three outcomes: the records in makingMap,
 * the red dot counts and the collected ids. All of that state sits in shared managers, so a test
 * must set the map, or empty it, before the step it wants to observe.
 */
#include <gmock/gmock.h>

#include "config/tables/making.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/scene/logic_scene_manager.h"
#include "growth/workshop/lobby_work_shop_manager.h"
#include "net/session/socket_manager.h"
#include "proto/map.h"
#include "proto/session/cmdpkg.pb.h"
#include "tests/support/client_test.h"

namespace wk {
namespace {

using enum md::REWARD_STATUS;

// Slots are numbered from 1 in list order: Record(2, 2, {UNCLAIMED, DISABLE}) gives slot 1
// unclaimed and slot 2 disabled. With no list the record has no slots at all, which is a case of
// its own for the red dot.
md::MakingData Record(int id, int level, std::initializer_list<md::REWARD_STATUS> slots = {}) {
    md::MakingData record;
    record.set_id(id);
    record.set_level(level);
    int slotId = 0;
    for (const md::REWARD_STATUS status : slots) {
        md::MakingSlot& slot = *MapEntry(record.mutable_slotdatamap(), ++slotId).mutable_value();
        slot.set_slotid(slotId);
        slot.set_rewardstatus(status);
    }
    return record;
}

/// Hands the client a reply that no request of its own asked for, as the server's handlers see it.
void Deliver(md::CMD command, const ProtoMessage& body) {
    // Two layers of serialisation: the body becomes bytes inside the packet, and the packet
    // becomes the bytes the socket hands over. The command in the head has to match the body's
    // type, since the bytes alone don't name it.
    cmdpkg::CmdPacket packet;
    packet.mutable_head()->set_cmd(command);
    packet.set_body(body.SerializeAsString());
    SocketManager::onSocketMessage(packet.SerializeAsString(), true);
}

class WorkshopTest : public LobbyTest {
protected:
    static LobbyWorkShopManager& Workshops() { return LobbyWorkShopManager::Instance(); }
    void SetUp() override {
        LobbyTest::SetUp();
        // makingMap is an optional that stays empty until the list has come. The handlers are
        // added after this wait, so nothing during login can reach the two id lists.
        driver.WaitUntil("the workshops", [] { return Workshops().makingMap.has_value(); });
        EventDispatcher::Add(kOnUpgradeMakingRsp, upgraded);
        EventDispatcher::Add(kOnTakeMakingSlotRewardRsp, emptied);
    }
    void TearDown() override {
        // Both handlers capture this, so they have to leave the dispatcher before the fixture and
        // its vectors are destroyed.
        EventDispatcher::Remove(kOnUpgradeMakingRsp, upgraded);
        EventDispatcher::Remove(kOnTakeMakingSlotRewardRsp, emptied);
        LobbyTest::TearDown();
    }

    std::vector<int> upgrades, emptyings;
    const Event<int>::Handler upgraded = [this](int id) { upgrades.push_back(id); };
    const Event<int>::Handler emptied = [this](int id) { emptyings.push_back(id); };
};

TEST_F(WorkshopTest, TheLobbyFetchesARecordForEveryWorkshopLockedOrNotAndALoginReturnForgetsThem) {
    ASSERT_EQ(Workshops().makingMap->size(), static_cast<size_t>(Configs::Making().Count()));
    // The veteran runs the first two; the third is locked, and comes as a record at level 0.
    EXPECT_EQ(Workshops().makingMap->at(3).level(), 0);
    EXPECT_EQ(Workshops().maxLevelDic.at(1), 5);
    EventDispatcher::Fire(kOnBackToLogIn);
    // Tests for an absent list, not an empty one: an optional holding an empty map would still
    // count as true.
    EXPECT_FALSE(Workshops().makingMap);
}

TEST_F(WorkshopTest, AWorkshopsDotLightsOnlyWhileEverySlotItOwnsWaitsToBeEmptied) {
    Workshops().makingMap = LobbyWorkShopManager::Records{
        {1, Record(1, 1)},
        {2, Record(2, 2, {REWARD_STATUS_UNCLAIMED, REWARD_STATUS_DISABLE})},
        {3, Record(3, 3, {REWARD_STATUS_UNCLAIMED, REWARD_STATUS_UNCLAIMED, REWARD_STATUS_UNCLAIMED})},
        {4, Record(4, 1, {REWARD_STATUS_UNCLAIMED})},
    };
    // The map was assigned directly, past the reply handlers, so the dots must be recomputed by
    // hand.
    Workshops().updateRedDotDatas();
    // Having no slots doesn't count as having all of them waiting, so workshop 1 stays dark.
    // Workshop 2 has one of two waiting and stays dark too; workshop 3 has all three, and its dot
    // counts 1, not 3.
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::workshop_produce1), 0);
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::workshop_produce2), 0);
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::workshop_produce3), 1);
}

TEST_F(WorkshopTest, SingleRecordsReplaceTheirOwnAndADataReplyReplacesTheWholeList) {
    md::TakeMakingSlotRewardRsp taken;
    *taken.mutable_data() = Record(1, 2, {REWARD_STATUS_RECEIVED});
    Deliver(md::CMD_TAKE_MAKING_SLOT_REWARD, taken);
    EXPECT_EQ(Workshops().makingMap->at(1).level(), 2);
    // The reply has a record but no reward list: the record is still stored, yet neither the event
    // nor the reward window follows.
    EXPECT_THAT(emptyings, testing::IsEmpty()) << "nothing was taken";
    EXPECT_FALSE(driver.IsOpen(WindowModel::CommonRewardView));

    md::UpgradeMakingRsp upgrade;
    *upgrade.mutable_data() = Record(2, 1, {REWARD_STATUS_UNCLAIMED});
    Deliver(md::CMD_UPGRADE_MAKING, upgrade);
    EXPECT_THAT(upgrades, testing::ElementsAre(2));
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::workshop_produce2), 1);

    md::GetUserMakingDataRsp data;
    *MapEntry(data.mutable_makingmap(), 3).mutable_value() = Record(3, 0);
    Deliver(md::CMD_GET_USER_MAKING_DATA, data);
    // Workshops 1 and 2, updated just above, are gone: the list is swapped whole, not merged.
    EXPECT_THAT(*Workshops().makingMap, testing::ElementsAre(testing::Key(3)));
}

TEST_F(WorkshopTest, GoodsTakenWithoutTheWorkshopsRecordAreShownAll) {
    md::TakeMakingSlotRewardRsp taken;
    md::Reward& coins = *taken.add_rewardlist();
    coins.set_itemid(10101001);
    coins.set_quantity(30);
    Deliver(md::CMD_TAKE_MAKING_SLOT_REWARD, taken);
    driver.WaitFor(WindowModel::CommonRewardView);
    // With no record in the reply there is no workshop to name, so the check counts the event and
    // leaves its id open.
    EXPECT_THAT(emptyings, testing::SizeIs(1));
}

TEST_F(WorkshopTest, ARecordBeforeTheListIsRefusedWithoutAnEvent) {
    // Going back to the login empties makingMap, which recreates the moment before the list
    // arrives.
    EventDispatcher::Fire(kOnBackToLogIn);
    driver.ExpectError("工厂1的数据在工厂列表之前到达");
    md::UpgradeMakingRsp upgrade;
    *upgrade.mutable_data() = Record(1, 1, {REWARD_STATUS_UNCLAIMED});
    Deliver(md::CMD_UPGRADE_MAKING, upgrade);
    // The refused record must not start a map of its own, or a list of one workshop would pass for
    // the full list.
    EXPECT_FALSE(Workshops().makingMap);
    EXPECT_THAT(upgrades, testing::IsEmpty());
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::workshop_produce1), 0);
}

}  // namespace
}  // namespace wk
