#pragma once

#include "modes/leaderboard/leader_board_base_panel.h"

namespace wk {

class RankRewardItemData;
class SeasonRankInfoItemData;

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
    /// `rankItemData` becomes the source's record of the tier; false when the source has none.
    virtual bool TakeRankItemData(int tierId) = 0;
    // Of `rankItemData`.
    virtual std::string TierName() = 0;
    /// Draws the tier's badge on `image`.
    virtual void DrawBadge(const std::string& image) = 0;
    /// Without the tier's record (a stored selection gone from the tables) it names the column alone.
    virtual std::string ColumnTitle() = 0;
    virtual void OpenRewards() = 0;
    virtual bool HasRewardWindow() const { return true; }

    int selectRankID = 1;

private:
    void addEvent() override;
    void removeEvent() override;
    void OnClickSelectRegionBtn() override;
    void updateRankView(md::LB_TYPE type) override;
    void updateMineItemView() override;
    void SelectTier(int tierId);
    void RedrawSelector();
    void onSelectLevel(int tierId);

    CellList<LeaderBoardSelectRankLevelItem> selectRankLevelScroll{
        this, Path("rankLevelListBox/rankLevelListContent/selectRankLevelScroll")};
    bool selectIsExtend = false;
    bool hasRankItemData = false;
    int timerId = 0;
};

/// Board 2, by fight-value tier.
class LeaderBoardCombatPanel : public LeaderBoardTieredPanel {
    int InitSelection() override;
    int TierCount() override;
    int IndexOf(int tierId) override;
    void MarkSelected(int tierId) override;
    void FillTierCell(LeaderBoardSelectRankLevelItem& cell, int index) override;
    bool TakeRankItemData(int tierId) override;
    std::string TierName() override;
    void DrawBadge(const std::string& image) override;
    std::string ColumnTitle() override;
    void OpenRewards() override;
    /// The rewards are paid on the country's board only.
    void OnClickToRegionBtn() override;

    const RankRewardItemData* rankItemData = nullptr;
};

/// Board 7, by season tier.
class LeaderBoardSeasonRankPanel : public LeaderBoardTieredPanel {
    int InitSelection() override;
    int TierCount() override;
    int IndexOf(int tierId) override;
    void MarkSelected(int tierId) override;
    void FillTierCell(LeaderBoardSelectRankLevelItem& cell, int index) override;
    bool TakeRankItemData(int tierId) override;
    std::string TierName() override;
    /// A season rank's badge carries its short text over the picture.
    void DrawBadge(const std::string& image) override;
    std::string ColumnTitle() override;
    void OpenRewards() override;
    bool HasRewardWindow() const override;

    const SeasonRankInfoItemData* rankItemData = nullptr;
};

}  // namespace wk
