/*
 * Takes one artifact from locked to level 12 through the lobby's screens, then checks the gain in
 * the lobby's attack figure and in a real battle. Both are read before and after, so the checks
 * rest on differences and not on the player's starting strength. Taps are paired with waits for
 * the window, text or level they lead to, since the next tap needs that state on screen.
 */
#include <gmock/gmock.h>

#include "battle/actors/map_obj.h"
#include "battle/battle_round.h"
#include "battle/data/battle_character_data.h"
#include "growth/artifacts/artifact_manager.h"
#include "growth/equipment/lobby_chip_manager.h"
#include "standin/player.h"
#include "tests/journeys/next_battle.h"
#include "tests/support/client_test.h"

namespace wk {
namespace {

constexpr int kCompass = 12300001;

// Holds plain values, so the first battle's figures can still be compared after a second battle
// has run.
struct BattleSight {
    int attack = 0;
    int wallHp = 0;
};

class ArtifactsJourney : public LobbyTest {
protected:
    BattleSight NextBattle() {
        // The lambda dereferences the hero and the player's map, so it can only run while a battle
        // has both in place.
        return LookIntoNextBattle(driver, [] {
            return BattleSight{BattleCharacterDataMgr::hero()->attackVal,
                               BattleRound::mainPlayerMap->wallData.maxWallHp};
        });
    }
};

TEST_F(ArtifactsJourney, AnArtifactActivatedAndLevelledFromTheSkillTabRaisesTheAttackAndTheNextBattle) {
    Server().EditPlayer([](standin::Player& player) { player.Item(ArtifactManager::kLevelMaterial).set_num(5000); });
    const BattleSight before = NextBattle();
    const float lobbyBefore = LobbyChipManager::Instance().GetPlayerNowEquipAct();

    driver.Tap("btnSkillTree");
    driver.WaitFor(PanelModel::SkillPanel);
    driver.Tap("btnArtifact");
    driver.WaitFor(WindowModel::ArtifactMainView);
    driver.Tap("破晓罗盘");
    driver.WaitFor(WindowModel::ArtifactUnlockView);
    driver.Tap("btnUnlock");
    driver.WaitForText("升级预览");
    driver.Tap("btnLvUp");
    driver.WaitUntil("level 2",
                     [] { return ArtifactManager::Instance().GetArtifactSingleData(kCompass)->Level() == 2; });
    driver.Tap("btnLvUpQuickS");
    // The quick button adds ten levels at once, from 2 to 12. The test is for equality, so
    // overshooting would time out instead of passing.
    driver.WaitUntil("level 12",
                     [] { return ArtifactManager::Instance().GetArtifactSingleData(kCompass)->Level() == 12; });
    driver.Tap("btnClose");
    driver.WaitForClosed(WindowModel::ArtifactUnlockView);
    EXPECT_TRUE(driver.Shows("Lv.12"));

    // Level 12 of the compass: attack 40 + 1.2, raised by the frost heart's 4.6% at star 23; wall hit points 150 + 12.
    EXPECT_NEAR(LobbyChipManager::Instance().GetPlayerNowEquipAct() - lobbyBefore, 41.2f * 1.046f, 0.01f);
    driver.Tap("btnReturn");
    const BattleSight after = NextBattle();
    // The lobby gain is pinned above at 41.2 × 1.046, about 43.10. The battle's attack need only
    // rise, while the wall must gain its exact amount.
    EXPECT_GT(after.attack, before.attack);
    EXPECT_EQ(after.wallHp - before.wallHp, 162);
}

}  // namespace
}  // namespace wk
