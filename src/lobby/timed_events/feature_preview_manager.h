#pragma once

#include <string>
#include <vector>

#include "core/item/prop_data.h"
#include "core/singleton.h"
#include "engine/task/task.h"
#include "proto/system/ctl_system.pb.h"

namespace wk::Configs {
struct FunctionItem;
}  // namespace wk::Configs

namespace wk {

/// A function of the preview, and the state of the reward for unlocking it.
class PreviewFuncData {
public:
    /// Made from its row (InitWithCfg).
    explicit PreviewFuncData(const Configs::FunctionItem& row) : m_Cfg(&row) {}

    const Configs::FunctionItem& Cfg() const { return *m_Cfg; }
    /// The row's id, read from the row rather than kept beside it (m_FuncId).
    int FuncId() const;
    const std::string& GetFuncName() const;
    const std::string& GetFuncDesc() const;
    int GetFuncSortOrder() const;
    std::vector<PropData> GetRewards() const;
    /// Empty once the function is open.
    std::string GetUnlockConditionStr() const;

    md::REWARD_STATUS Status() const { return m_Statu; }
    void UpdateRewardStatu(md::REWARD_STATUS status) { m_Statu = status; }
    bool IsCanRecieveReward() const { return m_Statu == md::REWARD_STATUS_UNCLAIMED; }
    bool IsHaveRecieveReward() const { return m_Statu == md::REWARD_STATUS_RECEIVED; }

private:
    const Configs::FunctionItem* m_Cfg;
    md::REWARD_STATUS m_Statu = md::REWARD_STATUS_DISABLE;
};

/// The functions that a player has yet to unlock, with a reward for each; and the preview's lobby icon and red dot.
class FeaturePreviewManager : public Singleton<FeaturePreviewManager> {
public:
    void Init();

    Task<bool> ReqGetFunctionSwitchRewardStatus();
    /// Shows the rewards, and the function's reward reads as taken at once: the status read after the take may fail,
    /// and the row would offer it again.
    static Task<bool> ReqGetFuncPreviewRewards(int funcId);

    /// Claimable functions first and claimed ones last, each kind by its `PreviewOrder`.
    const std::vector<PreviewFuncData>& GetAllPreviewFuncDatas() const { return m_funcDatas; }
    int GetCanReceiveRewardCount() const;
    /// 0 when there is none.
    int GetFirstCanReceiveRewardIndex() const;

    using RewardStatusMap = google::protobuf::RepeatedPtrField<md::Int32RewardStatusEntry>;
    /// Takes the states of a status reply's map, by function id, and orders the list anew; an empty map changes
    /// nothing.
    void UpdatePreviewFuncDataWithSrvInfo(const RewardStatusMap& statusMap);
    /// The lobby icon shows while the preview is open and a reward is still to be taken.
    void UpdateEntryActive() const;
    /// The dot counts the rewards that can be claimed.
    void UpdateRedPoint() const;

private:
    /// Takes the states of a status map, and the icon and dot that follow from them.
    void ApplyStatuses(const RewardStatusMap& statusMap);
    void Forget();
    void InitPreviewFuncData();

    // A reply's map is matched against this list by id, so no second map by id (m_funcPreviewDataDic) is kept.
    std::vector<PreviewFuncData> m_funcDatas;
};

}  // namespace wk
