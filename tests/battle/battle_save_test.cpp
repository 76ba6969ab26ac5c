/*
 * Checks how a running battle is kept on disk: a pick writes an encrypted record, the battle's end
 * removes it, a failed write leaves the earlier one, and a captured record starts a battle that
 * carries on. SetUp gives the tests a level and a standing dummy of their own. AfterAPick fires
 * the pick event and reads back whatever file there is, so one call serves to check that a record
 * was written, left alone or taken away.
 */
#include "battle/save/battle_save.h"

#include <nlohmann/json.hpp>

#include "battle/save/battle_save_data.h"
#include "battle/skills/skill_data.h"
#include "config/tables/episode_config.h"
#include "core/res/res_config.h"
#include "core/text/text_codecs.h"
#include "tests/battle/battle_fixture.h"
#include "tests/battle/plain_skills.h"

namespace wk {
namespace {

using Json = nlohmann::ordered_json;
constexpr int kLevel = 900;
constexpr int kDummy = 9001;

class BattleSaveTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        UsePlainSkills();
        AddDummy(kDummy);
        AddRows(Configs::EpisodeConfig(), {{.ID = kLevel,
                                            .EnemyConfig = {{0, 10, kDummy, 2}},
                                            .EnemyHp = 100,
                                            .LevelUpKillNumber = {9},
                                            .MapId = 1}});
    }

    /// The file after a pick; null when there is none.
    static Json AfterAPick() {
        // The handlers must finish inside Fire, since no frame passes before the read. The
        // player's uid is the key, and a missing file gives a null Json, which equals the `Json()`
        // that tests compare with.
        EventDispatcher::Fire(kGameSelectSkill);
        const auto text = Files::Read(ResConfig::BattleRoundSavePath());
        return text ? Json::parse(Utils::AESDecryptString(*text, ports::Uid())) : Json();
    }
};

TEST_F(BattleSaveTest, EachPickWritesTheRecordUntilTheBattleIsOver) {
    // Of these two conditions just 10011 turns up in the record below; 10053, whose row holds
    // nothing but its own id, does not.
    BattleLaunchState::conditionAddsVals = ConditionMap{{10053, {{10053}}}, {10011, {{10011, 0.1f}}}};
    Record().skillLvDict[SkillID::BraveShoot] = 3;
    Start(BattleMode::Normal, kLevel);
    Skills().AddSKill(SkillID::Napalm, false);
    const Json save = AfterAPick();
    // A field added to the record or dropped from it changes this count, so the number has to move
    // with the format.
    EXPECT_EQ(save.size(), 52);
    EXPECT_EQ(save["resumeCount"], 1);
    EXPECT_EQ(save["battleMode"], 1);
    EXPECT_EQ(save["skillLvVals"].dump(), R"({"BraveShoot":3})");
    // Dumps are compared as text, which fixes the number format too: 0.1f must come out as 0.1 and
    // not as its longer double.
    EXPECT_EQ(save["conditionAddsVals"].dump(), R"({"10011":[[10011.0,0.1]]})");
    EXPECT_EQ(save["skillSaveDatas"].dump(),
              R"([{"skillID":101,"buffSkillIds":null,"dynamicDataTuple":{"Item1":0.0,"Item2":0.0,"Item3":0}}])");

    // The end of the battle removes the file, and the pick after it must not write a new one. The
    // TeamElite battle below writes none from the start.
    BattleRound::OverGame(false, true);
    EXPECT_EQ(AfterAPick(), Json());
    Leave();
    Start(BattleMode::TeamElite);
    EXPECT_EQ(AfterAPick(), Json());
}

TEST_F(BattleSaveTest, AFailedWriteKeepsTheOldFile) {
    Start(BattleMode::Normal, kLevel);
    const Json before = AfterAPick();
    driver.ExpectError("UTF-8");
    // A lone 0xFF byte is not valid UTF-8, so the record cannot be dumped as JSON. The expected
    // error is announced first, because the pick itself logs it.
    BattleRound::battleRoundId = "\xFF";
    EXPECT_EQ(AfterAPick(), before);
}

TEST_F(BattleSaveTest, ABattleGoesOnFromItsRecord) {
    Start(BattleMode::Normal, kLevel);
    driver.Advance(2);
    // The changes from here on make the record differ from a fresh battle, so a value that is not
    // restored shows up in the comparison.
    Hurt(MonsterMgr::GetMonster(1), 30);
    Wall().wallHp = 1234;
    Skills().AddSKill(SkillID::Napalm, true);
    Skills().AddBuffSkill(SkillID::BraveShoot, kPlainUpgrade, false);
    SkillData& napalm = *Skills().skillDict.at(SkillID::Napalm)->skillData;
    napalm.totalDmge = 12345.5;
    napalm.unlockTime = 7.25f;
    napalm.totalKilledMonsNum = 4;
    // Captured before Leave, while the battle still exists.
    const auto save = std::make_shared<BattleSaveData>(BattleSave::Capture());
    Leave();

    // Level 1 is passed although the record was taken in level 900.
    Start(BattleMode::Normal, 1, save);
    const SkillData& resumed = *Skills().skillDict.at(SkillID::Napalm)->skillData;
    EXPECT_EQ(resumed.totalDmge, 12345.5);
    EXPECT_GE(resumed.unlockTime, 7.25f);
    EXPECT_EQ(resumed.totalKilledMonsNum, 4);
    EXPECT_EQ(Skills().skillDict.at(SkillID::BraveShoot)->skillData->totalDmge, 0);
    BattleSaveData again = BattleSave::Capture();
    EXPECT_EQ(again.resumeCount, 2);
    // The resume count has just been checked to go from 1 to 2; it is set back so that the rest
    // can be compared whole.
    again.resumeCount = 1;
    // An unlocked skill's time runs on.
    for (SkillSaveData& skill : again.skillSaveDatas) skill.unlockTime = 0;
    // The resumed battle was started from this same object, so its times are cleared only after it
    // has been read.
    for (SkillSaveData& skill : save->skillSaveDatas) skill.unlockTime = 0;
    EXPECT_EQ(BattleSave::ToJson(again), BattleSave::ToJson(*save));
}

}  // namespace
}  // namespace wk
