#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "activities/framework/maze_rank_reward_data.h"
#include "core/item/prop_data.h"
#include "proto/clan/ctl_clanbattle.pb.h"
#include "proto/clan/ctl_clanbattleseason.pb.h"
#include "social/guild/guild_data.h"

namespace wk::Configs {
struct ClanPVPRankItem;
}  // namespace wk::Configs

namespace wk {

/// The guild war's fixed names and kinds.
struct GuildWarEnum {
    /// The two leaderboards.
    enum class GuildPVPRankType { Season = 0, Week = 1 };
    /// The towers' names by position, from the top.
    static const std::map<int, std::string> GuildWarTowerNameDic;
};
using GuildPVPRankType = GuildWarEnum::GuildPVPRankType;

using GuildWarMembers = std::vector<md::ClanBattleMember>;

/// The members on each route of both guilds, as the last member replies listed them.
struct GuildWarRoutineData {
    void UpdateGuildWarMemberInfoWithMsg(const md::GetClanBattleMemberInfoRsp& reply);

    std::optional<GuildWarMembers> GetMyMemberHideList(md::CLAN_BATTLE_ROUTINE routine);
    std::optional<GuildWarMembers> GetMyMemberShowList(md::CLAN_BATTLE_ROUTINE routine);
    std::optional<GuildWarMembers> GetEnemyMemberHideList(md::CLAN_BATTLE_ROUTINE routine);
    std::optional<GuildWarMembers> GetEnemyMemberShowList(md::CLAN_BATTLE_ROUTINE routine);
    /// Hidden members, then (during preparation, when some are hidden) an empty row that the defence list draws as a
    /// description, then the visible members. The lists sit inside the war data and cannot see its phase, so the
    /// caller passes it.
    GuildWarMembers GetMyMemberAllList(md::CLAN_BATTLE_ROUTINE routine, md::CLAN_BATTLE_TYPE phase);
    GuildWarMembers GetEnemyMemberAllList(md::CLAN_BATTLE_ROUTINE routine);
    static int GetMemberPower(const md::ClanBattleMember& member);
    int GetSelfTowerMemberNum(md::CLAN_BATTLE_ROUTINE routine, md::CLAN_BATTLE_TYPE phase);
    int GetEnemyTowerMemberNum(md::CLAN_BATTLE_ROUTINE routine);

    std::map<md::CLAN_BATTLE_ROUTINE, GuildWarMembers> m_myMemberDatasDic;
    std::map<md::CLAN_BATTLE_ROUTINE, GuildWarMembers> m_enemyMemberDatasDic;
    std::map<md::CLAN_BATTLE_ROUTINE, GuildWarMembers> m_myMemberHideDic;
    std::map<md::CLAN_BATTLE_ROUTINE, GuildWarMembers> m_enemyMemberHideDic;
};

/// The guild's damage bonus for the war day, raised by its members' donations.
struct GuildPVPDonateData {
    template <class Reply>
    void UpdateWithSrvMsg(const Reply& reply) {
        m_RemainCoinDonateTimes = reply.remaincointimes();
        m_RemainDiamondDonateTimes = reply.remaindiamondtimes();
        m_CurrentLevel = reply.donatelv();
        m_TotalProgress = reply.donatevalue();
        m_CurrentProgress = reply.excessdonatevalue();
    }
    int GetCurDamageIncrease() const;
    int GetAddDiamondExp() const;
    int GetAddCoinExp() const;
    /// What the next level needs; -1 at the highest level.
    int GetCurLevelNeed() const;
    bool IsMaxLevel() const { return GetCurLevelNeed() < 1; }
    std::optional<PropData> GetCostData(md::DONATE_CLAN_BATTLE_TYPE type) const;
    std::string GetCurlevelDesc() const;
    std::string GetAttackAddRateDesc() const;
    std::string GetProgressText() const;
    float GetProgressRate() const;

