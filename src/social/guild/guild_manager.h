#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/event.h"
#include "core/singleton.h"
#include "net/session/in_flight.h"
#include "net/session/reply.h"
#include "social/guild/guild_data.h"

namespace md {
class NoticeInitClan;
class NoticeJoinedClan;
class NoticeRemovedFromClan;
class NoticeChangeTask;
}  // namespace md

namespace wk {

/// A guild notice was applied (its kind), or the full refresh finished (`CLAN_CHANGE_INIT`).
inline const Event<md::CLAN_CHANGE> kGuildInfoUpdate{"GUILD_INFO_UPDATE"};
inline const Event<> kGuildDonateReqSucc{"GUILD_DONATE_REQ_SUCC"};

/// The guild's one service: it sends every guild request, hears the guild notices, keeps the guild's red dots and
/// fires the guild events. Failed requests change nothing; the socket layer shows the server's reason.
class GuildManager : public Singleton<GuildManager> {
public:
    void OnInit();

    GuildData& GetGuildData() { return m_GuildData; }
    GuildBaseInfoData& GetMyGuildBaseInfo() { return m_GuildData.guildBaseInfoData(); }
    /// The badge's sprite; empty for an unknown badge.
    static std::string GetGuildIconById(const std::string& id);
    /// The boss buff's share of an attribute, for `lv` layers.
    static float GetGuildBossCondition(int bossId, int lv, int attriType);

    /// Write-only flags of the windows shown in this run; setting one true recomputes its red dot.
    void IsHaveOpenManageView(bool open);
    void IsOpenWealFareView(bool open);
    void IsOpenDonateView(bool open);
    bool IsOpenDonateView() const { return m_isOpenDonateView; }

    // Membership and administration.
    Task<std::optional<std::vector<GuildInfoPtr>>> ReqSerchGuildListAsync(std::string name,
                                                                          md::CLAN_APPLY_TYPE applyType, int pageIndex);
    Task<bool> ReqCreateGuildAsync(CreateGuildData form);
    Task<bool> ReqEditGuild(std::string guildName, std::string notice, md::CLAN_APPLY_TYPE applyType);
    Task<bool> ReqApplyJoinGuildAsync(std::string guildId, bool isFastJoin);
    /// Takes the applicant's uid, all that the request needs of the applicant's record. Does nothing while an answer
    /// to the same applicant is on its way.
    Task<bool> ReqHandleGuildApplyAsync(std::string applicantUid, bool isAgree);
    static Task<Reply<md::GetClanMemberListRsp>> ReqGetGuildMemberList(std::string guildId, md::Paginate page);
    static Task<std::optional<std::vector<UserData>>> ReqGetGuildWaitApplyListAsync(std::string guildId);
    static Task<Reply<md::GetClanInfoRsp>> ReqGetGuildBaseInfoAsync(std::string guildId);
    Task<> ReqGetMyGuildBaseInfoAsync();
    static Task<bool> ReqChangeGuildCaptainAsync(std::string guildId, std::string newCaptainUID);
    static Task<bool> ReqChangeGuildMemberTitleAsync(std::string guildID, std::string newCaptainUID,
                                                     md::CLAN_MEMBER_TITLE guildTitle, std::string memberUID);
    Task<bool> ReqRemoveGuildMemberAsync(std::string guildID, std::string memberUID);
    Task<bool> ReqQuitGuildAsync(std::string guildID);
    Task<bool> ReqGetClanEventHistoryAsync(std::string guildID);

    // Donations, welfare and the boss.
    /// False at once, and nothing sent, while a donation of the same kind (for items, or for an advert) is on its way.
    Task<bool> ReqDonateGuildAsync(int costItemID, int costItemNum, bool isAD);
    /// The donate window plays no advert while the donation of an earlier one is on its way.
    bool IsDonatingForAdvert() const { return donations.IsHeld(true); }
    Task<bool> ReqGuildWealBargainAsync();
    Task<bool> ReqGuildWealBuyAsync();
    Task<bool> ReqGetGuildBargainListAsync();
    Task<bool> ReqGetGuildBossBattleInfoAsync();
    Task<bool> ReqGuildBossBattleEnhAsync();
    /// Always names the player's own guild, so it takes no guild id.
    Task<bool> ReqSweepClanBoss();
    static Task<Reply<md::GetClanRankRsp>> ReqBossBattleDamageRankAsync(md::Paginate page, md::CLAN_RANK_TYPE type);

    // Tasks and refreshes.
    Task<> ReqGuildTaskInfoAsync();
    Task<> ReqGuildBossTaskInfoAsync();
    /// The full refresh: guild, welfare, tasks and, where open, the boss.
    Task<> UpdateGuildInfo();
    /// The battle tab's call: the first one of a login refreshes everything.
    void ReqGuildInfo();

    void UpdateApplyListRedPoint();
    void UpdateGuildTaskRedPoint();
    void UpdateGuildDonateRedPoint();
    void UpdateGuildWelfareRedPoint();
    void UpdateGuildBossTaskRedPoint();
    void UpdateGuildBossChallengeRedPoint();
    void UpdateGuildBossEnhanceRedPoint();
    void ResetRedDot();

    /// The debug console's switch: the membership counts as older than a day, whatever the join time says.
    bool isUseGmUnlock24HoursLlimite = false;

    /// While a quit is on its way, no request for the player's own guild is sent: it would name a guild already left.
    bool IsLeaving() const { return quitting.IsHeld(); }
    /// The guild id of requests that act on the player's own guild.
    const std::string& OwnGuildId() { return GetMyGuildBaseInfo().GuildUID(); }

private:
    void GuildNoticeCallBack(const md::NoticeInitClan& notice);
    void OnJoinGuildCallBack(const Reply<md::NoticeJoinedClan>& notice);
    void OnQuitGuildCallBack(const Reply<md::NoticeRemovedFromClan>& notice);
    void OnNoticeChangeTask(const md::NoticeChangeTask& notice);
    void OnPurchaseMonthCard(int goodsId);
    /// A return to login: the next account starts from nothing.
    void Forget();

    bool m_IsInit = false;
    GuildData m_GuildData;
    bool m_IsHaveOpenManageView = false;
    bool m_IsOpenWealFareView = false;
    bool m_isOpenDonateView = false;
    bool isFirstEnter = true;
    /// The donations on their way, by whether an advert paid for them.
    InFlight<bool> donations;
    /// A guild being joined or founded: while one is on its way the other would only be refused.
    InFlight<> membership;
    /// A quit on its way: the guild's windows stay until its reply, and what they send for the guild meanwhile would
    /// reach the server after the player left.
    InFlight<> quitting;
    /// The boss's enhancement of the day, on its way.
    InFlight<> enhancing;
    /// The applicants, by uid, whose answer is on its way.
    InFlight<std::string> answering;
};

}  // namespace wk
