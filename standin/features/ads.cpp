/*
 * Counts the adverts a player watches in a day in two separate tallies: views per placement, and
 * views still to be reported. `SpendView` raises both, `Watched` only the second, and
 * `TakeReportedViews` lowers only the second, so reporting a view never gives back any of the
 * placement's daily allowance.
 */
#include "standin/features/ads.h"

#include <algorithm>

#include "proto/lobby/ctl_ad.pb.h"
#include "standin/feature.h"

namespace wk::standin {
namespace {

struct AdViewsToday {
    std::map<int, int> views;
    WK_STATE(AdViewsToday, views)
};

/// The adverts that paid for a request today and that no task report has counted yet.
struct UnreportedViews {
    int count = 0;
    WK_STATE(UnreportedViews, count)
};

/// Today's views of a placement, read without keeping an entry for a placement never viewed.
int ViewsOf(Player& player, int adId) {
    const auto& views = player.Daily<AdViewsToday>().views;
    const auto found = views.find(adId);
    return found == views.end() ? 0 : found->second;
}

md::AdvertiseUnit UnitOf(Player& player, int adId) {
    md::AdvertiseUnit unit;
    unit.set_id(adId);
    unit.set_viewcount(ViewsOf(player, adId));
    unit.set_dailylimit(ads::kDailyLimit);
    return unit;
}

void GetAdViewedCount(Player& player, const md::GetAdViewedCount& request, md::GetAdViewedCountRsp& response) {
    Bounded(request.ids_size(), 0, kMostLookedUpAtOnce);
    // An id of 0 or less asks for no single placement. The list is answered as well, so an id
    // given in both places appears twice.
    if (request.id() > 0) *response.add_ads() = UnitOf(player, request.id());
    for (const int adId : request.ids()) *response.add_ads() = UnitOf(player, adId);
}

}  // namespace

void ads::SpendView(Player& player, int adId) {
    int& views = player.Daily<AdViewsToday>().views[adId];
    Require(views < kDailyLimit, "今日观看次数已用完");
    ++views;
    Watched(player);
}

void ads::Watched(Player& player) { ++player.Daily<UnreportedViews>().count; }

int ads::TakeReportedViews(Player& player, int reported) {
    int& left = player.Daily<UnreportedViews>().count;
    // With 2 views left, a report of 5 takes 2 and leaves 0; a negative report takes none.
    const int taken = std::clamp(reported, 0, left);
    left -= taken;
    return taken;
}

bool ads::HasViewLeft(Player& player, int adId) { return ViewsOf(player, adId) < kDailyLimit; }

WK_STANDIN_FEATURE(Ads) { routes.Handle<md::CMD_GET_AD_VIEWED_COUNT>(GetAdViewedCount); }

}  // namespace wk::standin
