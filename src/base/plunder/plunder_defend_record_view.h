#pragma once

#include <vector>

#include "ui/framework/ui_base.h"
#include "ui/widgets/head_item.h"

namespace wk {

class PlunderDefendRecordItemData;

/// One raid on the own base: the raider, the outcome, the loot lost, the score, and replay and revenge.
/// Its listeners, timers and widgets end with it, so it has no destroy step of its own.
class PlunderDefendRecordItem : public ListItem {
public:
    void SetItemData(PlunderDefendRecordItemData* record);
    void OnBackLookBtn();
    Task<> OnCounterattack();

private:
    void OnInit() override;

    Child<HeadItem> headItemView{this, "HeadItem"};
    PlunderDefendRecordItemData* itemData = nullptr;
};

/// The raids on the own base, newest first. Showing it fetches them again and marks them seen.
class PlunderDefendRecordView : public UIWindowBase {
public:
    void OnGetRankBattleRecordSuccess();
    void UpdateList();

private:
    void OnLoadComplete() override;
    void OnShow() override;

    CellList<PlunderDefendRecordItem> list{this, "content/list", "PlunderDefendRecordItem"};
    /// The store's records as the last list update took them.
    std::vector<PlunderDefendRecordItemData*> recordList;
};

}  // namespace wk
