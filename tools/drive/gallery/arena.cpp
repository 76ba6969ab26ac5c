#include "standin/features/arena.h"
#include "config/enums/item_type.h"
#include "modes/arena/arena_manager.h"
#include "proto/commerce/ctl_battlepass.pb.h"
#include "standin/feature.h"
#include "standin/features/battle_passes.h"
#include "tools/drive/gallery.h"

namespace wk::drive {
namespace {

constexpr int kDuelsPlayed = 7;
constexpr int kTicketsHeld = 3;
constexpr int kArenaCoins = 1860;

/// A season under way: signed up, some duels won and lost against the tier's rivals, both ways round. Each duel the
/// player started raised the arena pass.
void PlaySomeDuels(standin::Player& player) {
    standin::arena::Enter(player);
    const std::vector<standin::Player*> players = player.GetWorld().Players();
    int attacks = 0;
    // Duels 2 and 5 are the rival's attacks, the other five the player's. Times step by 3100, from
    // 21700 before Now for duel 0 to 3100 before it for duel 6, so the history runs oldest first.
    for (int duel = 0; duel < kDuelsPlayed; ++duel) {
        standin::Player& rival = *players[(duel * 5) % players.size()];
        // The stride of five can land on the player's own entry; that duel is skipped, so attacks
        // may end below five.
        if (&rival == &player) continue;
        const bool attacking = duel % 3 != 2;
        const int64_t at = player.Now() - (kDuelsPlayed - duel) * 3100;
        const std::string round = "gallery-" + std::to_string(duel);
        attacking ? standin::arena::Duel(player, rival, duel % 2 == 0, round, at)
                  : standin::arena::Duel(rival, player, duel % 2 == 1, round, at);
        attacks += attacking ? 1 : 0;
    }
    standin::AddPassProgress(player, md::BATTLE_PASS_TYPE_ARENA, attacks);
    player.Grant(ToInt(EItemType::ArenaTicket), kTicketsHeld);
    player.Grant(10201029, kArenaCoins);
}

void ShowVersus(Driver& driver) {
    driver.Open(WindowModel::ArenaMainView);
    // Awaited, so that the loading view opens only after the match request has finished.
    driver.Await(ArenaManager::Instance().ReqArenaMatchEnemy());
    driver.Open(WindowModel::ArenaLoadingView);
}

const GalleryEntries kEntries{
    {.view = WindowModel::ArenaMainView, .account = PlaySomeDuels},
    {.view = WindowModel::ArenaMainView, .variant = "NotSignedUp"},
    {.view = WindowModel::ArenaLoadingView, .show = ShowVersus, .account = PlaySomeDuels, .settle = 1.2f},
    {.view = WindowModel::ArenaRecordView, .account = PlaySomeDuels},
    {.view = WindowModel::ArenaRewardView, .account = PlaySomeDuels},
    {.view = WindowModel::ArenaBattlePassView, .account = PlaySomeDuels},
    {.view = WindowModel::ArenaShopView, .account = PlaySomeDuels},
    {.view = WindowModel::MainBattleModelSelectView, .account = PlaySomeDuels, .variant = "Arena"},
};

}  // namespace
}  // namespace wk::drive
