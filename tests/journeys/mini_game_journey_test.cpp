#include <gmock/gmock.h>

#include "activities/story/tile_merge.h"
#include "config/tables/rescue_little_game.h"
#include "core/scene/camera_mgr.h"
#include "demo/battle_pvp_main.h"
#include "demo/bullet_mgr.h"
#include "demo/demo_world.h"
#include "demo/pvp_player.h"
#include "demo/weapon_gatling.h"
#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "tests/support/client_test.h"
#include "tools/drive/sight.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

using enum WindowModel;

/// The story's mini-games, reached as a player reaches them: the lobby's menu, the rescue window and its game list.
class MiniGameJourney : public LobbyTest {
protected:
    void OpenGameList() {
        driver.Tap("菜单");
        driver.Tap("iconRescue");
        driver.WaitFor(StoryView);
        driver.Advance(0.5f);
        driver.Tap("小游戏");
        driver.WaitFor(MiniGameBattleModelSelectView);
        driver.Advance(0.5f);
    }

    /// Drags an item onto a target and lets go.
    void DropOn(const std::string& item, const std::string& target) {
        driver.DragOnto(item, target);
        driver.Advance(0.1f);
    }

    static Vec2 OnScreen(Vec3 at) { return Vec2(CameraMgr::PVPCamera->WorldToScreenPoint(at)); }

    /// Where the crosshair points, on the screen.
    static Vec2 Sight() { return OnScreen(CenterScreenRay().At(100)); }

    /// Turns the sight onto a point by dragging the screen, measuring first how far a drag moves the view, and
    /// fires all the while, as a drag holds the touch. The fire may end the mission on the way: then the aiming stops.
    void AimAt(Vec3 at) {
        constexpr float kProbe = 40;
        constexpr float kCloseEnough = 12;
        for (int round = 0; round < 6 && StandingMainTarget(); ++round) {
            const Vec2 error = OnScreen(at) - Sight();
            if (glm::length(error) < kCloseEnough) return;
            Vec2 perUnit{0};
            for (int axis : {0, 1}) {
                Vec2 probe{0};
                probe[axis] = kProbe;
                const Vec2 before = OnScreen(at) - Sight();
                if (!StandingMainTarget()) return;
                driver.Drag("imgTouch", probe);
                driver.Advance(0.4f);
                perUnit[axis] = ((OnScreen(at) - Sight())[axis] - before[axis]) / kProbe;
            }
            const Vec2 left = OnScreen(at) - Sight();
            Vec2 travel{0};
            for (int axis : {0, 1}) {
                if (std::abs(perUnit[axis]) > 1e-3f) travel[axis] = -left[axis] / perUnit[axis];
            }
            if (!StandingMainTarget()) return;
            driver.Drag("imgTouch", travel);
            driver.Advance(0.4f);
        }
    }

    static Ref<DamageableBuilding> StandingMainTarget() {
        for (const auto& [id, building] : BuildingMgr::GetAllBuildings()) {
            if (building->IsMainTarget && !building->CheckIsDestory()) return building;
        }
        return {};
    }
};

TEST_F(MiniGameJourney, ALoungeRunFromTheRescueWindowIsWon) {
    OpenGameList();
    driver.Tap("btnStartLG2");
    driver.WaitFor(StoryLittleGameView);
    driver.Advance(6.5f);
    for (const auto& [item, target, seconds] : {std::tuple{"item_201", "target_1", 3.5f},
                                                {"item_202", "target_2", 2.5f},
                                                {"item_203", "target_3", 0.1f},
                                                {"item_204", "target_3", 3.5f},
                                                {"item_205", "target_4", 5.5f},
                                                {"item_206", "target_5", 3.5f},
                                                {"item_207", "target_6", 5}}) {
        DropOn(item, target);
        driver.Advance(seconds);
    }
    driver.WaitForText(Configs::RescueLittleGame().At(2).Name + "成功!", 8);
    driver.Tap("btnSure");
    driver.WaitForClosed(StoryLittleGameView);
    EXPECT_TRUE(driver.IsOpen(MiniGameBattleModelSelectView));
}

TEST_F(MiniGameJourney, ATilePuzzleFromTheListIsSwipedUntilNoMoveIsLeft) {
    OpenGameList();
    // The puzzle is the list's last card.
    driver.Drag("mScrollView", {0, 900});
    driver.Advance(1);
    driver.Tap("btnStartTTFE");
    driver.WaitFor(PanelModel::TTFEMainGamePanel);
    const auto panel = UIManager::GetWindow<wk::TTFEMainView>(TTFEMainView)
                           ->GetPanel<TTFEMainGamePanel>(PanelModel::TTFEMainGamePanel);
    // Turning through every way in turn only stops once the board is full and has no pair left.
    for (int move = 0; move < 4000 && !panel->GameOp()->CheckForGameOver(); ++move) {
        driver.PressKey(std::string(1, "WASD"[move % 4]));
        driver.Advance(0.15f);
    }
    ASSERT_TRUE(panel->GameOp()->CheckForGameOver());
    EXPECT_TRUE(driver.Shows("Game Over"));
}

TEST_F(MiniGameJourney, AnAirSupportLevelFromTheListIsWonWithTheGun) {
    OpenGameList();
    driver.Tap("btnChallengeSecondStart");
    driver.WaitFor(UIPVPBattleMainKORBView);
    driver.Advance(0.5f);
    for (int burst = 0; burst < 60 && !driver.Shows("任务完成"); ++burst) {
        const Ref<DamageableBuilding> target = StandingMainTarget();
        if (!target) {
            driver.Advance(1);
            continue;
        }
        AimAt(target->GetNode()->Position() + target->HeadOffset * 0.5f);
        if (!StandingMainTarget()) continue;
        driver.Hold("imgTouch", 2);
        // Past the gauge, the barrels need their cool-down.
        while (PVPPlayerMgr::CurPlayer()->OverloadActive.Get()) driver.Advance(0.5f);
    }
    EXPECT_FALSE(StandingMainTarget());
    EXPECT_GT(PVPPlayerMgr::CurPlayer()->Weapon()->Shots(), 0);
    driver.WaitForText("任务完成", 6);
}

}  // namespace
}  // namespace wk
