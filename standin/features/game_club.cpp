// The game club. A real server checks the host's signature over its data; the stand-in takes any complete record
// and, at the first, counts the three club tasks (share, like, comment) as done.

#include "config/enums/task_behavior.h"
#include "proto/lobby/ctl_channelsystem.pb.h"
#include "proto/task/ctl_task.pb.h"
#include "standin/feature.h"

namespace wk::standin {
namespace {

constexpr md::CHANNEL_REWARD_TYPE kClubDeeds[] = {md::CHANNEL_REWARD_TYPE_WX_SHARE_GAME_CIRCLE,
                                                  md::CHANNEL_REWARD_TYPE_WX_GAME_CIRCLE_Like,
                                                  md::CHANNEL_REWARD_TYPE_WX_GAME_CIRCLE_COMMENT};

struct GameClub {
    bool reported = false;
    WK_STATE(GameClub, reported)
};

void Report(Player& player, const md::ReportGameClubData& request, md::ReportGameClubDataRsp&) {
    Require(!request.signature().empty() && !request.encrypteddata().empty() && !request.iv().empty(),
            "游戏圈数据无效");
    if (std::exchange(player.State<GameClub>().reported, true)) return;
    for (const auto deed : kClubDeeds) player.Publish(Did{Configs::TASK_BEHAVIOR_CHANNEL_REAWRD_TYPE, 1, deed});
}

}  // namespace

WK_STANDIN_FEATURE(GameClub) { routes.Handle<md::CMD_REPORT_GAME_CLUB_DATA>(Report); }

}  // namespace wk::standin
