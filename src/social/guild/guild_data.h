#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "commerce/shop/shop_goods_base_data.h"
#include "config/rows.h"
#include "core/item/prop_data.h"
#include "engine/task/task.h"
#include "lobby/player/user_data.h"
#include "lobby/tasks/task_single_data.h"
#include "proto/clan/ctl_clan.pb.h"

namespace wk {

namespace Configs {
struct MonsterItem;
}

using ClanMembers = google::protobuf::RepeatedPtrField<md::ClanMember>;
using ClanEvents = google::protobuf::RepeatedPtrField<md::ClanEvent>;
using ClanRankItems = google::protobuf::RepeatedPtrField<md::ClanRankItem>;
using ClanMemberInfos = google::protobuf::RepeatedPtrField<md::ClanMemberInfo>;

/// One row of a guild's member list.
class GuildMemberInfoData {
public:
    void UpdateWithSrvMsg(const md::ClanMemberInfo& info);

    const std::optional<RoleBaseData>& RoleData() const { return m_RoleData; }
    const std::optional<wk::RoleStatus>& RoleStatus() const { return m_RoleStatus; }
    int DayContributionVal() const { return m_DayContributionVal; }
    int TotalContributionVal() const { return m_TotalContributionVal; }
    md::CLAN_MEMBER_TYPE MemberType() const { return m_MemberType; }

    std::string GetUID() const;
    bool IsMySelf() const;
    bool IsOnline() const;
    bool IsCaptain() const { return m_MemberType == md::CLAN_MEMBER_CAPTAIN; }
    bool IsSubCaptain() const { return m_MemberType == md::CLAN_MEMBER_SUB_CAPTAIN; }
    int GetMemberFightVal() const;
    std::string GetMemberTypeStr() const;

private:
    std::optional<RoleBaseData> m_RoleData;
    std::optional<wk::RoleStatus> m_RoleStatus;
    md::CLAN_MEMBER_TYPE m_MemberType = md::CLAN_MEMBER_GENERAL;
    int m_DayContributionVal = 0;
    int m_TotalContributionVal = 0;
};
using GuildMemberPtr = std::shared_ptr<GuildMemberInfoData>;

/// One line of a guild's history.
class GuildHistoryData {
public:
    void UpdateWithSrvMsg(const md::ClanEvent& event);
    const std::string& GetMessageContent() const { return m_GuildMessage; }
    /// The local date, "yyyy-MM-dd".
    std::string GetMessageTimeStr() const;

private:
    // No m_GuildMessageUID: the server's events carry none.
    std::string m_GuildMessage;
    int64_t m_GuildMessageTime = 0;
};
using GuildHistoryPtr = std::shared_ptr<GuildHistoryData>;

/// One guild: the player's own, or one of a search or a ranking.
class GuildBaseInfoData {
public:
    void UpdateBaseInfoWithMsg(const md::Clan& clan);
    /// Forgets the guild after a leave; the pools and the settings that outlive it stay.
    void ClearData();

    const std::string& guildName() const { return m_GuildName; }
    const std::string& GuildUID() const { return m_GuildUID; }
    const std::string& guildSlogan() const { return m_guildSlogan; }
    int guildLevel() const { return m_guildLevel; }
    int guildExp() const { return m_guildExp; }
    int memberCount() const { return m_memberCount; }
    int maxMemberCount() const { return m_maxMemberCount; }
    const std::string& guildBadge() const { return m_guildBadge; }
    md::CLAN_APPLY_TYPE applyType() const { return m_applyType; }
    const std::vector<std::string>& applyListUIDs() const { return m_applyListUIDs; }
    const std::string& captainUid() const { return m_captainUid; }
    /// The player's own member record, when the last full guild record held it.
    const std::optional<md::ClanMember>& SelfMemberInfo() const { return m_SelfMemeberInfo; }

    /// Loads every page of the member list, once at a time.
    Task<> InitMemberListAsync();
    void InitMembers(const ClanMemberInfos& members);
    /// A less-than for the standard sorts: true puts `a` first.
    static bool MemberSort(const GuildMemberInfoData& a, const GuildMemberInfoData& b);
    const std::vector<GuildMemberPtr>& GetAllMemberInfos() const { return m_memberDatas; }
    GuildMemberPtr GetGuildMemberInfoDataByUID(const std::string& uid) const;
    GuildMemberPtr GetMySelfMemberInfoData() const;
    void RemoveMember(const std::string& uid);

    void UpdateHistoryList(const ClanEvents& events);
    const std::vector<GuildHistoryPtr>& GetGuildHistoryDataList() const { return guildHistoryDatas; }

