#include "battle/view/widgets/condition_group.h"

#include "battle/view/current_battle.h"
#include "battle/view/widgets/skill_card.h"
#include "config/tables/challenge_mode_entry.h"
#include "core/format.h"

namespace wk {
namespace {

constexpr size_t kMaxConditions = 3;

}  // namespace

std::vector<ConditionFace> ConditionFace::OfLevel() {
    std::vector<ConditionFace> faces;
    for (const auto& [id, level] : CurrentBattle::Level().challengeMonsterConditions) {
        // The group has a slot for each of a floor's three conditions and no more.
        if (faces.size() == kMaxConditions) break;
        const auto& row = Configs::ChallengeModeEntry().At(id);
        // A level beyond the row's descriptions is a table fault; it shows the name alone rather than stop the bar.
        faces.push_back({Format("{0}Lv{1}", row.Name, level), row.Des.ValueOr(level - 1, ""), IconAddress(row.Icon)});
    }
    return faces;
}

// A floor with fewer conditions than the last hides the slots it leaves, rather than keep the old floor's icons.
void ConditionGroup::Refresh() {
    conditionItems_.Show(ConditionFace::OfLevel(), [this](ListItem& cell, const ConditionFace& condition) {
        // The icons are asked for together rather than one after another, each image hidden until its own has come;
        // the view's resources drop a load that it outlives.
        cell.SetSprite("ImgCondition", condition.icon, {.hideUntilLoaded = true});
        // The description is that of the level's condition at this place when tapped, which may have changed since.
        cell.BindClick("", [this, index = cell.Index()] {
            const auto faces = ConditionFace::OfLevel();
            if (index < static_cast<int>(faces.size())) HandleConditionDesc(faces[index]);
        });
    });
}

// Given the condition's face rather than its id and level: the face already holds the row's name and the level's
// description, read for the current floor when the cell was tapped.
void ConditionGroup::HandleConditionDesc(const ConditionFace& condition) const {
    SetText(_textConditionDesc, condition.title + "：" + condition.desc);
    SetActive(_conditionDescGroupTrans, true);
}

}  // namespace wk
