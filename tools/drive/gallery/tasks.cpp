/*
 * Shows the task windows: the daily and achievement pages on an account with some battles behind
 * it, and the main-line window on one fetched task.
 */
#include "config/enums/item_type.h"
#include "config/enums/task_behavior.h"
#include "lobby/tasks/task_base_view.h"
#include "lobby/tasks/task_manager.h"
#include "standin/feature.h"
#include "tools/drive/gallery.h"

namespace wk::drive {
namespace {

/// The battles and kills of the gallery account's cleared levels, as its other task screens count them.
void PlayAWhile(standin::Player& player) {
    // Same counts as FoughtTheClearedLevels in the story gallery; change both together, or the two
    // galleries disagree.
    player.Publish(standin::Did{Configs::TASK_BEHAVIOR_BATTLE_FINISH, 8});
    player.Publish(standin::Did{Configs::TASK_BEHAVIOR_DEFEAT_MONSTER, 180});
    player.Grant(ToInt(EItemType::DailyTaskScore), 40);
}

void ShowMainLineTask(Driver& driver) {
    constexpr int kPassLevel20 = 900100;
    // The task is awaited while the arguments are built, so the window opens with the reply in
    // hand.
    driver.Open(WindowModel::MainLineTaskView,
                {driver.Await(TaskManager::ReqGetOneTaskDataByTaskIDWithNoStoreAsync(kPassLevel20))});
}

const GalleryEntries kEntries{
    {.view = WindowModel::TaskMainView, .args = {TaskViewPage_Type::Daily}, .account = PlayAWhile},
    {.view = WindowModel::TaskMainView,
     .args = {TaskViewPage_Type::Achivement},
     .account = PlayAWhile,
     .variant = "Achievements"},
    {.view = WindowModel::MainLineTaskView, .show = ShowMainLineTask},
};

}  // namespace
}  // namespace wk::drive
