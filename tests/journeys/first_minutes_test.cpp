/*
 * Covers a new player's first minutes: the story, the first battles, the guides between them, and
 * what survives a refusal, a sign-out or a change of account. Tests start either from a blank
 * account or from one whose first level was recorded directly on the server. Progress is driven by
 * following the guide's prompts, and the finished guides are read from the server's save instead
 * of the client's memory, so the checks show what a later login would find.
 */
#include <gmock/gmock.h>

#include "battle/battle_main.h"
#include "config/enums/item_type.h"
#include "core/ports.h"
#include "engine/io/key_value_store.h"
#include "lobby/guide/guide_manager.h"
#include "lobby/guide/user_setting.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/pop_pipeline/pop_pipeline_system.h"
#include "net/platform/channel_sdk.h"
#include "proto/command.h"
#include "standin/features/campaign.h"
#include "standin/features/user_setting.h"
#include "tests/support/client_test.h"
#include "tools/drive/battle_bot.h"
#include "tools/drive/lobby_bot.h"

namespace wk {
namespace {

using enum EParentGuideID;
using testing::ElementsAre;

constexpr int kGem = ToInt(EItemType::Diamond);

GuideManager& Guide() { return GuideManager::Instance(); }

class FirstMinutes : public ClientTest {
protected:
    /// Logs in as a player who has seen the story and won level 1.
    void LoginAfterLevel1() {
        Server().EditPlayer(WinLevel1);
        driver.Login();
    }

    // The level is recorded before BattleEnded is published, so whatever handles the event already
    // finds level 1 won.
    static void WinLevel1(standin::Player& player) {
        player.Role().set_playstory(1);
        standin::RecordLevel(player, 1, {.stars = 3});
        player.Publish(standin::BattleEnded{.mode = ToInt(BattleMode::Normal), .levelId = 1, .won = true});
    }

    // Stops with the wanted step showing but not yet pressed, since the step is compared before a
    // prompt is followed. The extra second lets that step settle. A step that the guide never
    // reaches fails after 60 seconds.
    void FollowGuideTo(EGuideID step) {
        const auto follow = [&] {
            if (Guide().CurrentSubGuideID() == step) return true;
            drive::FollowPrompt(driver);
            return false;
        };
        driver.WaitUntil(EnumName(step), follow, 60);
        driver.Advance(1);
    }

    // Calls the channel's logout callback directly, as no button is involved. The error it logs
    // has to be announced beforehand.
    void SignOut() {
        driver.ExpectError("退出到登陆界面");
        ChannelSdkListenerObj::Instance().onLogoutSuccessAct();
        driver.WaitFor(WindowModel::LoginView);
    }

