#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "commerce/pass/pass_records.h"
#include "commerce/pass/season_battle_pass_data.h"
#include "config/tables/battle_pass_type.h"
#include "proto/commerce/ctl_activitybattlepass.pb.h"
#include "proto/commerce/ctl_battlepass.pb.h"

namespace wk {

/// One pass of the player: its levels with a cell per gear, its gears, and the progress the server reported.
class SinglePassData {
public:
    void InitData(int passType);
    void InitData_Act(int groupId, int gearId);
    void InitLevelData();
    void InitUnlockData();
    void InitLevelData_Act();
    void InitUnlockData_Act();

    void UpdateInfoWithSrvData(const md::ClientBattlePassData& record);
    void UpdateInfoWithSrvData_Act(const md::ClientActivityBattlePassData& record);
    void UpdateLevelData(const google::protobuf::RepeatedPtrField<md::Int32RewardStatusEntry>& statuses, int gearId,
                         bool unlocked, BattlePassMainCategory category);
    void UpdateUnlockData(const md::ClientBattlePassData& record) { SetGearUnlocked(record.id(), record.isunlock()); }
    void UpdateUnlockData_Act(const md::ClientActivityBattlePassData& record) {
        SetGearUnlocked(record.id(), record.isunlock());
    }
    /// A gear applied before but missing since the last clean-up falls back to locked, every level Disable.
    void ResetUnSendData(BattlePassMainCategory category);

    const std::vector<PassLevelData>& GetPassLevelDataList() const { return m_LevelDataList; }
    const std::vector<SinglePassGearData>& GetPassGearDataList() const { return m_PassGearDataList; }
    int GetBasicGear() const { return m_cfg ? m_cfg->PreBasicGear : -1; }
    int GetBasicGear_Act() const { return m_GroupId; }
    int GetCurProgress() const { return m_Process; }
    int GetCurLevel() const { return m_CurrentBattlePassLevel; }
    int64_t RefreshTime() const { return m_RefreshTime; }
    int GetCanReceiveRewardCount() const;
    std::string GetBattlePassName() const { return m_cfg ? m_cfg->Name : ""; }
    std::string GetBattlePassDesc() const { return m_cfg ? m_cfg->Desc : ""; }
    std::string GetActBattlePassName() const { return m_ActItemcfg ? m_ActItemcfg->BPName : ""; }
    std::string GetActBattlePassDesc() const;
    /// The first gear the player does not own, or 0.
    int GetCanBuySubPassID() const;

    /// The first level whose free cell is not reached, or null.
    const PassLevelData* GetCurLevelData() const;
    int GetCurNeedConsumeCnt() const;
    int GetDiffProgress(int level) const;

    int m_PassType = 0;
    const Configs::BattlePassTypeItem* m_cfg = nullptr;
    const Configs::ActivityBattlePassItem* m_ActItemcfg = nullptr;
    /// Ascending by level; a level's position is its level − 1. A pass has a few dozen levels and gears, so these
    /// lists also serve as the look-ups by level and by gear (`m_LevelDataDic`, `m_PassGearDataDic`).
    std::vector<PassLevelData> m_LevelDataList;
    /// Ascending by id.
    std::vector<SinglePassGearData> m_PassGearDataList;
    std::vector<int> _hadReceivedPassId;
    std::vector<int> _receivedRecordId;
    int m_Process = 0;
    int m_CurrentBattlePassLevel = 0;
    int64_t m_RefreshTime = 0;
    int m_GroupId = 0;

private:
    template <class Record>
    void Apply(const Record& record, BattlePassMainCategory category);
    template <class LevelRows>
    void BuildLevels(const LevelRows* rows, BattlePassMainCategory category, int id);
    PassLevelData* FindLevel(int level);
    void SetGearUnlocked(int gearId, bool unlocked);
};

/// Where a pass's bar stands inside its first unreached level.
struct PassProgress {
    int current = 0;
    int need = 0;
    /// In [0, 1]; 1 when the level needs nothing.
    float percent = 1.f;
};

/// The progress bar of a pass, the same for every window that shows one: progress past the levels before the first
/// unreached one, against the free track's cost of the last reached level. A null pass needs nothing: a full bar.
PassProgress GetPassProgress(const SinglePassData* pass);

/// A level row's piece of the line that runs through a pass's ladder of rows.
struct LadderPiece {
    float length = 0;
    /// From the middle of the row, along the line.
    float offset = 0;
};

/// The line runs from the middle of the first row to the middle of the last: the first row draws the lower half of
/// its piece, the last row the upper half, and the rows between it whole. `rowLength` is a whole row's piece.
LadderPiece GetLadderPiece(int level, int levels, float rowLength);

/// The store of the player's passes: one per normal type, one per activity group, and the season's facts.
class BattlePassData {
public:
    BattlePassData();

