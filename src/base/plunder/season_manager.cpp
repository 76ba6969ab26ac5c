#include "base/plunder/season_manager.h"

#include "core/scene/logic_scene_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "net/events.h"
#include "net/session/socket_manager.h"

namespace wk {
namespace {

/// The key of the PvP season in a season-data reply.
constexpr int kPvpSeasonKey = md::SEASON_TYPE_PVP;

SeasonData& Seasons() { return SeasonManager::Instance().Data(); }

}  // namespace

bool SeasonRankInfoItemData::playerIsLocal() const { return Seasons().GetMineRankID() == rankID; }

const SeasonRankInfoItemData* SeasonPlayerData::GetCurRankInfoData() const { return Seasons().GetRankInfo(rankID); }

std::string SeasonPlayerData::GetRankName() const {
    const auto* rank = GetCurRankInfoData();
    return rank ? rank->GetName() : std::string();
}

void SeasonManager::Init() {
    // Once per process: a second start would hear every season notice and login twice.
    if (std::exchange(isInit, true)) return;
    // Any season notice means the own record moved: its status and body say nothing more, so neither is read.
    SocketManager::RegisteReplyHandler<md::CMD_NOTICE_USER_SEASON>(
        {this, [this](const ReplyOf<md::CMD_NOTICE_USER_SEASON>&) { OnUserSeason(); }});
    // The login reply holds nothing the season needs: its arrival alone sends for the configuration.
    EventDispatcher::Add(kLoginSuccess, {this, [this](const md::LoginRsp&) { OnLoginSuccess(); }});
    EventDispatcher::Add(kOnBackToLogIn, {this, &SeasonManager::Forget});
}

// Kept, the next account would be shown this one's rank and score; the season itself is the server's and stays.
void SeasonManager::Forget() {
    data.Forget();
    isInitMineSeasonData = false;
}

void SeasonManager::OnLoginSuccess() { GetSeasonCfg(); }

void SeasonManager::OnUserSeason() { GetMineSeasonData(); }

void SeasonManager::GetSeasonCfg() {
    SocketManager::SendPbMsg<md::CMD_GET_SEASON_CFG>({}, {this, [this](const ReplyOf<md::CMD_GET_SEASON_CFG>& reply) {
                                                              if (reply && reply->has_seasoncfg())
                                                                  data.UpdateInfoWithInfo(&reply->seasoncfg());
                                                          }});
}

void SeasonManager::GetSeasonData(const std::string& uid, Delegate<bool> callback) {
    md::GetSeasonData request;
    request.set_uid(uid);
    SocketManager::SendPbMsg<md::CMD_GET_SEASON_DATA>(
        request, {this, [this, uid, callback](const ReplyOf<md::CMD_GET_SEASON_DATA>& reply) {
                      if (!reply) return callback(false);
                      for (const auto& entry : reply->seasonmap()) {
                          if (entry.key() != kPvpSeasonKey || uid != LobbyPlayerDataManager::Instance().Uid()) continue;
                          data.UpdateMineInfo(&entry.value());
                          isInitMineSeasonData = true;
                      }
                      EventDispatcher::Fire(kGetSeasonDataSucc, uid);
                      callback(true);
                  }});
}

void SeasonManager::GetMineSeasonData() { GetSeasonData(LobbyPlayerDataManager::Instance().Uid()); }

void SeasonManager::InitGetMineSeasonData() {
    if (!isInitMineSeasonData) GetMineSeasonData();
}

}  // namespace wk
