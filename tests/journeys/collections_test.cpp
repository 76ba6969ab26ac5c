/*
 * Follows the collection screens from the skill tab in three ways: one collectible unlocked and
 * starred, a suit completed piece by piece, and a key spent on the treasure. The first two put the
 * needed cards on the server, measure a battle, make the change through the screens and measure
 * another battle, so the bonus appears as a difference. Waits look at the manager's records as
 * well as the windows, because a tap returns before its effect has arrived.
 */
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
    // Each call goes through a battle of its own, so a baseline has to be taken before the first
    // tap in the lobby and kept in a variable.
    int NextBattleAttack() {
        return LookIntoNextBattle(driver, [] { return BattleCharacterDataMgr::hero()->attackVal; });
    }
    float NextBattleDamageRate() {
        return LookIntoNextBattle(driver, [] { return BattleCharacterDataMgr::hero()->TotalDmgAddRate; });
    }
    // Looks the whistle up anew on every call, so the waits below see its latest record. The
    // lookup is dereferenced unchecked and needs the whistle to be in the collection data.
    static const CollectItemData& Whistle() { return *CollectSysMgr::Instance().GetItemData(kWhistle); }
};

TEST_F(CollectionsJourney, ACollectibleUnlockedAndStarredFromTheSkillTabRaisesTheAttackAndTheNextBattle) {
    // Five cards cover both the unlock and the second star. They are granted before the baseline,
    // so the difference comes from the taps alone.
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
    // The exact gain of 24 is checked in the lobby; the battle only has to show that it arrived.
    EXPECT_GT(NextBattleAttack(), before);
}

TEST_F(CollectionsJourney, TheLastTwoRadioPiecesUnlockedFromTheCatalogueCompleteTheSuitAndItsBonusReachesTheBattle) {
    constexpr int kRadioSuit = 3;
    constexpr int kHelmetCard = 12200302;
    constexpr int kTelescopeCard = 12200303;
    // The veteran owns the radio alone of the three.
    Server().EditPlayer([](standin::Player& player) {
        player.Item(kHelmetCard).set_num(1);
        player.Item(kTelescopeCard).set_num(1);
    });
    // Baseline for the gain of 0.025 expected at the end. The tolerance there, 0.0001, is far
    // below either part, so losing the suit's 0.01 or the telescope's 0.015 would fail.
    const float before = NextBattleDamageRate();
    // The suits are built afresh with each record: look the suit up each time.
    const auto suit = [] { return CollectSysMgr::Instance().collectSysInfo().GetCollectSuitData(kRadioSuit); };
    // The suit must start incomplete, or its bonus would already be in the baseline and the
    // difference would miss it.
    ASSERT_FALSE(suit()->CheckSuitItemsIsAllUnlock());

    driver.Tap("btnSkillTree");
    driver.WaitFor(PanelModel::SkillPanel);
    driver.Tap("btnCollection");
    driver.WaitFor(PanelModel::CollectionPanel);
    // The name serves both as the text to tap and as the label of the wait. The pieces are
    // unlocked one at a time, each window closed before the next is tapped in the catalogue behind
    // it.
    for (const auto [piece, name] : {std::pair{12100302, "破损头盔"}, {12100303, "黄铜望远镜"}}) {
        driver.Tap(name);
        driver.WaitFor(WindowModel::CollectionUnlockView);
        driver.Tap("btnUnlock");
        driver.WaitUntil(name, [piece] { return CollectSysMgr::Instance().GetItemData(piece)->IsUnlock(); });
        driver.Tap("btnClose");
        driver.WaitForClosed(WindowModel::CollectionUnlockView);
    }
    EXPECT_TRUE(suit()->CheckSuitItemsIsAllUnlock());

    // The suit tab counts the pieces and lights the first level, every piece at one star.
    driver.Tap("btnSuit");
    driver.WaitFor(PanelModel::CollectionSuitPanel);
    EXPECT_TRUE(driver.Shows("无线电波 (3/3)"));
    // Only the start is pinned: the green tag shows that the level's condition is met, while the
    // wording stays free.
    EXPECT_THAT(suit()->GetConditionDescBySuitLevelID(301), testing::StartsWith("<color=green>"));
    driver.Tap("btnReturn");

    // The suit's first level adds 1% to all damage, the telescope's own extra 1.5%.
    EXPECT_NEAR(NextBattleDamageRate() - before, 0.01f + 0.015f, 1e-4f);
}

TEST_F(CollectionsJourney, AKeyDrawsFromTheTreasureAndCountsTowardsItsGuaranteeAndBigReward) {
    constexpr int kKey = 12209100;
    driver.Tap("btnSkillTree");
    driver.WaitFor(PanelModel::SkillPanel);
    driver.Tap("btnCollection");
    driver.WaitFor(PanelModel::CollectionPanel);
    driver.Tap("btnTreasure");
    driver.WaitFor(PanelModel::CollectTreasurePanel);
    // The keys are counted only after this text shows, so the baseline isn't taken before the
    // panel has its figures.
    driver.WaitForText("10");
    const int keys = LobbyPlayerDataManager::Instance().GetItemOwnNums(kKey);
    driver.Tap("btnOne");
    driver.WaitFor(WindowModel::CommonRewardView);
    // The draw costs one key but may itself yield one. From 10 keys the player ends with 9, or
    // with 10 if the reward window shows a key.
    EXPECT_EQ(LobbyPlayerDataManager::Instance().GetItemOwnNums(kKey), keys - 1 + (driver.Shows("寻宝钥匙") ? 1 : 0));
    const md::ShopGoods* goods = CollectSysMgr::TreasureGoods();
    // TreasureGoods returns a pointer that may be null, so the test stops before reading through
    // it.
    ASSERT_TRUE(goods);
    EXPECT_EQ(goods->boughtnumber(), 1);
    // One draw scores 10, which the panel shows against the 100 needed for the big reward.
    EXPECT_EQ(goods->currentextrascore(), 10);
    EXPECT_TRUE(driver.Shows("10/100"));
}

}  // namespace
}  // namespace wk