    void UpdateMyMemeberInfo(const ClanMembers& members);
    void UpdateSubCaptainUids(const google::protobuf::RepeatedPtrField<std::string>& uids);
    void UpdateApplyList(const google::protobuf::RepeatedPtrField<std::string>& uids);

    bool SelfIsManager() const;
    int GetSubCaptainCount() const { return static_cast<int>(m_subCaptainUids.size()); }
    bool IsSubCaptain(const std::string& uid) const;
    /// A guild has two vice leaders at most.
    bool IsHaveSubCaptainPost() const { return GetSubCaptainCount() < 2; }
    bool IsExccedMaxMemberCount() const { return m_memberCount >= m_maxMemberCount; }

    bool IsJoinOver24Hours() const;
    bool IsGetOpenWelfareCondition() const;
    /// Asks for the boss when the guild and the membership allow it.
    Task<bool> IsGetOpenBossBattle() const;
    bool IsGetOpenGuildPVPCondition() const { return IsJoinOver24Hours(); }

    int GetCurLevelExpLimite() const;
    int GetNextLevelExpLimite() const;
    float GetGuildExpRate() const;
    std::string GetGuildExpStr() const;
    std::string GetLevelStr() const;
    std::string GetBadgeIconUrl() const;

private:
    /// Whether this is the player's own guild and no quit of it is on its way.
    bool IsStayingMember() const;

    std::string m_GuildName;
    std::string m_GuildUID;
    std::string m_guildSlogan;
    int m_guildLevel = 0;
    int m_guildExp = 0;
    int m_memberCount = 0;
    int m_maxMemberCount = 0;
    std::string m_guildBadge;
    md::CLAN_APPLY_TYPE m_applyType = md::CLAN_APPLY_UNKNOWN;
    std::vector<std::string> m_applyListUIDs;
    std::vector<std::string> m_subCaptainUids;
    std::string m_captainUid;
    std::vector<GuildMemberPtr> m_memberDatas;
    std::vector<GuildMemberPtr> m_memberDataPool;
    std::optional<md::ClanMember> m_SelfMemeberInfo;
    std::vector<GuildHistoryPtr> guildHistoryDatas;
    std::vector<GuildHistoryPtr> guildHistoryDataPool;
    int m_pageIndex = 1;
    bool m_isReq = false;
};
using GuildInfoPtr = std::shared_ptr<GuildBaseInfoData>;

/// Today's guild boss.
class GuildBossBattleData {
public:
    void UpdateInfoWithSrvMsg(const md::GetClanBossBattleRsp& reply);
    void UpdateEnhanceInfoWithSrvMsg(const md::ClanBossBattleEnhRsp& reply);
    void UpdateEnhanceInfo(const md::ClanBossEnhancement& enhancement);
    void UpdateRewards(const google::protobuf::RepeatedPtrField<md::Reward>& rewards);
    /// The boss state outlives a leave.
    void ClearData() {}

    /// False until the first boss reply has come: before it there is no day's boss to show.
    bool HasRecord() const { return m_hasRecord; }
    int BossId() const { return m_bossId; }
    int64_t RemainTime() const { return m_overTime; }
    int RemainChallengeCount() const { return m_remainChallengeCount; }
    int TotalChallengeCount() const { return m_totalChallengeCount; }
    float TodayPersonDamage() const { return m_todayPersonDamage; }
    const std::vector<PropData>& RewardProps() const { return m_rewardProps; }
    int64_t BuffEndTime() const { return m_buffEndTime; }
    int CurLayer() const { return m_curLayer; }

    bool IsCanEnhance() const { return m_enhanceTimes > 0; }
    bool IsCanChallenge() const { return m_remainChallengeCount > 0; }
    std::string GetRemainChallengeTimesStr() const;
    std::string GetBuffLayersStr() const;
    std::string GetAttackRateVal() const;
    std::string GetPersonDamage() const;
    std::string GetGuildDamage() const;
    std::string GetBossName() const;
    std::string GetBossIconUrl() const;
    /// The battle level of today's boss; 0 before the boss has come.
    int GetBossLevelId() const;

private:
    bool m_hasRecord = false;
    int m_bossId = 0;
    const Configs::MonsterItem* m_bossConfig = nullptr;
    int64_t m_overTime = 0;
    int m_remainChallengeCount = 0;
    int m_totalChallengeCount = 0;
    int m_enhanceTimes = 0;
    float m_todayPersonDamage = 0;
    float m_todayGuildTotalDamage = 0;
    std::vector<PropData> m_rewardProps;
    int m_curLayer = 0;
    int m_maxLayer = 0;
    int64_t m_buffEndTime = 0;
    int m_attackRate = 0;
};

/// What a donation gives and costs, and how many are left today.
class GuildDonateData {
public:
    static constexpr int CFG_ID1 = 603;
    static constexpr int CFG_ID2 = 604;

