/*
 * Checks the gun growth rules at three levels: figures that Hepler derives from the config tables,
 * the LobbyGunData model that merges player data into gun records, and the LobbyGunManager
 * singleton that holds stored data and one such model. Tests build a weapon message with Copy and
 * Guns, pass it to a model or the manager, and compare ids, order, counts and computed values.
 * Most figures rest on the shipped tables, so a change to those rows can change results here; two
 * tests add rows of their own. The tests that use the singleton share its state and load it before
 * they assert.
 */
#include <gmock/gmock.h>

#include "config/enums/default_ids.h"
#include "config/tables/new_weapon.h"
#include "config/tables/new_weapon_quality_config.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "growth/guns/gun_compose_data_op.h"
#include "growth/guns/lobby_gun_manager.h"
#include "growth/guns/weapon_config_hepler.h"
#include "proto/map.h"
#include "tests/support/log_capture.h"
#include "tests/support/table_rows.h"

namespace wk {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Rank = LobbyGunEnum::GunRankType;
using Hepler = WeaponConfigHepler;

constexpr int kRifle = kDefaultWeaponId;
constexpr int kSmg = 404002;
constexpr int kRailgun = 404101;

md::WeaponData Copy(const std::string& uid, int weaponId, int quality) {
    md::WeaponData copy;
    copy.set_id(uid);
    copy.set_weaponid(weaponId);
    copy.set_quality(quality);
    return copy;
}

// Fills both maps as one consistent message: copies under their own ids, and one detail entry per
// weapon id with the best quality among its copies. Two smg copies at 2 and 3 give two copy
// entries but a single detail entry with best quality 3. An empty equipped id means that no copy
// is in use.
md::UserNewWeaponData Guns(std::initializer_list<md::WeaponData> copies, std::string equipped = "", int level = 1) {
    md::UserNewWeaponData data;
    data.set_level(level);
    data.set_currentequipid(std::move(equipped));
    for (const md::WeaponData& copy : copies) {
        MapPut(data.mutable_weapondatamap(), copy.id(), copy);
        // A new detail entry starts at quality 0, so the first copy of a weapon sets its best and
        // later copies can only raise it.
        auto& best = *MapEntry(data.mutable_weapondetaildatamap(), copy.weaponid()).mutable_value();
        best.set_bestquality(std::max(best.bestquality(), copy.quality()));
        data.set_bestquality(std::max(data.bestquality(), copy.quality()));
    }
    return data;
}

// The const reference lets a test pass a temporary from Guns; its address holds only until the
// statement with the call ends.
void Merge(LobbyGunData& model, const md::UserNewWeaponData& data) { model.UpdateAllInfoWithWeaponData(&data); }

// Keeps the order of the list, which the ElementsAre checks rely on. Null entries are not
// expected, since each one is dereferenced.
std::vector<std::string> Uids(const GunItemList& list) {
    std::vector<std::string> uids;
    for (const GunItemPtr& gun : list) uids.push_back(gun->GunUniqueId());
    return uids;
}

TEST(WeaponConfigHepler, QualityTextsAndPictures) {
    struct Case {
        int level;
        bool forced;
        std::string stairs;
        std::string star;
    };
    const std::string stars = "Assets/GameAssets/UI/Texture/Common/";
    // Level 1 shows its +0 only when forced, while level 3 shows +1 unforced. Levels 13 and 15
    // have no step to show.
    for (const Case& c : {Case{1, false, "<color=#b5cded>普通</color>", stars + "wuqi_xingjie_di.png"},
                          Case{1, true, "<color=#b5cded>普通+0</color>", stars + "wuqi_xingjie_di.png"},
                          Case{3, false, "<color=#39ec27>精良+1</color>", stars + "wuqi_xingjie01_img.png"},
                          Case{13, false, "<color=#ff0101>绝世</color>", stars + "wuqi_xingjie05_img.png"},
                          Case{15, false, "<color=#FFD700>混沌</color>", stars + "wuqi_xingjie07_img.png"}}) {
        EXPECT_EQ(Hepler::GetGunStairsDesc(c.level, c.forced), c.stairs) << c.level;
        EXPECT_EQ(Hepler::GetWeaponStarUrlByQuality(c.level), c.star) << c.level;
    }
    // A level without a row yields an empty picture path and a white colour template whose {0} is
    // still to be filled.
    EXPECT_EQ(Hepler::GetWeaponStarUrlByQuality(99), "");
    EXPECT_EQ(Hepler::GetQualityHexColorStr(99, true), "<color=#FFFFFF>{0}</color>");
}

// The added rate is a hair under five percent. Truncating 4.9999995 directly would give 4;
// rounding to 5.00 first gives 5.
TEST(WeaponConfigHepler, PercentsRoundToTwoDecimalsBeforeTheyAreTruncated) {
    AddRows(Configs::NewWeaponQualityConfig(), {{.QualityLevel = 901, .PassiveAttribute = 0.049999995f}});
    EXPECT_EQ(Hepler::GetGunCollectAttackAddValByQuality(901), 5);
    md::UserNewWeaponData data = Guns({Copy("a", kRifle, 901)});
    // The total is taken from the detail map alone, so it sees the best quality of each weapon and
    // not the single copies.
    EXPECT_EQ(Hepler::GetTotalWeaponPassiveAttr(&data.weapondetaildatamap()), 5);
    EXPECT_EQ(Hepler::GetTotalWeaponPassiveAttr(nullptr), 0);
}

TEST(WeaponConfigHepler, ComposeStepsResetsAndLevelCosts) {
    // A weapon without quality rows can never be composed.
    EXPECT_TRUE(Hepler::IsMaxQualityLevel(999999, 1));
    // The top level depends on the weapon: the rifle can still step from 13 to 14 and stops there,
    // although level 15 has texts of its own.
    EXPECT_FALSE(Hepler::IsMaxQualityLevel(kRifle, 13));
    EXPECT_TRUE(Hepler::IsMaxQualityLevel(kRifle, 14));
    // The top level has no rule: such a step needs nothing.
    EXPECT_EQ(Hepler::GetConsumeGunNum(17), 0);
    EXPECT_FALSE(Hepler::IsCanUseDogFood(17));

    // A reset from 4 stays at 4 and refunds nothing, while one from 6 falls back to 4 and returns
    // two of one item.
    const auto [lowest, none] = Hepler::GetResetCanGetDogFood(4);
    EXPECT_EQ(lowest, 4);
    EXPECT_THAT(none, IsEmpty());
    const auto [resetTo, refund] = Hepler::GetResetCanGetDogFood(6);
    EXPECT_EQ(resetTo, 4);
    EXPECT_THAT(refund, ElementsAre(ElementsAre(40300002, 2)));

    EXPECT_THAT(Hepler::GetWeaponryLevelUpConsume(5, 5), IsEmpty());
    // The range is split into steps: 1 to 2 costs 5 and 2 to 3 costs 8. The entries stay separate
    // although they name the same item.
    EXPECT_THAT(Hepler::GetWeaponryLevelUpConsume(1, 3),
                ElementsAre(ElementsAre(10201008, 5), ElementsAre(10201008, 8)));
}

TEST(WeaponConfigHepler, AttackGrowsWithWeaponryLevelAbilitiesAndTheCollection) {
    // Only S-grade guns take the addend.
    EXPECT_EQ(Hepler::GetGunSpecialAddParam(kRifle), 0);
    EXPECT_EQ(Hepler::GetGunSpecialAddParam(kRailgun), 3);
    // 40 + (2 + 0.65) x 1 x 1.05.
    const md::UserNewWeaponData starter = Guns({Copy("a", kRifle, 1)}, "a");
    // The sum is 42.7825, and the fraction is dropped.
    EXPECT_EQ(LobbyGunManager::GetCurWeaponAttackValFromSrvData(&starter), 42);
    // 124 + (2 + 7 x 0.65) x 10 x (1.05 + 0.11 of the collection).
    const md::UserNewWeaponData grown = Guns({Copy("a", kRifle, 7), Copy("b", kSmg, 10)}, "a", 10);
    // The sum is 124 + 65.5 x 1.16 = 199.98, so rounding instead of truncating would give 200 and
    // fail here.
    EXPECT_EQ(LobbyGunManager::GetCurWeaponAttackValFromSrvData(&grown), 199);
    EXPECT_EQ(LobbyGunManager::GetCurWeaponAttackValFromSrvData(nullptr), 0);

    // The attack rate is inside the attack; the battle gets the other rows.
    EXPECT_THAT(LobbyGunManager::GetNowWeaponAbilitysExceptAct(starter), IsEmpty());
    EXPECT_THAT(LobbyGunManager::GetNowWeaponAbilitysExceptAct(grown), ElementsAre(ElementsAre(10012, 0.2f)));
    // Scores 11 + 20 reach the third milestone.
    EXPECT_EQ(LobbyGunManager::GetNowCollectionSkillLvFromSrvData(&grown), 3);
    EXPECT_EQ(Hepler::CollectValToSkillLv(0), 0);
    EXPECT_EQ(Hepler::CollectValToSkillLv(230), 8);
}

TEST(WeaponConfigHepler, AbilityColumnsOfUnequalLengthAreReportedByRowAndSkipped) {
    // This must run before the uneven row is added, or that row would be reported as well.
    EXPECT_THAT(Hepler::CheckAbilityColumns(), IsEmpty()) << "the shipped rows";
    // Two abilities stand against one unlock entry and one description, so the first slot is
    // complete and the second is not.
    AddRows(Configs::NewWeapon(), {{.WeaponID = 404901,
                                    .Type = 1,
                                    .WeaponAbilityConfig = {40101, 40103},
                                    .WeaponAbilityConfig2 = {{1}},
                                    .WeaponAbilityDes = {"攻击力+5%"}}});
    // Capturing starts after the check of the shipped rows, so the error count below covers just
    // the two calls that follow.
    const LogCapture log;
    EXPECT_THAT(Hepler::CheckAbilityColumns(), ElementsAre(404901));
    // The slot without its unlock entry is left out, and the one before it still counts.
    EXPECT_THAT(Hepler::GetWeaponConditions(404901, 16),
                ElementsAre(ElementsAre(kAttackRateCondition, kAttackRateAttribute, 0.05f)));
    EXPECT_EQ(log.errors.size(), 2u);
}

TEST(LobbyGunData, MergesKeepRecordsAndCountByWeaponAndQuality) {
    LobbyGunData model;
    model.Init();
    Merge(model, Guns({Copy("a", kRifle, 2), Copy("b", kSmg, 2), Copy("c", kSmg, 2)}, "a"));
    // Index 1 is copy b. Once a is gone, b moves to index 0, and the comparison there is of
    // pointers: a merge has to reuse the record of a surviving copy, not build an equal one.
    const GunItemPtr kept = model.GetAllHadGunList(Rank::None).at(1);
    EXPECT_EQ(model.CountOf(kSmg, 2), 2);

    md::UserNewWeaponData without = Guns({Copy("b", kSmg, 2), Copy("c", kSmg, 2)}, "b");
    // With the detail map emptied, nothing in the new data mentions the rifle, so what the
    // catalogue says of it below can only come from the first merge.
    without.clear_weapondetaildatamap();
    model.UpdateAllInfoWithWeaponData(&without);
    EXPECT_THAT(Uids(model.GetAllHadGunList(Rank::None)), ElementsAre("b", "c"));
    EXPECT_EQ(model.GetAllHadGunList(Rank::None).at(0), kept);
    // A weapon that left the collection map stays in the catalogue as reached.
    EXPECT_TRUE(model.GetIllustartionGunItemData(kRifle)->IsActiveFlag());
    EXPECT_EQ(model.GetIllustartionGunItemData(kRifle)->CurQualityLevel(), 2);

    // One copy's change waits for the next merge to reach the counts.
    const md::WeaponData raised = Copy("c", kSmg, 3);
    model.UpdateSingleGunInfo(&raised);
    EXPECT_EQ(model.GetAllHadGunList(Rank::None).at(1)->CurQualityLevel(), 3);
    // Just b is still at quality 2, yet the tally says 2, because it was built by the last merge.
    EXPECT_EQ(model.CountOf(kSmg, 2), 2);

    // A copy filed under another key is kept under its own id, where the equipped id finds it.
    md::UserNewWeaponData misfiled = Guns({}, "d");
    MapPut(misfiled.mutable_weapondatamap(), std::string("elsewhere"), Copy("d", kRifle, 1));
    model.UpdateAllInfoWithWeaponData(&misfiled);
    ASSERT_NE(model.GetCurEquipGunData(), nullptr);
    EXPECT_EQ(model.GetCurEquipGunData()->GunUniqueId(), "d");
}

TEST(LobbyGunData, OrdersPutTheEquippedCopyFirst) {
    LobbyGunData model;
    model.Init();
    Merge(model,
          Guns({Copy("low", kSmg, 1), Copy("rail", kRailgun, 4), Copy("high", kSmg, 5), Copy("eq", kSmg, 2)}, "eq"));
    EXPECT_THAT(Uids(model.GetAllHadGunList(Rank::GunQuality)), ElementsAre("eq", "high", "rail", "low"));
    // Grade outranks quality here: the railgun at 4 comes before the smg at 5, the reverse of the
    // quality order above.
    EXPECT_THAT(Uids(model.GetAllHadGunList(Rank::GunType)), ElementsAre("eq", "rail", "high", "low"));
    // One copy stands for each weapon, and the equipped one takes that place even at quality 2
    // against a spare at 5.
    EXPECT_THAT(Uids(model.GetNowHadBestQualityGunList()), ElementsAre("eq", "rail"));

    const auto groups = model.GetAllIllustrationGunList(Rank::GunType);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].GetRankTitleStr(), "S级武器");
    EXPECT_EQ(groups[1].GetGunList().front()->GunId(), kSmg);
}

