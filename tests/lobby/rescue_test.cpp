#include <gmock/gmock.h>

#include "activities/story/lobby_story_manager.h"
#include "config/tables/interstitial_pop.h"
#include "config/tables/rescue.h"
#include "config/tables/task_list.h"
#include "core/event.h"
#include "core/format.h"
#include "core/ports.h"
#include "core/storage_key.h"
#include "engine/sprite/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "lobby/guide/guide_manager.h"
#include "lobby/pop_pipeline/pop_pipeline_system.h"
#include "proto/command.h"
#include "proto/lobby/ctl_lobbypush.pb.h"
#include "proto/map.h"
#include "standin/fault.h"
#include "standin/feature.h"
#include "standin/features/tasks.h"
#include "standin/features/user_setting.h"
#include "standin/player.h"
#include "tests/support/client_test.h"
#include "tests/support/table_rows.h"
#include "tools/drive/lobby_bot.h"
#include "tools/drive/sight.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

using enum WindowModel;

constexpr int kTracked = LobbyStoryManager::StoryViewUnrescueRoleID;

LobbyStoryManager& Story() { return LobbyStoryManager::Instance(); }

class RescueTest : public LobbyTest {
protected:
    /// Opens a carousel window and drags it a card to the left.
    void OpenAtSecondCard(WindowModel window) {
        driver.Open(window);
        driver.Advance(0.5f);
        driver.Drag("RoleScrollView", {-520, 0});
        driver.Advance(1.5f);
    }

    /// The digit that a place of the countdown shows.
    std::string Digits(const std::string& icon) {
        std::string digits;
        for (const char* half : {"/timeIcon1", "/timeIcon2"}) {
            const auto& sprite = driver.Find("showLeftTimeContent/" + icon + half)->Get<Image>()->GetSprite();
            digits += sprite ? sprite->Name().substr(sprite->Name().rfind('/') + 1, 1) : "?";
        }
        return digits;
    }
};

TEST_F(RescueTest, ABonusIsChosenWithItsToggleAndMakesItsCharacterAssist) {
    driver.Open(StoryView);
    driver.Tap(Configs::Rescue().At(1).AttributeText[1]);
    driver.Advance(0.5f);
    ASSERT_TRUE(Story().data);
    EXPECT_EQ(Story().data->currentassistid(), 1);
    EXPECT_EQ(Story().data->currentassistattributeindex(), 1);
    EXPECT_TRUE(drive::FindTargets("unrescueLookBox").empty());
}

TEST_F(RescueTest, TheTrackedRescueStartsItsTimeOnceAndCountsDownWithoutItsDays) {
    constexpr int kLimit = 25 * 3600 + 3 * 60 + 7;
    auto row = Configs::Rescue().At(kTracked);
    row.RescueTimeLimit = kLimit;
    AddRows(Configs::Rescue(), {row});

    OpenAtSecondCard(StoryView);
    EXPECT_FALSE(drive::FindTargets("unrescueLookBox").empty());
    EXPECT_EQ(Server().TimesHandled(md::CMD_SET_ASSIST_TIME), 1);
    driver.Advance(1.1f);
    EXPECT_EQ(Digits("icon1") + Digits("icon2"), "0103");
    EXPECT_EQ(Digits("icon3")[0], '0');
    EXPECT_EQ(driver.TextOf("unrescueBar/textPro"), Format("0/{0}", row.TaskList.Count()));

    UIManager::CloseWindow(StoryView);
    OpenAtSecondCard(StoryView);
    EXPECT_EQ(Server().TimesHandled(md::CMD_SET_ASSIST_TIME), 1);
}

TEST_F(RescueTest, ACaptiveWithoutAGoalShowsAnEmptyBarAndItsCount) {
    auto row = Configs::Rescue().At(kTracked);
    row.UnlockConditions = {1, 0};
    AddRows(Configs::Rescue(), {row});
    OpenAtSecondCard(StoryView);
    ASSERT_FALSE(drive::FindTargets("unrescueLookBox").empty());
    // A record that names no goal of its own, as an older server may send.
    for (auto& entry : *Story().data->mutable_assistplayerdatamap()) {
        if (entry.key() == kTracked) entry.mutable_value()->set_maxprocess(0);
    }
    // The carousel goes back to the chosen card on every record; the tracked one is a card further on.
    EventDispatcher::Fire(kOnGetAssistPlayerData);
    driver.Advance(0.5f);
    driver.Drag("RoleScrollView", {-520, 0});
    driver.Advance(1.5f);

    EXPECT_EQ(driver.TextOf("unrescueBar/textPro"), "0/0");
    EXPECT_EQ(driver.Find("unrescueBar/imgPro")->Get<RectTransform>()->Width(), 0);
    const float fill = driver.Find(std::to_string(kTracked) + "/Root/rectNotUnlock/ProcessBar/ImageProcess")
                           ->Get<Image>()
                           ->FillAmount();
    EXPECT_EQ(fill, 0);
}

