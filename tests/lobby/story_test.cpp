#include <gmock/gmock.h>

#include "activities/story/lobby_story_manager.h"
#include "config/tables/rescue.h"
#include "config/tables/story.h"
#include "config/tables/story_son.h"
#include "core/ports.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "proto/command.h"
#include "proto/player/db_user.pb.h"
#include "standin/fault.h"
#include "tests/support/client_test.h"
#include "tests/support/held_answer.h"
#include "tests/support/table_rows.h"
#include "tools/drive/sight.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

using enum WindowModel;

constexpr int kStory = 9;

LobbyStoryManager& Story() { return LobbyStoryManager::Instance(); }
int PlayedStory() { return LobbyPlayerDataManager::Instance().RoleInfo()->playstory(); }

class StoryTest : public LobbyTest {
protected:
    // Opens the window on the given id, while the rows added describe kStory; any other id
    // therefore finds no story from here. The callback counts into the fixture, and 0.3 seconds
    // let the first line begin.
    void Play(int story, Configs::Array<int> lines = {}) {
        AddRows(Configs::StorySon(),
                {{.Id = 901, .Content = "一二三四五六七八九十", .Frame = "Story/bg_valley.png"},
                 {.Id = 902, .Name = "岚", .Pic = "Story/lan.png", .Position = 1, .Content = std::string(60, 'a')},
                 {.Id = 903},
                 {.Id = 904, .Content = "十一", .Frame = "Story/bg_rift.png"}});
        AddRows(Configs::Story(), {{.Id = kStory, .StorySonList = lines}});
        UIManager::OpenWindow(StoryPlayView, {story, [this] { ++endings; }});
        driver.Advance(0.3f);
    }

    int endings = 0;
};

TEST_F(StoryTest, ATapCompletesALineAndTheNextGoesOnAndTheFourthLineCanBeSkipped) {
    // The third line, 903, has no text, and the fourth is an ordinary one, so the way to the skip
    // button leads past an empty line.
    Play(kStory, {901, 902, 903, 901, 902});
    EXPECT_FALSE(driver.Shows("一"));
    driver.Tap("btnNext");
    EXPECT_EQ(driver.TextOf("rectL/textContent"), "一二三四五六七八九十");

    driver.Tap("btnNext");
    driver.Advance(1);
    // One second in, some but not all of the 60 letters are out, which proves the line is being
    // typed. The letters are single bytes, so size() counts characters.
    EXPECT_THAT(driver.TextOf("rectR/textContent").size(), testing::AllOf(testing::Gt(5), testing::Lt(20)));
    // On a line still being typed a tap only completes it; the tap after that would go on.
    driver.Tap("btnNext");
    EXPECT_EQ(driver.TextOf("rectR/textContent").size(), 60);
    EXPECT_TRUE(drive::FindTargets("btnSkip").empty());

    driver.Tap("btnSkip");
    driver.Advance(10);
    EXPECT_FALSE(driver.IsOpen(StoryPlayView));
    // Exactly one, after ten further seconds: skipping must not be followed by a second, ordinary
    // ending.
    EXPECT_EQ(endings, 1);
    EXPECT_EQ(PlayedStory(), kStory);
}

// Hurrying a line shows it whole and leaves the arrow as the line before left it.
TEST_F(StoryTest, HurryingALineKeepsTheArrowOfTheLineBefore) {
    Play(kStory, {901, 904});
    // Long enough for the ten characters of 901 to finish and the arrow to appear.
    driver.Advance(3);
    ASSERT_FALSE(drive::FindTargets("rectL/bot/next").empty());
    // The story moves to 904 by itself in this time, so the tap falls on the second line. Both
    // lines use rectL and thus the same arrow.
    driver.Advance(1.5f);
    driver.Tap("btnNext");
    EXPECT_EQ(driver.TextOf("rectL/textContent"), "十一");
    EXPECT_FALSE(drive::FindTargets("rectL/bot/next").empty());
}

TEST_F(StoryTest, ItPlaysToItsEndUntouchedAndMissingRowsEndItToo) {
    // Id 0 ends at once: the callback runs, yet no role update reaches the server.
    Play(0);
    EXPECT_EQ(endings, 1);
    EXPECT_EQ(Server().TimesHandled(md::CMD_UPDATE_ROLE), 0);
    Play(kStory, {901, 404, 902});
    driver.WaitForClosed(StoryPlayView, 5);
    EXPECT_EQ(endings, 2);
}

