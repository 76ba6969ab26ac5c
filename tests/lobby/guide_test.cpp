#include <gmock/gmock.h>

#include "config/tables/function.h"
#include "core/ports.h"
#include "engine/ui/rect_transform.h"
#include "lobby/guide/func_unlock_flow_manager.h"
#include "lobby/guide/guide_conditions.h"
#include "lobby/guide/guide_data.h"
#include "lobby/guide/guide_manager.h"
#include "lobby/guide/user_setting.h"
#include "lobby/pop_pipeline/pop_pipeline_system.h"
#include "standin/features/user_setting.h"
#include "tests/support/client_test.h"
#include "tests/support/log_capture.h"
#include "tests/support/table_rows.h"
#include "tools/drive/sight.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

using enum WindowModel;
using testing::ElementsAre;

constexpr int kForce = 1, kWeak = 2, kDialogue = 3, kCamera = 5;
constexpr int kSomeLine = 40005;
constexpr int kNoviceGuide = 1, kBaseGuide = 2;
constexpr int kCondition = 900;
// AddGuide writes this name into each condition row and GiveTurn announces it as the current view;
// the two must agree, or the added guides are not due.
constexpr char kView[] = "TestView";
constexpr Vec2 kOnButton{540, 1170};

GuideManager& Guide() { return GuideManager::Instance(); }
int CurrentStep() { return ToInt(Guide().CurrentSubGuideID()); }
bool HasFinished(int guide) { return Guide().HasFinished(EParentGuideID(guide)); }
// Asks whether the pipeline is running at all, so it is also true while a series has moved on from
// the guides to other pop-ups.
bool HoldsTheTurn() { return PopPipelineSystem::Instance().IsRunning(); }

TEST(UserSetting, IsWrittenCompactlyAndReadLeniently) {
    const std::string text =
        R"({"GuideSaveInfo":{"m_HadFinishParentGuideID":[20,10],"m_HadFinishChildGuideID":[20010]}})";
    UserInfoOnServer setting = UserInfoOnServer::FromJson(text);
    setting.GuideSaveInfo.SaveParentGuideId(EParentGuideID(10));
    EXPECT_EQ(setting.ToJson(), text);
    // Nothing at all, a missing section, a null section and an unknown key each read as the
    // default setting.
    for (const char* empty : {"", "{}", R"({"GuideSaveInfo":null,"Other":1})"}) {
        EXPECT_EQ(UserInfoOnServer::FromJson(empty).ToJson(), UserInfoOnServer().ToJson()) << empty;
    }
    // A null is accepted for a section but not for the whole document. The two long ids are 2^32 +
    // 10 and -2^32 + 10: cut to 32 bits, both would pass for a plausible 10, so the range has to
    // be checked before narrowing.
    for (const char* broken : {"null", "[1]", "{", R"({"GuideSaveInfo":{"m_HadFinishChildGuideID":["x"]}})",
                               R"({"GuideSaveInfo":{"m_HadFinishParentGuideID":[1e30]}})",
                               R"({"GuideSaveInfo":{"m_HadFinishParentGuideID":[4294967306]}})",
                               R"({"GuideSaveInfo":{"m_HadFinishChildGuideID":[-4294967286]}})",
                               R"({"GuideSaveInfo":{"m_HadFinishChildGuideID":10010}})"}) {
        EXPECT_ANY_THROW(UserInfoOnServer::FromJson(broken)) << broken;
    }
}

/// Runs guides of its own, which point at one button in the middle of the screen.
class GuideTest : public ClientTest {
protected:
    // Spreads one guide over three tables: its steps, a condition row and the guide's own row,
    // which names both. Guide 2, for example, gets condition 902. The step ids are listed in the
    // order given, so a test can hand them over unsorted. With preGuide set, the guide is due only
    // after that other guide is saved as finished.
    void AddGuide(int id, std::initializer_list<Configs::GuideSonItem> steps, int priority = 0, int preGuide = 0,
                  int module = kNoviceGuide) {
        Configs::Array<int> ids;
        for (const auto& step : steps) ids.push_back(step.GuideSonID);
        AddRows(Configs::GuideSon(), steps);
        AddRows(Configs::GuideCondition(),
                {{.TriggerID = kCondition + id, .TriggerConditions2 = preGuide, .TriggerConditions3 = kView}});
        AddRows(Configs::GuideMother(), {{id, module, ids, kCondition + id, priority}});
    }