TEST(LobbyGunData, ComposeCountsLeaveOutTheRaisedAndTheEquippedCopy) {
    // Three copies at level 3, one equipped and one being raised: one may be consumed.
    const md::UserNewWeaponData data =
        Guns({Copy("eq", kSmg, 3), Copy("up", kSmg, 3), Copy("spare", kSmg, 3), Copy("other", kRifle, 3)}, "eq");
    // The compose lists below are asked for without naming a model, so the test fills the shared
    // manager and its model instead of a local one.
    LobbyGunManager::Instance().AdoptBattleData(data);
    LobbyGunData& model = LobbyGunManager::Instance().GunData();
    model.Init();
    model.UpdateAllInfoWithWeaponData(&data);
    // The level passed is the one to reach, so copies one level below it are counted: 3 held, less
    // the raised and the equipped one, leaves 1.
    EXPECT_EQ(model.GetMeetQualityGunCnt(kSmg, 4, false), 1);
    EXPECT_EQ(model.GetMeetQualityGunCnt(kSmg, 4, true), 2);
    EXPECT_FALSE(model.CheckWeaponCanCompose(kSmg, 4, false));

    const GunItemPtr up = model.GetAllHadGunList(Rank::None).at(1);
    // With a copy being raised, the spare of the same weapon leads, then the raised copy, the
    // equipped one and the other weapon. Without one, the equipped copy leads.
    EXPECT_THAT(Uids(GunComposeDataOp::GetGunListWithRankType(Rank::GunQuality, true, up)),
                ElementsAre("spare", "up", "eq", "other"));
    EXPECT_THAT(Uids(GunComposeDataOp::GetGunListWithRankType(Rank::GunQuality, true, nullptr)),
                ElementsAre("eq", "up", "spare", "other"));

    // With no equipped copy, the default gun at quality 1 still counts as one.
    const md::UserNewWeaponData unequipped = Guns({Copy("x", kSmg, 1), Copy("y", kRailgun, 4)});
    LobbyGunManager::Instance().AdoptBattleData(unequipped);
    Merge(model, unequipped);
    // The count can fall below zero when no copy is held, so it must not be used as a size.
    EXPECT_EQ(model.GetMeetQualityGunCnt(kRifle, 2, false), -1);
}

