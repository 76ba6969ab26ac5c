#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/singleton.h"

namespace wk {

/// One tier of the plunder season, as the season board's tier list shows it.
struct SeasonRankInfoItemData {
    int rankID = 0;
    std::string name;
    std::string icon;
    int64_t bottomScore = 0;
    bool isSelected = false;
};

/// The plunder season's tiers, from the `Rank` table, and the tier selected in the season board.
class SeasonTiers : public Singleton<SeasonTiers> {
public:
    /// By ascending threshold.
    const std::vector<SeasonRankInfoItemData>& rankInfoList();
    /// Null for an id the table does not have.
    const SeasonRankInfoItemData* GetRankInfo(int rankID);
    /// -1 for an id the table does not have.
    int getIndexByRankID(int rankID);
    /// The tier's score range, "low-high", or "low+" for the top tier; empty for an unknown id.
    std::string GetRankScoreStr(int rankID);
    /// The highest tier whose threshold the score meets; 0 for none.
    int GetRankIDByScore(int64_t score);
    /// The season is between its end and the next start.
    // TODO(season): the suspension window of the running season.
    bool IsBenned() const { return false; }
    /// The tier of the player's own rank score; the first tier when it meets none.
    int initSelectRankID();
    void setItemDataRankSelected(int rankID);
    int selectRankID() const { return selected_; }
    void clearSelectRankID() { selected_ = 0; }

private:
    std::vector<SeasonRankInfoItemData> tiers_;
    int selected_ = 0;
};

}  // namespace wk