    // Read as they stand, with no properties RemainCoinDonateTimes and RemainDiamondDonateTimes beside them.
    int m_RemainCoinDonateTimes = 0;
    int m_RemainDiamondDonateTimes = 0;
    int m_CurrentLevel = 0;
    int m_TotalProgress = 0;
    int m_CurrentProgress = 0;
};

/// The season's times and the guild's standing in it: rank level, stars, matches fought and won; and whether the
/// player holds the season's card.
struct GuildWarSeasonData {
    void UpdateClanBattleSeasonDataWithMsg(const md::GetClanBattleSeasonDataRsp& reply);
    void UpdateSeasonData();
    void SetBoughtState(bool bought) { m_isBoughtCard = bought; }
    std::string GetSeasonName() const;
    /// The season of the group after which the ranks start again.
    std::string GetSettleSeasonName() const;
    std::string GetSeasonTimeStr() const;
    std::string GetWinRateStr() const;
    int GetTotalRound() const { return m_totalRound; }
    int GetTotalWinRound() const { return m_totalWinRound; }

    int m_seasonId = 0;
    int64_t m_startTime = 0;
    int64_t m_endTime = 0;
    /// The season (seasonId, endTime above), the guild's rank level and stars (lvRankId, lvRankScore), and below
    /// whether the player owns the season's card (isBoughtCard): read as the fields themselves.
    int m_lvRankId = 0;
    int m_LvRankScore = 0;
    int m_totalRound = 0;
    int m_totalWinRound = 0;
    int m_BestLvRankScore = 0;
    bool m_isBoughtCard = false;
    std::optional<md::ClanBattleSeasonData> m_clanBattleSeasonData;
    std::optional<md::ClanBattleSeasonCfg> m_lanBattleSeasonCfg;
};

/// The prize bands of the two boards, read from the tables once.
struct GuildPVPRankData {
    const std::vector<MazeRankRewardData>& GetRewardListByType(GuildPVPRankType type);
    void InitRewardList(GuildPVPRankType type);

    std::optional<std::vector<MazeRankRewardData>> m_WeekRewardList;
    std::optional<std::vector<MazeRankRewardData>> m_SeasonRewardList;
};

/// One match of the week's group: two guilds and the routes each won.
struct GuildPVPRecordSingleRecord {
    void UpdateInfoWithSrvMsg(const md::ClientBattleRoundRecord& entry);
    bool IsWin() const { return m_Clan1Result > m_Clan2Result; }
    bool IsDraw() const { return m_Clan1Result == m_Clan2Result; }

    std::optional<GuildBaseInfoData> m_Clan1;
    std::optional<GuildBaseInfoData> m_Clan2;
    int m_Clan1Result = 0;
    int m_Clan2Result = 0;
    int DayIndex = 0;
};

/// A war day's two matches, as positions in the record list.
struct GuildPVPSessionData {
    int SessionIdx = 0;
    /// Positions in `m_RecordList` of the day's two match-ups.
    std::array<size_t, 2> RecordList{};
};

/// The week's six matches of the group, two a war day, and the guilds met with their wins.
struct GuildPVPRecordData {
    /// The skeleton is built with the record (its Init), so it can be neither missing nor built twice.
    GuildPVPRecordData() { InitRecordData(); }
    void InitRecordData();
    void UpdateInfoWithSrvMsg(const md::GetClanBattleRoundRecordRsp& reply);
    void UpdateRecordList(const google::protobuf::RepeatedPtrField<md::ClientBattleRoundRecord>& list);
    std::vector<GuildBaseInfoData> GetAllGuildList() const;
    const std::vector<GuildPVPSessionData>& GetSessionList() const { return m_SessionList; }
    int GetWinCntByClanUID(const std::string& id) const;
    /// Whether the day's matches are decided.
    bool IsSummarySession(int day) const;

