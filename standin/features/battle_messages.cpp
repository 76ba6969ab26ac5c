// What a running battle sends: the co-op relay, raid frames, revivals and backpack stages.

#include <nlohmann/json.hpp>

#include "engine/text/utf8.h"
#include "proto/battle/ctl_battlelevel.pb.h"
#include "standin/feature.h"
#include "standin/features/battles.h"
#include "standin/features/raid_frames.h"

namespace wk::standin {
namespace {

constexpr char kNotInTheBattle[] = "你不在这场战斗中";
constexpr char kInvalidLine[] = "发送内容无效";
/// Characters of a line of the team chat, as of a chat message.
constexpr size_t kLongestLine = 200;

bool IsIn(Player& player, const std::string& roundId) {
    return !roundId.empty() && player.State<RunningBattle>().roundId == roundId;
}

/// A line of the team chat reaches the mate as a chat message does: its words, the JSON's "msg", are checked as
/// what others read. The rest of the relay is the two clients' own business.
void RequireReadableLine(const md::SendClientBattleMessage& request) {
    if (request.msgtype() != md::CLIENT_BATTLE_MSG_TYPE_CHAT) return;
    const auto line = nlohmann::json::parse(request.data(), nullptr, false);
    const auto words = line.is_object() ? line.find("msg") : line.end();
    Require(words != line.end() && words->is_string(), kInvalidLine);
    const auto& text = words->get_ref<const std::string&>();
    RequireMessage(text, kInvalidLine);
    Require(CountCharacters(text) <= kLongestLine, "发送内容过长", Configs::ERROR_CODE_MAXIMUM_WORDS);
}

/// Only between the players of one running battle: a team-mate who has left it is answered as gone.
void Relay(Player& sender, const md::SendClientBattleMessage& request, md::SendClientBattleMessageRsp& response) {
    Player& receiver = Found(sender.GetWorld().FindPlayer(request.uid()));
    Require(receiver.Uid() != sender.Uid() && IsIn(sender, request.battleroundid()), kNotInTheBattle);
    RequireReadableLine(request);
    response.set_data(request.data());
    response.set_msgtype(request.msgtype());
    response.set_battleroundid(request.battleroundid());
    response.set_serialnum(request.serialnum());
    if (!sender.GetWorld().IsOnline(receiver.Uid()) || !IsIn(receiver, request.battleroundid())) {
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

/// A raid's frames come from its attacker alone, named when the raid began, and only while the attacker fights it:
/// a raid that has ended keeps the replay it had.
void KeepRaidFrames(Player& player, const md::ReportRankBattleFrame& request, md::ReportRankBattleFrameRsp&) {
    Require(IsIn(player, request.roundid()), kNotInTheBattle);
    RaidFrames& raid = player.GetWorld().Shared<RaidFrames>(request.roundid());
    Require(raid.attackerUid == player.Uid(), "只有进攻方记录这场战斗");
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
