/*
 * Plays a new account from the story through its first levels and then lets the guides lead it
 * through the base. A single polled condition both drives the lobby and decides when the guides
 * are over; the finished guides and the state of the buildings are checked afterwards.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include "base/home_base/main_home_base_panel_manager.h"
#include "core/ports.h"
#include "lobby/guide/guide_manager.h"
#include "lobby/pop_pipeline/pop_pipeline_system.h"
#include "tests/support/client_test.h"
#include "tools/drive/battle_bot.h"
#include "tools/drive/lobby_bot.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

using enum EParentGuideID;

// In virtual seconds: every guide of the base, read line by line.
constexpr float kBaseGuides = 240;
// Levels 1 up to this one are played and must be won before the base is tried.
constexpr int kBaseOpensAfter = 3;

GuideManager& Guide() { return GuideManager::Instance(); }
MainHomeBasePanelData& Map() { return MainHomeBasePanelManager::Instance().data; }

// A building that is not on the map gives None, so callers need no null check.
BaseBuildStatus StatusOf(BaseBuildTypeEnum building) {
    const auto* item = Map().GetMapItemDataByBuildID(ToId(building));
    return item ? item->GetBuildStatus() : BaseBuildStatus::None;
}

class FirstBase : public ClientTest {
protected:
    bool InTheBase() { return std::ranges::count(driver.ShownPanels(), PanelModel::MainCastlePanel) > 0; }
};

TEST_F(FirstBase, ANewAccountPlaysFromTheStoryToItsFirstBuildingsByTheGuide) {
    driver.Login();
    driver.WaitFor(WindowModel::StoryPlayView);
    for (int level = 1; level <= kBaseOpensAfter; ++level) {
        drive::GoToNextBattle(driver);
        const drive::PlayedBattle battle = drive::PlayBattle(driver);
        ASSERT_EQ(battle.level, level);
        ASSERT_TRUE(battle.won);
    }

    // Whatever the lobby asks first, then the base tab, where the guides take over.
    const auto baseGuidesDone = [&] {
        // The base tab is pressed only while nothing else is going on. During a guide or a queue
        // of pop-ups the prompts are followed instead, and once in the base there is nothing left
        // to press here.
        if (!InTheBase() && !Guide().IsGuiding() && !PopPipelineSystem::Instance().IsRunning())
            drive::TapIfReachable(driver, "horBtns/btnChallenge");
        drive::FollowPrompt(driver);
        // Both parts are needed: another guide may still be running when SLG_1090 is already
        // recorded as finished.
        return Guide().HasFinished(SLG_1090) && !Guide().IsGuiding();
    };
    driver.WaitUntil("the base's guides", baseGuidesDone, kBaseGuides);

    for (const EParentGuideID guide : {SLG_1012, SLG_1014, SLG_1015, SLG_1016, SLG_1020, SLG_1040})
        EXPECT_TRUE(Guide().HasFinished(guide)) << EnumName(guide);
    EXPECT_GT(StatusOf(BaseBuildTypeEnum::ZombiesMuseum), BaseBuildStatus::Damage);
    EXPECT_GT(StatusOf(BaseBuildTypeEnum::Guild), BaseBuildStatus::Damage);
    EXPECT_GT(StatusOf(BaseBuildTypeEnum::CommandCenter), BaseBuildStatus::Damage);
    EXPECT_GT(StatusOf(BaseBuildTypeEnum::ZombiesBrrack), BaseBuildStatus::Damage);
    EXPECT_GT(StatusOf(BaseBuildTypeEnum::Base), BaseBuildStatus::Damage);
    // The mineral buildings may still be under construction, so BuildIng itself is enough here,
    // while the buildings above only have to be past Damage.
    EXPECT_GE(StatusOf(BaseBuildTypeEnum::MineralStore), BaseBuildStatus::BuildIng);
    EXPECT_GE(StatusOf(BaseBuildTypeEnum::MineralFactory), BaseBuildStatus::BuildIng);
    EXPECT_FALSE(driver.IsOpen(WindowModel::HomeBaseCanBuildListPop));
    EXPECT_FALSE(driver.IsOpen(WindowModel::HandleQueueLimitPopView));
}

}  // namespace
}  // namespace wk