    // Puts the save on the server before the login, so that the client starts out from it. The
    // login's pop-ups are closed before a test calls GiveTurn, because a series still running
    // would keep the next one from starting.
    void Enter(std::string save = {}) {
        Server().EditPlayer([save](standin::Player& player) {
            player.Role().set_playstory(1);
            player.State<standin::UserSetting>().data = save;
        });
        driver.Login();
        driver.CloseLobbyPopUps();
        button = Node::Create("button", UIManager::LayerRoot(WindowSortingLayer::Content));
        RectTransform::Of(*button).SetSize({200, 100});
    }

    // The action only notes the step, so `pressed` shows which steps ran their action, how often
    // and in what order, whether a tap set it off or the step did so by itself.
    void Register(int step) {
        Guide().RegistGuideNode(EGuideID(step), button, [this, step] { pressed.push_back(step); });
    }

    // The view is announced before the flow is triggered, since the conditions are checked against
    // it when the guides are asked for one that is due.
    void GiveTurn() {
        EventDispatcher::Fire(kGuideRefViewChange, kView);
        PopPipelineSystem::Instance().TriggerPopFlow(md::PUSH_REQ_LOGIN);
        driver.Advance(0.5f);
    }

    void TapAndSettle(Vec2 point = kOnButton) {
        driver.TapAt(point);
        driver.Advance(0.5f);
    }

    Ref<Node> button;
    // Step ids in the order in which their actions ran.
    std::vector<int> pressed;
};

TEST_F(GuideTest, GuidesRunByPriorityAndAForcedStepWaitsForItsButtonAndTakesOneTapOnIt) {
    // The lower number goes first: guide 2 with priority 3 runs before guide 1 with priority 5,
    // although it was added later.
    AddGuide(1, {{.GuideSonID = 1001, .GuideType = kDialogue, .DialogueID = kSomeLine}}, 5);
    AddGuide(2, {{.GuideSonID = 2001, .GuideType = kForce, .DelayedEnd = 300}}, 3);
    Enter();
    GiveTurn();
    EXPECT_EQ(CurrentStep(), 2001);
    // The step is already current but has no button to point at, so its window stays closed until
    // one is registered and the start is tried again.
    EXPECT_FALSE(driver.IsOpen(GuideView));

    Register(2001);
    Guide().TryStartGuide();
    driver.WaitFor(GuideView);
    // Beside the button, 230 units off in y: a forced step swallows the tap and goes on waiting.
    TapAndSettle({540, 1400});
    EXPECT_THAT(pressed, ElementsAre());
    // Two taps in quick succession: the second arrives while the step is still ending, and must
    // not run the action again.
    driver.TapAt(kOnButton);
    TapAndSettle();
    EXPECT_THAT(pressed, ElementsAre(2001));

    // Guide 1 has followed in the same turn, without another call of GiveTurn.
    driver.Tap("GuideDialogueView/btnNext");
    driver.Advance(0.5f);
    EXPECT_THAT(Guide().SaveData()->m_HadFinishParentGuideID, ElementsAre(EParentGuideID(2), EParentGuideID(1)));
    EXPECT_FALSE(HoldsTheTurn() || driver.IsOpen(GuideMaskView));
}

TEST_F(GuideTest, ADialogueStepWithoutALineStillOpensItsWindowSoATapCanEndIt) {
    AddGuide(1, {{.GuideSonID = 1001, .GuideType = kDialogue}});
    Enter();
    GiveTurn();
    // The window has to open even with nothing to say: the tap on it is what ends the step, and
    // without that the guide would keep the turn.
    driver.WaitFor(GuideDialogueView);
    driver.Tap("GuideDialogueView/btnNext");
    driver.Advance(0.5f);
    EXPECT_TRUE(HasFinished(1));
    EXPECT_FALSE(Guide().IsGuiding() || HoldsTheTurn());
}

