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

md::AdvertiseUnit UnitOf(Player& player, int adId) {
    md::AdvertiseUnit unit;
    unit.set_id(adId);
    unit.set_viewcount(player.Daily<AdViewsToday>().views[adId]);
    unit.set_dailylimit(ads::kDailyLimit);
    return unit;
}

void GetAdViewedCount(Player& player, const md::GetAdViewedCount& request, md::GetAdViewedCountRsp& response) {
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
    const int taken = std::clamp(reported, 0, left);
    left -= taken;
    return taken;
}

bool ads::HasViewLeft(Player& player, int adId) { return player.Daily<AdViewsToday>().views[adId] < kDailyLimit; }

WK_STANDIN_FEATURE(Ads) { routes.Handle<md::CMD_GET_AD_VIEWED_COUNT>(GetAdViewedCount); }

}  // namespace wk::standin
