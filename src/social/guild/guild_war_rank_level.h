#pragma once

#include <vector>

#include "engine/task/task.h"
#include "ui/framework/ui_element.h"

namespace wk {

namespace Configs {
struct ClanPVPRankItem;
}

/// A guild's war rank level: its name and badge, and its stars towards the next level, a slot for each star that the
/// next level needs; at the highest level a count of the stars beyond it.
class GuildWarRankLevelItem : public UIResBase {
public:
    /// Each star slot is `unit` wide.
    void SetStarUnit(float unit) { starUnit = unit; }
    Task<> UpdateLevelInfo(int level, int score);
    /// `row` is the level's row or null; `score` is the guild's star total, which this cell, shared by the war's
    /// windows, is handed rather than reading the war data itself.
    void UpdateStar(int level, const Configs::ClanPVPRankItem* row, int score);

private:
    void OnInit() override;

    float starUnit = 40;
    /// The star marks and the star slots, in the child order of the star row and of the slot row.
    std::vector<Ref<Node>> starMarks;
    std::vector<Ref<Node>> starSlots;
};

}  // namespace wk