TEST_F(GuideTest, SkippingADialogueEndsItsGuideWithoutItsLaterSteps) {
    AddGuide(1, {{.GuideSonID = 1001, .GuideType = kDialogue, .DialogueID = kSomeLine},
                 {.GuideSonID = 1002, .GuideType = kDialogue, .DialogueID = kSomeLine}});
    Enter();
    GiveTurn();
    driver.WaitFor(GuideDialogueView);
    driver.Tap("GuideDialogueView/content/btnSkip");
    driver.Advance(0.5f);
    EXPECT_TRUE(HasFinished(1));
    // The guide counts as finished as a whole, yet neither the step that was on screen nor the one
    // after it is saved as done.
    EXPECT_THAT(Guide().SaveData()->m_HadFinishChildGuideID, ElementsAre());
    EXPECT_FALSE(Guide().IsGuiding() || HoldsTheTurn());
    EXPECT_FALSE(driver.IsOpen(GuideDialogueView) || driver.IsOpen(GuideMaskView));
}

TEST_F(GuideTest, TakingTheTurnTriesTheStepOfAGuideAlreadyCurrentAgain) {
    AddGuide(1, {{.GuideSonID = 1001, .GuideType = kForce}}, 0, 0, kBaseGuide);
    Enter();
    // Only the view is announced and the pipeline is not triggered, so whatever starts here
    // started without the turn.
    EventDispatcher::Fire(kGuideRefViewChange, kView);
    driver.Advance(0.5f);
    ASSERT_EQ(CurrentStep(), 1001) << "a base guide starts outside the turn, and waits here for its button";
    EXPECT_FALSE(driver.IsOpen(GuideView));

    Register(1001);
    // Guide 1 is current already, so there is no new guide to pick; the call must still try its
    // waiting step again, now that the button exists.
    Guide().LanuchNewGuide();
    driver.WaitFor(GuideView);
}

TEST_F(GuideTest, ARestoredGuideReplaysItsFirstStepAndThenSkipsTheGroupsThatWereClosed) {
    // Listed out of order on purpose: by Sort the steps run 1001, 1002, 1003. The first two form
    // group 1, and 1002 is its key step.
    AddGuide(1, {{.GuideSonID = 1003, .Sort = 3, .GroupID = 2, .GuideType = kForce},
                 {.GuideSonID = 1001, .Sort = 1, .GroupID = 1, .GuideType = kForce},
                 {.GuideSonID = 1002, .Sort = 2, .GroupID = 1, .IsKeyGuide = 1, .GuideType = kForce}});
    // With key step 1002 saved, group 1 is closed. The guide still opens with 1001 again, then
    // passes over 1002 and goes on in group 2, so two taps give 1001 and 1003.
    Enter(R"({"GuideSaveInfo":{"m_HadFinishChildGuideID":[1002]}})");
    for (const int step : {1001, 1002, 1003}) Register(step);
    GiveTurn();
    TapAndSettle();
    TapAndSettle();
    EXPECT_THAT(pressed, ElementsAre(1001, 1003));
    EXPECT_TRUE(HasFinished(1));
}

TEST_F(GuideTest, AnEndStepSavesItsGuideEarlyAndSoLetsTheNextOneQueue) {
    AddGuide(1,
             {{.GuideSonID = 1001, .IsEndGuide = 1, .GuideType = kForce}, {.GuideSonID = 1002, .GuideType = kCamera}});
    // Guide 2 requires guide 1, so it can queue only once guide 1 is saved, which the end step
    // does while camera step 1002 is still to come.
    AddGuide(2, {{.GuideSonID = 2001, .GuideType = kWeak}}, 0, 1);
    Enter();
    Register(1001);
    Register(1002);
    GiveTurn();
    TapAndSettle();
    EXPECT_TRUE(HasFinished(1));
    EXPECT_THAT(pressed, ElementsAre(1001, 1002)) << "a camera step runs its action by itself";

    // The last step saves itself and then its guide once more, each sent as it is saved.
    const int saves = Server().TimesHandled(md::CMD_SET_USER_SETTING);
    Guide().FinishCurGuide();
    driver.Advance(0.5f);
    EXPECT_EQ(Server().TimesHandled(md::CMD_SET_USER_SETTING) - saves, 2);
    // Guide 2 became current without a new turn being given.
    EXPECT_EQ(CurrentStep(), 2001);
    EXPECT_FALSE(driver.IsOpen(GuideMaskView));
}