    void Init();
    void UpdateRemainDonateCount(int normal, int advert);
    std::string GetRemainTimesStr() const;

    int RemainDonateCount() const { return m_remainDonateCount; }
    int AdRemainDonateTimes() const { return m_adRemainDonateTimes; }
    const std::vector<PropData>& RewardList() const { return m_rewardList; }
    const std::optional<PropData>& CostPropData() const { return m_costPropData; }

private:
    void InitRewardList(const Configs::GlobalBaseConfigItem& row);
    void InitCostPropData(const Configs::GlobalBaseConfigItem& row);
    void InitTimeDonateCount(const Configs::GlobalBaseConfigItem* row);

    bool isInit = false;
    std::vector<PropData> m_rewardList;
    std::optional<PropData> m_costPropData;
    std::vector<int> m_limiteDonateCount;
    int m_remainDonateCount = 0;
    int m_adRemainDonateTimes = 0;
};

/// One member's bargain on the welfare pack.
struct GuildBargainRecordData {
    std::string GetBargainRecordStr() const;
    const std::string& PlayerUID() const { return m_PlayerUID; }
    const std::string& PlayerName() const { return m_PlayerName; }

    std::string m_PlayerUID;
    std::string m_PlayerName;
    int m_Rate = 0;
    int m_Num = 0;
};
using GuildBargainPtr = std::shared_ptr<GuildBargainRecordData>;

/// Today's welfare pack, whose price the members knock down once each.
class GuildWelfareData {
public:
    void UpdateMyBargainInfoWithSrvMsg(const md::ClanWealBargainRsp& reply);
    void UpdateMyBargainRecord(const md::ClanBargainEvent& event);
    void UpdateWelfarePrice(const md::WealPrice& price);
    void UpdateAllBargainInfoWithSrvMsg(const md::GetClanWealBargainListRsp& reply);
    void UpdateAllBargainData(const google::protobuf::RepeatedPtrField<md::ClanWealBargainItem>& items);
    void UpdateWelfareRewardList(const google::protobuf::RepeatedPtrField<md::Reward>& rewards);
    void UpdateIsBuyState(bool bought) { m_IsBuyWelfare = bought; }
    void ClearData();

    const std::optional<wk::CurrencyData>& CurrencyData() const { return m_CurrencyData; }
    bool IsBuyWelfare() const { return m_IsBuyWelfare; }
    const std::vector<GuildBargainPtr>& GetBargainRecordList() const { return m_BargainRecordList; }
    int GetTotalTimes() const { return static_cast<int>(m_BargainRecordList.size()); }
    bool IsBargain() const;
    const std::vector<PropData>& GetRewardList() const { return m_RewardList; }

private:
    std::vector<GuildBargainPtr> m_BargainRecordList;
    std::vector<GuildBargainPtr> m_BargainRecordDataPool;
    std::optional<wk::CurrencyData> m_CurrencyData;
    std::vector<PropData> m_RewardList;
    bool m_IsBuyWelfare = false;
};

/// One row of a boss-damage ranking: a guild or a player.
class GuildRankSingleData {
public:
    void UpdateInfoWithSrvMsg(const md::ClanRankItem& item);
    void SetRankType(md::CLAN_RANK_TYPE type) { m_rankType = type; }

    int Rank() const { return m_rank; }
    const GuildInfoPtr& GuildInfo() const { return m_guildInfo; }
    const std::optional<UserData>& PlayerData() const { return m_playerData; }
    md::CLAN_RANK_TYPE RankType() const { return m_rankType; }
    int64_t ScoreValue() const { return m_score; }
    std::string GetRankName() const;
    std::string GetScore() const;

private:
    int m_rank = 0;
    GuildInfoPtr m_guildInfo;
    std::optional<UserData> m_playerData;
    int64_t m_score = 0;
    md::CLAN_RANK_TYPE m_rankType = md::CLAN_RANK_TYPE_UNKNOWN;
};
using GuildRankPtr = std::shared_ptr<GuildRankSingleData>;
using GuildRankList = std::vector<GuildRankPtr>;

/// The two boss-damage rankings: guilds by their total, members by their best.
class GuildRankData {
public:
    /// Loads up to six pages of one ranking; false when it did not run because another load was under way.
    Task<bool> InitRankListDataByRankType(md::CLAN_RANK_TYPE type);
    void InitGuildRankList(const ClanRankItems& items);
    void InitPersonalRankList(const ClanRankItems& items);
    const GuildRankList* GetRankListByRankType(md::CLAN_RANK_TYPE type) const;
    /// The first three rows, or the rest from the fourth; none for an unknown type.
    std::optional<GuildRankList> GetIsTop3RankList(md::CLAN_RANK_TYPE type, bool isTop3) const;
    GuildRankPtr GetSelfGuildRankData(md::CLAN_RANK_TYPE type) const;
    void ClearData();

