#include "modes/leaderboard/leader_board_manager.h"
#include "standin/feature.h"
#include "tools/drive/gallery.h"

namespace wk::drive {
namespace {

constexpr int kVeteranCity = 6001;

/// The region window opens on a first choice, so it is shown as the scope box opens it.
void ShowRegionPicker(Driver& driver) {
    driver.Server().EditPlayer([](standin::Player& player) { player.Role().set_region(0); });
    driver.Open(WindowModel::LeaderBoardMainView);
    driver.Tap("selectRegionBtn");
    driver.WaitFor(WindowModel::SelectRegionView);
}

/// The fight-value board's rewards, opened from its button on the tier that the board has chosen.
void ShowFightRewards(Driver& driver) {
    driver.Open(WindowModel::LeaderBoardMainView, {md::LB_TYPE_RANK_FIGHT_VALUE});
    driver.Advance(0.3f);
    driver.Tap("btnShowReward");
    driver.WaitFor(WindowModel::RankRewardInfoView);
}

void ShowScopes(Driver& driver) {
    driver.Open(WindowModel::LeaderBoardMainView);
    driver.Tap("selectRegionBtn");
}

const GalleryEntries kEntries{
    {WindowModel::LeaderBoardMainView},
    {.view = WindowModel::LeaderBoardMainView, .args = {md::LB_TYPE_RANK_FIGHT_VALUE}, .variant = "FightValue"},
    {.view = WindowModel::LeaderBoardMainView, .args = {md::LB_TYPE_RANK_CHALLENGE_LEVEL}, .variant = "Challenge"},
    {.view = WindowModel::LeaderBoardMainView, .args = {md::LB_TYPE_RANK_LVRANK}, .variant = "Season"},
    {.view = WindowModel::LeaderBoardMainView, .show = ShowScopes, .variant = "Scopes"},
    {.view = WindowModel::RankRewardInfoView, .show = ShowFightRewards},
    {.view = WindowModel::SelectRegionView, .show = ShowRegionPicker},
};

// The veteran lives in a city of a province with several, and has a season score.
const VeteranTrait kVeteran([](standin::Player& player) {
    player.Role().set_region(kVeteranCity);
    player.Role().set_lvrankscore(420);
});

}  // namespace
}  // namespace wk::drive
