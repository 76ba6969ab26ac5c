#pragma once

#include <vector>

#include "engine/task/task.h"
#include "growth/heroes/role_panel_attri_item.h"
#include "growth/heroes/role_panel_role_item.h"
#include "growth/heroes/role_skill_item_base.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"
#include "ui/widgets/cost_item.h"

namespace wk::Configs {
struct HeroConfigItem;
}  // namespace wk::Configs

namespace wk {

/// The hero page of the equipment tab: every hero in a grid, and above it the selected hero with its stars, star
/// rows or story, and the one way forward that fits it: unlock, buy, wait for a level, star up or take it into use.
class RolePanel : public UIPanel {
public:
    /// How a hero that is not held is obtained: the first value of its `ObtainType`.
    enum BuyType { kNone = 0, kPurchase = 1, kItemBuy = 2, kJump = 3, kLevel = 4, kFragments = 5 };

    void RefreshAll();
    void RefreshInfo();
    void RefreshList();
    /// The first index where the new order differs from the last one, or -1.
    int ReSortAllRole();
    int GetSortValue(int roleId) const;
    int GetFirstCanUnlockIndex() const;
    void OnSkillIconClick(int skillId);
    // These three take the selected hero's row, which their callers have already found.
    void RefreshRole(const Configs::HeroConfigItem& row);
    void RefreshInfoShowHide(const Configs::HeroConfigItem& row);
    void RefreshCoin(const Configs::HeroConfigItem& row);
    void OnItemClick(RolePanelRoleItem& cell);
    void SetGuideNode();

    bool isToggleAutoUseCost = false;
    int commonChipNum = 0;
    int commomChipId = 0;
    Cost costsData;
    bool isEnough = false;
    int curSelectInfoIndex = 0;
    int curSelectRoleId = 0;
    int curRoleFirstUnlockSkillId = 0;
    std::vector<int> lastRoleIdsList;
    std::vector<int> roleIdsList;
    int buyType = kNone;
    int purchaseId = 0;
    Cost buyCosts;
    /// The `GoTo` row that the jump button follows.
    int jumpId = 0;

private:
    void OnLoadComplete() override;
    void OnShow() override;
    void OnUpdate() override;
    Task<> FetchAndRefresh();
    void BindButtons();
    void ListenWhileShown();
    /// Shows the attribute tab (0) or the description (1), with the tab's sound.
    void OnInfoToggle(int index);
    void RefreshAttris(int roleId);
    void HideActions();
    void ReadBuyType(const Configs::HeroConfigItem& row, int& chapterLevel);
    void RefreshHeldActions(const Configs::HeroConfigItem& row, bool full);
    void RefreshObtainActions(const Configs::HeroConfigItem& row, int chapterLevel);
    void RefreshFragmentJump(const Configs::HeroConfigItem& row);
    void RefreshFirstGet(const Configs::HeroConfigItem& row, bool held);
    void ShowJump(int goToId);
    void OnBtnSkill();
    /// Unlocks the selected hero with its fragments; the guide's step presses it too.
    void OnSythesisClick();
    void OnUseCostToggle(bool isOn);
    /// Shows `isToggleAutoUseCost` without calling the toggle's handler.
    void UpdateUseCostToggle();
    void OnLvUpClick();
    void OnItemBuyClick();
    void OnJumpBuyClick();
    void ShowCostSource(bool withTip);

    CellList<RolePanelRoleItem> roleScrollView_{this, "roleScrollView", "Item"};
    Child<ProgressCostItem> progressCostItem_{this, "Top/rectBuyBtns/progressCostItem"};
    Child<CostItem> itemBuyCost_{this, "Top/rectBuyBtns/btnItemBuy/itemBuyCost"};
    Child<RoleSkillItemBase> skillDescItem_{this, "rectSkillDesc/skillDescItem"};
    /// The first skill's icon, whose button opens its tip.
    Child<> btnUnlockFirstGet{this, "Top/rectUnlockFirstGet/imgUnlockFirstGet"};
    std::vector<Ref<RolePanelAttriItem>> attriItems;
};

}  // namespace wk
