#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/enums/base_build_type.h"
#include "core/item/prop_data.h"
#include "lobby/player/user_data.h"
#include "proto/battle/ctl_battlelevel.pb.h"
#include "proto/city/ctl_match.pb.h"
#include "social/guild/guild_data.h"

namespace wk {

class PlunderSkillConfigData;
class SeasonRankInfoItemData;
class ZombieTestSubjectData;
class HomeBaseBuildMapItemData;

/// The command centre of the home base, whose level and loot figures plunder reads.
inline constexpr int kCommandCentreBuildId = ToId(BaseBuildTypeEnum::CommandCenter);

/// One enemy base on offer for an attack: a match, or the attacker chosen for revenge.
class PlunderMatchData {
public:
    /// The `GlobalBaseConfig` row whose array is the price of a paid re-match.
    static constexpr int SEARCH_CONSUME_CFG_ID = 712;

    void UpdateInfoWithSrvMsg(const md::MatchEnemyRsp* reply);
    void UpdateInfoWithSrvMsg(const md::GetRevengeEnemyInfoRsp* reply);
    void UpdateNearbyEnemyInfoWithMsg(const google::protobuf::RepeatedPtrField<md::RoleInfo>* list);
    void UpdateEnmeyDeployInfoWithMsg(const md::CommandPostData* post);
    void UpdateEnemyDeployMonsterLevel(const google::protobuf::RepeatedPtrField<md::Int32MonsterDataEntry>* levels);
    void UpdateEnmeyBuildInfoWithMsg(const md::BuildData& build) { m_EnemyBuildData = build; }

    int64_t MatchEndTime() const { return m_MatchEndTime; }
    /// Null before the first reply.
    const RoleBaseData* MatchEnemyInfo() const { return m_MatchEnemyInfo ? &*m_MatchEnemyInfo : nullptr; }
    const GuildBaseInfoData* EnemyGuildInfo() const { return m_EnemyGuildInfo.get(); }
    const std::vector<RoleBaseData*>& GetNearbyEnemyInfo() const { return m_NearbyEnemyInfo; }
    void ClearNearbyEnemyInfo() { m_NearbyEnemyInfo.clear(); }
    /// One entry per defending kind, counts summed over the waves, by monster id.
    const std::vector<std::shared_ptr<ZombieTestSubjectData>>& GetEnemyZombiesList() const {
        return m_EnemyZombiesList;
    }
    const std::vector<PropData>& GetPlunderRewardList() const { return m_RewardList; }
    int GetEnemyDefenceBuildLevel() const { return m_EnemyDefenceBuildLevel; }
    int AveragePower() const { return m_AveragePower; }
    const md::BuildData* EnemyBuildData() const { return m_EnemyBuildData ? &*m_EnemyBuildData : nullptr; }

    /// The cool-down still runs, so a new match is paid for.
    bool MathchIsNeedConsume() const;
    /// The price of a paid re-match; none without its row.
    static std::optional<PropData> GetSearchConsume();
    /// None when the attack costs nothing.
    std::optional<PropData> GetAttackConsume() const;
    /// "Lv.N"; empty before the first match.
    std::string GetEnemyBuildLevelStr() const;
    /// Null without an enemy or when its rank has no row.
    const SeasonRankInfoItemData* GetRankItemData() const;

private:
    template <class Reply>
    void Fill(const Reply& reply);

    int64_t m_MatchEndTime = 0;
    std::optional<RoleBaseData> m_MatchEnemyInfo;
    std::shared_ptr<GuildBaseInfoData> m_EnemyGuildInfo;
    std::vector<RoleBaseData*> m_NearbyEnemyInfo;
    /// Records reused by index for the nearby players; it only grows.
    std::vector<std::unique_ptr<RoleBaseData>> m_NearbyInfoPool;
    std::vector<std::shared_ptr<ZombieTestSubjectData>> m_EnemyZombiesList;
    std::optional<md::BuildData> m_EnemyBuildData;
    std::vector<PropData> m_RewardList;
    md::AttackEnemyCost m_AttackEnemyCost;
    int m_AveragePower = 0;
    int m_EnemyDefenceBuildLevel = 0;
};

/// One raid on the own base, with the texts the record window shows.
class PlunderDefendRecordItemData {
public:
    void UpdateWithInfo(const md::RankBattleRecord* record);

