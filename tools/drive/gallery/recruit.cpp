#include "commerce/shop/lobby_shop_manager.h"
#include "standin/feature.h"
#include "tools/drive/gallery.h"

namespace wk::drive {
namespace {

constexpr int kHeroTicket = 10501021;
constexpr int kMercenaryPage = 362;

void HoldsHeroTickets(standin::Player& player) { player.Item(kHeroTicket).set_num(12); }

/// The recruit window once the lobby has the recruit pages' goods.
std::function<void(Driver&)> ShowRecruit(Args args) {
    return [args](Driver& driver) {
        driver.WaitUntil("the recruit pages", [] { return !LobbyShopManager::Instance().GetRecruitList().empty(); });
        driver.Open(WindowModel::RecruitView, args);
    };
}

const GalleryEntries kEntries{
    {.view = WindowModel::RecruitView, .show = ShowRecruit({}), .account = HoldsHeroTickets},
    {.view = WindowModel::RecruitView, .show = ShowRecruit({kMercenaryPage}), .variant = "Mercenary"},
};

}  // namespace
}  // namespace wk::drive
