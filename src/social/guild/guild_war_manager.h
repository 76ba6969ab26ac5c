#pragma once

#include <array>

#include "core/event.h"
#include "core/singleton.h"
#include "engine/task/task.h"
#include "net/session/in_flight.h"
#include "proto/clan/ctl_clanbattle.pb.h"
#include "social/guild/guild_war_data.h"

namespace wk {

inline const Event<> kGetClanBattleMemberInfoMsg{"GetClanBattleMemberInfoMsg"};
inline const Event<> kBuyChallengeTimesRsp{"BuyChallengeTimesRsp"};
inline const Event<> kGuildPVPDonateInfoChange{"GuildPVPDonateInfoChange"};
inline const Event<> kGetClanBattleSeasonDataMsg{"GetClanBattleSeasonDataMsg"};

/// The guild war's requests: its state, the members on each route, stationing, the captain's line-up, the extra
/// challenges, the damage-bonus donations, and the pages whose red dots go out once seen.
class GuildWarManager : public Singleton<GuildWarManager> {
public:
    /// The order in which the routes' member lists are asked.
    static constexpr std::array routineList{md::CLAN_BATTLE_ROUTINE_TOP, md::CLAN_BATTLE_ROUTINE_MID,
                                            md::CLAN_BATTLE_ROUTINE_BOT};
    /// A route holds this many members at most: one page lists them all, where pages of ten would drop the rest.
    static constexpr int kRoutineMemberPageSize = 25;

    void Init();

    GuildWarData& GetGuildWarData() { return m_GuildWarData; }
    /// Asks for the war's state, only in a guild; fires "GetClanBattleInfoRsp".
    Task<> GetClanBattleInfo();
    /// Fires "GetClanBattleMemberInfoMsg" after each reply.
    Task<> GetClanBattleMemberInfo(md::CLAN_BATTLE_ROUTINE routine, int pageIndex, int pageSize, bool isEnemyClan);
    Task<> GetMyOrEnemyClanBattleMemberInfo(bool isEnemyClan);
    /// Enemy before own for each route.
    Task<> GetAllClanBattleMemberInfo();
    /// Stations the player on a route, then asks again for the route joined and the one left.
    Task<> SetRoutineReq(md::CLAN_BATTLE_ROUTINE routine);
    /// The captain swaps the members of two routes.
    Task<> CaptainSetRoutineReq(md::CLAN_BATTLE_ROUTINE routine1, md::CLAN_BATTLE_ROUTINE routine2);
    /// The captain hides or shows a member of a route from the enemy.
    Task<> CaptainHideMemberReq(std::string uid, bool isHide, md::CLAN_BATTLE_ROUTINE routine);
    /// The season and the guild's rank in it; fires "GetClanBattleSeasonDataMsg".
    Task<> GetClanBattleSeasonData();
    /// Buys the season's card, then asks for the war again, since the card adds fights. False, and nothing sent, while
    /// a purchase is on its way.
    Task<bool> ReqClanBattleBuyCard(int seasonId);
    /// Fires "BuyChallengeTimesRsp". Nothing is sent while a purchase is on its way.
    Task<> BuyChallengeTimesReq();
    Task<> CheckDaySummaryReq();
    Task<> ClanBattleIsViewReq(md::CLAN_BATTLE_VIEW_TYPE type);
    Task<> SetClanBattleViewReq(md::CLAN_BATTLE_VIEW_TYPE type);
    /// The seen flags of the donation and the tower pages, which are asked also without a guild.
    Task<> ReqClanBattleRedPointData();
    Task<bool> ReqGetDonateClanBattle();
    /// Fires "GuildPVPDonateInfoChange".
    Task<bool> ReqDonateClanBattle(md::DONATE_CLAN_BATTLE_TYPE donateType);
    /// The week's matches of the group.
    Task<bool> ReqGetClanBattleRoundRecord();
    /// Whether the war window may open; with `showTip`, says why not.
    bool CheckCanEnterGuildWar(bool showTip) const;

private:
    void Forget();

    bool m_IsInit = false;
    GuildWarData m_GuildWarData;  // a member from the start, which its InitData would make
    /// The season card's purchase on its way: a second one would find the card bought.
    InFlight<> buyingCard_;
    /// An extra challenge's purchase on its way: the next one costs more than the price the first was offered at.
    InFlight<> buyingChallenge_;
};

}  // namespace wk
