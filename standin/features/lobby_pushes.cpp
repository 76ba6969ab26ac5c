// Pop-ups of the server's choosing: each is pushed after its triggers until it has been shown often enough that day.

#include "config/tables/interstitial_pop.h"
#include "proto/lobby/ctl_lobbypush.pb.h"
#include "standin/feature.h"

namespace wk::standin {
namespace {

struct PushesToday {
    std::map<int, int> shows;
    WK_STATE(PushesToday, shows)
};

void GetPushes(Player& player, const md::GetLobbyPushData& request, md::GetLobbyPushDataRsp& response) {
    for (const auto& row : Configs::InterstitialPop()) {
        const bool named = row.PopEvent.find(std::to_string(request.reqtype())) != std::string::npos;
        if (!named || row.IsOpen != 1 || row.JudgeByClientorServer != 0 ||
            player.Daily<PushesToday>().shows[row.ID] >= row.ShowCount) {
            continue;
        }
        md::PushData push;
        push.set_id(row.ID);
        bool withheld = false;
        player.Publish(LobbyPushWanted{&push, &withheld});
        if (!withheld) *response.add_pushlist() = std::move(push);
    }
}

void CountShows(Player& player, const md::AddLobbyPushCount& request, md::AddLobbyPushCountRsp&) {
    for (const int id : request.popidlist())
        ++player.Daily<PushesToday>().shows[Found(Configs::InterstitialPop().Find(id)).ID];
}

}  // namespace

WK_STANDIN_FEATURE(LobbyPushes) {
    routes.Handle<md::CMD_GET_LOBBY_PUSH_DATA>(GetPushes);
    routes.Handle<md::CMD_ADD_LOBBY_PUSH_COUNT>(CountShows);
}

}  // namespace wk::standin
