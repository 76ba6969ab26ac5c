/*
 * A tab keeps the index of its last fill and hands it to the click handler, if one is set.
 */
#include "activities/framework/rank_tab.h"

namespace wk {

void TurTleMatchRankTab::OnInit() { BindClick("", &TurTleMatchRankTab::OnClick); }

void TurTleMatchRankTab::SetData(const Entry& entry, int index) {
    selfIndex = index;
    SetText("text", entry.second);
}

void TurTleMatchRankTab::OnClick() {
    if (mClickHandler) mClickHandler(selfIndex, false);
}

}  // namespace wk