TEST_F(GuideTest, AGuideWithNoStepLeftGivesTheTurnBack) {
    // The shielded step is the only one, so nothing is left to show. The guide must be marked
    // finished, or it would hold the turn with no window to tap.
    AddGuide(1, {{.GuideSonID = 1001, .GuideType = kForce, .IsShield = 1}});
    Enter();
    GiveTurn();
    EXPECT_TRUE(HasFinished(1));
    EXPECT_FALSE(Guide().IsGuiding() || HoldsTheTurn());
}

TEST_F(GuideTest, AStepWhoseWindowOrButtonWentAwayStartsAgainAndASkippedOneNeverOpens) {
    // The start delay opens a gap between starting the step and opening its window, in which the
    // button can be removed or the guide skipped.
    AddGuide(1, {{.GuideSonID = 1001, .GuideType = kForce, .Delayed = 1000}});
    Enter();
    Register(1001);
    GiveTurn();
    driver.WaitFor(GuideView);
    UIManager::CloseWindow(GuideView);
    Guide().TryStartGuide(true);
    driver.WaitFor(GuideView);

    UIManager::CloseWindow(GuideView);
    Guide().TryStartGuide(true);
    // Taken away during the delay: the pending start must notice this when the delay is over, and
    // open nothing.
    Guide().UnRegistGuideNode(EGuideID(1001));
    driver.Advance(2);
    EXPECT_FALSE(driver.IsOpen(GuideView));

    Register(1001);
    Guide().TryStartGuide(true);
    // The step counts as running from the start of its delay, before there is a window, so the
    // skip below hits a pending opening.
    EXPECT_EQ(Guide().Data().CurrentSubGuide()->m_GuideState, EGuideState::Running);
    Guide().SkipCurGuide();
    driver.Advance(2);
    EXPECT_FALSE(driver.IsOpen(GuideView) || HoldsTheTurn());
    EXPECT_TRUE(HasFinished(1));
    EXPECT_THAT(Guide().SaveData()->m_HadFinishChildGuideID, ElementsAre());
}

TEST_F(GuideTest, ATapBesideAWeakStepSkipsTheGuidesAndReachesTheLobby) {
    AddGuide(1, {{.GuideSonID = 1001, .GuideType = kWeak, .IsShowFinger = 1}});
    AddGuide(2, {{.GuideSonID = 2001, .GuideType = kWeak}}, 1);
    Enter();
    // Found before the guide starts, while nothing of the guide can cover the button; value()
    // throws if no point of it can be reached.
    const Vec2 mainTask = drive::ReachablePoint(driver.Find("btnMainLine")).value();
    Register(1001);
    GiveTurn();
    TapAndSettle(mainTask);
    driver.WaitFor(MainLineTaskView);
    EXPECT_TRUE(HasFinished(1));
    // Guide 2 was queued behind guide 1 and is dropped with it, but is not marked as finished, so
    // it can come up another time.
    EXPECT_FALSE(HasFinished(2) || Guide().IsGuiding());
}

TEST_F(GuideTest, AnUnreadableSaveStartsNoGuideIsNotOverwrittenAndIsAskedForAgain) {
    AddGuide(1, {{.GuideSonID = 1001, .GuideType = kWeak}});
    driver.ExpectError("The user setting cannot be read");
    // Valid JSON, but a list where an object is required, so reading it fails.
    Enter("[]");
    GiveTurn();
    EXPECT_FALSE(Guide().IsGuiding());
    // Sending is refused as well: the client holds no progress that it could read, and writing
    // would replace the player's record on the server.
    EXPECT_FALSE(driver.Await(UerInfoOnServerManager::Instance().ReqSetUserSettingData()));

    Server().EditPlayer([](standin::Player& player) { player.State<standin::UserSetting>().data.clear(); });
    driver.Await(Guide().UpdateGuideDataWithSrvMsg());
    // The first turn's series went on to the server's pop-ups: it must end before the next one can start.
    driver.CloseLobbyPopUps();
    GiveTurn();
    EXPECT_EQ(CurrentStep(), 1001);
}

