#include "proto/instance/ctl_instance.pb.h"
#include "standin/features/instance_battles.h"
#include "tools/drive/gallery.h"

namespace wk::drive {
namespace {

constexpr int kPassed = 6;

void PassSome(standin::Player& player) { standin::trials::RecordWins(player, md::InstanceTypeCoin, kPassed, 3); }

void PassAll(standin::Player& player) { standin::trials::RecordWins(player, md::InstanceTypeCoin, 10, 3); }

/// The trial's tickets spent, with adverts left.
void SpendTickets(standin::Player& player) {
    PassSome(player);
    standin::trials::SpendAllTickets(player, md::InstanceTypeCoin);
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
};

}  // namespace
}  // namespace wk::drive
