#include <gmock/gmock.h>

#include "activities/questionnaire/questionnaire_manager.h"
#include "core/red_dot/red_dot_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "tests/support/client_test.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr int kDiamond = 10101002;

int64_t Owned(int itemId) { return LobbyPlayerDataManager::Instance().GetItemOwnNums(itemId); }

using WelfareJourney = LobbyTest;

TEST_F(WelfareJourney, APlayerAnswersASurveyFromTheLobbyIconAndIsPaid) {
    ASSERT_EQ(RedDotManager::getRedDotCount("mainView_questionnaire"), 2);
    driver.Tap("菜单");
    driver.Tap("iconQuestionnaire");
    driver.WaitFor(WindowModel::QuestionnaireMainView);
    driver.WaitForText("守城体验调查");
    driver.Tap("goBtn");
    driver.WaitFor(WindowModel::QuestionnaireView);

    driver.Tap("半小时到一小时");
    driver.Tap("nextBtn");
    driver.Tap("养成与收集");
    driver.Tap("nextBtn");
    driver.Tap("太难了");
    driver.Tap("nextBtn");
    driver.Type("freeInput", "第九关的飞行怪太多了");
    const int64_t diamonds = Owned(kDiamond);
    driver.Tap("finishBtn");
    driver.WaitForClosed(WindowModel::QuestionnaireView);
    driver.WaitFor(WindowModel::CommonRewardView);
    EXPECT_EQ(Owned(kDiamond), diamonds + 100);
    UIManager::CloseWindow(WindowModel::CommonRewardView);
    driver.Advance(0.3f);

    // The answered survey has left the list; the other was never selected, so its dot is still lit.
    EXPECT_EQ(RedDotManager::getRedDotCount("mainView_questionnaire"), 1);
    // The folded icons are still out.
    driver.Tap("iconQuestionnaire");
    driver.WaitForText("活动偏好调查");
    EXPECT_FALSE(driver.Shows("守城体验调查"));
}

}  // namespace
}  // namespace wk
