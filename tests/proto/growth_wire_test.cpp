// The bytes that a game server writes and reads for the stash, the heroes, mercenaries, guns, skills, fortresses,
// guards, artifacts, collections and workshops: a field renumbered, retyped or moved in a schema breaks one of these.

#include <gtest/gtest.h>

#include <string>

#include "proto/codec.h"
#include "proto/growth/ctl_artifactsystem.pb.h"
#include "proto/growth/ctl_collectsystem.pb.h"
#include "proto/growth/ctl_guard.pb.h"
#include "proto/growth/ctl_hero.pb.h"
#include "proto/growth/ctl_making.pb.h"
#include "proto/growth/ctl_mercenary.pb.h"
#include "proto/growth/ctl_newweapon.pb.h"
#include "proto/growth/ctl_skill.pb.h"
#include "proto/growth/ctl_weapon.pb.h"
#include "proto/growth/db_skill.pb.h"
#include "proto/map.h"
#include "proto/player/ctl_role.pb.h"
#include "proto/stash/ctl_stash.pb.h"
#include "proto/system/ctl_system_suit.pb.h"
#include "tests/proto/wire_cases.h"

namespace wk {
namespace {

// A negative int32 is sign-extended to 64 bits before it is written as a varint. At 7 bits a byte
// that takes ten bytes: nine FF carry 63 bits and the final 01 carries the last.
constexpr const char* kMinusOne = "FF FF FF FF FF FF FF FF FF 01";

TEST(GrowthWire, EncodeAsTheServerWritesThemAndDecodeBackEqual) {
    // These four strings are locals declared ahead of the table, so the pointers that c_str()
    // gives stay valid until ExpectWire has run.
    const std::string takeSkillOut = std::string("10 ") + kMinusOne + " 18 01";
    const std::string emptySlot = std::string("10 ") + kMinusOne + " 18 02";
    const std::string takeChipOut = std::string("08 02 10 ") + kMinusOne + " 18 01";
    const std::string declineTrial = std::string("08 ") + kMinusOne;
    // Each row names a message type, says what it stands for, fills it and gives its bytes. To
    // read the bytes, take a tag as field number * 8 + wire type: 08 is field 1 as a varint, 10 is
    // field 2 as a varint, and 1A is field 3 with a length.
    const WireCase cases[] = {
        Wire<md::GetSystemSuitSetting>(
            "asking for the guards' set-up", [](auto& m) { m.set_suittype(md::SYSTEM_SUIT_GUARD); }, "08 05"),
        Wire<md::SaveSystemSuitSetting>(
            "an empty set-up is its system alone", [](auto& m) { m.set_suittype(md::SYSTEM_SUIT_HERO); }, "10 03"),
        Wire<md::EquipSlotItem>(
            "a position's chips, packed",
            [](auto& m) {
                // The two chips, 101 and 102, are 65 and 66 in hex and share one tag and one
                // length.
                m.set_id(1);
                m.set_slot(md::EQUIP_SLOT_POS_HELMET);
                m.add_equipitemlist(101);
                m.add_equipitemlist(102);
            },
            "08 01 10 01 1A 02 65 66"),
        Wire<md::UserStash>(
            "a position's level",
            [](auto& m) {
                // A map travels as a list of entries with the key in field 1 and the value in
                // field 2. The entry is 08 03 for the key, then 12 04 and the 4 bytes of the
                // level, 8 in all. The id is written twice, as the key and inside the value.
                md::EquipItemData& level = *MapEntry(m.mutable_equipitemmap(), 3).mutable_value();
                level.set_id(3);
                level.set_level(2);
            },
            "12 08 08 03 12 04 08 03 10 02"),
        Wire<md::UpgradeEquipment>(
            "the one-button upgrade", [](auto& m) { m.set_isall(true); }, "10 01"),
        Wire<md::EquipItem>(
            "a chip taken out of slot 0",
            [](auto& m) {
                // No slot is set, so slot 0 shows only as the lack of such a field. The item id of
                // -1 does reach the wire, where a 0 would be dropped.
                m.set_equipid(2);
                m.set_itemid(-1);
                m.set_packageid(1);
            },
            takeChipOut.c_str()),
        Wire<md::PurityDefenceItem>(
            "keeping a wash",
            [](auto& m) {
                m.set_uniqueid("a1");
                m.set_isreplace(true);
            },
            "0A 02 61 31 10 01"),
        Wire<md::DecomposeDefenceItem>(
            "pieces one record each",
            [](auto& m) {
                // Strings cannot be packed, so each one repeats the tag 1A with a length of its
                // own.
                m.add_uniqueid("a");
                m.add_uniqueid("b");
            },
            "1A 01 61 1A 01 62"),
        Wire<md::SelectRoleRegion>(
            "a city", [](auto& m) { m.set_region(1001); }, "08 E9 07"),
        Wire<md::UpdateRole>(
            "a name the player typed",
            [](auto& m) {
                // The name sits inside the nested role, 0A 04 around 12 02 61 62, while the flag
                // belongs to the outer message. In the row after this one the story is field 16,
                // whose tag of 128 no longer fits in one byte and becomes 80 01.
                m.mutable_roleinfo()->set_rolename("ab");
                m.set_autoeditname(true);
            },
            "0A 04 12 02 61 62 10 01"),
        Wire<md::UpdateRole>(
            "a story seen", [](auto& m) { m.mutable_roleinfo()->set_playstory(5); }, "0A 03 80 01 05"),
        Wire<md::FortressData>(
            "an owned fortress",
            [](auto& m) {
                m.set_id(1);
                m.set_level(5);
                m.set_isunlock(true);
            },
            "08 01 10 05 18 01"),
        Wire<md::UserSkillData>(
            "a trial list past one byte",
            [](auto& m) {
                // The length counts bytes, not elements: 300 takes two, AC 02 (44 + 2 * 128), so
                // three skills give a length of 4.
                for (const int skill : {1, 2, 300}) m.add_currentskilltriallist(skill);
            },
            "4A 04 01 02 AC 02"),
        Wire<md::EquipFortressSkill>(
            "a special skill slot emptied",
            [](auto& m) {
                // Emptying is sent as -1, which costs ten bytes but stays on the wire and so
                // differs from a field left unset.
                m.set_skillid(-1);
                m.set_slot(2);
            },
            emptySlot.c_str()),
        Wire<md::UpgradeFortressSkin>(
            "a star with universal fragments",
            [](auto& m) {
                m.set_id(4);
                m.set_usecommonfragment(true);
            },
            "08 04 10 01"),
        Wire<md::EquipBattleSkill>(
            "two empty battle slots still written",
            [](auto& m) {
                // Only a plain field is left out at zero. The elements of a list are all written,
                // so the number of slots survives even when both are empty.
                m.add_equiplist(0);
                m.add_equiplist(0);
            },
            "0A 02 00 00"),
        Wire<md::SelectSkillTrial>(
            "a trial declined", [](auto& m) { m.set_skillid(-1); }, declineTrial.c_str()),
        Wire<md::UpgradeHero>(
            "a star with universal fragments",
            [](auto& m) {
                m.set_id(7);
                m.set_usecommonfragment(true);
            },
            "08 07 10 01"),
        Wire<md::EquipHeroSkill>(
            "a hero skill taken out, no field 1",
            [](auto& m) {
                // The first tag is 10, field 2. The numbering has to keep starting there, since
                // moving the skill to field 1 would change the bytes.
                m.set_skillid(-1);
                m.set_slot(1);
            },
            takeSkillOut.c_str()),
        Wire<md::HeroConfigData>(
            "an obtain list past one byte",
            [](auto& m) {
                // The same three values arrive unpacked in the test on list forms below and must
                // end in these same bytes.
                for (const int value : {5, 300, 20}) m.add_obtaintype(value);
            },
            "12 04 05 AC 02 14"),
        Wire<md::MercenaryData>(
            "a mercenary's level and quality",
            [](auto& m) {
                // The level and quality are fields 6 and 7 (30 and 38), far from the id in field
                // 1; closing that gap would break this row.
                m.set_id(5);
                m.set_level(2);
                m.set_quality(3);
            },
            "08 05 30 02 38 03"),
        Wire<md::EquipMercenary>(
            "a team in its order",
            [](auto& m) {
                // The ids go out as they were added, 3 before 1; sorting them would change the
                // team's order.
                m.add_id(3);
                m.add_id(1);
            },
            "0A 02 03 01"),
        Wire<md::WeaponData>(
            "a gun of the collection",
            [](auto& m) {
                // The string id is set last and is also written last, but because it is field 8
                // (42), not because of the order of the calls.
                m.set_weaponid(3);
                m.set_quality(2);
                m.set_id("a1");
            },
            "08 03 38 02 42 02 61 31"),
        Wire<md::ResetWeaponLevelRsp>(
            "a reset with its reward",
            [](auto& m) {
                // The gun's id is stated in the reply and again in its data, so 08 05 appears at
                // both levels. The nested data and the reward are 4 bytes each.
                m.set_weaponid(5);
                m.mutable_data()->set_weaponid(5);
                m.mutable_data()->set_level(1);
                // The new element belongs to the list in m; the reference only fills it in place.
                md::Reward& reward = *m.add_rewardlist();
                reward.set_itemid(7);
                reward.set_quantity(3);
            },
            "08 05 12 04 08 05 30 01 1A 04 08 07 10 03"),
        Wire<md::ComposeNewWeapon>(
            "a gun composed from two and a material",
            [](auto& m) {
                // The composed gun is field 1 and the selected ones are field 3, one record for
                // each. The material comes last as field 5 (28).
                m.set_composeid("g1");
                m.add_selectweapons("g2");
                m.add_selectweapons("g3");
                m.set_materialid(5);
            },
            "0A 02 67 31 1A 02 67 32 1A 02 67 33 28 05"),
        Wire<md::UserNewWeaponData>(
            "a collected weapon",
            [](auto& m) { MapEntry(m.mutable_weapondetaildatamap(), 404001).mutable_value()->set_bestquality(3); },
            "3A 08 08 A1 D4 18 12 02 08 03"),
        Wire<md::EquipGuard>(
            "a guard on duty", [](auto& m) { m.set_id(3); }, "08 03"),
        Wire<md::GuardConfigData>(
            "obtain kinds, packed",
            [](auto& m) {
                m.add_obtaintype(5);
                m.add_obtaintype(6);
            },
            "12 02 05 06"),
        Wire<md::UserGuardData>(
            "the two flags past the gap",
            [](auto& m) {
                // The flags are fields 13 and 14, with the tags 68 and 70. Up to field 15 a tag
                // still fits in one byte.
                m.set_ischeckopen(true);
                m.set_isopen(true);
            },
            "68 01 70 01"),
        Wire<md::UpgradeArtifactLevel>(
            "ten levels at once",
            [](auto& m) {
                // 1001 is written as E9 07, 105 + 7 * 128. The number of levels is field 3 (18),
                // not field 2.
                m.set_id(1001);
                m.set_upgradelevel(10);
            },
            "08 E9 07 18 0A"),
        Wire<md::ArtifactSetSkill>(
            "a skill into the first slot",
            [](auto& m) {
                // The first slot is not set and so leaves no bytes; the 20 01 at the end is the
                // set type in field 4.
                m.set_id(5);
                m.set_settype(md::ARTIFACT_SET_TYPE_LOAD);
            },
            "08 05 20 01"),
        Wire<md::UpgradeCollectLevel>(
            "a level with auto-merge",
            [](auto& m) {
                // 3001 is written as B9 17, 57 + 23 * 128.
                m.set_id(3001);
                m.set_autochangeprop(true);
            },
            "08 B9 17 18 01"),
        Wire<md::GetUserCollectDataRsp>(
            "an open collectible without the record",
            [](auto& m) { MapEntry(m.mutable_configdata(), 7).mutable_value()->set_id(7); }, "12 06 08 07 12 02 08 07"),
        Wire<md::MakingData>(
            "a workshop with a slot to take",
            [](auto& m) {
                m.set_id(1);
                m.set_level(3);
                // The slot is a map value: 1A 08 opens the entry, 08 01 is its key and 12 04 opens
                // the slot. Inside, the status is field 3, with no field 2 before it.
                md::MakingSlot& slot = *MapEntry(m.mutable_slotdatamap(), 1).mutable_value();
                slot.set_slotid(1);
                slot.set_rewardstatus(md::REWARD_STATUS_UNCLAIMED);
            },
            "08 01 10 03 1A 08 08 01 12 04 08 01 18 01"),
        Wire<md::TakeMakingSlotReward>(
            "goods taken with an advert",
            [](auto& m) {
                m.set_makingid(1);
                m.set_isadreward(true);
            },
            "08 01 10 01"),
    };
    ExpectWire(cases);
}

TEST(GrowthWire, ListsArriveInEitherFormAndUnknownFieldsGo) {
    // An unpacked list repeats its tag for each element. The size must be 2, as the zero at the
    // end is an element too and not a default to skip.
    EXPECT_EQ(ParseMessage<md::EquipBattleSkillRsp>(Hex("08 03 08 00")).equiplist_size(), 2);
    EXPECT_EQ(ParseMessage<md::HeroConfigData>(Hex("10 05 10 AC 02 10 14")).SerializeAsString(),
              Hex("12 04 05 AC 02 14"));
    // A value under field 1, which the skill slot reply lacks, goes; its own fields are still read.
    const auto slot = ParseMessage<md::EquipHeroSkillRsp>(Hex("08 09 10 0C 18 02"));
    EXPECT_EQ(slot.skillid(), 12);
    EXPECT_EQ(slot.SerializeAsString(), Hex("10 0C 18 02"));
    // Field 2 is not declared in the slot, so its 10 05 is dropped while the fields on either side
    // of it stay.
    EXPECT_EQ(ParseMessage<md::MakingSlot>(Hex("08 02 10 05 18 01")).SerializeAsString(), Hex("08 02 18 01"));
    // Enums in proto3 are open, so the number is kept as it came instead of falling back to zero.
    EXPECT_EQ(ParseMessage<md::GuardData>(Hex("10 05")).guardstatus(), 5) << "a status no enum declares is kept";
}

TEST(GrowthWire, MessagesStandAtTheirPlacesInTheirFiles) {
    // A message's place in its file leaves no trace in its encoded bytes, so the wire cases above
    // cannot notice a move. Adding, removing or moving a message ahead of a listed one shifts its
    // number; the rows deep in a file therefore cover all the messages before them.
    const MessagePlace places[] = {
        {md::PurifyItemRsp::descriptor(), 17},
        {md::UpgradeDefenceQuality::descriptor(), 18},
        {md::GetItemList::descriptor(), 30},
        {md::UseItemSelectRewardRsp::descriptor(), 36},
        {md::UpdateUltimateClipSlotList::descriptor(), 37},
        {md::UpgradeFortress::descriptor(), 6},
        {md::GetSkillTrialInfo::descriptor(), 20},
        {md::GetBattleSkillDataRsp::descriptor(), 31},
        {md::HeroConfigData::descriptor(), 10},
        {md::MercenaryConfigData::descriptor(), 10},
        {md::WeaponConfigData::descriptor(), 12},
        {md::PreviewNewWeaponRsp::descriptor(), 13},
        {md::SelectRoleRegionRsp::descriptor(), 10},
        {md::GuardConfigData::descriptor(), 8},
        {md::ArtifactSetSkillRsp::descriptor(), 12},
        {md::PreviewCollectSetRsp::descriptor(), 10},
        {md::AddAssistMakingPlayerRsp::descriptor(), 9},
    };
    ExpectPlaces(places);
}

TEST(GrowthWire, FilesImportInTheServersOrder) {
    // A message stands here for the file that declares it, and the number is the position of the
    // import, counted from 0. The rows for weapons and skills start at 1, which leaves their first
    // import unchecked.
    const FileImport imports[] = {
        {md::GetUserStash::descriptor(), 0, "db_stash.proto"},
        {md::GetUserStash::descriptor(), 1, "db_reward.proto"},
        {md::GetUserStash::descriptor(), 2, "session/ctl.proto"},
        {md::UpgradeWeapon::descriptor(), 1, "db_reward.proto"},
        {md::UpgradeWeapon::descriptor(), 2, "db_recharge.proto"},
        {md::UpgradeMaking::descriptor(), 0, "db_reward.proto"},
        {md::UpgradeMaking::descriptor(), 1, "db_making.proto"},
        {md::UpgradeMaking::descriptor(), 2, "db_user.proto"},
        {md::UpgradeSkill::descriptor(), 1, "db_reward.proto"},
    };
    ExpectImports(imports);
}

}  // namespace
}  // namespace wk
