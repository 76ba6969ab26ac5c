#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>

#include "core/singleton.h"
#include "engine/task/task.h"
#include "proto/clan/ctl_clanbattle.pb.h"
#include "social/guild/guild_data.h"

namespace wk {

/// The guild war as the last info reply told it: the phase, both guilds and their towers, the player's own record,
/// the war day's times and the pages seen today.
struct GuildWarData {
    void UpdateGuildWarDataWithMsg(const md::GetClanBattleInfoRsp& reply);
    void UpdateClanBattleIsViewData(md::CLAN_BATTLE_VIEW_TYPE type, bool isView);
    void UpdateRedPoint() const;
    void UpdateChallengeRedPoint() const;
    void UpdateDonateRedPoint() const;
    void UpdateTowerRedPoint() const;
    bool IsStationed() const;

    md::CLAN_BATTLE_TYPE m_clanBattleType = md::CLAN_BATTLE_TYPE_UNKNOWN;
    std::optional<GuildBaseInfoData> m_myClan;
    std::optional<GuildBaseInfoData> m_enemyClan;
    std::map<int, md::ClanBattleRoutineData> m_myRoutineDatasDic;
    std::map<int, md::ClanBattleRoutineData> m_enemyRoutineDatasDic;
    std::optional<md::ClanBattleMember> m_clanBattleMemberInfo;
    std::string m_clanId;
    std::string m_captainUId;
    int m_curWeekNum = 0;
    int m_seasonWeekNum = 0;
    int m_curDayNum = 0;
    int64_t m_adjustTime = 0;
    int64_t m_gameStartTime = 0;
    int64_t m_gameEndTime = 0;
    std::map<int, int> diffToClanPVPIdDic;
    bool m_isOpen = false;
    std::string showStr;
    std::map<md::CLAN_BATTLE_VIEW_TYPE, bool> clanBattleViewTypeDic;
    bool m_showChallengeRedPoint = false;
    int m_BuyChallengeTimes = 0;
    int m_memberClanBattleScore = 0;
    int m_clanBattleFightTimes = 0;
    /// Coin donations left; the donation window's reply brings them.
    int m_RemainCoinDonateTimes = 0;
};

/// The guild war's requests: its state, and the pages whose red dots go out once seen.
class GuildWarManager : public Singleton<GuildWarManager> {
public:
    void Init();

    GuildWarData& GetGuildWarData() { return m_GuildWarData; }
    /// Asks for the war's state, only in a guild; fires "GetClanBattleInfoRsp".
    Task<> GetClanBattleInfo();
    Task<> ClanBattleIsViewReq(md::CLAN_BATTLE_VIEW_TYPE type);
    Task<> SetClanBattleViewReq(md::CLAN_BATTLE_VIEW_TYPE type);
    /// The seen flags of the donation and the tower pages, which are asked also without a guild.
    Task<> ReqClanBattleRedPointData();
    /// Whether the war window may open; with `showTip`, says why not.
    bool CheckCanEnterGuildWar(bool showTip) const;

private:
    void Forget();

    bool m_IsInit = false;
    GuildWarData m_GuildWarData;
};

}  // namespace wk