/// Every rescue task made claimable at once.
void MakeRescueTasksReady() {
    for (const int id : Configs::Rescue().At(kTracked).TaskList) {
        auto task = Configs::TaskList().At(id);
        task.TaskBehaviorExp = "1047";
        task.NumberOfTask = {1};
        AddRows(Configs::TaskList(), {task});
    }
}

TEST_F(RescueTest, OneClaimTakesEveryTaskPlaysTheUnlockedStoriesInTurnAndFreesTheCharacter) {
    MakeRescueTasksReady();
    OpenAtSecondCard(StoryView);
    driver.Tap("btnSaveTask");
    driver.WaitFor(SaveTaskView);
    // The claim's stories: one told midway, then the rescue's own.
    const std::vector<int> stories = LobbyStoryManager::CheckTaskTriggerStorys(Story().GetCanReceiveTaskList());
    ASSERT_EQ(stories.size(), 2);
    driver.Tap("领取");
    driver.WaitForClosed(SaveTaskView);
    // Each story is recorded as it ends, and the next one opens.
    driver.WaitFor(StoryPlayView);
    for (int tap = 0; tap < 40 && driver.IsOpen(StoryPlayView); ++tap) {
        driver.Tap("StoryPlayView/btnNext");
        driver.Advance(0.3f);
    }
    EXPECT_EQ(Server().TimesHandled(md::CMD_UPDATE_ROLE), std::ssize(stories));
    EXPECT_TRUE(Story().IsUnlock());
    EXPECT_FALSE(driver.IsOpen(StoryView));
    EXPECT_EQ(MapFind(Story().data->assistplayerdatamap(), kTracked)->value().process(),
              Configs::Rescue().At(kTracked).TaskList.Count());
}

TEST_F(RescueTest, TheClaimsStoriesPlayEvenWhenTheTaskWindowWasClosedBeforeItsReply) {
    MakeRescueTasksReady();
    OpenAtSecondCard(StoryView);
    driver.Tap("btnSaveTask");
    driver.WaitFor(SaveTaskView);
    Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_GET_TASK_REWARD_LIST, .seconds = 1});
    driver.Tap("领取");
    driver.Tap("SaveTaskView/btnReturn");
    driver.WaitForClosed(SaveTaskView);
    EXPECT_FALSE(driver.IsOpen(StoryPlayView));
    driver.WaitFor(StoryPlayView);
}

TEST_F(RescueTest, TheStoryWindowsBackgroundButtonOpensTheBackgroundsAboveItAndReturnsToIt) {
    driver.Open(StoryView);
    driver.Advance(0.5f);
    driver.Tap("背景");
    driver.Advance(0.5f);
    // The topmost "返回" is the backgrounds' own: it closes them and leaves the story window.
    driver.Tap("返回");
    driver.Advance(0.5f);
    EXPECT_FALSE(driver.IsOpen(StoryBgView));
    EXPECT_TRUE(driver.IsOpen(StoryView));
}

TEST_F(RescueTest, ABackgroundIsChosenOnceItsRescueIsFreeAndALockedOneSaysWhoIsMissing) {
    OpenAtSecondCard(StoryBgView);
    driver.Tap("btnSetBGGray");
    EXPECT_TRUE(driver.Shows(Configs::Rescue().At(kTracked).CharacterName + "未解救!"));

    Server().EditPlayer([](standin::Player& player) { player.Role().set_battlelevel(99); });
    UIManager::CloseWindow(StoryBgView);
    driver.Open(StoryBgView);
    driver.Advance(0.5f);
    // Nothing chosen yet: the default background counts as the chosen one.
    EXPECT_TRUE(driver.Find("botBtns/rectBg")->ActiveInHierarchy());
    driver.Drag("RoleScrollView", {-1400, 0});
    driver.Advance(2.5f);
    driver.Tap("btnSetBG");
    driver.Advance(0.5f);
    EXPECT_TRUE(driver.Find("botBtns/rectBg")->ActiveInHierarchy());
    EXPECT_EQ(Story().data->currentselectbagid(), 3);
}

/// The shipped rescue pop-ups on the notice trigger, which no shipped row uses.
void ShowRescuePopUpsOnNotices() {
    for (const int id : {102, 105}) {
        Configs::InterstitialPopItem row = Configs::InterstitialPop().At(id);
        row.PopEvent = "5";
        AddRows(Configs::InterstitialPop(), {row});
    }
}

/// The rescue freed last by levels alone.
const Configs::RescueItem& LastFreedByLevels() {
    const Configs::RescueItem* last = nullptr;
    for (const auto& row : Configs::Rescue()) {
        if (row.TaskList.empty() &&
            (!last || row.UnlockConditions.ValueOr(1, 0) > last->UnlockConditions.ValueOr(1, 0)))
            last = &row;
    }
    return *last;
}