    // EditPlayer is used here only to read: it copies the saved text out, which is then parsed as
    // the client's own save format. The ids keep their saved order, so the ElementsAre checks also
    // test the order in which the guides finished.
    std::vector<EParentGuideID> GuidesOnServer() {
        std::string text;
        Server().EditPlayer([&](standin::Player& player) { text = player.State<standin::UserSetting>().data; });
        return UserInfoOnServer::FromJson(text).GuideSaveInfo.m_HadFinishParentGuideID;
    }
};

TEST_F(FirstMinutes, ARefusedFirstBattleCanBeStartedFromTheLobby) {
    driver.Login();
    driver.WaitFor(WindowModel::StoryPlayView);
    driver.ExpectError("StartBattleLevel refused");
    // The test counts on the refusal not lasting: GoToNextBattle has to get into level 1 on a
    // later attempt.
    Server().Inject({.kind = standin::Fault::Kind::Refuse, .command = md::CMD_START_BATTLE_LEVEL, .status = 600});
    drive::GoToNextBattle(driver);
    EXPECT_EQ(drive::PlayBattle(driver).level, 1);
}

TEST_F(FirstMinutes, ABattleLostAfterTheStoryWentUnrecordedLeadsBackToTheLobby) {
    driver.Login();
    driver.WaitFor(WindowModel::StoryPlayView);
    // Neither the story's record nor its battle gets through: the player is in the lobby, unrecorded as having seen it.
    driver.ExpectError("UpdateRole refused");
    driver.ExpectError("StartBattleLevel refused");
    Server().Inject({.kind = standin::Fault::Kind::Refuse, .command = md::CMD_UPDATE_ROLE, .status = 600});
    Server().Inject({.kind = standin::Fault::Kind::Refuse, .command = md::CMD_START_BATTLE_LEVEL, .status = 600});
    drive::GoToNextBattle(driver);
    // Confirms the starting point of the test: with the role update refused, the client still
    // counts the story as unseen.
    ASSERT_TRUE(LobbyPlayerDataManager::Instance().IsNeedShowStory());

    driver.WaitUntil("the battle", [] { return BattleMain::isInit; });
    driver.Tap("BtnInfo");
    driver.Tap("BtnQuit");
    driver.Tap("BtnSure");
    // An open main view alone is not enough, since the loading view or the battle's view may still
    // be open with it.
    driver.WaitUntil("the lobby", [this] {
        return driver.IsOpen(WindowModel::UIMainView) && !driver.IsOpen(WindowModel::BattleToLobbyLoadingView) &&
               !driver.IsOpen(WindowModel::UIBattleMainView);
    });
}

TEST_F(FirstMinutes, LeadFromTheStoryThroughLevel1AndItsRewardsIntoLevel2) {
    driver.Login();
    driver.WaitFor(WindowModel::StoryPlayView);
    drive::GoToNextBattle(driver);
    const drive::PlayedBattle first = drive::PlayBattle(driver);
    EXPECT_EQ(first.level, 1);
    ASSERT_TRUE(first.won);

    drive::GoToNextBattle(driver);
    // Exactly one of each, so a reward requested twice on the way to level 2 fails as well.
    EXPECT_EQ(Server().TimesHandled(md::CMD_GET_TASK_REWARD), 1);
    EXPECT_EQ(Server().TimesHandled(md::CMD_TAKE_BATTLE_LEVEL_COMPLETED_REWARD), 1);
    EXPECT_THAT(GuidesOnServer(), ElementsAre(MainTask_1, ReceivePassReward, ChoosePassLevel_2));
    EXPECT_EQ(drive::PlayBattle(driver).level, 2);
    // Back from level 2, the next guide leads to the rescues.
    driver.WaitUntil("the rescue guide", [] { return Guide().CurrentSubGuideID() == EGuideID::ClickSOSIconBtn_44010; });
    // The rescue guide is now running but absent from the save, which lists guides only once they
    // are finished.
    EXPECT_THAT(GuidesOnServer(), ElementsAre(MainTask_1, ReceivePassReward, ChoosePassLevel_2));
}

TEST_F(FirstMinutes, TheFirstPickOfTheFirstBattleRedrawsByVideoAndShowsTheLevelsMonsters) {
    driver.Login();
    driver.WaitFor(WindowModel::StoryPlayView);
    drive::GoToNextBattle(driver);
    driver.WaitFor(PanelModel::BattleSkillOptionsPanel);
    driver.Advance(1);
    // Taken before the refresh, as a new draw can be recognised only by its texts differing from
    // these.
    const std::vector<std::string> drawn = driver.TextsIn("OptionsGroup");

    driver.Tap("BtnADRefresh");
    driver.WaitUntil("a new draw", [&] { return driver.TextsIn("OptionsGroup") != drawn; });
    EXPECT_FALSE(driver.Shows("刷新")) << "one refresh a stage";

    driver.Tap("BtnMonsterInfo");
    driver.WaitFor(PanelModel::BattleHandBookPanel);
    driver.WaitForText("本关怪物");
    EXPECT_TRUE(driver.Shows("苔藓仔"));
}

TEST_F(FirstMinutes, AGuideThatWasQuitHalfWayStartsAgainAndTheFinishedOnesDoNot) {
    LoginAfterLevel1();
    FollowGuideTo(EGuideID::ClickNum1Btn);
    SignOut();
    EXPECT_FALSE(Guide().IsGuiding());
    EXPECT_FALSE(PopPipelineSystem::Instance().IsRunning());
    // The guide that was under way is missing from the save. That is why the next login begins it
    // again at ChoosePassLevel_1_30005 and not at the step where it was left.
    EXPECT_THAT(GuidesOnServer(), ElementsAre(MainTask_1));

    driver.Login();
    driver.WaitFor(WindowModel::GuideDialogueView);
    EXPECT_EQ(Guide().CurrentSubGuideID(), EGuideID::ChoosePassLevel_1_30005);
    drive::GoToNextBattle(driver);
    EXPECT_THAT(GuidesOnServer(), ElementsAre(MainTask_1, ChoosePassLevel_1, ChoosePassLevel_2));
}

TEST_F(FirstMinutes, ASecondAccountSeesNothingOfTheFirst) {
    LoginAfterLevel1();
    const std::string firstUid = ports::Uid();
    // Read before the guide pays anything out, so it can stand for what a fresh account owns.
    const int64_t startingGems = ports::ItemCount(kGem);
    FollowGuideTo(EGuideID::ClickStartGameBtn_45040);
    // The first account must have gained gems, or the equal count checked for the second one would
    // prove nothing.
    EXPECT_GT(ports::ItemCount(kGem), startingGems);

    // The local channel knows a player by the device's id.
    KeyValueStore::Device().Erase("CHANNEL_DEVICE_ID");
    SignOut();
    driver.Login();
    driver.WaitFor(WindowModel::StoryPlayView);
    ASSERT_NE(ports::Uid(), firstUid);
    EXPECT_EQ(ports::PlayerPassLevel(), 0);
    // The second account shows the starting amount, so the gems gained by the first did not carry
    // over.
    EXPECT_EQ(ports::ItemCount(kGem), startingGems);

    drive::GoToNextBattle(driver);
    ASSERT_TRUE(drive::PlayBattle(driver).won);
    FollowGuideTo(EGuideID::MainTask_1_20020);
    EXPECT_THAT(GuidesOnServer(), ElementsAre(MainTask_1)) << "it has its own first task, and its own save";
}

}  // namespace
}  // namespace wk
