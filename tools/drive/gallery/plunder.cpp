#include "base/plunder/season_manager.h"
#include "standin/player.h"
#include "tools/drive/gallery.h"

namespace wk::drive {
namespace {

/// A season some rounds in: the veteran stands in the middle of the ladder.
void SeasonStanding(standin::Player& player) {
    player.Role().set_lvrankscore(420);
    player.Role().set_lvrankid(3);
}

const VeteranTrait kVeteran(SeasonStanding);

void ShowSeasonRanks(Driver& driver) {
    SeasonManager::Instance().GetMineSeasonData();
    driver.Advance(0.3f);
    driver.Open(WindowModel::SeasonRankInfoView);
}

const GalleryEntries kEntries{
    {.view = WindowModel::SeasonRankInfoView, .show = ShowSeasonRanks},
};

}  // namespace
}  // namespace wk::drive
