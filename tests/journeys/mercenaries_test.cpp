#include <gmock/gmock.h>

#include "battle/data/battle_character_data.h"
#include "core/ports.h"
#include "growth/mercenaries/mercenary_manager.h"
#include "standin/feature.h"
#include "tests/journeys/follow_guide.h"
#include "tests/journeys/next_battle.h"
#include "tests/support/client_test.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

constexpr int kRanger = 90500101;
constexpr int kRangerContract = 10260001;
constexpr int kRangerFragment = 10250001;
constexpr int kManual = 10201031;

/// A player who has just recruited the ranger's contract and enough to raise it once in each way.
void RecruitedTheRanger(standin::Player& player) {
    player.Item(kRangerContract).set_num(1);
    player.Item(kRangerFragment).set_num(5);
    player.Item(kManual).set_num(5);
}

class MercenaryJourney : public ClientTest {
protected:
    /// The mercenaries that fight beside the player in the next battle, which is left at once.
    std::vector<BattleCharacterData> NextBattle() {
        // The reading runs while the battle still stands, and the mercenaries are copied by value,
        // because LookIntoNextBattle has already quit to the lobby when it returns. Pointers taken
        // from mercenaryDict could outlive what they point to. A player without an entry there
        // yields an empty team.
        return LookIntoNextBattle(driver, [] {
            std::vector<BattleCharacterData> team;
            const auto found = BattleCharacterDataMgr::mercenaryDict.find(ports::Uid());
            if (found == BattleCharacterDataMgr::mercenaryDict.end()) return team;
            for (const auto& mercenary : found->second) team.push_back(*mercenary);
            return team;
        });
    }
};

TEST_F(MercenaryJourney, AnUnlockedRaisedAndFieldedMercenaryFightsInTheNextBattle) {
    EnterLobby(RecruitedTheRanger);
    // Owning the contract fields nobody yet, so the team of one found at the end must come from
    // the steps in between.
    ASSERT_TRUE(NextBattle().empty());

    ViewHelper::openMainPanel(PanelModel::MainEquipPanel, {"103005"});
    driver.WaitFor(PanelModel::MercenaryPanel);
    driver.Tap(std::to_string(kRanger));
    driver.WaitFor(WindowModel::MercenaryLockView);
    driver.Tap("解锁");
    driver.WaitForClosed(WindowModel::MercenaryLockView);
    driver.CloseLobbyPopUps();

    // The same tap that led to the lock window now leads to the upgrade window, as the mercenary
    // is unlocked.
    driver.Tap(std::to_string(kRanger));
    driver.WaitFor(WindowModel::MercenaryUpgradeView);
    driver.Tap("mercenaryUpgradeQualityPanel/upgradeBtn");
    driver.WaitUntil("the second quality",
                     [] { return MercenaryManager::Instance().GetRoleData(kRanger)->GetCurQuality() == 2; });
    driver.Tap("升级");
    driver.Tap("mercenaryUpgradeLevelPanel/upgradeBtn");
    driver.WaitUntil("the second level",
                     [] { return MercenaryManager::Instance().GetRoleData(kRanger)->GetCurLevel() == 2; });
    UIManager::CloseWindow(WindowModel::MercenaryUpgradeView);

    driver.Tap("调整阵容");
    // This label exists only because the level was raised to 2 above, so the line-up step depends
    // on the upgrade step.
    driver.Tap("LV.2");
    driver.Tap("保存阵容");
    driver.WaitForText("保存成功！");
    driver.CloseLobbyPopUps();

    const std::vector<BattleCharacterData> team = NextBattle();
    // Stops the test on any other size, since team[0] is read next and an empty vector has no such
    // element.
    ASSERT_EQ(team.size(), 1u);
    EXPECT_EQ(team[0].mercenaryId, kRanger);
    EXPECT_EQ(team[0].mercenaryQuality, 2);
    EXPECT_GT(team[0].attackVal, 0);
}

/// A player still in the novice guide, with every guide before the mercenaries' done.
void BeforeTheMercenaryGuide(standin::Player& player) {
    InTheNoviceGuide(player, "[20,30,40,44,45,46,50,55,60,65,70,80,82,90]");
}

TEST_F(MercenaryJourney, TheGuideLeadsANewPlayerFromTheContractToASavedLineUp) {
    EnterLobby([](standin::Player& player) {
        RecruitedTheRanger(player);
        BeforeTheMercenaryGuide(player);
    });
    FollowGuide(driver, EParentGuideID::UnlockArmy);
    const MercenaryRoleData* ranger = MercenaryManager::Instance().GetRoleData(kRanger);
    ASSERT_TRUE(ranger);
    EXPECT_TRUE(ranger->getIsUnlock());
    EXPECT_TRUE(ranger->getIsEquip());
}

TEST_F(MercenaryJourney, WithoutAContractTheGuideStaysAway) {
    EnterLobby(BeforeTheMercenaryGuide);
    // Gives the guide time to start; checked at once, its absence would prove little.
    driver.Advance(2);
    EXPECT_FALSE(GuideManager::Instance().IsGuiding());
    // Not guiding could also mean that the guide had already run through, so this rules that out.
    EXPECT_FALSE(GuideManager::Instance().HasFinished(EParentGuideID::UnlockArmy));
}

}  // namespace
}  // namespace wk
