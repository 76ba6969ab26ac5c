/*
 * Checks how PropHelper turns item ids, server rewards and table entries into PropData. The id's
 * number range decides the kind, and an id that can't be resolved gives an empty result. The list
 * helpers differ in what they do with such ids: some drop them, others keep a place for them, and
 * callers depend on which.
 */
#include "core/item/prop_helper.h"

#include <gmock/gmock.h>

#include "config/enums/item_type.h"
#include "config/tables/chip_config.h"
#include "config/tables/chip_type.h"
#include "core/ports.h"
#include "proto/common/db_reward.pb.h"
#include "tests/support/log_capture.h"
#include "tests/support/table_rows.h"

namespace wk {
namespace {

constexpr int kCoins = ToInt(EItemType::Coin);

md::Reward Reward(int id, int count, int64_t ttl = 0) {
    md::Reward reward;
    reward.set_itemid(id);
    reward.set_quantity(count);
    reward.set_ttl(ttl);
    return reward;
}

TEST(PropHelper, KindsChangeAtTheEdgesOfTheirRanges) {
    using enum PropType;
    // Neighbouring ids pin the edges: 309099999 is still a Chip and 309100000 already an Item. A
    // negative id falls back to Item instead of failing.
    for (const auto& [id, type] : {std::pair{309099999, Chip},
                                   {309100000, Item},
                                   {51099999, Item},
                                   {51699999, Armor},
                                   {51700000, Item},
                                   {12199999, Collectibles},
                                   {12200000, CollectiblesDebris},
                                   {-1, Item}}) {
        EXPECT_EQ(PropHelper::GetItemType(id), type) << id;
    }
    EXPECT_EQ(PropHelper::GetItemHeadIndex(301000001), 301);
    EXPECT_EQ(PropHelper::GetItemHeadIndex(kCoins), 101);
}

TEST(PropHelper, ARewardListKeepsOnlyWhatCanBeShown) {
    LogCapture log;
    const int unlistedArmor = 51699999;
    const auto list =
        PropHelper::getPropDataByRewardList(std::vector{Reward(kCoins, 0), Reward(999, 1), Reward(40100001, 1),
                                                        Reward(kCoins, 5, 1LL << 40), Reward(unlistedArmor, 1)});
    ASSERT_EQ(list.size(), 2u);
    // 1 << 40 doesn't fit in 32 bits, so this also shows that the expiry is carried at full width.
    EXPECT_EQ(list[0].ttlNum, 1LL << 40);
    EXPECT_NE(list[0].propIcon, "");
    EXPECT_EQ(list[1].propType, PropType::Armor);
    EXPECT_THAT(log.errors, testing::ElementsAre("配置表中不存在 999 的道具, type: Item"));
}

TEST(PropHelper, ARewardIdPastAnIntIsRefusedUnderItsOwnNumber) {
    LogCapture log;
    md::Reward reward = Reward(kCoins, 1);
    // Above the largest 32-bit int, 2147483647. Narrowed, it would read -1294967296, so the id has
    // to be checked and logged before any conversion.
    reward.set_itemid(3'000'000'000u);
    EXPECT_FALSE(PropHelper::getPropDataByReward(reward));
    EXPECT_THAT(log.errors, testing::ElementsAre(testing::HasSubstr("3000000000")));
}

TEST(PropHelper, TableEntriesKeepTheirExpiryAndAnIdListKeepsUnknownIds) {
    LogCapture log;
    // An entry holds the id, the count and an optional expiry, which is 0 when left out.
    EXPECT_EQ(PropHelper::GetPropDataWithCfg({kCoins, 500})->ttlNum, 0);
    EXPECT_EQ(PropHelper::GetPropDataWithCfg({kCoins, 500, 86400})->ttlNum, 86400);
    EXPECT_FALSE(PropHelper::GetPropDataWithCfg({}));
    const int ids[] = {kCoins, 999, 40100001};
    const auto list = PropHelper::GetPropDataListWithCfg(ids);
    ASSERT_EQ(list.size(), 3u);
    // The result keeps one place for each id, so list[i] still belongs to ids[i]. Of the two calls
    // below, GetPropDatasWithCfgs drops the unknown 999 and GetPropBaseDatasWithCfgs keeps it.
    EXPECT_TRUE(list[0] && !list[1] && !list[2]);
    const PropHelper::Entry entries[] = {{999, 1}, {kCoins, 2}};
    EXPECT_EQ(PropHelper::GetPropDatasWithCfgs(entries).size(), 1u);
    EXPECT_EQ(PropHelper::GetPropBaseDatasWithCfgs(entries).size(), 2u);
}

TEST(PropHelper, AChipLooksLikeItsType) {
    Configs::ChipConfigItem chip{.ChipID = 301999999};
    // Links the chip to the type row below. Quality is set on the type alone, while the
    // description is built from the chip's skill name and its attack of 8.
    chip.ChipType = 9999;
    chip.BuffSkillName = "穿透";
    chip.InitialAttack = 8;
    Configs::ChipTypeItem type{9999};
    type.Quality = 4;
    AddRows(Configs::ChipConfig(), {chip});
    AddRows(Configs::ChipType(), {type});
    const PropData data = PropHelper::GetPropDataWithCfg({chip.ChipID, 2}).value();
    EXPECT_EQ(data.propDesc, "穿透,攻击力+8");
    EXPECT_EQ(data.quality, 4);
}

TEST(PropHelper, ACostIsRedOnlyWhenThePlayerIsShort) {
    ports::ItemCount.Bind([](int) { return 5; });
    // Holding exactly what is needed is enough; red begins at one short, and only the held count
    // is coloured.
    EXPECT_EQ(PropHelper::GetConsumePropTipStr(kCoins, 5), "5/5");
    EXPECT_EQ(PropHelper::GetConsumePropTipStr(kCoins, 6), "<color=red>5</color>/6");
}

}  // namespace
}  // namespace wk
