// What a running battle sends: the co-op relay, raid frames, revivals and backpack stages.

#include "proto/battle/ctl_battlelevel.pb.h"
#include "standin/feature.h"
#include "standin/features/raid_frames.h"

namespace wk::standin {
namespace {

/// The receiver drops what does not carry the id of its own battle, which only the two team-mates know.
void Relay(Player& sender, const md::SendClientBattleMessage& request, md::SendClientBattleMessageRsp& response) {
    Player& receiver = Found(sender.GetWorld().FindPlayer(request.uid()));
    Require(receiver.Uid() != sender.Uid() && !request.battleroundid().empty(), "");
    response.set_data(request.data());
    response.set_msgtype(request.msgtype());
    response.set_battleroundid(request.battleroundid());
    response.set_serialnum(request.serialnum());
    if (!sender.GetWorld().IsOnline(receiver.Uid())) {
        response.set_errorcode(Configs::ERROR_CODE_CUSTOM_TEAM_INVITE_PLAYER_OFF_LINE);
        return;
    }

    md::NoticeClientBattleMessage notice;
    notice.set_data(request.data());
    notice.set_msgtype(request.msgtype());
    notice.set_battleroundid(request.battleroundid());
    notice.set_serialnum(request.serialnum());
    receiver.Push<md::CMD_NOTICE_CLIENT_BATTLE_MESSAGE>(notice);
}

void KeepRaidFrames(Player& player, const md::ReportRankBattleFrame& request, md::ReportRankBattleFrameRsp&) {
    RaidFrames& raid = player.GetWorld().Shared<RaidFrames>(request.roundid());
    if (raid.attackerUid.empty()) raid.attackerUid = player.Uid();
    Require(raid.attackerUid == player.Uid() && !request.roundid().empty(), "");
    for (const md::RankBattleFrame& frame : request.frames()) raid.bySerial[frame.serialnum()] = frame;
}

void Revive(Player&, const md::ReviveInBattle& request, md::ReviveInBattleRsp& response) {
    response.set_level(request.level());
    response.set_levelmode(request.levelmode());
}

}  // namespace

WK_STANDIN_FEATURE(BattleMessages) {
    routes.Handle<md::CMD_SEND_CLIENT_BATTLE_MESSAGE>(Relay);
    routes.Handle<md::CMD_REPORT_RANK_BATTLE_FRAME>(KeepRaidFrames);
    routes.Handle<md::CMD_REVIVE_IN_BATTLE>(Revive);
    routes.Acknowledge<md::CMD_BATTLE_BACKPACK_WAVE>();
}

}  // namespace wk::standin
