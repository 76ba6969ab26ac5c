#include "base/plunder/rank_icon.h"

#include "base/plunder/season_data.h"

namespace wk {

// No Init of its own: the owner's `Child<RankIcon>` binds it to the badge's node, whose image and text are found here.
void RankIcon::UpdateView(const SeasonRankInfoItemData* rank) {
    SetActive(rank != nullptr);
    if (!rank) return;
    SetSprite("", rank->GetIconPath(), {.nativeSize = true});
    SetText("rankIconText", rank->GetIconText());
}

}  // namespace wk