    std::vector<GuildPVPRecordSingleRecord> m_RecordList;
    std::vector<GuildPVPSessionData> m_SessionList;
    /// The guilds met, in the order first met; at most twelve, so a list searched by id keeps that order simply.
    std::vector<GuildBaseInfoData> m_AllGuildDic;
    std::map<std::string, int> m_ResultDic;
    /// The current war day (CurSessionIdx).
    int m_CurSessionIdx = 0;
    md::CLAN_BATTLE_TYPE m_BattleType = md::CLAN_BATTLE_TYPE_UNKNOWN;

private:
    void UpdateAllGuildDic();
    void UpdateResultDic();
};

/// One tower as a window shows it: whose it is and which route it guards.
class GuildWarTowerSingleData {
public:
    explicit GuildWarTowerSingleData(bool isSelfGuild) : m_isSelfGuild(isSelfGuild) {}
    /// Towers count from 1 at the top; any other position guards no route.
    void SetTowerIndex(int index);
    /// The route of the stored position.
    void SetTowerRoutine();
    // The properties isSelfGuild and routine are GetIsSelfGuild and GetTowerClanBattleRoutine; the position (index)
    // is read only for the name.
    bool GetIsSelfGuild() const { return m_isSelfGuild; }
    std::string GetGuildWarTowerName() const;
    md::CLAN_BATTLE_ROUTINE GetTowerClanBattleRoutine() const { return m_routine; }

private:
    bool m_isSelfGuild;
    int m_index = 0;
    md::CLAN_BATTLE_ROUTINE m_routine = md::CLAN_BATTLE_ROUTINE_UNKNOWN;
};

/// The guild war as the last replies told it: the phase, both guilds and their towers, the player's own record,
/// the war day's times and the pages seen today. The companions are members, made with it, so there is no start-up
/// step (Init) that creates the missing ones; the record skeleton comes with its own record.
struct GuildWarData {
    void UpdateGuildWarDataWithMsg(const md::GetClanBattleInfoRsp& reply);
    void UpdateGuildWarMemberInfoWithMsg(const md::GetClanBattleMemberInfoRsp& reply);
    /// Stationing brings the player's own record. A captain's swap of two towers may move the captain too, so its
    /// reply's record is taken as well rather than left stale; hiding a member changes nothing here.
    void SetRoutineDataWithMsg(const md::SetRoutineRsp& reply) { UpdateClanBattleMemberInfo(reply); }
    void UpdateCaptainSetRoutineWithMsg(const md::CaptainSetRoutineRsp& reply) { UpdateClanBattleMemberInfo(reply); }
    void CaptainHideMemberWithMsg(const md::CaptainHideMemberRsp&) {}
    void UpdateBuyChallengeTimesWithMsg(const md::BuyChallengeTimesRsp& reply);
    /// The player's attacks, score and purchases left, from the player's record.
    void UpdateBattleMemberInfo();
    /// The guild's id and captain, from the player's guild.
    void UpdateClanData();
    void UpdateSelfBattleMemberInfo(const md::ClanBattleMember& member) { m_clanBattleMemberInfo = member; }
    void UpdateMyClanBattleMemberInfo(const md::ClanBattleMember& member) { m_clanBattleMemberInfo = member; }
    GuildWarSeasonData& GetGuildWarSeasonData() { return m_GuildWarSeasonData; }
    GuildWarRoutineData& GetGuildWarRoutineData() { return m_GuildWarRoutineData; }
    void UpdateClanBattleIsViewData(md::CLAN_BATTLE_VIEW_TYPE type, bool isView);
    void SetChallengeRedPoint(bool shown) { m_showChallengeRedPoint = shown; }
    void UpdateRedPoint() const;
    void UpdateChallengeRedPoint() const;
    void UpdateDonateRedPoint() const;
    void UpdateTowerRedPoint() const;