    /// Rows a leaderboard page holds.
    static constexpr int m_pageSize = 15;

private:
    /// One page of a ranking with the own row, for the guild or the personal type.
    void FillRankPage(const md::GetClanRankRsp& page, bool personal);
    void InitPage(const ClanRankItems& items, md::CLAN_RANK_TYPE type, GuildRankList& pool, GuildRankList& list);

    bool m_IsReq = false;
    int m_pageIndex = 1;
    GuildRankList m_GuildRankSingleDataPool;
    GuildRankList m_PersonalRankSingleDataPool;
    std::optional<GuildRankList> m_PersonalRankSingleDataList;
    std::optional<GuildRankList> m_GuildRankSingleDataList;
    GuildRankPtr m_SelfGuildRankData;
    GuildRankPtr m_SelfPersonalRankData;
};

/// The guild's task lists, read from the task store. Its reads are static, so the views hold no guildTaskInfo.
struct GuildTaskInfo {
    static constexpr int kActivePoints = 7;
    static constexpr int kGuildDamage = 8;

    static Tasks GetClanTaskList(bool isClanActiveTask);
    static TaskPtr GetClanMaxActiveTask();
    static Tasks GetClanBossTaskList(bool isClanBossActiveTask);
};

/// A goods of the guild shop, bought only from a guild level up.
class GuildShopGoodsData : public ShopGoodsBaseData {
public:
    bool IsGetSufficeCondition() const;
    std::string GetBuyConditionDesc() const;
};

struct GuildBadgeData {
    std::string BadgeId;
    std::string BadgeIcon;
};

/// What the creation window fills in.
class CreateGuildData {
public:
    static constexpr int CFG_ID = 602;

    CreateGuildData();
    void InitBadgeList();
    void InitCurrencyData();

    // Plain fields where a property wrapped each (_guildName, _guildDeclaration, applyType, guildBadgeIcon).
    std::string GuildName;
    std::string GuildDeclaration;
    md::CLAN_APPLY_TYPE ApplyType = md::CLAN_APPLY_UNKNOWN;
    std::string GuildBadgeIcon;

    const std::vector<GuildBadgeData>& GetAllBadgeList() const { return guildBadgeDatas; }
    const std::optional<PropData>& GetCurrencyPropData() const { return currencyProp; }

private:
    std::vector<GuildBadgeData> guildBadgeDatas;
    std::optional<PropData> currencyProp;
};

struct GuildLevelItemData {
    GuildLevelItemData(int level, int keyID);
    int Level;
    std::string Desc;
};

/// What each level from the second brings.
struct GuildLevelData {
    GuildLevelData();
    /// One entry a table row of level 2 or more, in table order.
    void InitList();
    const std::vector<GuildLevelItemData>& GetLevelList() const { return Levels; }
    std::vector<GuildLevelItemData> Levels;
};

/// The player's guild and all that hangs on it. Its parts are built with it, so there is no Init step; the
/// donations alone wait for their first use.
class GuildData {
public:
    void UpdateMyGuildBaseInfo(const md::Clan& clan) { m_GuildBaseInfoData.UpdateBaseInfoWithMsg(clan); }
    void ClearData();
    GuildDonateData& GetGuildDonateData();

    GuildBaseInfoData& guildBaseInfoData() { return m_GuildBaseInfoData; }
    GuildBossBattleData& guildBossBattleData() { return m_GuildBossBattleData; }
    GuildWelfareData& guildWelfareData() { return m_GuildWelfareData; }
    const GuildTaskInfo& guildTaskData() const { return m_GuildTaskData; }
    GuildRankData& guildRankData() { return m_GuildRankData; }

private:
    GuildBaseInfoData m_GuildBaseInfoData;
    GuildBossBattleData m_GuildBossBattleData;
    std::optional<GuildDonateData> m_GuildDonateData;
    GuildWelfareData m_GuildWelfareData;
    GuildTaskInfo m_GuildTaskData;
    GuildRankData m_GuildRankData;
};

}  // namespace wk