TEST_F(GuideTest, TheServerCanSwitchTheWholeGuideOff) {
    AddGuide(1, {{.GuideSonID = 1001, .GuideType = kWeak}});
    Server().EditPlayer([](standin::Player& player) { player.State<standin::UserSetting>().isGuideOpen = false; });
    Enter();
    GiveTurn();
    EXPECT_FALSE(Guide().IsGuiding());
    EXPECT_TRUE(Guide().IsSkipGuide());
}

TEST_F(ClientTest, ALevelsNewFunctionsArePresentedInOrderAndOnce) {
    const auto function = [](int id, const char* name, int order, int kind) {
        Configs::FunctionItem row{.ID = id, .FunctionName = name, .FunctionIcon = "icon_task.png"};
        row.UnlockParameter = {{kind, 77}};
        row.Order = order;
        row.UnlockPerformance = row.IsOpen = 1;
        return row;
    };
    // Only the first two rows are to appear, and by Order rather than by id. The third has order
    // 0, and the fourth carries another kind of unlock parameter, so passing level 77 does not
    // present it.
    AddRows(Configs::Function(), {function(1, "第二", 2, 1), function(2, "第一", 1, 1), function(3, "无序", 0, 1),
                                  function(4, "天数", 3, 4)});
    EnterLobby();
    const FuncUnlockFlow& flow = FuncUnlockFlowManager::Instance().passLevelFlow;
    bool hasEnded = false;
    flow.showUnlockFlow(77, [&] { hasEnded = true; });
    for (const char* name : {"第一", "第二"}) {
        // Still true before the second window: the flow is not marked as seen until the last
        // function was shown.
        EXPECT_TRUE(flow.isNeedUnlockFlowAni(77));
        driver.WaitFor(FuncUnlockView);
        EXPECT_EQ(driver.TextOf("FuncUnlockView/iconName"), name);
        driver.Tap("FuncUnlockView/btnMask");
        driver.Advance(1.5f);
    }
    EXPECT_TRUE(hasEnded);
    EXPECT_FALSE(flow.isNeedUnlockFlowAni(77));
    // The mark is kept in local storage under a key ending in the level, here 77, which is what
    // keeps the flow from playing again.
    EXPECT_EQ(ports::GetLocalStorage("IS_SHOW_UNLOCK_ANI77", "0", true), "1");
}

TEST_F(ClientTest, GuidesThatNeverHoldAreNotDueAndOneWithoutAConditionOfItsOwnIs) {
    for (const auto [guide, due] : {std::pair{10, false}, {1070, false}, {1080, false}, {7, true}, {1025, true}}) {
        EXPECT_EQ(driver.Await(IsMeetTheCustomConditions(EParentGuideID(guide))), due) << guide;
    }
}

/// Reads the info log, where the guides say why they wait.
class GuideLogTest : public ClientTest {
protected:
    // The reasons are written as info lines, so that level must be switched on for the capture to
    // hold them.
    GuideLogTest() : ClientTest({.infoLog = true}) {}
};

TEST_F(GuideLogTest, TheHeroGuideSaysWhyItWaitsWhenNoHeroCanBeUnlocked) {
    constexpr int kFragments[] = {90200201, 90200301};
    EnterLobby(drive::KeepTheStarter);
    const LogCapture logs;
    const auto due = [this] { return driver.Await(IsMeetTheCustomConditions(EParentGuideID::UnlockHero_1)); };
    EXPECT_TRUE(due());
    EXPECT_THAT(logs.all, testing::Not(testing::Contains(testing::HasSubstr("不触发引导"))));
    Server().EditPlayer([&kFragments](standin::Player& player) {
        // Takes away exactly as many as the player has, which leaves none of either fragment to
        // unlock a hero with.
        for (const int fragment : kFragments) player.Take(fragment, player.Count(fragment));
    });
    EXPECT_FALSE(due());
    EXPECT_THAT(logs.all, testing::Contains("没有可以解锁的英雄--不触发引导"));
    // The two messages differ only by a word and stand for different causes. Contains compares
    // whole lines here, so the first cannot be mistaken for the second.
    EXPECT_THAT(logs.all, testing::Not(testing::Contains("没有可以解锁的英雄数据--不触发引导")));
}

}  // namespace
}  // namespace wk
