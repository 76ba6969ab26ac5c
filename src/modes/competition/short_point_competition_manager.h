#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "config/array.h"
#include "config/enums/item_type.h"
#include "core/singleton.h"
#include "engine/task/task.h"
#include "proto/ranking/ctl_competition.pb.h"

namespace wk {
namespace Configs {
struct ShortSeasonItem;
struct DamageTypeShortSeasonItem;
}  // namespace Configs

/// One running points competition, with its `ShortSeason` row and, for a damage competition, its attribute theme.
class ShortPointCompetitionData {
public:
    explicit ShortPointCompetitionData(const md::CompetitionClientData& record);

    const std::string& Id() const { return m_Id; }
    int GroupId() const { return m_GroupId; }
    int64_t Score() const { return m_Score; }
    const std::string& CompetitionLevelGroupId() const { return m_CompetitionLevelGroupId; }
    int64_t OverTime() const { return m_OverTime; }
    int EnergyRate() const { return m_energyRate; }
    int64_t EnergyRateEndTime() const { return m_energyRateEndTime; }
    bool IsOpenEnergy() const { return m_isOpenEnergy; }
    float LevelRate() const { return m_LevelRate; }
    int ChildShortSeasonId() const { return m_ChildShortSeasonId; }
    int Type() const { return m_Type; }
    int RankIdx() const { return m_RankIdx; }
    const Configs::ShortSeasonItem* Cfg() const { return m_cfg; }
    int SeasonID() const { return m_seasonID; }
    const std::string& SeasonNameImg() const { return m_seasonNameImg; }
    const std::string& SeasonRankBg() const { return m_seasonRankBg; }
    const std::string& SeasonAllImg() const { return m_seasonAllImg; }
    int DescPage() const { return m_descPage; }
    const std::string& insturctionPrefab() const { return m_insturctionPrefab; }
    const Configs::Array<Configs::Array<int>>& CfgEnergyRate() const { return m_cfgEnergyRate; }
    int MaxPlayer() const { return m_MaxPlayer; }
    int CfgMultiPower() const { return m_MultiPower; }
    const Configs::DamageTypeShortSeasonItem* DamageCfg() const { return m_DamageCfg; }
    const std::string& SeasonImg() const { return m_SeasonImg; }
    const std::string& DamageTypeIcon() const { return m_DamageTypeIcon; }
    int DamageTypeTextKey() const { return m_DamageTypeTextKey; }

    /// Seconds until it is over; negative afterwards.
    int64_t GetOpenTime() const;
    bool IsAttributeType() const { return m_Type == md::COMPETITION_TYPE_DAMAGE; }
    bool IsUseAllBanner() const { return !IsAttributeType(); }
    /// The banner and the prize icon that the competition is shown with.
    const std::string& Banner() const { return IsAttributeType() ? m_SeasonImg : m_seasonAllImg; }
    std::string PrizeIcon() const;

private:
    void UpdateData(const md::CompetitionClientData& record);
    void UpdateCfg();
    void UpdateDamangeCfg();

    std::string m_Id;
    int m_GroupId = 0;
    int64_t m_Score = 0;
    bool m_IsCompleted = false;
    std::string m_CompetitionLevelGroupId;
    int64_t m_StartTime = 0;
    int64_t m_OverTime = 0;
    bool m_isopen = false;
    bool m_isSummary = false;
    int m_energyRate = 1;
    int64_t m_energyRateEndTime = 0;
    bool m_isOpenEnergy = false;
    float m_LevelRate = 1;
    int m_ChildShortSeasonId = 0;
    int m_Type = 0;
    int m_RankIdx = 0;
    const Configs::ShortSeasonItem* m_cfg = nullptr;
    int m_seasonID = 0;
    std::string m_seasonNameImg;
    std::string m_seasonRankBg;
    std::string m_seasonAllImg;
    int m_descPage = 0;
    std::string m_insturctionPrefab;
    Configs::Array<Configs::Array<int>> m_cfgEnergyRate;
    int m_MaxPlayer = 0;
    int m_MultiPower = 0;
    const Configs::DamageTypeShortSeasonItem* m_DamageCfg = nullptr;
    std::string m_SeasonImg;
    std::string m_DamageTypeIcon;
    int m_DamageTypeTextKey = 0;
};

using RankRewards = std::vector<md::Reward>;

/// The running competitions, the one the lobby banner shows (it rotates) and the one the windows show, the selected
/// competition's rank rewards, and the standings that the server pushes after a battle and at a competition's end.
class ShortPointCompetitionManager : public Singleton<ShortPointCompetitionManager> {
public:
    static constexpr int kStaminaItem = ToInt(EItemType::Power);

