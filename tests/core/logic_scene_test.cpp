/*
 * Drives scene changes through LogicSceneManager with a recording scene, then checks CameraMgr by
 * mode and by screen size. Probe and the fixture's event handlers append to one shared list, so
 * the order of its entries is the order of the calls. Entering a Probe takes a frame, so a change
 * that gets that far needs StepFrames before it can finish.
 */
#include <gmock/gmock.h>

#include "config/enums/system_function.h"
#include "core/ports.h"
#include "core/scene/camera_mgr.h"
#include "core/scene/logic_scene_manager.h"
#include "core/scene/scene_roots.h"
#include "engine/render/camera.h"
#include "engine/task/waits.h"
#include "engine/template/template.h"
#include "tests/support/log_capture.h"

namespace wk {
namespace {

using testing::ElementsAre;

std::vector<std::string> steps;

/// Takes a frame to enter; its argument says whether to fail, or which scene to go on to.
class Probe : public SceneBase {
public:
    Task<> OnEnter(std::string from, Args args) override {
        steps.push_back("enter from " + from);
        co_await NextFrame();
        // Thrown after the wait, so the failure comes a frame after entering has begun.
        if (args.GetOr(0, false)) throw Error("broken");
    }
    Task<> OnSceneLoadedComplete(std::string, Args args) override {
        const auto* next = args.Find<std::string>(0);
        // Hands on the nested change's own task, so whoever awaits this hook also waits for the
        // second scene.
        return next ? LogicSceneManager::Instance().ChangeScene(*next) : Task<>();
    }
    void OnUpdate() override { steps.emplace_back("update"); }
    void OnExit(const std::string& to) override { steps.push_back("exit to " + to); }
};

class LogicScenes : public testing::Test {
protected:
    LogicScenes() {
        for (const std::string name : {"Login", "Lobby", "Battle"}) {
            SceneDataDefine::RegisterSceneData({name, [] { return std::make_unique<Probe>(); }, name == "Battle"});
        }
        scenes.ChangeScene("Lobby");
        StepFrames(1);
        // Drops what entering Lobby recorded. The two handlers are added after this, so they miss
        // that first change as well.
        steps.clear();
        EventDispatcher::Add(kOnChangeLogicScene,
                             [](const std::string& from, const std::string& to) { steps.push_back(from + ">" + to); });
        EventDispatcher::Add(kOnBackToLogIn, [] { steps.emplace_back("back"); });
    }

    LogCapture log;
    LogicSceneManager& scenes = LogicSceneManager::Instance();
};

TEST_F(LogicScenes, AChangeIsAnnouncedTwiceAndNothingUpdatesMeanwhile) {
    scenes.ChangeScene("Login");
    // Login is still waiting in OnEnter, so this call must add no "update", and Lobby still counts
    // as the current scene.
    scenes.OnUpdate();
    EXPECT_TRUE(scenes.CurIsLobbyScene());
    StepFrames(1);
    scenes.OnUpdate();
    // The same pair is announced before the old scene's exit and again after the new scene's
    // enter. "back" follows because the target is Login, and the one "update" comes from the
    // second OnUpdate.
    EXPECT_THAT(steps,
                ElementsAre("Lobby>Login", "exit to Login", "enter from Lobby", "Lobby>Login", "back", "update"));
}

TEST_F(LogicScenes, ALoadedSceneMayStartTheNextChange) {
    const Task<> change = scenes.ChangeScene("Lobby", {"Battle"});
    // One frame for entering Lobby and one for entering Battle. The outer change closes last, so
    // the final entry is "Lobby>Lobby" although Battle is already current.
    StepFrames(2);
    EXPECT_TRUE(change.IsCompleted());
    EXPECT_TRUE(scenes.CheckCurSceneIsFight());
    EXPECT_EQ(steps.back(), "Lobby>Lobby");
}

TEST_F(LogicScenes, AFailedEnterIsReportedAndAnUnknownSceneChangesNothing) {
    std::string report;
    ports::IsFunctionOpen.Bind([](int id) { return id == Configs::SYSTEM_FUNCTION_STACKLOG; });
    ports::ReportClientError.Bind([&](const std::string& text) { report = text; });
    // Result is read without stepping a frame, so an unknown name fails at once, before any exit
    // or announcement.
    EXPECT_THROW(scenes.ChangeScene("Nowhere").Result(), Error);
    EXPECT_TRUE(steps.empty());

    scenes.ChangeScene("Battle", {true});
    StepFrames(1);
    // Battle stays the current scene even though its OnEnter threw; the error text goes out
    // through ReportClientError.
    EXPECT_TRUE(scenes.CurIsBattleScene());
    EXPECT_THAT(report, testing::StartsWith("前端上报Error日志:broken"));
}

TEST(Cameras, FollowTheModeAndKeepTheFieldsBottomEdge) {
    const auto scene =
        R"(<Scene><Node name="Root"><Camera name="MainCamera"/><Camera name="HeroCamera"/></Node></Scene>)";
    SceneRoots::RootTrans = Template::Parse(scene)->InstantiateScene().at(0);
    CameraMgr::OnInit();
    using enum ECameraType;
    // The order matters: BattlePVP has to switch off both cameras that Battle left on, and None
    // has to bring the main one back.
    for (const auto& [mode, main, hero] :
         {std::tuple{OutBattle, true, false}, {Battle, true, true}, {BattlePVP, false, false}, {None, true, false}}) {
        CameraMgr::ChangeCameraType(mode);
        EXPECT_EQ(CameraMgr::MainCamera->IsActiveAndEnabled(), main);
        EXPECT_EQ(CameraMgr::HeroCamera->IsActiveAndEnabled(), hero);
    }
    // The sizes follow the height at a width of 1080, divided by 200: 1560 * 1080 / 720 = 2340
    // gives 11.7, and 2400 gives 12. For 1920 that would be 9.6, but 10 is expected.
    for (const auto& [screen, size] : {std::pair{Vec2{720, 1560}, 11.7f}, {{1080, 1920}, 10}, {{1080, 2400}, 12}}) {
        CameraMgr::HandleCameraSize(screen);
        EXPECT_NEAR(CameraMgr::MainCamera->orthographicSize, size, 1e-4);
        // An orthographic view's bottom edge is y minus size. It stays at -11.7, so y must be 0,
        // -1.7 and 0.3 for the three screens.
        EXPECT_NEAR(CameraMgr::MainCamera->GetNode()->Position().y - size, -11.7, 1e-4);
    }
}

}  // namespace
}  // namespace wk
