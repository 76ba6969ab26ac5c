/*
 * Feeds scripted pop-ups into the pop pipeline and checks which of them start, and in what order.
 * Each test adds table rows with matching controllers, has the server push the notice that
 * triggers them, and reads the ids that the controllers wrote to a shared list. The task returned
 * by a controller's start holds the series, so a script that opens a window keeps later pop-ups
 * waiting until that window closes.
 */
#include <gmock/gmock.h>

#include "config/tables/interstitial_pop.h"
#include "core/scene/logic_scene_manager.h"
#include "engine/task/waits.h"
#include "lobby/pop_pipeline/pop_pipeline_system.h"
#include "net/login/server_manager.h"
#include "proto/command.h"
#include "standin/feature.h"
#include "tests/support/client_test.h"
#include "tests/support/table_rows.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

using testing::ElementsAre;

/// Pop-ups of the notice trigger, which no shipped row uses.
class PopPipelineTest : public LobbyTest {
protected:
    // The defaults describe a pop-up that is due at once, opens nothing and is finished as soon as
    // it starts.
    struct Script {
        std::function<Task<bool>()> condition = [] { return FromResult(true); };
        bool opensWindow = false;
        bool throws = false;
    };

    struct Ctrl : PopPipelineBaseCtrl {
        Ctrl(Script script, std::vector<int>& shown) : script(std::move(script)), shown(shown) {}
        Task<bool> onCondition() override { return script.condition(); }
        Task<> onStart() override {
            // Recorded before anything can fail, so the list holds starts that threw as well.
            shown.push_back(popData->popID);
            // This is no coroutine, so the error leaves the call itself and is not stored in the
            // returned task.
            if (script.throws) throw Error("start broke");
            return script.opensWindow ? ShowWindow(WindowModel::CommonDescPopView, {"标题", "正文"}) : Task<>();
        }
        Script script;
        std::vector<int>& shown;
    };

    void Add(Configs::InterstitialPopItem row, Script script, bool byServer = false) {
        // Without a Sort of its own a row is ordered by its id, so 901 comes before 902.
        row.Sort = row.Sort ? row.Sort : row.ID;
        row.JudgeByClientorServer = !byServer;
        row.PopEvent = "5";
        row.IsOpen = 1;
        AddRows(Configs::InterstitialPop(), {row});
        // Each request builds a new controller from a copy of the script, while the list of shown
        // ids stays the fixture's.
        PopPipelineCtrlFactory::Register(static_cast<PopId>(row.ID),
                                         [this, script] { return std::make_shared<Ctrl>(script, shown); });
    }
    void Notify() {
        Server().EditPlayer([](standin::Player& player) { player.Push<md::CMD_NOTICE_LOBBY_PUSH_DATA>({}); });
        // Longer than the slowest condition used here, which takes 3 seconds.
        driver.Advance(4);
    }
    static bool Running() { return PopPipelineSystem::Instance().IsRunning(); }

    std::vector<int> shown;
};

TEST_F(PopPipelineTest, SlowFailingAndClashingPopUpsCostOnlyThemselves) {
    driver.ExpectError("broke");
    Add({.ID = 901}, {.condition = [] { return GuardedTask(Delay(3)); }});
    Add({.ID = 902}, {.condition = []() -> Task<bool> { throw Error("condition broke"); }});
    Add({.ID = 903, .ClashIds = {904}}, {.throws = true});
    Add({.ID = 904}, {});
    Add({.ID = 905, .IsCurrentPopRejectOther = 1}, {});
    Add({.ID = 906}, {});
    // A row that no controller serves is passed over and named by its member.
    AddRows(Configs::InterstitialPop(), {{.ID = Configs::INTERSTITIAL_POP_BEHAVIOR_SHORTSEASONDESC,
                                          .Sort = 900,
                                          .JudgeByClientorServer = 1,
                                          .PopEvent = "5",
                                          .IsOpen = 1}});
    driver.ExpectError("PopPipelineSystem未定义弹出控制器! name: INTERSTITIAL_POP_BEHAVIOR_SHORTSEASONDESC");
    Notify();
    // 901 is too slow and 902 throws in its condition, so neither starts. 903 breaks in its start
    // but still shuts out 904, with which it clashes. 905 then rejects what follows, which drops
    // 906.
    EXPECT_THAT(shown, ElementsAre(903, 905));
    EXPECT_FALSE(Running());
}

TEST_F(PopPipelineTest, AWindowHoldsTheSeriesAndAServersPushIsCounted) {
    Add({.ID = 901}, {});
    // Sort 1 puts this one ahead of 901, and its open window keeps 901 back until it is closed.
    Add({.ID = 902, .Sort = 1, .ShowCount = 1}, {.opensWindow = true}, true);
    Notify();
    EXPECT_THAT(shown, ElementsAre(902));
    UIManager::CloseWindow(WindowModel::CommonDescPopView);
    driver.Advance(1);
    Notify();
    // Closing the window let 901 through. On the second notice 902 has used up its ShowCount of 1,
    // so 901 runs alone.
    EXPECT_THAT(shown, ElementsAre(902, 901, 901));
}

TEST_F(PopPipelineTest, AServersPopUpEndedByLeavingTheLobbyIsNotCounted) {
    Add({.ID = 902, .ShowCount = 1}, {.opensWindow = true}, true);
    Notify();
    ASSERT_THAT(shown, ElementsAre(902));
    // The scene change is fired while the window is still open, so the series ends before 902 has
    // finished; closing the window afterwards must not count it.
    EventDispatcher::Fire(kOnChangeLogicScene, std::string(SceneType::Lobby), std::string(SceneType::Battle));
    UIManager::CloseWindow(WindowModel::CommonDescPopView);
    driver.Advance(1);
    Notify();
    EXPECT_THAT(shown, ElementsAre(902, 902));
}

TEST_F(PopPipelineTest, LeavingTheLobbyEndsTheSeries) {
    Add({.ID = 901}, {.opensWindow = true});
    Add({.ID = 902}, {});
    Notify();
    driver.ExpectError("退出到登陆界面");
    ServerManager::QuitGameToLogin("");
    driver.WaitFor(WindowModel::LoginView);
    // 902 was still waiting behind the window of 901 and must not start once the lobby is gone.
    EXPECT_THAT(shown, ElementsAre(901));
    EXPECT_FALSE(Running());
}

TEST_F(PopPipelineTest, TheFullEnergyNoticeIsNeverDueButItsStartOpensIt) {
    const Configs::InterstitialPopItem row{.ID = Configs::INTERSTITIAL_POP_BEHAVIOR_EARLYENERGYREPLY};
    // The cell is built by hand and the start called directly, so neither a trigger nor the
    // condition has a say.
    const auto cell = std::make_shared<PopPipelineDataCell>(PopPipelineDataCell{static_cast<PopId>(row.ID), row});
    const auto ctrl = PopPipelineCtrlFactory::getPipelineCtrl(cell);
    ASSERT_TRUE(ctrl);
    auto start = ctrl->onStart();
    driver.WaitFor(WindowModel::EarlyEnergyReply);
    // The start stays pending while its window is up, which is what would hold a series.
    EXPECT_FALSE(start.IsCompleted());
    UIManager::CloseWindow(WindowModel::EarlyEnergyReply);
    driver.Advance(1);
    EXPECT_TRUE(start.IsCompleted());
}

}  // namespace
}  // namespace wk
