// The bytes that a game server writes and reads for the records of the shops, passes, gift packs and activities: a
// field renumbered or retyped in a schema breaks one of these lines.

#include <gtest/gtest.h>

#include "config/enums/system_function.h"
#include "proto/activity/ctl_activity.pb.h"
#include "proto/activity/ctl_activity_brick.pb.h"
#include "proto/activity/ctl_airdrop.pb.h"
#include "proto/activity/ctl_invite_code.pb.h"
#include "proto/activity/ctl_lucky.pb.h"
#include "proto/activity/ctl_monopoly.pb.h"
#include "proto/activity/db_lucky.pb.h"
#include "proto/battle/ctl_battlelevel.pb.h"
#include "proto/battle/db_battlelevel.pb.h"
#include "proto/clan/ctl_clan.pb.h"
#include "proto/clan/ctl_clanbattle.pb.h"
#include "proto/codec.h"
#include "proto/commerce/ctl_activitybattlepass.pb.h"
#include "proto/commerce/ctl_battlepass.pb.h"
#include "proto/commerce/ctl_blackmarket.pb.h"
#include "proto/commerce/ctl_endless_gift_pack.pb.h"
#include "proto/commerce/ctl_first_purchase_sign.pb.h"
#include "proto/commerce/ctl_purchase.pb.h"
#include "proto/commerce/ctl_shop.pb.h"
#include "proto/commerce/db_recharge.pb.h"
#include "proto/growth/ctl_hero.pb.h"
#include "proto/growth/ctl_mercenary.pb.h"
#include "proto/growth/ctl_newweapon.pb.h"
#include "proto/growth/db_newweapon.pb.h"
#include "proto/map.h"
#include "proto/player/ctl_role.pb.h"
#include "proto/social/ctl_friend.pb.h"
#include "tests/proto/wire_cases.h"

