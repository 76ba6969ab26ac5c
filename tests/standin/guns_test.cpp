/*
 * Follows guns from item to upgraded copy and back, through requests whose effects are read from
 * the weapon data. A gun item given to the player turns into a copy with its own unique id.
 * Composing raises a copy's quality by using up other copies, or fodder items in place of missing
 * ones, and a reset undoes steps and returns fodder paid for them. The weaponry level is bought
 * with gears and capped by the best quality. Guns, CopiesOf and QualityOf each send a request of
 * their own, so check client.status before using them.
 */
#include "standin/features/guns.h"

#include <gmock/gmock.h>

#include "config/enums/default_ids.h"
#include "proto/growth/ctl_newweapon.pb.h"
#include "proto/map.h"
#include "tests/standin/standin_fixture.h"

namespace wk::standin {
namespace {

using testing::ElementsAre;
using testing::Pair;

// A gun item's id is the weapon's id followed by two digits of quality: 40400205 is weapon 404002
// at quality 5.
constexpr int kSmgAtOne = 40400201;
constexpr int kSmgAtFive = 40400205;
constexpr int kSmgAtSix = 40400206;
// Fodder fits certain steps. In these tests parts fill in from quality 1 to 3, bolts from 4 to 6
// and gear parts from 7 to 8.
constexpr int kParts = 40300001;
constexpr int kBolts = 40300002;
constexpr int kGearParts = 40300003;
constexpr int kGears = 10201008;

class GunsTest : public StandinTest {
protected:
    md::UserNewWeaponData Guns() { return Call<md::CMD_GET_USER_NEW_WEAPON_DATA>().data(); }
    /// The unique ids of the copies of one weapon, oldest first.
    std::vector<std::string> CopiesOf(int weaponId) {
        std::vector<std::string> uids;
        // Kept in a local because, before C++23, a loop over Guns().weapondatamap() would walk a
        // field of a temporary that is already destroyed.
        const md::UserNewWeaponData guns = Guns();
        for (const auto& entry : guns.weapondatamap()) {
            if (entry.value().weaponid() == weaponId) uids.push_back(entry.key());
        }
        return uids;
    }
    int QualityOf(const std::string& uid) { return MapAt(Guns().weapondatamap(), uid).quality(); }
    // The copies in materials are used up when the step succeeds. A materialId of 0 names no
    // fodder, so the copies alone must then meet the rule. The returned status is 0 on success.
    int Compose(const std::string& uid, std::vector<std::string> materials, int materialId = 0) {
        md::ComposeNewWeapon request;
        request.set_composeid(uid);
        request.mutable_selectweapons()->Assign(materials.begin(), materials.end());
        request.set_materialid(materialId);
        Call<md::CMD_COMPOSE_NEW_WEAPON>(request);
        return client.status;
    }
    /// Gives the fodder that one step is short of and takes the step with it.
    int RaiseWith(const std::string& uid, int fodder, int count) {
        Give(fodder, count);
        return Compose(uid, {}, fodder);
    }
    /// The copy that a gun item becomes.
    std::string NewCopy(int gunItem) {
        const md::UserNewWeaponData before = Guns();
        Give(gunItem, 1);
        const md::UserNewWeaponData after = Guns();
        for (const auto& entry : after.weapondatamap())
            if (!MapFind(before.weapondatamap(), entry.key())) return entry.key();
        // ADD_FAILURE fails the test but lets it run on, and unlike the ASSERT macros it may stand
        // in a function that returns a value. The caller then gets an empty id.
        ADD_FAILURE() << "no new copy of " << gunItem;
        return {};
    }
    /// What a reset gives back, as [item, count] pairs.
    std::vector<std::pair<int, int>> Reset(const std::string& uid) {
        md::ResetNewWeaponQuality request;
        request.set_id(uid);
        const auto reply = Call<md::CMD_RESET_NEW_WEAPON_QUALITY>(request);
        EXPECT_EQ(client.status, 0) << client.refusal;
        std::vector<std::pair<int, int>> returned;
        for (const auto& reward : reply.rewardlist()) returned.emplace_back(reward.itemid(), reward.quantity());
        return returned;
    }
};

TEST_F(GunsTest, ANewPlayerHoldsTheStarterAndGunItemsBecomeCopies) {
    const md::UserNewWeaponData start = Guns();
    ASSERT_EQ(start.weapondatamap_size(), 1);
    EXPECT_EQ(start.weapondatamap(0).value().weaponid(), kDefaultWeaponId);
    EXPECT_EQ(start.currentequipid(), start.weapondatamap(0).key());
    EXPECT_EQ(start.level(), 1);

    Give(kSmgAtOne, 2);
    EXPECT_EQ(CopiesOf(404002).size(), 2u);
    // The items are turned into copies, not kept beside them.
    EXPECT_EQ(Count(kSmgAtOne), 0);
    EXPECT_EQ(MapAt(Guns().weapondetaildatamap(), 404002).bestquality(), 1);
}

TEST_F(GunsTest, EveryNewCopyIsMarkedSeenAtOnceHoweverManyThereAre) {
    // Puts 50 more ids into one request than kMostLookedUpAtOnce, so a list cut off at that number
    // would leave copies unseen and fail the loop below.
    Give(kSmgAtOne, kMostLookedUpAtOnce + 50);
    const std::vector<std::string> copies = CopiesOf(404002);
    md::PreviewNewWeapon seen;
    seen.mutable_idlist()->Assign(copies.begin(), copies.end());
    Call<md::CMD_PREVIEW_NEW_WEAPON>(seen);
    EXPECT_EQ(client.status, 0);
    const md::UserNewWeaponData guns = Guns();
    for (const std::string& uid : copies) EXPECT_TRUE(MapAt(guns.weapondatamap(), uid).isviewed()) << uid;
}

TEST_F(GunsTest, ComposeTakesTheRuleOfTheStepAndFodderForWhatIsMissing) {
    Give(kSmgAtOne, 2);
    const std::vector<std::string> smgs = CopiesOf(404002);
    const std::string starter = Guns().currentequipid();
    // The step from 1 to 2 takes two copies besides the one being raised.
    EXPECT_NE(Compose(smgs[0], {smgs[1]}), 0) << "one copy short";
    EXPECT_NE(Compose(smgs[0], {smgs[1], starter}), 0) << "the equipped copy is never material";
    EXPECT_NE(Compose(smgs[0], {smgs[1], smgs[1]}), 0) << "a copy twice";
    EXPECT_NE(Compose(smgs[0], {smgs[1]}, kParts), 0) << "no fodder owned";
    EXPECT_EQ(QualityOf(smgs[0]), 1);

    // One copy and one part now make up the two that the step asks for. Both are used up, which
    // leaves the raised copy as the only one of its weapon.
    Give(kParts, 1);
    EXPECT_EQ(Compose(smgs[0], {smgs[1]}, kParts), 0);
    EXPECT_EQ(QualityOf(smgs[0]), 2);
    EXPECT_THAT(CopiesOf(404002), ElementsAre(smgs[0]));
    EXPECT_EQ(Count(kParts), 0);
    EXPECT_EQ(Guns().bestquality(), 2);
}

TEST_F(GunsTest, ComposeAllRaisesTheEquippedCopyFirstAndListsEachStep) {
    Give(kSmgAtOne, 3);
    md::ComposeNewWeapon request;
    request.set_isall(true);
    const auto reply = Call<md::CMD_COMPOSE_NEW_WEAPON>(request);
    ASSERT_EQ(client.status, 0);
    // The starter takes two of the three copies; one is left over.
    ASSERT_EQ(reply.rewardlist_size(), 1);
    EXPECT_EQ(reply.rewardlist(0).itemid(), 40400102u);
    // Had one of the other copies been raised instead, the equipped one would still be at quality
    // 1.
    EXPECT_EQ(QualityOf(reply.data().currentequipid()), 2);
    // The starter and three copies make four, less the two used up.
    EXPECT_EQ(reply.data().weapondatamap_size(), 2);

    Call<md::CMD_COMPOSE_NEW_WEAPON>(request);
    EXPECT_NE(client.status, 0) << "nothing left to compose";
}

TEST_F(GunsTest, TheWeaponryLevelIsBoughtUpToTheCapOfTheBestQuality) {
    md::UpgradeNewWeaponLevel all;
    all.set_isall(true);
    Call<md::CMD_UPGRADE_NEW_WEAPON_LEVEL>(all);
    EXPECT_NE(client.status, 0) << "no gears";

    Give(kGears, 10'000);
    EXPECT_EQ(Call<md::CMD_UPGRADE_NEW_WEAPON_LEVEL>().currentlevel(), 2);
    EXPECT_EQ(Count(kGears), 10'000 - 5);
    // The first request bought one level for 5 gears. With isall set, a single request buys the
    // rest and stops at level 10, the cap for quality 1.
    EXPECT_EQ(Call<md::CMD_UPGRADE_NEW_WEAPON_LEVEL>(all).currentlevel(), 10);
    Call<md::CMD_UPGRADE_NEW_WEAPON_LEVEL>();
    EXPECT_NE(client.status, 0) << "at the cap of quality 1";
}

TEST_F(GunsTest, AResetReturnsTheCopyToItsTypesLowestLevelWithOnlyTheFodderPaid) {
    Give(kSmgAtSix, 1);
    md::ResetNewWeaponQuality request;
    request.set_id(CopiesOf(404002).at(0));
    auto reply = Call<md::CMD_RESET_NEW_WEAPON_QUALITY>(request);
    ASSERT_EQ(client.status, 0);
    // Quality 6 falls to 4, the lowest level of its type, and not to 1.
    EXPECT_EQ(reply.data().quality(), 4);
    EXPECT_EQ(reply.rewardlist_size(), 0) << "a copy found at its quality was paid for with nothing";
    // The best quality reached stays.
    EXPECT_EQ(MapAt(Guns().weapondetaildatamap(), 404002).bestquality(), 6);
    Call<md::CMD_RESET_NEW_WEAPON_QUALITY>(request);
    EXPECT_NE(client.status, 0) << "already at the lowest level";

    // 4 to 5 with a bolt for the missing copy, 5 to 6 with a copy.
    Give(kBolts, 1);
    ASSERT_EQ(Compose(request.id(), {}, kBolts), 0);
    Give(kSmgAtFive, 1);
    // The copies are listed oldest first, so the one being raised is at index 0 and the new one at
    // index 1.
    ASSERT_EQ(Compose(request.id(), {CopiesOf(404002).at(1)}), 0);
    ASSERT_EQ(QualityOf(request.id()), 6);
    reply = Call<md::CMD_RESET_NEW_WEAPON_QUALITY>(request);
    ASSERT_EQ(client.status, 0);
    // Two steps are undone, but only the bolt comes back: the copy spent on the second step is not
    // returned.
    ASSERT_EQ(reply.rewardlist_size(), 1);
    EXPECT_EQ(reply.rewardlist(0).itemid(), static_cast<uint32_t>(kBolts));
    EXPECT_EQ(Count(kBolts), 1);
    Call<md::CMD_RESET_NEW_WEAPON_QUALITY>(request);
    EXPECT_NE(client.status, 0);
    EXPECT_EQ(Count(kBolts), 1) << "paid back once";
}

TEST_F(GunsTest, AResetGivesBackOnlyWhatWasPaidForTheStepsItUndoes) {
    // From 1 to 3 with two parts a step; the type of 2 and 3 starts at 2, so the reset undoes only the second step.
    const std::string low = NewCopy(kSmgAtOne);
    for (int step = 0; step < 2; ++step) ASSERT_EQ(RaiseWith(low, kParts, 2), 0);
    // Four parts were paid over the two steps. The reset stops at 2, so it returns the two parts
    // of the step from 2 to 3 and keeps the others.
    EXPECT_THAT(Reset(low), ElementsAre(Pair(kParts, 2)));
    EXPECT_EQ(QualityOf(low), 2);

    // From 4 to 6 with a bolt a step, to 7 with two copies, to 8 with a gear part: the reset to 7 undoes the last step
    // alone, and the copy keeps the steps that the bolts paid for.
    const std::string high = NewCopy(kSmgAtSix);
    EXPECT_THAT(Reset(high), ElementsAre()) << "a copy found at its quality was paid for with nothing";
    for (int step = 0; step < 2; ++step) ASSERT_EQ(RaiseWith(high, kBolts, 1), 0);
    // Elements in braces are evaluated from left to right, so the first copy already exists when
    // the second call takes its own before and after, and the two ids differ.
    ASSERT_EQ(Compose(high, {NewCopy(kSmgAtSix), NewCopy(kSmgAtSix)}), 0);
    ASSERT_EQ(RaiseWith(high, kGearParts, 1), 0);
    ASSERT_EQ(QualityOf(high), 8);
    EXPECT_THAT(Reset(high), ElementsAre(Pair(kGearParts, 1)));
    EXPECT_EQ(QualityOf(high), 7);
    // Both bolts were spent and neither returned, as the reset stopped above the steps they paid
    // for.
    EXPECT_EQ(Count(kBolts), 0);
}

TEST_F(GunsTest, AnotherPlayersGunIsShownOnlyWhenItIsTheirs) {
    WireClient other(server, "other");
    md::GetUserNewWeaponDataByUid request;
    request.set_uid(other.login.uid());
    request.set_isall(true);
    const auto all = Call<md::CMD_GET_USER_NEW_WEAPON_DATA_BY_UID>(request);
    ASSERT_EQ(all.data().weapondatamap_size(), 1);

    request.set_isall(false);
    request.set_id(all.data().weapondatamap(0).key());
    EXPECT_EQ(Call<md::CMD_GET_USER_NEW_WEAPON_DATA_BY_UID>(request).data().weapondatamap_size(), 1);
    // An id that the other player does not hold must be refused, not answered with an empty map.
    request.set_id(Guns().currentequipid() + "x");
    Call<md::CMD_GET_USER_NEW_WEAPON_DATA_BY_UID>(request);
    EXPECT_NE(client.status, 0);
}

}  // namespace
}  // namespace wk::standin