    const std::string& GetRoundID() const { return roundID; }
    bool GetIsViewed() const { return isViewed; }
    void SetViewed() { isViewed = true; }
    /// Null when the record names no attacker.
    const RoleBaseData* GetAttackRoleInfo() const { return attackRoleInfo ? &*attackRoleInfo : nullptr; }
    /// Empty without an attacker.
    std::string GetAttackPeopleID() const;
    const std::string& GetFightValStr() const { return fightValStr; }
    const std::vector<PropData>& GetLootedRewardList() const { return LootedRewardList; }
    md::BATTLE_OUTCOME GetResult() const { return result; }
    int64_t GetBattleStartTime() const { return battleStartTime; }
    bool GetIsRevenge() const { return isRevenge; }
    /// "3小时前".
    std::string GetBattleTimeStr() const;
    /// "-N" of the first looted item; empty when nothing was taken.
    std::string GetLootCoinStr() const;
    /// The after-score with the change, red minus for a fallen base, green plus otherwise.
    std::string GetRankScoreTip() const;

private:
    std::string roundID;
    bool isViewed = false;
    std::optional<RoleBaseData> attackRoleInfo;
    std::string fightValStr;
    std::vector<PropData> LootedRewardList;
    md::BATTLE_OUTCOME result = md::BATTLE_OUTCOME_UNKNOWN;
    int64_t battleStartTime = 0;
    int32_t changeLvRankScore = 0;
    int32_t afterLvRankScore = 0;
    bool isRevenge = false;
};

/// The raids on the own base, newest first.
class PlunderDefendRecordData {
public:
    /// Nothing for an empty list: the previous records stay.
    void UpdateWithInfos(const std::vector<md::RankBattleRecord>& records);
    const std::vector<PlunderDefendRecordItemData*>& GetRecordList() const { return recordList; }
    void ViewAll();

private:
    std::vector<PlunderDefendRecordItemData*> recordList;
    /// Every item ever made; item i of a fill is the pool's item i.
    std::vector<std::unique_ptr<PlunderDefendRecordItemData>> recordListPool;
};

/// Everything plunder shows: loot standing, the offer, revenge, defence records and the card loadout.
class PlunderData {
public:
    PlunderData();
    ~PlunderData();

    void Init();
    /// A return to login: nothing of the last account stays.
    void Forget();
    void UpdateWithInfo(const md::GetLootInfoRsp* info);

    PlunderMatchData& EnemyMatchData() { return m_PlunderMatchData; }
    PlunderMatchData& RevengeMatchData() { return m_RevengeMatchData; }
    PlunderDefendRecordData& DefendRecordData() { return defendRecordData; }
    PlunderSkillConfigData& SkillSettingData() { return *m_PlunderSkillConfigData; }

    /// The player holds an offer whose cool-down has not ended.
    bool HasMathchResult() const;
    /// "下次刷新时间：HH:MM:SS"; empty without an offer.
    std::string GetMatchCDLeftTimeTip() const;
    int64_t MatchCDEndTime() const { return mathchCDEndTime; }
    int GetCurLvRankId() const { return curLvRankId; }
    int GetCurLvRankScore() const { return curLvRankScore; }
    /// Null when the rank has no row.
    const SeasonRankInfoItemData* GetCurRankItemData() const;

    // The command centre, read at each call.
    static HomeBaseBuildMapItemData* GetBuildData();
    static std::string GetLootRateStr();
    static std::string GetLootLimiteStr();
    static std::string GetDeployBuildLevelStr();
    static bool IsUnlock();
    static std::string LockTip();

private:
    PlunderMatchData m_PlunderMatchData;
    PlunderDefendRecordData defendRecordData;
    PlunderMatchData m_RevengeMatchData;
    std::unique_ptr<PlunderSkillConfigData> m_PlunderSkillConfigData;
    int64_t mathchCDEndTime = 0;
    int curLvRankId = 0;
    int curLvRankScore = 0;
};

}  // namespace wk
