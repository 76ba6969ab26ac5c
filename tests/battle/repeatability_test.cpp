/*
 * Plays a real level from a given seed and compares the saved states as text, so that a dependence
 * on earlier battles or cosmetic draws shows up as a difference.
 */
#include "battle/save/battle_save.h"
#include "battle/save/battle_save_data.h"
#include "engine/base/random.h"
#include "tests/battle/battle_fixture.h"

namespace wk {
namespace {

class RepeatabilityTest : public BattleTest {
protected:
    /// The whole state of a real level after it has been played for a while.
    std::string Play(uint64_t seed, int cosmeticDraws = 0) {
        Random::Seed(seed);
        for (int i = 0; i < cosmeticDraws; ++i) Random::Cosmetic().Next();
        Record().curLevel = Record().curPassBattleLevel = 99;
        Record().roundStartRemainSelectBuffSKillNum = 8;
        Start(BattleMode::Normal, 5);
        driver.Advance(40);
        EXPECT_GT(Level().killedMonsNum, 0);
        // The state is captured before Leave, while the battle still exists.
        const std::string state = BattleSave::ToJson(BattleSave::Capture());
        Leave();
        return state;
    }
};

TEST_F(RepeatabilityTest, TheSeedAloneDecidesABattleWhateverCameBeforeIt) {
    PickAutomatically();
    const std::string first = Play(7);
    EXPECT_NE(Play(8), first);
    // Time spent between battles must not shift the outcome either, and neither must the five
    // cosmetic draws that follow the seeding.
    driver.Advance(33.3f);
    EXPECT_EQ(Play(7, 5), first);
}

}  // namespace
}  // namespace wk