    md::CLAN_BATTLE_ROUTINE GetClanClanBattleRoutine() const;
    bool IsDefend() const { return GetClanClanBattleRoutine() != md::CLAN_BATTLE_ROUTINE_UNKNOWN; }
    bool CheckBattleRoutine() const;
    bool IsCaptain() const;
    int GetMyRoutineBattleScore(md::CLAN_BATTLE_ROUTINE routine) const;
    int GetEnemyRoutineBattleScore(md::CLAN_BATTLE_ROUTINE routine) const;
    md::CLAN_BATTLE_ROUTINE_RESULT GetRoutineResult(md::CLAN_BATTLE_ROUTINE routine) const;
    /// The day's result of the player's guild, from its three routes.
    md::CLAN_BATTLE_ROUTINE_RESULT GetGuildWarResult() const;
    int GetClanPVPId(int diffId) const;
    std::vector<int> GetDiffIdList() const;
    int GetRecommendPower(int diffId) const;
    /// The monsters that the difficulty's battle of the day shows before the attack.
    std::vector<int> GetMonsterShowList(int diffId) const;
    static const Configs::ClanPVPRankItem* GetLevelCfg(int level);
    /// What a won match, a lost match and the season's end give a guild of that rank level.
    static std::vector<PropData> GetWinRewardList(int level);
    static std::vector<PropData> GetLoseRewardList(int level);
    static std::vector<PropData> GetSeasonRewardList(int level);
    /// The badge whose id an `md::Clan` names; none for an unknown id.
    static std::optional<std::string> GetGuildIconPath(const std::string& iconId);
    /// The price of the next extra challenge; none when no more may be bought or no price is set.
    std::optional<PropData> GetBuyChallengeCost() const;
    /// The season card's price in fire coins; 0 for a table without the price row, as the server charges all the same.
    static int GetSeasonCardPrice();
    float GetTimeProgress1() const;
    float GetTimeProgress2() const;
    std::string GetAdjustTimeDate() const;
    std::string GetGameStartTimeDate() const;
    std::string GetGameEndTimeDate() const;
    std::string GetAdjustTimeHHMM() const;
    std::string GetGameStartTimeHHMM() const;
    std::string GetGameEndTimeHHMM() const;

    // The windows read these fields as they stand, where the records offered a read-only property of each without its
    // prefix: isOpen, clanBattleType, memberClanBattleScore, clanBattleFightTimes, buyChallengeTimes, curWeekNum,
    // seasonWeekNum, curDayNum, adjustTime, gameStartTime, gameEndTime, myClan, enemyClan, clanBattleMemberInfo,
    // DonateData (m_GuildPvpDonateData), guildPVPRankData, guildWarSeasonData, guildWarRoutineData and RecordData.
    bool m_isOpen = false;
    std::string showStr;
    md::CLAN_BATTLE_TYPE m_clanBattleType = md::CLAN_BATTLE_TYPE_UNKNOWN;
    std::string m_captainUId;
    std::string m_clanId;
    int m_memberClanBattleScore = 0;
    int m_clanBattleFightTimes = 0;
    int m_BuyChallengeTimes = 0;
    int m_curWeekNum = 0;
    int m_seasonWeekNum = 0;
    int m_curDayNum = 0;
    int64_t m_adjustTime = 0;
    int64_t m_gameStartTime = 0;
    int64_t m_gameEndTime = 0;
    std::optional<md::Clan> m_myClan;
    std::optional<md::Clan> m_enemyClan;
    std::optional<md::ClanBattleMember> m_clanBattleMemberInfo;
    GuildPVPDonateData m_GuildPvpDonateData;
    GuildPVPRankData m_GuildPVPRankData;
    std::map<md::CLAN_BATTLE_ROUTINE, md::ClanBattleRoutineData> m_myRoutineDatasDic;
    std::map<md::CLAN_BATTLE_ROUTINE, md::ClanBattleRoutineData> m_enemyRoutineDatasDic;
    GuildWarSeasonData m_GuildWarSeasonData;
    GuildWarRoutineData m_GuildWarRoutineData;
    GuildPVPRecordData m_GuildPVPRecordData;
    std::map<int, int> diffToClanPVPIdDic;
    bool m_showChallengeRedPoint = false;
    std::map<md::CLAN_BATTLE_VIEW_TYPE, bool> clanBattleViewTypeDic;

private:
    void UpdateGuildWarClanBattleRoutineScore(const md::GetClanBattleMemberInfoRsp& reply);
    /// A reply without the player's record leaves the player where the last one stood.
    template <class Reply>
    void UpdateClanBattleMemberInfo(const Reply& reply) {
        if (reply.has_clanbattlememberinfo()) m_clanBattleMemberInfo = reply.clanbattlememberinfo();
    }
};

}  // namespace wk
