#include "config/enums/item_type.h"
#include "modes/trials/lobby_collection_trial_manager.h"
#include "proto/instance/ctl_instance.pb.h"
#include "standin/features/instance_battles.h"
#include "tools/drive/gallery.h"

namespace wk::drive {
namespace {

// Levels won by a player of the gallery's power: the next recommends about three times what it has.
constexpr int kPassed = 2;
constexpr int kCoinTicket = ToInt(EItemType::GoldRushTicket);
constexpr int kHeroTicket = ToInt(EItemType::HeroTrailTicket);
constexpr int kWeaponTicket = ToInt(EItemType::WeaponTrailTicket);

/// Fewer tickets than the trial holds at most, the next on its way: a player who has played today.
void HoldTickets(standin::Player& player, md::InstanceType type, int ticket, int count) {
    standin::trials::SpendAllTickets(player, type);
    player.Grant(ticket, count);
}

void PassSome(standin::Player& player) {
    standin::trials::RecordWins(player, md::InstanceTypeCoin, kPassed, 3);
    HoldTickets(player, md::InstanceTypeCoin, kCoinTicket, 3);
}

void PassAll(standin::Player& player) {
    standin::trials::RecordWins(player, md::InstanceTypeCoin, 10, 3);
    HoldTickets(player, md::InstanceTypeCoin, kCoinTicket, 2);
}

/// The trial's tickets spent, with adverts left.
void SpendTickets(standin::Player& player) {
    PassSome(player);
    standin::trials::SpendAllTickets(player, md::InstanceTypeCoin);
}

/// Hero levels 1 and 2 at three stars, level 3 at one, and the weapon trial's first level.
void HeroStars(standin::Player& player) {
    standin::trials::RecordWins(player, md::InstanceTypeHero, 3, 1);
    standin::trials::RecordWins(player, md::InstanceTypeHero, 2, 3);
    standin::trials::RecordWins(player, md::InstanceTypeWeapon, 1, 2);
    HoldTickets(player, md::InstanceTypeHero, kHeroTicket, 4);
    HoldTickets(player, md::InstanceTypeWeapon, kWeaponTicket, 1);
}

/// The list of the hero trial, once the selector has fetched its data.
void OpenHeroList(Driver& driver) {
    LobbyHeroTrialManager::Instance().GetDataReq();
    driver.Open(WindowModel::GoldRushMainView, {md::InstanceTypeHero});
}

/// The rewards of the weapon trial's first level, which has been won.
void PreviewRewards(Driver& driver) {
    LobbyWeaponTrialManager::Instance().GetDataReq();
    driver.Open(WindowModel::GoldRushMainView, {md::InstanceTypeWeapon});
    driver.Tap("btnReward");
}

const GalleryEntries kEntries{
    {.view = WindowModel::GoldRushLevelPreView, .args = {md::InstanceTypeCoin}, .account = PassSome},
    {.view = WindowModel::GoldRushLevelPreView,
     .args = {md::InstanceTypeCoin},
     .account = PassAll,
     .variant = "AllPassed"},
    {.view = WindowModel::GoldRushLevelPreView,
     .args = {md::InstanceTypeCoin},
     .account = SpendTickets,
     .variant = "Advert"},
    {.view = WindowModel::GoldRushMainView, .show = OpenHeroList, .account = HeroStars},
    {.view = WindowModel::GoldRushMainView,
     .args = {md::InstanceTypeWeapon},
     .show = PreviewRewards,
     .account = HeroStars,
     .variant = "Rewards"},
    {WindowModel::GoldRushShopView},
};

}  // namespace
}  // namespace wk::drive
