/*
 * Shows the windows of a new player's first week: the seven-day activity, its sign-in and sprint,
 * a feature preview and the sign-in page of the tasks. OnTheThirdDay ages the account and
 * publishes its deeds for the first two, while the sprint entries run without it.
 */
#include "config/enums/task_behavior.h"
#include "lobby/tasks/task_base_view.h"
#include "lobby/timed_events/novice_seven_activity_manager.h"
#include "standin/feature.h"
#include "tools/drive/gallery.h"

namespace wk::drive {
namespace {

constexpr int kGoalPoints = 10301020;
// As many battles as the gallery account's cleared levels, so that its counts agree.
constexpr int kBattlesFought = 8;

void OnTheThirdDay(standin::Player& player) {
    // Two full days back makes today the third, as the day of creation counts as the first.
    player.Role().set_createtime(player.Now() - 2 * standin::kSecondsPerDay);
    player.Publish(standin::Did{Configs::TASK_BEHAVIOR_DEFEAT_MONSTER, 180});
    player.Publish(standin::Did{Configs::TASK_BEHAVIOR_BATTLE_FINISH, kBattlesFought});
    player.Grant(kGoalPoints, 180);
}

void ShowSignIn(Driver& driver) {
    driver.Await(NoviceSevenActivityManager::Instance().UserSign(1));
    driver.WaitFor(WindowModel::CommonRewardView);
    // The reward window from signing in has to be gone before the sign-in window opens, or it
    // would still be in the picture.
    driver.CloseLobbyPopUps();
    driver.Open(WindowModel::NoviceSevenSignView);
}

void ShowFightValueRace(Driver& driver) {
    driver.Open(WindowModel::NoviceSevenSprintView);
    driver.Tap("战力冲刺");
}

const GalleryEntries kEntries{
    {.view = WindowModel::NoviceSevenActivityView, .account = OnTheThirdDay},
    {.view = WindowModel::NoviceSevenSignView, .show = ShowSignIn, .account = OnTheThirdDay},
    {WindowModel::NoviceSevenSprintView},
    {.view = WindowModel::NoviceSevenSprintView, .show = ShowFightValueRace, .variant = "FightValue"},
    {.view = WindowModel::FeaturePreview, .account = [](standin::Player& player) { player.Role().set_battlelevel(3); }},
    {.view = WindowModel::TaskMainView, .args = {TaskViewPage_Type::SignIn}, .variant = "SignIn"},
};

}  // namespace
}  // namespace wk::drive
