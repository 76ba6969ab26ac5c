/*
 * Lists the pictures of the guide windows and the function unlock window, opening chosen steps
 * directly, and turns guides off in the veteran's settings.
 */
#include "config/tables/function.h"
#include "lobby/guide/guide_data.h"
#include "lobby/guide/guide_manager.h"
#include "standin/features/user_setting.h"
#include "tools/drive/gallery.h"

namespace wk::drive {
namespace {

/// Shows a step over the veteran's lobby, whose views have registered its node.
auto ShowStep(WindowModel window, EGuideID id) {
    // Looks the step up when the closure runs, not while the static table is built.
    return [=](Driver& driver) { driver.Open(window, {GuideManager::Instance().Data().GetGuideSingleDataByID(id)}); };
}

void ShowUnlock(Driver& driver) {
    // Chosen by flag, so a table change can change the function pictured.
    const auto* function = Configs::Function().FindIf([](const auto& row) { return row.UnlockPerformance == 1; });
    driver.Open(WindowModel::FuncUnlockView, {function});
}

const GalleryEntries kEntries{
    {.view = WindowModel::GuideView,
     .show = ShowStep(WindowModel::GuideView, EGuideID::ClickStartGameBtn_46010),
     .settle = 1},
    {.view = WindowModel::GuideDialogueView,
     .show = ShowStep(WindowModel::GuideDialogueView, EGuideID::ReceivePassReward_40005),
     .settle = 4},
    {WindowModel::GuideMaskView},
    {.view = WindowModel::FuncUnlockView, .show = ShowUnlock},
};

// GuidedNewBase in home_base.cpp sets this back to true for its own pictures.
const VeteranTrait kVeteran([](standin::Player& player) { player.State<standin::UserSetting>().isGuideOpen = false; });

}  // namespace
}  // namespace wk::drive
