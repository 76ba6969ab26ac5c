#include "growth/equipment/views/backpack_panel.h"

#include "config/tables/item_config.h"
#include "core/item/item_events.h"
#include "core/util/screen_adaptation.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "ui/widgets/prop_item.h"

namespace wk {

void BackpackPanel::OnLoadComplete() {
    Utils::AdaptRectByScreenRate(*Get<RectTransform>("BG"));
    // Its AddEventListener: the page keeps listening while hidden, so it is right when shown again, and the listener
    // ends with the page (its RemoveEventListener).
    Listen(kOnItemCountChange, &BackpackPanel::OnItemCountChange);
}

void BackpackPanel::OnItemCountChange(int, int) {
    GetAllShowList();
    RefreshAllList();
}

// The upper area's hero picture is never filled, so there is no RefreshRole step.
void BackpackPanel::OnShow() { GetAllShowList(); }

void BackpackPanel::GetAllShowList() {
    allNeedShowItems.clear();
    std::vector<std::pair<int, PropDataBase>> shown;
    for (const auto& row : Configs::ItemConfig()) {
        if (row.IsShow != 1) continue;
        const int count = LobbyPlayerDataManager::Instance().GetItemOwnNums(row.Id);
        if (count >= 1) shown.emplace_back(row.ShowSort, PropDataBase(row.Id, count));
    }
    std::ranges::stable_sort(shown, {}, &std::pair<int, PropDataBase>::first);
    for (const auto& [order, item] : shown) allNeedShowItems.push_back(item);
}

void BackpackPanel::OnRefresh() { RefreshAllList(); }

void BackpackPanel::RefreshAllList() {
    // The empty bag's text, its `txtEmptyInfo`.
    SetActive("empty", allNeedShowItems.empty());
    SetActive("grid", !allNeedShowItems.empty());
    if (allNeedShowItems.empty()) return;
    // Fitted at each redraw rather than once at load: the grid's width follows the screen, which may have changed
    // since the page was built.
    columns_.Fit();
    loopScrollView.Show(allNeedShowItems,
                        [this](ListItem& cell, const PropDataBase& item) { OnGetItemByRowColumn(cell, item); });
}

/// The cell's own item widget stands for the `MonoPropItem` that would own one. The grid hands the cell and its entry
/// rather than itself, an index, a row and a column: it takes, reuses and skips the cells on its own.
void BackpackPanel::OnGetItemByRowColumn(ListItem& cell, const PropDataBase& item) {
    auto prop = cell.GetWidget<PropItem>("");
    prop->isEffectOpen = false;
    prop->SetData(item.propID, item.count);
    prop->SetIsFromBackPack(true);
}

}  // namespace wk