TEST_F(StoryTest, AStoryOpenedWithoutAnIdEndsAtOnce) {
    driver.ExpectError("Argument 0 should be int but is missing");
    UIManager::OpenWindow(StoryPlayView, {});
    driver.WaitForClosed(StoryPlayView, 1);
    EXPECT_EQ(Server().TimesHandled(md::CMD_UPDATE_ROLE), 0);
}

TEST_F(StoryTest, AStoryOpenedWithSomethingElseThanACallbackSaysSoAndEndsAllTheSame) {
    driver.ExpectError("Argument 1 should be");
    UIManager::OpenWindow(StoryPlayView, {0, std::string("close")});
    driver.WaitForClosed(StoryPlayView, 1);
}

TEST_F(StoryTest, AnnouncementsThatComeLateWaitForAnotherTime) {
    ports::SetLocalStorage("PUBLIC_SYS_NOTICE", "", false);
    Play(kStory, {901});
    // Asked for during the story, the notice is dropped and not queued: it stays away after the
    // story closes, and only a new request shows it.
    ViewHelper::ShowPublicSysNoticView(false);
    driver.WaitForClosed(StoryPlayView);
    EXPECT_FALSE(driver.IsOpen(CommonSysNoticePopView));
    ViewHelper::ShowPublicSysNoticView(false);
    driver.WaitFor(CommonSysNoticePopView);
}

TEST_F(StoryTest, ARescuedCharacterGivesTheChosenBonus) {
    constexpr int kFirstTask = 900010;
    AddRows(Configs::Rescue(),
            {{.Id = 1, .UnlockConditions = {1, 1}, .AdditionAttribute = {{101, 50, 0.05f}, {102, 3, 9}}},
             {.Id = 2, .UnlockConditions = {1, 99}, .TaskList = {kFirstTask}, .RescueTimeLimit = 60}});
    driver.Await(Story().SetAssistTime(2));
    LobbyStoryManager::SelectAdditionAttributeReq(1, 0);
    driver.Advance(0.5f);
    EXPECT_FALSE(Story().IsUnlock());
    // The first entry gives 50 plus 0.05 of the base: 50 + 2000 * 0.05 = 150.
    EXPECT_EQ(LobbyStoryManager::GetStoryAttriAdd(*Story().data, EChipSkillType::Act, 2000), 150);

    // Works on a copy, so that other choices can be tried without touching the manager's record.
    md::UserAssistPlayer record = *Story().data;
    record.set_currentassistattributeindex(1);
    // The critical bonus is the flat 3 alone; the entry's factor of 9 is not applied to the base.
    EXPECT_EQ(LobbyStoryManager::GetStoryAttriAdd(record, EChipSkillType::Crit, 2000), 3);
    EXPECT_EQ(LobbyStoryManager::GetStoryAttriAdd(record, EChipSkillType::Act, 2000), 0);
    // Index 2 lies beyond the two entries and yields no bonus.
    record.set_currentassistattributeindex(2);
    EXPECT_EQ(LobbyStoryManager::GetStoryAttriAdd(record, EChipSkillType::Crit, 2000), 0);

    EXPECT_THAT(Story().GetCanReceiveTaskList(), testing::ElementsAre(kFirstTask));
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::Rescue_Task), 1);
}

// A task stays offered until its claim's answer: claimed again meanwhile, nothing is sent, as it is taken by then.
TEST_F(StoryTest, ATaskClaimedAgainBeforeItsAnswerGoesOutOnce) {
    constexpr int kFirstTask = 900010;
    AddRows(Configs::Rescue(), {{.Id = 1, .UnlockConditions = {1, 1}, .TaskList = {kFirstTask}}});
    driver.Await(Story().SetAssistTime(1));
    driver.WaitUntil("the task", [] { return !Story().GetCanReceiveTaskList().empty(); });
    const int sent = HandledWhileHeld(Server(), md::CMD_GET_TASK_REWARD_LIST, 1, [&] {
        // Started but not awaited, so the second claim is made while the first answer is still
        // held back.
        auto first = Story().GetTaskRewardList({kFirstTask});
        driver.Advance(0.3f);
        EXPECT_FALSE(driver.Await(Story().GetTaskRewardList({kFirstTask})));
        EXPECT_TRUE(driver.Await(std::move(first)));
    });
    EXPECT_EQ(sent, 1);
}

}  // namespace
}  // namespace wk
