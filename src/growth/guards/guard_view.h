#pragma once

#include <string>
#include <vector>

#include "lobby/player/lobby_player_data_manager.h"
#include "ui/controls/model_rt_item.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"
#include "ui/widgets/cost_item.h"
#include "ui/widgets/stars_item.h"

namespace wk::Configs {
struct GuardConfigItem;
struct GuardLevelConfigItem;
}  // namespace wk::Configs

namespace wk {

/// A guard in the list: icon, quality frame, stars, whether it is held, on duty or selected, and how long it stays.
class GuardViewItem : public ListItem {
public:
    /// Takes the click callback only: the list gives the cell the window's resource component, so its sprite loads and
    /// its countdown already belong to the window and end with it.
    void Init(Delegate<GuardViewItem&> callBack) { onClick = std::move(callBack); }
    void SetData(int guardId, int selected);
    int GuardId() const { return id; }

private:
    /// No OnDestroy: a sprite load whose cell has gone is dropped by the cell's own loader.
    void OnInit() override;
    void StartCountdown();

    int id = 0;
    int lv = 0;
    int timerId = 0;
    Delegate<GuardViewItem&> onClick;
};

/// The lines of what a guard does at a star level: its passive line, then one line for each deployed effect.
class GuardQualityAttriItem : public ViewItem {
public:
    void SetData(int guardId, int starLevel);

private:
    /// The text lines under the item's own scrolling list (its rectRoot), kept and reused; the list takes its
    /// content's first line as the hidden template, which is this item's Init.
    CellList<> items{this, "Viewport/Content", "Item"};
};

/// The guards: the list on one side, and the selected guard's model, stars, effects and the way forward that fits it:
/// unlock, buy, go where its item is found, deploy it, or raise its stars.
class GuardView : public UIWindowBase {
public:
    /// How a guard that is not held is had: the first value of its `ObtainType`.
    enum BuyType { kNone = 0, kPurchase = 1, kItemBuy = 2, kJump = 3, kLevel = 4, kItemOnly = 5 };

    void RefreshAll();
    void RefreshInfo();
    void RefreshList(bool centre);
    /// The first index where the new order differs from the last one, or -1.
    int ReSortAllRole();
    int GetSortValue(int id) const;

    int curSelectId = 0;
    std::vector<int> roleIdsList;
    std::vector<int> lastRoleIdsList;
    int buyType = kNone;
    int purchaseId = 0;
    Cost buyCosts;
    Cost costData;

    void OnBtnPurchaseBuyClick();
    void OnBtnItemBuyClick();
    void OnBtnItemBuyGrayClick();
    void OnBtnJumpBuyClick();
    void OnBtnLvUpClick();
    void OnBtnLvUpGrayClick();
    void OnBtnUseRoleClick();
    void OnBtnCloseClick();
    void OnItemClick(GuardViewItem& cell);

private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    void OnHide() override;
    Task<> FetchAndRefresh();
    void BindButtons();
    void RefreshEffects(const Configs::GuardConfigItem& row, bool unlocked, int lv);
    void HideActions();
    void RefreshOwnedActions(const Configs::GuardConfigItem& row, bool atMax);
    void RefreshLockedActions(const Configs::GuardConfigItem& row);
    void RefreshFortImg();
    void OnGuardModelInsSuccess(const Ref<Node>& model, int id);
    Task<> LoadStarEffect(std::string path, Ref<Node> parent, int id);
    void SetGuideNode();

    Action callback;
    std::string curStarFxPath;
    Ref<Node> curStarFx;
    CellList<GuardViewItem> list_{this, "Center/roleScrollView", "GuardViewItem"};
    Child<ModelRTItem> rtItem{this, "Top/imgModel"};
    Child<StarsItem> starsItem{this, "Top/rectTitle/StarsItem"};
    Child<ProgressCostItem> itemBuyCost{this, "Top/rectBuyCosts/ProgressCostItem"};
};

/// A window about one guard with its model and its stars: opened with the guard's id, closed by its mask.
class GuardModelView : public UIWindowBase {
public:
    virtual void RefreshUI() = 0;
    void OnBtnMaskClick() { CloseSelf(); }

protected:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override { RefreshUI(); }
    /// The guard's row, or null for an id that the table does not know.
    const Configs::GuardConfigItem* Row() const;
    /// The model of the guard, or no preview when it has none.
    void ShowModel(const Configs::GuardConfigItem& row);
    /// The side of the preview's square texture.
    virtual int ModelTextureSize() const;

    int id = 0;
    Child<ModelRTItem> modelItem{this, "Win/imgModel"};
    Child<StarsItem> starsItem{this, "Win/StarsItem"};
};

/// A guard's next star: the model, its stars with the next one previewed, what it does now and after, and the
/// regular or the alternative price.
class GuardQualityLvUpView : public GuardModelView {
public:
    void RefreshUI() override { RefreshAllUI(); }
    void RefreshAllUI();
    void OnBtnCloseClick() { CloseSelf(); }
    void OnBtnJumpBuyClick();
    void OnBtnCantLvUpClick();
    void OnBtnLvUpClick();

private:
    void OnLoadComplete() override;
    /// A fill that fails is logged, and the window stays closable.
    void OnShow() override;

    Cost costData;
    Cost default_costData;
    Child<GuardQualityAttriItem> befItem{this, "Win/rectLvBef/Scroll View"};
    Child<GuardQualityAttriItem> aftItem{this, "Win/rectLvAft/Scroll View"};
    Child<ProgressCostItem> costItem1{this, "Win/rectCosts/ProgressCostItem"};
    Child<ProgressCostItem> costItem2{this, "Win/rectCosts/ProgressCostItem2"};
};

/// A guard that has just gained a star: its model, its stars and what it now does.
class GuardQualityLvUpSuccessView : public GuardModelView {
public:
    void RefreshUI() override;

private:
    Child<GuardQualityAttriItem> attriItem{this, "Win/rectLvBef/Scroll View"};
};

/// A guard that has just joined: its model, name plate and first stars. Closing it ends the guide's current step.
class GuardUnlockSuccessView : public GuardModelView {
public:
    void RefreshUI() override;

private:
    /// A fill that fails is logged as an error, and the window stays closable. It listens to nothing, so it has no
    /// listener steps.
    void OnShow() override;
    int ModelTextureSize() const override;
    void OnDestroy() override;
};

}  // namespace wk