    void Init();

    void SendToGetCompetitionData();
    /// Claims a finished competition's rewards. The reply's list is not read: the finish window shows the notice's
    /// own, and only once this answers that the server granted the claim.
    Task<bool> SendToTakeCompetitionReward(std::string competitionID);
    void SendToGetCompetitionRankReward();

    bool HasShortPointCompete() const { return !m_dataList.empty(); }
    bool CanAnimPlay() const { return m_dataList.size() > 1; }
    /// By end time, earliest first.
    std::vector<const ShortPointCompetitionData*> GetNowShortPointList() const;
    const ShortPointCompetitionData* GetNowSelectShortPointData();
    void SetNowSelectCompeteId(int groupID) { nowSelectCompeteId = groupID; }
    const ShortPointCompetitionData* GetNowPlayShortPointData() const;
    /// The banner moves on to the next competition.
    void SetPlayShortPointData();
    int64_t GetSelectOpenTime();
    int64_t GetPlayOpenTime() const;
    int64_t GetChangePowerTime() const;
    bool BranchCanUseChangePower() const;
    bool IsChangePowerOpenTime() const;
    /// Whether to offer the multiplier before a battle starts.
    bool AgreeToPopTips() const;
    void SetTimeError() { InClickBoss = true; }
    float GetNowScore(int nowIdx);
    /// The rewards of a 0-based rank position; positions past the board's length get the last one's.
    /// The manager's own list, refilled by each call: use it before the next.
    const RankRewards& SearchRewardByNowIndexz(int rewardIndex);
    void FirstToDoToPopInstruction(const ShortPointCompetitionData& nowData) const;

    bool GetPopNoticePage() const { return !noticeList.empty(); }
    void StartPopNoticePage();
    bool GetSummaryPopPage() const;
    void StartSummaryPopPage();
    void QuitLobby() { summaryPopList.clear(); }
    /// The lobby's pop-ups have begun: finish notices may show from now on.
    void StartPopPine() { IsInPop = true; }

    /// The detail that the after-battle summary shows.
    md::CompetitionRankDetail summarySelect;
    void OnNoticeBattleCompetitionRankDetail(const md::NoticeBattleCompetitionRankDetail& notice);
    void OnNoticeCompetitionSummary(const md::NoticeCompetitionSummary& notice);

private:
    void OnData(const md::GetCompetitionDataRsp& reply);
    void OnRankReward(const md::GetCompetitionRankRewardRsp& reply);
    /// The next account must not see, nor claim, this one's results.
    void Forget();

    std::vector<ShortPointCompetitionData> m_dataList;
    int playIndex = -1;
    int nowPlayCompeteId = 0;
    int nowSelectCompeteId = 0;
    bool IsInPop = false;
    bool timerError = false;
    std::vector<md::NoticeCompetitionSummary> noticeList;
    /// The results heard since the login, queued or shown: the server tells each one still to claim again.
    std::set<std::string> heardNoticeIds_;
    std::vector<md::CompetitionRankDetail> summaryPopList;
    std::map<int, RankRewards> rewardDic;
    RankRewards tempReward;
    bool InClickBoss = false;
};

}  // namespace wk