int LevelsOf(const Configs::RescueItem& row) { return row.UnlockConditions.ValueOr(1, 0); }

/// Logs in one level short of the last rescue that levels free: the login's pop-ups tell of the others.
class RescuePopUpTest : public ClientTest {
protected:
    void SetUp() override {
        EnterLobby([](standin::Player& player) { player.Role().set_battlelevel(LevelsOf(LastFreedByLevels()) - 1); });
    }
};

TEST_F(RescuePopUpTest, ANewRescueIsToldOnceAndTheRescueWindowPopsUpOnceAPlayerApartFromTheNews) {
    // The login has told of a rescue, and the lobby's pop-ups were closed without a choice; the rescue window waits.
    EXPECT_EQ(Server().TimesHandled(md::CMD_CLEAR_NEW_ASSIST_ID), 1);
    EXPECT_EQ(ports::GetLocalStorage(StorageKey::FIRST_SHOW_RESCUE_POP, "", true), "");
    EXPECT_FALSE(PopPipelineSystem::Instance().IsRunning());

    // A rescue freed since.
    ShowRescuePopUpsOnNotices();
    Server().EditPlayer([](standin::Player& player) {
        player.Role().set_battlelevel(LevelsOf(LastFreedByLevels()));
        player.Push<md::CMD_NOTICE_LOBBY_PUSH_DATA>({});
    });
    driver.Advance(4);
    // The news first; each pop-up ends when the rescue window hides.
    const std::string news = "解救" + LastFreedByLevels().CharacterName + "成功！是否前往查看？";
    driver.WaitForText(news);
    driver.Tap("确定");
    const auto closeTheRescueWindow = [this] {
        driver.WaitFor(StoryView);
        UIManager::CloseWindow(StoryView);
        driver.Advance(1);
    };
    closeTheRescueWindow();
    // Looked at through the news, the rescue window does not pop up again in the same series.
    EXPECT_FALSE(driver.IsOpen(StoryView));
    EXPECT_EQ(Server().TimesHandled(md::CMD_CLEAR_NEW_ASSIST_ID), 2);

    // Told once, and the first look once a player, in a later series.
    const auto notify = [this] {
        Server().EditPlayer([](standin::Player& player) { player.Push<md::CMD_NOTICE_LOBBY_PUSH_DATA>({}); });
        driver.Advance(4);
    };
    notify();
    closeTheRescueWindow();
    notify();
    EXPECT_FALSE(driver.IsOpen(StoryView));
    EXPECT_FALSE(driver.Shows(news));
}

/// A new player who has just passed the level that its main task asks for, with the guides before it done and the
/// main task before it claimed.
class RescueGuideTest : public ClientTest {
protected:
    static constexpr int kFirstMainTask = 900010;

    void SetUp() override {
        Server().EditPlayer([](standin::Player& player) {
            player.Role().set_playstory(1);
            player.Role().set_battlelevel(2);
            standin::Rewards paid;
            standin::ClaimTask(player, kFirstMainTask, paid);
            player.State<standin::UserSetting>().data =
                R"({"GuideSaveInfo":{"m_HadFinishParentGuideID":[20,30,40,45,46]}})";
        });
        driver.Login();
    }

    void WaitForStep(EGuideID step, WindowModel window) {
        driver.WaitUntil(EnumName(step),
                         [&] { return GuideManager::Instance().CurrentSubGuideID() == step && driver.IsOpen(window); });
    }
};

TEST_F(RescueGuideTest, LeadsFromTheLobbyToTheTrackedRescuesTasksAndBack) {
    using enum EGuideID;
    WaitForStep(ClickSOSIconBtn_44010, GuideView);
    drive::FollowPrompt(driver);

    // The window opens on the tracked rescue even though the first card is the chosen one.
    WaitForStep(ClickSOSRewardBtn_40020, GuideView);
    ASSERT_TRUE(driver.IsOpen(StoryView));
    EXPECT_TRUE(driver.Shows(Configs::Rescue().At(kTracked).CharacterName));
    drive::FollowPrompt(driver);

    WaitForStep(Dialoge_44030, GuideDialogueView);
    EXPECT_TRUE(driver.IsOpen(SaveTaskView));
    drive::FollowPrompt(driver);
    WaitForStep(ClickQuitBtn_44040, GuideView);
    drive::FollowPrompt(driver);
    WaitForStep(ClickReturnBtn_44050, GuideView);
    EXPECT_FALSE(driver.IsOpen(SaveTaskView));
    drive::FollowPrompt(driver);

    driver.WaitForClosed(StoryView);
    driver.WaitUntil("the guide's end", [] { return !GuideManager::Instance().IsGuiding(); });
    EXPECT_TRUE(GuideManager::Instance().HasFinished(EParentGuideID::ClickSOSBtn));
}

}  // namespace
}  // namespace wk
