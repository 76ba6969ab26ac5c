#include "battle/coop/coop_channel.h"

#include <deque>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "battle/actors/hero.h"
#include "battle/actors/player_mgr.h"
#include "battle/battle_events.h"
#include "battle/battle_main.h"
#include "battle/battle_round.h"
#include "battle/round/team_elite_round.h"
#include "battle/skills/battle_skill_cfg.h"
#include "battle/skills/skill_factory.h"
#include "config/tables/error_code.h"
#include "core/log/log.h"
#include "core/util/time_utils.h"
#include "net/session/socket_manager.h"
#include "proto/battle/ctl_battlelevel.pb.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

using Json = nlohmann::ordered_json;
using Message = md::SendClientBattleMessage;

/// The interval doubles after this many further resends of the same message.
constexpr int kResendsPerInterval = 3;

std::string Encode(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

void Transmit(const Message& message) { SocketManager::SendPbMsg<md::CMD_SEND_CLIENT_BATTLE_MESSAGE>(message); }

void Repeat(Hero& mate, const Json& action) {
    const SkillID skill = action.at("skillID");
    if (!SkillFactory::Has(skill)) throw Error("the team-mate uses the unknown skill " + EnumName(skill));
    switch (action.at("type").get<BattleSkillSyncData::Type>()) {
        case BattleSkillSyncData::Type::AddSkill: mate.AddSKill(skill, true, false); break;
        case BattleSkillSyncData::Type::AddBuffSkill:
            // The upgrade's row is looked up (its key is the id itself) so that an unknown one is refused, as an
            // unknown skill is above.
            mate.skillComp->AddBuffSkill(
                skill, BattleSkillCfg::BattleSkillBuffCfgs.At(action.at("buffSkillID")).BattleSkillID, false);
            break;
        case BattleSkillSyncData::Type::CastCombatSkill: mate.skillComp->CastCombatSkill(skill, false); break;
    }
}

/// The channel of one battle. Its steps live here rather than in `PlayerMgr`, which forwards the two sends, so that
/// a battle's serials and queue end with it; its handlers take the decoded bodies, as the socket hands them.
class Channel : public Object {
public:
    void SendAction(const BattleSkillSyncData& action) {
        const Json json{{"type", action.type},
                        {"uid", action.uid},
                        {"skillID", action.skillID},
                        {"buffSkillID", action.buffSkillID}};
        battleMsgSyncQueue.push_back(Compose(md::CLIENT_BATTLE_MSG_TYPE_SKILL, ++_curBattleMsgSerialNum, Encode(json)));
        Transmit(battleMsgSyncQueue.front());
    }

    void SendChat(const BattleChatMsgData& line) {
        // Kept before it is sent, so that a reply that comes inside the send still finds its line.
        selfCachedChatMsg.try_emplace(++_curBattleMsgSerialNum, line);
        Transmit(Compose(md::CLIENT_BATTLE_MSG_TYPE_CHAT, _curBattleMsgSerialNum,
                         Encode({{"uid", line.uid}, {"msg", line.msg}})));
    }

    void Resend() {
        if (battleMsgSyncQueue.empty()) return;
        _checkSyncTimer += TimeUtils::deltaTime;
        if (_checkSyncTimer < _checkSyncTimeIntervavl) return;
        _checkSyncTimer = 0;
        const Message& oldest = battleMsgSyncQueue.front();
        if (std::exchange(_lstRepeatSendMsgSerialNum, oldest.serialnum()) != oldest.serialnum()) {
            _checkSyncTimeIntervavl = 1;
            _repeatSendSameMsgNum = 0;
        } else if (++_repeatSendSameMsgNum == kResendsPerInterval) {
            _checkSyncTimeIntervavl *= 2;
            _repeatSendSameMsgNum = 0;
        }
        Transmit(oldest);
    }

    void OnNoticeClientBattleMessage(const md::NoticeClientBattleMessage& notice) {
        // An action that comes before this side is ready goes unanswered, and so comes again.
        Hero* mate = PlayerMgr::OtherHero();
        if (!BattleMain::isInit || !mate || notice.battleroundid() != BattleRound::battleRoundId) return;
        if (notice.msgtype() == md::CLIENT_BATTLE_MSG_TYPE_RECEIVE) OnCostMsg(notice.serialnum());
        if (notice.msgtype() == md::CLIENT_BATTLE_MSG_TYPE_SKILL) OnAction(*mate, notice);
        if (notice.msgtype() == md::CLIENT_BATTLE_MSG_TYPE_CHAT) OnChat(*mate, Json::parse(notice.data()));
    }

    void OnSendClientBattleMessageRsp(const md::SendClientBattleMessageRsp& reply) {
        // An acknowledgement carries one of the team-mate's serials, which may equal that of an own line.
        if (reply.errorcode() < 0 || reply.msgtype() == md::CLIENT_BATTLE_MSG_TYPE_RECEIVE) return;
        const auto line = selfCachedChatMsg.extract(reply.serialnum());
        if (!line) return;
        if (reply.errorcode() == 0) {
            EventDispatcher::Fire(kOnBattleMsgSync, line.mapped());
        } else {
            UIManager::OpenWindow(WindowModel::CommonMsgView, {Configs::ErrorCode().At(reply.errorcode()).Text});
        }
    }

private:
    /// With `Transmit`, the `SendClientBattleMessage` step: a message for the team-mate, of this battle.
    static Message Compose(md::CLIENT_BATTLE_MSG_TYPE type, int serial, std::string data = {}) {
        Message message;
        message.set_uid(PlayerMgr::OtherHero()->GetPlayerUid());
        message.set_data(std::move(data));
        message.set_msgtype(type);
        message.set_battleroundid(BattleRound::battleRoundId);
        message.set_serialnum(serial);
        return message;
    }

    void OnCostMsg(int serial) {
        if (battleMsgSyncQueue.empty() || battleMsgSyncQueue.front().serialnum() != serial) return;
        battleMsgSyncQueue.pop_front();
        Log::LogInfo("【战斗同步】 完成一次战斗消息同步 {0} {1}   剩余 ::: {2}", md::CLIENT_BATTLE_MSG_TYPE_SKILL,
                     serial, battleMsgSyncQueue.size());
        if (!battleMsgSyncQueue.empty()) Transmit(battleMsgSyncQueue.front());
    }

    /// An action that cannot be repeated is acknowledged too, or it would hold up all that follow.
    void OnAction(Hero& mate, const md::NoticeClientBattleMessage& notice) {
        if (usedBattleMsgSet.insert(notice.serialnum()).second) {
            Guarded([&] {
                const Json action = Json::parse(notice.data());
                if (action.at("uid") != mate.GetPlayerUid()) throw Error("the team-mate acts in another player's name");
                Repeat(mate, action);
            });
        }
        SendBattleReceiveMsg(notice.serialnum());
    }

    static void SendBattleReceiveMsg(int serial) { Transmit(Compose(md::CLIENT_BATTLE_MSG_TYPE_RECEIVE, serial)); }

    static void OnChat(const Hero& mate, const Json& line) {
        // Only the team-mate speaks here: a line in the own or another name would be shown as theirs.
        if (line.at("uid") != mate.GetPlayerUid()) throw Error("the team-mate speaks in another player's name");
        EventDispatcher::Fire(kOnBattleMsgSync, BattleChatMsgData{mate.GetPlayerUid(), line.at("msg")});
    }

    uint16_t _curBattleMsgSerialNum = 0;
    std::deque<Message> battleMsgSyncQueue;  ///< Oldest first.
    std::set<int> usedBattleMsgSet;          ///< The team-mate's serials.
    std::map<int, BattleChatMsgData> selfCachedChatMsg;
    float _checkSyncTimer = 0;
    float _checkSyncTimeIntervavl = 1;
    int _lstRepeatSendMsgSerialNum = 0;
    int _repeatSendSameMsgNum = 0;
};

std::shared_ptr<Channel> channel;

/// Alone in a team battle, before the team-mate has loaded, there is no one to tell.
bool HasTeamMate() { return channel && PlayerMgr::OtherHero(); }

}  // namespace