TEST(LobbyGunManager, ADataReplyWithoutDataKeepsTheStoredGuns) {
    LobbyGunManager& guns = LobbyGunManager::Instance();
    guns.GunData().Init();
    md::GetUserNewWeaponDataRsp reply;
    *reply.mutable_data() = Guns({Copy("a", kSmg, 3)}, "a", 7);
    guns.ApplyDataReply(reply);
    // This reply carries no data field; level 7, the weapon in use and the gun list must all
    // survive it.
    guns.ApplyDataReply(md::GetUserNewWeaponDataRsp());
    ASSERT_TRUE(guns.SrvData());
    EXPECT_EQ(guns.SrvData()->level(), 7);
    EXPECT_EQ(guns.GetCurUseWeaponId(), kSmg);
    EXPECT_GT(LobbyGunManager::GetOneWeaponAttackVal(kSmg, 3, -1, nullptr), 0) << "the listed gun keeps its attack";
    EXPECT_THAT(Uids(guns.GunData().GetAllHadGunList(Rank::None)), ElementsAre("a"));
}

TEST(SingleGunItemData, AnUnknownWeaponKeepsItsIdsAndIsReportedOnce) {
    const LogCapture log;
    LobbyGunData model;
    Merge(model, Guns({Copy("ghost", 999999, 2)}, "ghost"));
    // The same data is merged again to show that a repeated merge does not log the missing weapon
    // a second time.
    Merge(model, Guns({Copy("ghost", 999999, 2)}, "ghost"));
    const GunItemPtr ghost = model.GetCurEquipGunData();
    ASSERT_TRUE(ghost);
    EXPECT_EQ(ghost->GunUniqueId(), "ghost");
    EXPECT_EQ(ghost->GunId(), 999999);
    // Texts and pictures that would come from the missing row are empty strings, while the ids
    // come from the player data.
    EXPECT_EQ(ghost->GetGunName(), "");
    EXPECT_EQ(ghost->GetGunIconUrl(true), "");
    EXPECT_EQ(log.errors.size(), 1u);
}

}  // namespace
}  // namespace wk
