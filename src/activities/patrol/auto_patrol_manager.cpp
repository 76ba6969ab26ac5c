/*
 * Caches the server's last patrol reply and answers questions about it: time patrolled, fast
 * patrols left, rewards waiting, and the lobby's red dot. GetPatrolInfo stores a reply and Forget
 * drops it. FastPatrol and TakePatrolReward leave the cached reply alone: they show what was
 * granted and then ask for the patrol again, so new state comes in by one path. Init runs once
 * before use, since it reads the cap and hooks the return to login.
 */
#include "activities/patrol/auto_patrol_manager.h"

#include <limits>

#include "commerce/pass/lobby_month_card_manager.h"
#include "config/enums/error_code.h"
#include "config/enums/month_card.h"
#include "config/tables/episode_config.h"
#include "config/tables/global_base_config.h"
#include "core/log/log.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/scene/logic_scene_manager.h"
#include "core/util/time_utils.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "net/login/server_manager.h"
#include "net/session/socket_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

constexpr int kCapRow = 9;
constexpr int kSecondsPerHour = 3600;

int PassedLevel() { return LobbyPlayerDataManager::Instance().GetPlayerPassLevel(); }

/// Shows what a patrol reply granted, then asks for the patrol as it stands now.
void ShowThenRefetch(const google::protobuf::RepeatedPtrField<md::Reward>& rewards) {
    if (!rewards.empty()) ViewHelper::showCommonRewardView(rewards);
    // The replies that lead here carry rewards, not the new patrol state, so without this request
    // the start time, count and waiting rewards would stay as before.
    AutoPatrolManager::Instance().GetPatrolInfo();
}

}  // namespace

void AutoPatrolManager::Init() {
    initData();
    // Kept, the next account would see this one's waiting rewards and lit dot before its own patrol comes.
    EventDispatcher::Add(kOnBackToLogIn, {this, &AutoPatrolManager::Forget});
}

void AutoPatrolManager::initData() {
    // A missing row, or one of 0 hours or less, leaves the 28800 seconds set in the header. A row
    // of 10 hours gives 36000.
    const auto* row = Configs::GlobalBaseConfig().Find(kCapRow);
    if (!row || row->IntPara <= 0) return;
    // A cap of more hours than an int holds in seconds is a broken row: it keeps the default rather than wrapping.
    if (row->IntPara > std::numeric_limits<int>::max() / kSecondsPerHour) {
        Log::LogError("GlobalBaseConfig {0}: a patrol cap of {1} hours is beyond the clock", kCapRow, row->IntPara);
        return;
    }
    patrolMaxSecond = row->IntPara * kSecondsPerHour;
}

void AutoPatrolManager::Forget() {
    patrolInfo.reset();
    // Set directly, because updateRedDotDatas does nothing once the info is gone.
    RedDotManager::setRedDotCount(RedDotID::mainView_autoPatrol, 0);
}

bool AutoPatrolManager::isOpen() const { return patrolInfo && PassedLevel() > 0; }

int AutoPatrolManager::getPatrolTime() const {
    // A start below 1 counts as no running patrol.
    if (!patrolInfo || patrolInfo->starttime() < 1) return 0;
    // With the default cap, a start 90 seconds ago gives 90 and one 30000 seconds ago gives 28800.
    return std::min(patrolMaxSecond, static_cast<int32_t>(ServerManager::ServerTime() - patrolInfo->starttime()));
}

std::string AutoPatrolManager::getPatrolTimeStr() const { return TimeUtils::FormatSecondToHHMMSS(getPatrolTime()); }

std::string AutoPatrolManager::getPatrolNumStr() const {
    if (!patrolInfo) return "";
    return std::to_string(std::max(0, patrolInfo->maxfastpatrolnum() - patrolInfo->hadfastpatrolnum()));
}

const google::protobuf::RepeatedPtrField<md::Reward>* AutoPatrolManager::getPatrolCanGetReward() const {
    // The pointer leads into the cached reply, so don't keep it past Forget or the next reply.
    return patrolInfo ? &patrolInfo->rewardlist() : nullptr;
}

const Configs::Array<Configs::Array<int>>* AutoPatrolManager::getCurLevelPatrolReward() const {
    if (PassedLevel() <= 0) return nullptr;
    // Needs no patrol reply, so the income can be shown before the first one. It is also null when
    // the passed level has no row.
    const auto* episode = Configs::EpisodeConfig().Find(PassedLevel());
    return episode ? &episode->PatrolRewards : nullptr;
}

void AutoPatrolManager::GetPatrolInfo(Callback callback) {
    SocketManager::SendPbMsg<md::CMD_GET_PATROL_INFO>(
        {}, {this, [this, callback](const Reply<md::GetPatrolInfoRsp>& reply) {
                 // A patrol always allows quick patrols, so an empty body is no state: the info kept stands, and the
                 // login pop-up is not shown from it.
                 const bool answered = reply && reply->ByteSizeLong() > 0;
                 if (answered) {
                     // Stored before the event fires, because listeners read the new state back
                     // through the getters.
                     patrolInfo = *reply;
                     EventDispatcher::Fire(kGetPatrolInfoSuccess);
                     updateRedDotDatas();
                 }
                 // Runs for failed and empty replies too, with false, so a caller waiting on it is
                 // not left hanging by a refusal.
                 if (callback) callback(answered);
             }});
}

void AutoPatrolManager::updateRedDotDatas() const {
    // The dot is a plain on or off: three waiting rewards still count as 1.
    if (patrolInfo)
        RedDotManager::setRedDotCount(RedDotID::mainView_autoPatrol, patrolInfo->rewardlist().empty() ? 0 : 1);
}

void AutoPatrolManager::FastPatrol(int Level) {
    md::FastPatrol request;
    request.set_level(Level);
    SocketManager::SendPbMsg<md::CMD_FAST_PATROL>(
        request, {this, [](const Reply<md::FastPatrolRsp>& reply) {
                      // The status is looked at just for a refused patrol. Two refusals open a way
                      // to go on, more energy or the sweep card's offer; another status shows
                      // nothing from here.
                      if (reply) return ShowThenRefetch(reply->rewardlist());
                      if (reply.status == Configs::ERROR_CODE_BATTLE_LEVEL_ENERY_NO_ENOUGH)
                          ViewHelper::ShowEnergyNoEnoughHandle();
                      if (reply.status == Configs::ERROR_CODE_BATTLE_LEVEL_NO_SWEEP_TIMES)
                          LobbyMonthCardManager::Instance().ShowSingleBuyMonthCardView(Configs::MONTH_CARD_SWEEP,
                                                                                       false);
                  }});
}

void AutoPatrolManager::TakePatrolReward() {
    SocketManager::SendPbMsg<md::CMD_TAKE_PATROL_REWARD>({}, {this, [](const Reply<md::TakePatrolRewardRsp>& reply) {
                                                                  if (reply) ShowThenRefetch(reply->rewardlist());
                                                              }});
}

}  // namespace wk