namespace wk {
namespace {

TEST(WireRecords, EncodeAsTheServerWritesThemAndDecodeBackEqual) {
    // A tag is the field number times eight plus the wire type: 08 is field 1 as a varint, 12 is
    // field 2 with a length. Most cases set few fields, so that a changed number or type shows up
    // as a different tag.
    const WireCase cases[] = {
        Wire<md::GetBattlePassData>(
            "a pass type", [](auto& m) { m.set_battlepasstype(3); }, "08 03"),
        Wire<md::GetBattlePassData>(
            "a negative number takes ten bytes", [](auto& m) { m.set_battlepasstype(-1); },
            "08 FF FF FF FF FF FF FF FF FF 01"),
        Wire<md::ClientBattlePassData>(
            "a level's claim state", [](auto& m) { MapPut(m.mutable_rewardstatus(), 1, md::REWARD_STATUS_UNCLAIMED); },
            "1A 04 08 01 10 01"),
        Wire<md::UnLockBattlePassRsp>(
            "a present record with nothing set",
            [](auto& m) {
                m.set_battlepassid(5);
                // Touching the submessage is enough to make it present. It goes out as 12 00,
                // field 2 with length zero, and must still be present after decoding.
                m.mutable_data();
            },
            "08 05 12 00"),
        Wire<md::GetActivityBattlePassData>(
            "asking by type", [](auto& m) { m.set_battlepasstype(3); }, "10 03"),
        Wire<md::TakeActivityBattlePassReward>(
            "claiming all of a group",
            [](auto& m) {
                m.set_isall(true);
                // The tag 20 puts the group in field 4, with fields 2 and 3 left out because they
                // hold their defaults.
                m.set_battlepassgroupid(7);
            },
            "08 01 20 07"),
        Wire<md::ClientActivityBattlePassData>(
            "a gear's group and an end past 32 bits",
            [](auto& m) {
                // Five thousand million does not fit in 32 bits, so a field narrowed to int32
                // would lose the top of it. The varint 80 E4 97 D0 12 carries it in five groups of
                // seven bits, lowest first.
                m.set_endtime(5'000'000'000);
                m.set_battlepassgroupid(5);
            },
            "40 80 E4 97 D0 12 58 05"),
        Wire<md::BuyEndlessGiftPack>(
            "an endless gift's tier",
            [](auto& m) {
                m.set_functionid(101);
                m.set_activitygiftid(2);
                m.set_curgiftid(3);
            },
            "08 65 10 02 18 03"),
        Wire<md::UserSignFirstPurchase>(
            "a three-day pack's day",
            [](auto& m) {
                // 501 is 3 * 128 + 117, so it takes two bytes: F5, which is 117 with the
                // continuation bit, then 03.
                m.set_id(501);
                m.set_signday(2);
            },
            "08 F5 03 10 02"),
        Wire<md::FirstPurchaseSignData>(
            "a pack's empty price between its flags",
            [](auto& m) {
                m.set_isopen(true);
                // The empty price is 1A 00 and stands between fields 2 and 4, since fields are
                // written in the order of their numbers and not in the order they are set.
                m.mutable_costitem();
                m.set_isunlock(true);
            },
            "10 01 1A 00 20 01"),
        Wire<md::ShopGoods>(
            "goods fields from 16 on take two-byte tags, lists are packed",
            [](auto& m) {
                // The two equal values stay two elements in one packed run, 12 02 01 01. From
                // field 16 on a tag no longer fits in seven bits: 80 01 is field 16, E2 01 is
                // field 28 with a length and 98 02 is field 35.
                m.add_refreshtype(1);
                m.add_refreshtype(1);
                m.set_afteritemtime(1);
                m.add_buyconditionparam(5);
                m.set_nextfreerefreshtime(1);
            },
            "12 02 01 01 80 01 01 E2 01 01 05 98 02 01"),
        Wire<md::CreatePurchaseOrder>(
            "an order's currency", [](auto& m) { m.set_ordercurrency(md::CURRENCY_CODE_CNY); }, "38 9C 01"),
        Wire<md::RechargeInfo>(
            "a recharge's discount, in fen, as a double",
            [](auto& m) {
                m.set_isdiscount(true);
                // As a double 1250 is 40 93 88 followed by zeros, written lowest byte first. Its
                // tag 91 01 is field 18 with the eight-byte wire type, so an integer type here
                // would change both tag and length.
                m.set_discountrmb(1250);
                m.set_rechargedcount(1);
            },
            "80 01 01 91 01 00 00 00 00 00 88 93 40 C0 01 01"),
        Wire<md::GetLuckyDataRsp>(
            "a turntable's milestone and score",
            [](auto& m) {
                // A map entry is a message of its own: 22 04 opens field 4 with four bytes, 08 0A
                // is the key 10 and 10 01 the state.
                MapPut(m.mutable_extrarewardstatusmap(), 10, md::REWARD_STATUS_UNCLAIMED);
                m.set_totalscore(1);
            },
            "22 04 08 0A 10 01 80 01 01"),
        Wire<md::TryLucky>(
            "ten draws",
            [](auto& m) {
                m.set_id(7);
                m.set_count(10);
            },
            "08 07 10 0A"),
        Wire<md::LuckyRewardPosData>(
            "an open egg",
            [](auto& m) {
                m.set_pos(2);
                m.set_isopen(true);
            },
            "08 02 18 01"),
        Wire<md::LuckyData>(
            "a draw record's late fields",
            [](auto& m) {
                // 80 01 is field 16 and C8 01 is field 25, both varints with two-byte tags.
                m.set_drawrewardcount(3);
                m.set_othersystemfreesendrate(1);
            },
            "80 01 03 C8 01 01"),
        Wire<md::RollMonopolyDice>(
            "a board roll",
            [](auto& m) {
                m.set_mapid(3);
                m.set_count(10);
                m.set_rate(2);
            },
            "08 03 10 0A 28 02"),
        Wire<md::MonopolyGridCfg>(
            "a cell's kinds",
            [](auto& m) {
                // Both kinds share one tag, 32, which is field 6 with a length. The unpacked form
                // would repeat the tag 30 instead.
                m.add_slottype(1);
                m.add_slottype(2);
            },
            "32 02 01 02"),
        Wire<md::GetTurtleData>(
            "the turtle match", [](auto& m) { m.set_functionid(Configs::SYSTEM_FUNCTION_TURTLETOUCH); }, "08 AA 95 06"),
        Wire<md::BattleResultTurtle>(
            "a tally's negative key", [](auto& m) { MapPut(m.mutable_markmap(), -1, 3); },
            "22 0D 08 FF FF FF FF FF FF FF FF FF 01 10 03"),
        Wire<md::FishRewardData>(
            "a fish's weight", [](auto& m) { m.set_weight(1.5f); }, "15 00 00 C0 3F"),
        Wire<md::GetNewYearHistoryKoi>(
            "a present page", [](auto& m) { m.mutable_paginate(); }, "0A 00"),
        Wire<md::AcceptInviteCode>(
            "a typed code", [](auto& m) { m.set_code("abc"); }, "0A 03 61 62 63"),
        Wire<md::TakeAirDropReward>(
            "giving an airdrop up", [](auto& m) { m.set_isgiveup(true); }, "08 01"),
        Wire<md::BlackMarketBuyProductRsp>(
            "a bought goods with nothing set", [](auto& m) { m.mutable_data(); }, "22 00"),
    };
    // The array owns its messages through shared pointers, so they live until both directions have
    // been compared.
    ExpectWire(cases);
}

// Parses bytes that this schema would not write itself, then encodes the result again to see what
// the parse kept.
TEST(WireRecords, ListsArriveInEitherFormAndUnknownFieldsGo) {
    // Two separate elements, 0 and 7, come back as one packed run. The zero survives because an
    // element of a list is kept even when it equals the default.
    EXPECT_EQ(ParseMessage<md::GetActivityTask>(Hex("08 00 08 07")).SerializeAsString(), Hex("0A 02 00 07"));
    EXPECT_EQ(ParseMessage<md::MonopolyGridCfg>(Hex("30 01 30 02")).SerializeAsString(), Hex("32 02 01 02"));
    // Field 1 of the board reply and fields 2 and 3 of a market purchase are not declared.
    EXPECT_EQ(ParseMessage<md::GetMonopolyInfoRsp>(Hex("08 05 10 02")).SerializeAsString(), Hex("10 02"));
    // 10 01 and 1A 00 are dropped, and only the present but empty field 4 is written again.
    EXPECT_EQ(ParseMessage<md::BlackMarketBuyProductRsp>(Hex("10 01 1A 00 22 00")).SerializeAsString(), Hex("22 00"));
    EXPECT_EQ(ParseMessage<md::LuckyData>(Hex("08 01 18 05")).SerializeAsString(), Hex("08 01")) << "a draw's field 3";
    // A field sent with another wire type is skipped: the flag stays false.
    EXPECT_FALSE(ParseMessage<md::ClientBattlePassData>(Hex("12 00")).isunlock());
    const auto status = ParseMessage<md::ClientBattlePassData>(Hex("1A 04 08 01 10 07"));
    // The number 7 must survive the parse as it is, so code that switches on a claim state has to
    // expect values outside the enum.
    EXPECT_EQ(status.rewardstatus(0).value(), 7) << "a state no enum declares is kept";
}

// Indexes count from 0 among the top-level messages of a file, so 4 means the fifth. A message
// added, removed or moved above a listed one shifts its index and fails here, although no byte on
// the wire changes.
TEST(WireRecords, RecordsStandAtTheirPlacesInTheirFiles) {
    // A record that a reply carries comes before the reply, and the guild ranks before the boss's view and sweep,
    // where the server's files have them.
    const MessagePlace places[] = {
        {md::ActivityTaskData::descriptor(), 4},
        {md::GetActivityTaskRsp::descriptor(), 5},
        {md::SequenceBigRewardDrawData::descriptor(), 3},
        {md::TryLuckyRsp::descriptor(), 4},
        {md::FirstPurchaseSignData::descriptor(), 1},
        {md::GetUserFirstPurchaseSignDataRsp::descriptor(), 2},
        {md::LuckyData::descriptor(), 2},
        {md::LuckyRewardPosData::descriptor(), 3},
        {md::FriendListItem::descriptor(), 15},
        {md::GetFriendListRsp::descriptor(), 16},
        {md::ClanInviteItem::descriptor(), 36},
        {md::GetClanInviteListRsp::descriptor(), 37},
        {md::ClanRankItem::descriptor(), 55},
        {md::ViewClanBoss::descriptor(), 58},
        {md::SweepClanBossRsp::descriptor(), 61},
        {md::MonsterKillData::descriptor(), 13},
        {md::ChallengeClanBattleResultRsp::descriptor(), 14},
        {md::ClientBattleRoundRecord::descriptor(), 20},
        {md::GetClanBattleRoundRecordRsp::descriptor(), 21},
        {md::ViewChallengeBattle::descriptor(), 50},
        {md::OpenChestPrice::descriptor(), 53},
        {md::StartBattleMiniLevel::descriptor(), 75},
    };
    ExpectPlaces(places);
}

// Import places also count from 0. Names are compared by their ending, so the directory in front
// of a name may differ but the order may not.
TEST(WireRecords, FilesImportInTheServersOrder) {
    const FileImport imports[] = {
        {md::StartBattleLevel::descriptor(), 0, "db_battlelevel.proto"},
        {md::StartBattleLevel::descriptor(), 8, "session/ctl.proto"},
        {md::StartBattleLevel::descriptor(), 18, "db_newweapon.proto"},
        {md::BattleLevelData::descriptor(), 0, "enum.proto"},
        {md::GetActivityTask::descriptor(), 0, "ctl_task.proto"},
        {md::TryLuckyRsp::descriptor(), 2, "db_lucky.proto"},
        {md::UserNewWeaponData::descriptor(), 0, "db_weapon.proto"},
        {md::ComposeNewWeapon::descriptor(), 0, "db_weapon.proto"},
        {md::ComposeNewWeapon::descriptor(), 2, "db_reward.proto"},
        {md::UpgradeHero::descriptor(), 0, "db_hero.proto"},
        {md::UpgradeMercenary::descriptor(), 0, "db_mercenary.proto"},
        {md::CreateRole::descriptor(), 1, "db_user.proto"},
        {md::CreateRole::descriptor(), 4, "db_stash.proto"},
    };
    ExpectImports(imports);
}

}  // namespace
}  // namespace wk
