#pragma once

#include "modes/leaderboard/leader_board_base_panel.h"

namespace wk {

/// A board listed one tier at a time, with a tier drop-down, the tier's settlement countdown and its rewards.
class LeaderBoardTieredPanel : public LeaderBoardBasePanel {
public:
    void Init(LeaderBoardPanelBaseData& data) override;

protected:
    LeaderBoardCombatPanelData& Tiered() const { return dynamic_cast<LeaderBoardCombatPanelData&>(Data()); }

    // What the tier source answers.
    virtual int InitSelection() = 0;
    virtual int TierCount() = 0;
    virtual int IndexOf(int tierId) = 0;
    virtual void MarkSelected(int tierId) = 0;
    virtual void FillTierCell(LeaderBoardSelectRankLevelItem& cell, int index) = 0;
    virtual bool HasTier(int tierId) = 0;
    virtual std::string TierName(int tierId) = 0;
    virtual std::string TierIcon(int tierId) = 0;
    virtual std::string ColumnTitle(int tierId) = 0;
    virtual void OpenRewards() = 0;
    virtual bool HasRewardWindow() const { return true; }

    int selectRankID = 1;

private:
    void addEvent() override;
    void removeEvent() override;
    void OnClickSelectRegionBtn() override;
    void updateRankView(md::LB_TYPE type) override;
    void updateMineItemView() override;
    void RedrawSelector();
    void onSelectLevel(int tierId);
    void Tick();

    CellList<LeaderBoardSelectRankLevelItem> tiers_{
        this, Path("rankLevelListBox/rankLevelListContent/selectRankLevelScroll")};
    bool selectIsExtend = false;
    int timerId = 0;
};

/// Board 2, by fight-value tier.
class LeaderBoardCombatPanel : public LeaderBoardTieredPanel {
    int InitSelection() override;
    int TierCount() override;
    int IndexOf(int tierId) override;
    void MarkSelected(int tierId) override;
    void FillTierCell(LeaderBoardSelectRankLevelItem& cell, int index) override;
    bool HasTier(int tierId) override;
    std::string TierName(int tierId) override;
    std::string TierIcon(int tierId) override;
    std::string ColumnTitle(int tierId) override;
    void OpenRewards() override;
    /// The rewards are paid on the country's board only.
    void OnClickToRegionBtn() override;
};

/// Board 7, by season tier.
class LeaderBoardSeasonRankPanel : public LeaderBoardTieredPanel {
    int InitSelection() override;
    int TierCount() override;
    int IndexOf(int tierId) override;
    void MarkSelected(int tierId) override;
    void FillTierCell(LeaderBoardSelectRankLevelItem& cell, int index) override;
    bool HasTier(int tierId) override;
    std::string TierName(int tierId) override;
    std::string TierIcon(int tierId) override;
    std::string ColumnTitle(int tierId) override;
    void OpenRewards() override;
    bool HasRewardWindow() const override;
};

}  // namespace wk
