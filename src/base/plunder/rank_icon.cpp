#include "base/plunder/rank_icon.h"

#include "base/plunder/season_data.h"

namespace wk {

void RankIcon::UpdateView(const SeasonRankInfoItemData* rank) {
    SetActive(rank != nullptr);
    if (!rank) return;
    SetSprite("", rank->GetIconPath(), {.nativeSize = true});
    SetText("rankIconText", rank->GetIconText());
}

}  // namespace wk
