#include "commerce/shop/lobby_shop_manager.h"
#include "net/login/server_manager.h"
#include "standin/feature.h"
#include "tools/drive/gallery.h"

namespace wk::drive {
namespace {

constexpr int kHeroTicket = 10501021;
constexpr int kHeroPage = 361;
constexpr int kMercenaryPage = 362;
/// A sale of two days and a half.
constexpr int64_t kSaleSeconds = 60 * 3600 + 25 * 60;

void HoldsHeroTickets(standin::Player& player) { player.Item(kHeroTicket).set_num(12); }

/// The recruit window once the lobby has the recruit pages' goods.
std::function<void(Driver&)> ShowRecruit(Args args) {
    return [args](Driver& driver) {
        driver.WaitUntil("the recruit pages", [] { return !LobbyShopManager::Instance().GetRecruitList().empty(); });
        driver.Open(WindowModel::RecruitView, args);
    };
}

/// The recruit window while the hero page is sold for a time: its tab tagged, the time left above the banner.
void ShowTimedRecruit(Driver& driver) {
    driver.WaitUntil("the recruit pages", [] { return !LobbyShopManager::Instance().GetRecruitList().empty(); });
    LobbyShopManager::Instance().data->at(kHeroPage).back().set_endtime(ServerManager::ServerTime() + kSaleSeconds);
    driver.Open(WindowModel::RecruitView, {});
}

const GalleryEntries kEntries{
    {.view = WindowModel::RecruitView, .show = ShowRecruit({}), .account = HoldsHeroTickets},
    {.view = WindowModel::RecruitView, .show = ShowRecruit({kMercenaryPage}), .variant = "Mercenary"},
    {.view = WindowModel::RecruitView, .show = ShowTimedRecruit, .account = HoldsHeroTickets, .variant = "Timed"},
};

}  // namespace
}  // namespace wk::drive
