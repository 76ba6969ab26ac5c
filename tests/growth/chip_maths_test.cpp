/*
 * The tests check the attack and condition rows of worn chips, the list of chips that can be
 * composed and the yield of decomposed armour, by calling the helpers and managers on made-up
 * config rows and stashes. ChipMathsTest hands its stash to each call, while ComposeTest places
 * one in the shared LobbyChipManager instance and replaces it before each test. Rows must be in
 * the tables before the code that reads them runs.
 */
#include <gmock/gmock.h>

#include <limits>

#include "config/enums/skill_attribute.h"
#include "config/tables/armor_item.h"
#include "config/tables/chip_config.h"
#include "config/tables/chip_skill_type.h"
#include "config/tables/chip_type.h"
#include "config/tables/equip_base_config.h"
#include "config/tables/global_base_config.h"
#include "growth/equipment/chip_condition_helper.h"
#include "growth/equipment/lobby_armor_manager.h"
#include "growth/equipment/lobby_chip_manager.h"
#include "proto/map.h"
#include "proto/stash/db_stash.pb.h"
#include "tests/support/log_capture.h"
#include "tests/support/table_rows.h"

namespace wk {
namespace {

using testing::ElementsAre;
using testing::Pair;

// Test chips of a kind of their own, so that the shipped rows never meet them.
constexpr int kFlatType = 9901;
constexpr int kStackedType = 9902;
constexpr int kUnstackedType = 9903;
constexpr int kValuelessType = 9904;
constexpr int kChipType = 30101;  // slot 1, quality 1

Configs::ChipConfigItem ChipRow(int id, int skillType, Configs::Array<float> values, float initial = 0) {
    return {.ChipID = id,
            .ChipType = kChipType,
            .SkillRatio = std::move(values),
            .ChipSkillType = skillType,
            .InitialAttack = initial};
}

/// A stash whose loadout 1 wears the chips in slot 1.
md::UserStash Wearing(std::vector<int> chips) {
    // The current package id and the map key have to agree, since the loadout is looked up by that
    // id. The list may repeat a chip, and 0 stands for an empty place.
    md::UserStash stash;
    stash.set_currentpackageid(1);
    md::EquipSlotItem& slot = *MapEntry(stash.mutable_packagemaplist(), 1).mutable_value()->add_list();
    slot.set_slot(md::EQUIP_SLOT_POS_HELMET);
    slot.mutable_equipitemlist()->Assign(chips.begin(), chips.end());
    return stash;
}

class ChipMathsTest : public testing::Test {
protected:
    void SetUp() override {
        // A link of kind 1 ends with the place, counted from one, of its value in the chip's
        // SkillRatio. For chip 1 the flat attack is therefore 12.5 and the rate 0.1.
        AddRows(Configs::ChipSkillType(),
                {{.SkillType = kFlatType,
                  .LinkSkillAttributeID = {{1, ToInt(ESkillAttribute::RoleAct), 1},
                                           {1, ToInt(ESkillAttribute::RoleActRate), 2}}},
                 {.SkillType = kStackedType, .ShowType = {{0, 1}}, .LinkSkillAttributeID = {{5, 10020, 101, 3}}},
                 {.SkillType = kUnstackedType, .LinkSkillAttributeID = {{5, 10009, 101}}},
                 {.SkillType = kValuelessType, .LinkSkillAttributeID = {{5, 10018}}}});
        AddRows(Configs::ChipConfig(),
                {ChipRow(1, kFlatType, {12.5f, 0.1f}, 10), ChipRow(2, kStackedType, {7}), ChipRow(3, kStackedType, {4}),
                 ChipRow(4, kUnstackedType, {1}), ChipRow(5, kUnstackedType, {2}), ChipRow(6, kValuelessType, {9})});
    }
};

TEST_F(ChipMathsTest, TheFlatAttackIsFlooredWithTheInitialAttackAndTheRateAddsUp) {
    // The initial attack is added before rounding down: 12.5 + 10 = 22.5, which gives 22. Chip id
    // 0 gives an empty result.
    EXPECT_EQ(ChipConditionHelper::GetChipAddAttackParamsFromCfg(1), (ChipActParams{22, 0.1f}));
    EXPECT_EQ(ChipConditionHelper::GetChipAddAttackParamsFromCfg(0), ChipActParams{});
    // The initial attack comes only with the skill type's links: a chip whose type has no row gives nothing.
    AddRows(Configs::ChipConfig(), {ChipRow(7, kFlatType + 100, {12.5f}, 10)});
    EXPECT_EQ(ChipConditionHelper::GetChipAddAttackParamsFromCfg(7), ChipActParams{});
    const md::UserStash stash = Wearing({1, 0, 1});
    // Each chip is rounded down before the sum, so two give 44 and not the 45 that 2 * 22.5 would
    // make. The 0 between them is skipped.
    EXPECT_EQ(LobbyChipManager::GetPlayerNowChipActParmas(&stash), (ChipActParams{44, 0.2f}));
    // Rate times the equipment attack, then the flat part.
    EXPECT_FLOAT_EQ(LobbyChipManager::Instance().GetPlayerNowChipActAdd(&stash, 1000, 0), 244);
    EXPECT_FLOAT_EQ(LobbyChipManager::Instance().GetPlayerNowChipActAdd(nullptr, 1000, 0), 0);
}

TEST_F(ChipMathsTest, ConditionRowsStackUnlessTheConditionKeepsEachChipApart) {
    const md::UserStash stash = Wearing({2, 3, 4, 5, 6});
    // The values 7 and 4 add up to 11 in a single row, while condition 10009 keeps a row for each
    // chip. A link without a value place yields the bare condition, whatever the chip's value. The
    // conditions come in the order the chips are worn, not by id.
    EXPECT_THAT(LobbyChipManager::GetNowChipsConditionBattleBuff(&stash),
                ElementsAre(Pair(10020, ElementsAre(ConditionRow{10020, 101, 3, 11})),
                            Pair(10009, ElementsAre(ConditionRow{10009, 101, 1}, ConditionRow{10009, 101, 2})),
                            Pair(10018, ElementsAre(ConditionRow{10018}))));
}

TEST(ChipRulesTest, AttributeRowsBecomeConditionRowsByTheirKind) {
    // Kind 1 becomes condition 10001 and kind 4 becomes 10003, while kind 5 already names its
    // condition and just loses the kind. Kind 3 and an empty row give an empty row, so the output
    // keeps the places of the input.
    EXPECT_EQ(LobbyChipManager::ChipAttriToContiditionAttri({{1, 50}, {5, 10040, 2}, {3, 7}, {4, 6, 0.1f}, {}}),
              (ConditionRows{{10001, 50}, {10040, 2}, {}, {10003, 6, 0.1f}, {}}));
}

TEST(ChipRulesTest, AnUltimateChipListsItsFamilyAtEveryQualityThatHasARow) {
    constexpr int kFamily = 9'000'000 + 301;
    AddRows(Configs::ChipConfig(),
            {{.ChipID = kFamily + 10'000}, {.ChipID = kFamily + 20'000}, {.ChipID = kFamily + 50'000}});
    // Quality is the ten-thousands step of the id, and qualities without a row are left out. A
    // chip that has no row itself gets an empty list, even though its family has rows.
    EXPECT_THAT(ChipConditionHelper::GetAllSuperChipConditionCfg(kFamily + 20'000),
                ElementsAre(kFamily + 10'000, kFamily + 20'000, kFamily + 50'000));
    EXPECT_TRUE(ChipConditionHelper::GetAllSuperChipConditionCfg(kFamily + 30'000).empty());
}

class ComposeTest : public testing::Test {
protected:
    void SetUp() override {
        // An ordinary composition takes five chips of one quality, an ultimate one two. The row
        // must be in place before LoadTables reads it.
        AddRows(Configs::GlobalBaseConfig(), {{.Id = 101, .IntPara = 5, .IntArrayPara = {2}}});
        auto& chips = LobbyChipManager::Instance();
        chips.LoadTables();
        chips.equipData = std::make_shared<md::UserStash>();
    }

    // Sets the count of a chip and does not add to it. A worn chip is one that names loadout 1
    // among its packages.
    static void Hold(int chipId, int count, bool worn = false, bool locked = false) {
        md::StashItemData& item =
            *MapEntry(LobbyChipManager::Instance().equipData->mutable_stashitemmap(), chipId).mutable_value();
        item.set_itemid(chipId);
        item.set_num(count);
        item.set_islock(locked);
        if (worn) item.add_packageid(1);
    }

    static std::vector<std::pair<int, int>> ComposeList() {
        std::vector<std::pair<int, int>> list;
        for (const PropDataBase& prop : LobbyChipManager::Instance().GetCanComposeList())
            list.emplace_back(prop.propID, prop.count);
        return list;
    }
};

TEST_F(ComposeTest, TheRestOfAGroupIsLeftOnItsHighestIdsAndLockedChipsStayOut) {
    constexpr int kLow = 301'010'001;
    constexpr int kHigh = 301'010'003;
    Hold(kHigh, 4);
    Hold(kLow, 3);
    Hold(301'010'002, 9, false, true);
    // Three and four make seven, enough for one group of five. The rest of two comes off the
    // higher id, 4 - 2 = 2, and the nine locked chips are not counted.
    EXPECT_THAT(ComposeList(), ElementsAre(Pair(kLow, 3), Pair(kHigh, 2)));
}

TEST_F(ComposeTest, AWornOrdinaryChipKeepsOneCopyAndAnUltimateChipComposesWhole) {
    Hold(301'010'001, 3, true);
    Hold(301'010'002, 2);
    // One of the three worn copies is held back, so 2 + 2 = 4 falls short of five. The ultimate
    // chip below may use both of its copies although it is worn.
    EXPECT_TRUE(ComposeList().empty());
    Hold(307'010'001, 2, true);
    EXPECT_THAT(ComposeList(), ElementsAre(Pair(307'010'001, 2)));
}

TEST_F(ComposeTest, ComposedChipsFeedTheNextQualityWithoutBeingListed) {
    // Twenty-five of quality 1 make five of quality 2, which make one of quality 3.
    Hold(301'010'001, 25);
    EXPECT_THAT(ComposeList(), ElementsAre(Pair(301'010'001, 25)));
    // The held chip makes six of quality 2 with the five composed ones. One is left over, and the
    // list stays as it was.
    Hold(301'020'001, 1);
    EXPECT_THAT(ComposeList(), ElementsAre(Pair(301'010'001, 25)));
}

TEST_F(ComposeTest, CountsPastAnIntAreSummedWideAndANegativeCountIsRefused) {
    constexpr int kMost = std::numeric_limits<int>::max();
    for (int id = 301'010'001; id <= 301'010'003; ++id) Hold(id, kMost);
    // Three times the largest count leaves a rest of one, taken off the highest id.
    EXPECT_THAT(ComposeList(),
                ElementsAre(Pair(301'010'001, kMost), Pair(301'010'002, kMost), Pair(301'010'003, kMost - 1)));
    // Holding back the worn copy would take one from the smallest int, which overflows. The entry
    // is refused with an error naming its id, and the other three are still listed.
    Hold(301'010'004, std::numeric_limits<int>::min(), true);
    LogCapture log;
    EXPECT_EQ(ComposeList().size(), 3u);
    EXPECT_THAT(log.errors, ElementsAre(testing::HasSubstr("301010004")));
}

TEST(ArmourRulesTest, TheDecompositionYieldSkipsAMissingStepAndSumsTheSharedMaterial) {
    AddRows(Configs::GlobalBaseConfig(), {{.Id = 36, .FloatPara = 0.5f}});
    AddRows(Configs::ArmorItem(),
            {{.ArmorItemID = 59'900'101, .StrengthenConsumption = {{777, 5}}, .Decompose = {{888, 2}}},
             {.ArmorItemID = 59'900'102, .StrengthenConsumption = {{777, 7}}},
             {.ArmorItemID = 59'900'104}});
    md::DefenceData twice;
    twice.set_originitemid(59'900'101);
    twice.set_itemid(59'900'103);
    md::DefenceData pastAGap;
    pastAGap.set_originitemid(59'900'101);
    pastAGap.set_itemid(59'900'105);  // 103 has no row: that step refunds nothing
    // The steps run from the origin up to the one before the current item. Each piece gives back 5
    // + 7 of material 777, together 24, of which the rate of 0.5 leaves 12. The origin's own yield
    // of 888 is not halved: 2 + 2 = 4.
    EXPECT_THAT(LobbyArmorManager::GetDecomposeReurnList({&twice, &pastAGap}),
                ElementsAre(Pair(777, 12), Pair(888, 4)));
    EXPECT_TRUE(LobbyArmorManager::GetDecomposeReurnList({}).empty());
}

}  // namespace
}  // namespace wk
