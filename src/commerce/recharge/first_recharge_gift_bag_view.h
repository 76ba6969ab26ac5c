#pragma once

#include "lobby/player/lobby_player_data_manager.h"
#include "ui/framework/ui_base.h"
#include "ui/widgets/cost_item.h"
#include "ui/widgets/prop_item.h"

namespace wk {

/// The current first-recharge stage: its message, its rewards with those already taken marked, and its claim or
/// purchase for items.
class FirstRechargeGiftBagView : public UIWindowBase {
public:
    /// A reward of the stage, marked once a stage has paid it out.
    class FirstRechargePropItem : public PropItem {
    public:
        void SetGot(bool got) { SetActive("imageGot", got); }
    };

private:
    void OnLoadComplete() override;
    void OnShow() override;
    void Refresh();
    void ShowButtons(int kind, int status, bool listed);
    void MoveMarker(PropItem& item);
    void OnViewClosed(WindowModel window);
    void OnGet();
    void OnBuy();
    /// `spend` holds a paid take's price until the answer.
    void Take(LobbyPlayerDataManager::SpendHold spend = {});

    Child<CostItem> costItem{this, "Win/btnBuy/CostItem"};
    CellList<FirstRechargePropItem> rewardItems{this, "Win/ScrollView", "PropItem"};
    Ref<Node> marker;  // Kept, since choosing a reward moves it under that reward's cell.
    int priceId = 0;
    int priceNum = 0;
};

}  // namespace wk
