#include <gmock/gmock.h>

#include "battle/data/battle_character_data.h"
#include "growth/collections/collect_sys_mgr.h"
#include "growth/equipment/lobby_chip_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "standin/player.h"
#include "tests/journeys/next_battle.h"
#include "tests/support/client_test.h"

namespace wk {
namespace {

constexpr int kWhistle = 12100105;
constexpr int kWhistleCard = 12200105;

class CollectionsJourney : public LobbyTest {
protected:
    int NextBattleAttack() {
        return LookIntoNextBattle(driver, [] { return BattleCharacterDataMgr::hero()->attackVal; });
    }
    static const CollectItemData& Whistle() { return *CollectSysMgr::Instance().GetItemData(kWhistle); }
};

TEST_F(CollectionsJourney, ACollectibleUnlockedAndStarredFromTheSkillTabRaisesTheAttackAndTheNextBattle) {
    Server().EditPlayer([](standin::Player& player) { player.Item(kWhistleCard).set_num(5); });
    const int before = NextBattleAttack();
    const float lobbyBefore = LobbyChipManager::Instance().GetPlayerNowEquipAct();

    driver.Tap("btnSkillTree");
    driver.WaitFor(PanelModel::SkillPanel);
    driver.Tap("btnCollection");
    driver.WaitFor(PanelModel::CollectionPanel);
    driver.Tap("木制哨子");
    driver.WaitFor(WindowModel::CollectionUnlockView);
    driver.Tap("btnUnlock");
    driver.WaitUntil("the whistle unlocked", [] { return Whistle().IsUnlock(); });
    // The unlock leads on to the star tab, paid with the rest of the cards and coins.
    driver.Tap("btnLvUpQuality");
    driver.WaitUntil("the whistle's second star", [] { return Whistle().Star() == 2; });
    driver.Tap("btnClose");
    driver.WaitForClosed(WindowModel::CollectionUnlockView);

    // Attack 20 at star 1, a fifth more at star 2.
    EXPECT_NEAR(LobbyChipManager::Instance().GetPlayerNowEquipAct() - lobbyBefore, 24, 0.01f);
    driver.Tap("btnReturn");
    EXPECT_GT(NextBattleAttack(), before);
}

TEST_F(CollectionsJourney, AKeyDrawsFromTheTreasureAndCountsTowardsItsGuaranteeAndBigReward) {
    constexpr int kKey = 12209100;
    driver.Tap("btnSkillTree");
    driver.WaitFor(PanelModel::SkillPanel);
    driver.Tap("btnCollection");
    driver.WaitFor(PanelModel::CollectionPanel);
    driver.Tap("btnTreasure");
    driver.WaitFor(PanelModel::CollectTreasurePanel);
    driver.WaitForText("10");
    const int keys = LobbyPlayerDataManager::Instance().GetItemOwnNums(kKey);
    driver.Tap("btnOne");
    driver.WaitFor(WindowModel::CommonRewardView);
    EXPECT_EQ(LobbyPlayerDataManager::Instance().GetItemOwnNums(kKey), keys - 1 + (driver.Shows("寻宝钥匙") ? 1 : 0));
    const md::ShopGoods* goods = CollectSysMgr::TreasureGoods();
    ASSERT_TRUE(goods);
    EXPECT_EQ(goods->boughtnumber(), 1);
    EXPECT_EQ(goods->currentextrascore(), 10);
    EXPECT_TRUE(driver.Shows("10/100"));
}

}  // namespace
}  // namespace wk