    void Init();
    void UpdateInfoWithSrvData(const md::GetBattlePassDataRsp& response);
    void UpdatePassData(const google::protobuf::RepeatedPtrField<md::Int32ClientBattlePassDataEntry>& records);
    void UpdateSinglePassData(const md::ClientBattlePassData& record);
    void UpdateInfoWithSrvData_Act(const md::GetActivityBattlePassDataRsp& response);
    void UpdatePassData_Act(
        const google::protobuf::RepeatedPtrField<md::Int32ClientActivityBattlePassDataEntry>& records);
    void UpdateSinglePassData_Act(const md::ClientActivityBattlePassData& record);
    void UpdatePassGroupCanShowDic_Act(const google::protobuf::RepeatedPtrField<md::Int32BoolEntry>& flags);
    void UpdateInfoByTakeReward(const md::TakeBattlePassRewardRsp& response) { UpdatePassData(response.data()); }
    void UpdateInfoByTakeReward_Act(const md::TakeActivityBattlePassRewardRsp& response) {
        UpdatePassData_Act(response.data());
    }
    void UndateUnSendData(int passType);
    void UndateUnSendData_Act(int groupId);
    /// Drops every pass, as at a change of account.
    void Clear();

    /// The type of a normal gear, or −1.
    static int GetPassType(int gearId);

    const SinglePassData* GetSinglePassData(int passType) const;
    const std::vector<PassLevelData>* GetAllPassLevelDataByPassType(int passType) const;
    const std::vector<SinglePassGearData>* GetAllPassGearDataByPassType(int passType) const;
    int GetCanReceiveRewardCnt(int passType) const;
    int GetCurProgress(int passType) const;
    const PassLevelData* GetCurLevelDataByType(int passType) const;
    int GetCurNeedConsumeCnt(int passType) const;
    int GetDiffProgress(int passType, int level) const;

    const SinglePassData* GetSinglePassData_Act(int groupId) const;
    const std::vector<PassLevelData>* GetAllPassLevelDataByPassType_Act(int groupId) const;
    const std::vector<SinglePassGearData>* GetAllPassGearDataByPassType_Act(int groupId) const;
    int GetCanReceiveRewardCnt_Act(int groupId) const;
    int GetCurProgress_Act(int groupId) const;
    const PassLevelData* GetCurLevelDataByType_Act(int groupId) const;
    int GetCurNeedConsumeCnt_Act(int groupId) const;
    int GetDiffProgress_Act(int groupId, int level) const;
    int GetCurLevel_Act(int groupId) const;
    bool IsGroupCanShow(int groupId) const;
    /// Whether the server has said if the group shows: false until its passes first came, and after `Clear`.
    bool IsGroupCanShowKnown(int groupId) const;

    std::map<int, SinglePassData> m_PassDataDic;
    std::map<int, SinglePassData> m_ActPassDataDic;
    std::map<int, bool> m_ActPassCanShowDic;
    SeasonBattlePassData SeasonData;
};

}  // namespace wk
