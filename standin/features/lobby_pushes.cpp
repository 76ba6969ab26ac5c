// Pop-ups of the server's choosing: each is pushed after its triggers until it has been shown often enough that day,
// a few at a time, so that a login or a return from battle is not a long row of them.

#include <algorithm>

#include "config/tables/interstitial_pop.h"
#include "proto/lobby/ctl_lobbypush.pb.h"
#include "standin/feature.h"

namespace wk::standin {
namespace {

/// The most pop-ups one request is given: two at a login, one on the way back from a battle, where the player wants
/// to play on. The others come with the next requests: those offered least often today first, so that one whose
/// window the client passes over does not hold back the rest, then by their order.
constexpr int kMostPushesAtOnce = 2;
constexpr int kMostPushesAfterBattle = 1;

struct PushesToday {
    std::map<int, int> shows;
    std::map<int, int> offers;
    WK_STATE(PushesToday, shows, offers)
};

void GetPushes(Player& player, const md::GetLobbyPushData& request, md::GetLobbyPushDataRsp& response) {
    PushesToday& today = player.Daily<PushesToday>();
    std::vector<const Configs::InterstitialPopItem*> due;
    for (const auto& row : Configs::InterstitialPop()) {
        const bool named = row.PopEvent.find(std::to_string(request.reqtype())) != std::string::npos;
        if (named && row.IsOpen == 1 && row.JudgeByClientorServer == 0 && today.shows[row.ID] < row.ShowCount)
            due.push_back(&row);
    }
    std::ranges::stable_sort(due, {}, [&today](const Configs::InterstitialPopItem* row) {
        return std::pair(today.offers[row->ID], row->Sort);
    });
    const int most = request.reqtype() == md::PUSH_REQ_BATTLE_FINISH ? kMostPushesAfterBattle : kMostPushesAtOnce;
    for (const Configs::InterstitialPopItem* row : due) {
        if (response.pushlist_size() >= most) break;
        md::PushData push;
        push.set_id(row->ID);
        bool withheld = false;
        player.Publish(LobbyPushWanted{&push, &withheld});
        if (withheld) continue;
        ++today.offers[row->ID];
        *response.add_pushlist() = std::move(push);
    }
}

void CountShows(Player& player, const md::AddLobbyPushCount& request, md::AddLobbyPushCountRsp&) {
    Bounded(request.popidlist_size(), 0, kMostLookedUpAtOnce);
    Bounded(request.pushdata().intparams_size(), 0, kMostLookedUpAtOnce);
    for (const int id : request.popidlist())
        ++player.Daily<PushesToday>().shows[Found(Configs::InterstitialPop().Find(id)).ID];
    const auto& shown = request.popidlist();
    if (request.has_pushdata() && std::ranges::find(shown, request.pushdata().id()) != shown.end())
        player.Publish(LobbyPushShown{&request.pushdata()});
}

}  // namespace

WK_STANDIN_FEATURE(LobbyPushes) {
    routes.Handle<md::CMD_GET_LOBBY_PUSH_DATA>(GetPushes);
    routes.Handle<md::CMD_ADD_LOBBY_PUSH_COUNT>(CountShows);
}

}  // namespace wk::standin
