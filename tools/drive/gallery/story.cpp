#include "battle/query/battle_helper.h"
#include "config/enums/task_behavior.h"
#include "demo/battle_pvp_main.h"
#include "demo/demo_world.h"
#include "demo/pvp_player.h"
#include "standin/feature.h"
#include "tools/drive/gallery.h"
#include "ui/framework/ui_manager.h"

namespace wk::drive {
namespace {

/// The opening story, tapped on to one of its lines.
GalleryEntry Line(std::string variant, int line) {
    const auto show = [line](Driver& driver) {
        driver.WaitFor(WindowModel::StoryPlayView);
        // One tap completes a line, and the next goes on.
        for (int tap = 0; tap <= 2 * line; ++tap) driver.Tap("StoryPlayView/btnNext");
    };
    return {.view = WindowModel::StoryPlayView, .show = show, .variant = std::move(variant), .start = Start::NewPlayer};
}

/// A carousel dragged one card to the left, and let go.
GalleryEntry NextCard(WindowModel view, std::string variant) {
    const auto show = [view](Driver& driver) {
        driver.Open(view);
        driver.Advance(0.5f);
        driver.Drag("RoleScrollView", {-520, 0});
        driver.Advance(1.5f);
    };
    return {.view = view, .show = show, .variant = std::move(variant)};
}

/// A story mini-game's window on that game.
std::function<void(Driver&)> OpenGame(int game) {
    return [game](Driver& driver) {
        driver.Open(WindowModel::StoryLittleGameView, {game});
        driver.Advance(8);
    };
}

struct Drop {
    const char* item;
    const char* target;
    /// How long the game runs on after it.
    float seconds;
};

/// A drag game with these items dropped in turn.
std::function<void(Driver&)> DropInTurn(int game, std::vector<Drop> drops) {
    return [game, drops = std::move(drops)](Driver& driver) {
        OpenGame(game)(driver);
        for (const Drop& drop : drops) {
            driver.DragOnto(drop.item, drop.target);
            driver.Advance(drop.seconds);
        }
    };
}

/// The click-to-help game with three supplies found, the bandage taken to the girl and the jar selected.
void HelpOnce(Driver& driver) {
    OpenGame(1)(driver);
    driver.Tap("item_1");
    driver.Tap("item_3");
    driver.Tap("item_2");
    driver.Advance(1.5f);
    driver.Tap("Scroll View/Viewport/Content/Item");
    driver.Tap("itemUse_2");
    driver.Advance(1.5f);
    driver.Tap("Scroll View/Viewport/Content/Item");
}

/// The helicopter demo, its gun firing for a while and still held, so that its rounds and muzzle flash show.
void FlyDemo(Driver& driver) {
    BattleHelper::EnterPvpTestScene(false);
    driver.WaitFor(WindowModel::UIPVPBattleMainKORBView);
    driver.WaitForClosed(WindowModel::UICommonLoadingView);
    driver.Advance(1);
    // One fortification half down, so that its health bar shows.
    for (const auto& [id, building] : BuildingMgr::GetAllBuildings()) {
        if (building->IsMainTarget) building->OnTakeDamage({building->MaxHealth() * 2 / 3});
    }
    // A first burst with a turn of the gun takes the hint away; the second is still held.
    driver.Drag("imgTouch", {-60, 0});
    driver.Hold("imgTouch", 1);
    PVPPlayerMgr::InputData().MsgTouchDown.Send();
    driver.Advance(2.5f);
}

/// The burst of the gunship's missile, fired at the centre of the view.
void FireDemoMissile(Driver& driver) {
    FlyDemo(driver);
    driver.Tap("btnMissle");
    driver.Advance(0.2f);
}

/// The demo's window under its other id, in place of the one the flight opens.
void FlyDemoOtherId(Driver& driver) {
    FlyDemo(driver);
    UIManager::CloseWindow(WindowModel::UIPVPBattleMainKORBView);
    driver.Open(WindowModel::UIPVPBattleMainView);
    driver.Drag("imgTouch", {-60, 0});
    PVPPlayerMgr::InputData().MsgTouchDown.Send();
    driver.Advance(1);
}

/// The demo's first level won, with its way on to the next.
void WinDemoLevel(Driver& driver) {
    BattleHelper::EnterPvpTestScene(false);
    driver.WaitFor(WindowModel::UIPVPBattleMainKORBView);
    driver.Advance(6);
    for (const auto& [id, building] : std::map(BuildingMgr::GetAllBuildings())) {
        if (building->IsMainTarget) building->OnTakeDamage({building->MaxHealth()});
    }
    driver.WaitForText("任务完成", 5);
    driver.Advance(1.5f);
}

/// A later level of the demo, reached by winning the ones before it, with one of its buildings brought down.
std::function<void(Driver&)> FlyDemoLevel(int level) {
    return [level](Driver& driver) {
        WinDemoLevel(driver);
        for (int next = 2; next <= level; ++next) {
            driver.Tap("btnNextLevel");
            driver.Advance(2);
            if (next == level) break;
            for (const auto& [id, building] : std::map(BuildingMgr::GetAllBuildings())) {
                if (building->IsMainTarget) building->OnTakeDamage({building->MaxHealth()});
            }
            driver.WaitForText("任务完成", 5);
            driver.Advance(1.5f);
        }
        for (const auto& [id, building] : std::map(BuildingMgr::GetAllBuildings())) {
            if (!building->IsMainTarget) return building->OnTakeDamage({building->MaxHealth()});
        }
    };
}

/// Battles and kills for the gallery account's cleared levels, so that the rescue tasks agree with them.
void FoughtTheClearedLevels(standin::Player& player) {
    player.Publish(standin::Did{Configs::TASK_BEHAVIOR_BATTLE_FINISH, 8});
    player.Publish(standin::Did{Configs::TASK_BEHAVIOR_DEFEAT_MONSTER, 180});
}

/// The tile puzzle a few swipes in.
void PlayTiles(Driver& driver) {
    driver.Open(WindowModel::TTFEMainView);
    driver.WaitFor(PanelModel::TTFEMainGamePanel);
    for (const char* key : {"A", "S", "D", "S", "A", "W", "A", "S"}) {
        driver.PressKey(key);
        driver.Advance(0.2f);
    }
}

const GalleryEntries kEntries{
    Line("Valley", 0),
    Line("Rift", 2),
    Line("Mason", 3),
    Line("Wall", 5),
    {WindowModel::StoryView, {true}},
    NextCard(WindowModel::StoryView, "Captive"),
    // The opening line is written out letter by letter.
    {.view = WindowModel::StoryView, .variant = "NewPlayer", .start = Start::NewPlayer, .settle = 5},
    {.view = WindowModel::SaveTaskView, .account = FoughtTheClearedLevels},
    {WindowModel::StoryBgView},
    NextCard(WindowModel::StoryBgView, "Locked"),
    {WindowModel::StoryLittleGameView, {1}},
    {.view = WindowModel::StoryLittleGameView, .args = {2}, .variant = "Lounge", .settle = 1},
    {.view = WindowModel::StoryLittleGameView, .args = {3}, .variant = "Parlour", .settle = 1},
    {WindowModel::StoryLittleGameView2},
    {.view = PanelModel::StoryClickHelpGamePanel, .show = HelpOnce},
    {.view = PanelModel::OuterDragLittleGamePanel, .show = OpenGame(3)},
    {.view = PanelModel::OuterDragLittleGamePanel,
     .show = DropInTurn(2, {{"item_201", "target_1", 4.3f}, {"item_202", "target_2", 0.6f}}),
     .variant = "Gifts"},
    {.view = PanelModel::OuterDragLittleGamePanel,
     .show = DropInTurn(3, {{"item_303", "itemUse_303", 2.3f}, {"item_301", "itemUse_301", 0.6f}}),
     .variant = "Slim"},
    {.view = WindowModel::UIPVPBattleMainKORBView, .show = FlyDemo, .settle = 1},
    {.view = WindowModel::UIPVPBattleMainKORBView, .show = WinDemoLevel, .variant = "Won", .settle = 1},
    {.view = WindowModel::UIPVPBattleMainKORBView, .show = FireDemoMissile, .variant = "Blast", .settle = 0.2f},
    {.view = WindowModel::UIPVPBattleMainKORBView, .show = FlyDemoLevel(2), .variant = "Nests", .settle = 1},
    {.view = WindowModel::UIPVPBattleMainKORBView, .show = FlyDemoLevel(3), .variant = "Snow", .settle = 1},
    {.view = WindowModel::UIPVPBattleMainView, .show = FlyDemoOtherId, .settle = 1},
    {WindowModel::TTFEMainView},
    {.view = PanelModel::TTFEMainGamePanel, .show = PlayTiles},
};

}  // namespace
}  // namespace wk::drive