void CoopChannel::Open() {
    Close();
    channel = std::make_shared<Channel>();
    SocketManager::RegisteHandler<md::CMD_NOTICE_CLIENT_BATTLE_MESSAGE>(
        {channel.get(), &Channel::OnNoticeClientBattleMessage});
    SocketManager::RegisteHandler<md::CMD_SEND_CLIENT_BATTLE_MESSAGE>(
        {channel.get(), &Channel::OnSendClientBattleMessageRsp});
}

void CoopChannel::Close() {
    if (!channel) return;
    SocketManager::UnRegisteHandler<md::CMD_NOTICE_CLIENT_BATTLE_MESSAGE>(
        {channel.get(), &Channel::OnNoticeClientBattleMessage});
    SocketManager::UnRegisteHandler<md::CMD_SEND_CLIENT_BATTLE_MESSAGE>(
        {channel.get(), &Channel::OnSendClientBattleMessageRsp});
    channel = nullptr;
}

void CoopChannel::OnUpdate() {
    if (channel && !BattleRound::teamEliteRound()->playerLeaved) channel->Resend();
}

void CoopChannel::SendSkillSyncMsg(const BattleSkillSyncData& action) {
    if (HasTeamMate()) channel->SendAction(action);
}

void CoopChannel::SendBattleChatMsg(const BattleChatMsgData& line) {
    if (HasTeamMate()) channel->SendChat(line);
}

}  // namespace wk
