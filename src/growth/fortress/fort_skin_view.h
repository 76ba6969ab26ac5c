#pragma once

#include <string>
#include <vector>

#include "config/array.h"
#include "growth/heroes/role_lv_up_success_view.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "proto/commerce/ctl_purchase.pb.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"
#include "ui/widgets/cost_item.h"

namespace wk::Configs {
struct FortressItem;
}  // namespace wk::Configs

namespace wk {

/// A special skill of a skin: its icon and what it does. Its Init is the owner's Child binding, which gives it the
/// owner's resource component.
class FortSkinSkillItemBase : public ViewItem {
public:
    /// An id that the table does not know is logged and leaves the card as it was.
    virtual void SetData(int skillId);
};

/// A skin in the grid: icon, quality frame, stars, and whether it is owned, in use, selected or can be had now.
class FortSkinViewSkinItem : public ListItem {
public:
    /// Takes the press handler only: the grid gives the cell the window's resource component.
    void Init(Delegate<FortSkinViewSkinItem&> onClick) { onClick_ = std::move(onClick); }
    void SetData(int Id, int curSelectId);
    int SkinId() const { return Id_; }
    void OnBtnClick();
    void RefreshIconAndFrame(const Configs::FortressItem& row);
    void RefreshStars(const Configs::FortressItem& row);

private:
    /// No OnDestroy: the last request of an image wins, so there are no pending loads to forget.
    void OnInit() override;

    /// The skin shown and the press handler (the cell's `Id` and `onClick`).
    int Id_ = 0;
    int lv = 0;
    Delegate<FortSkinViewSkinItem&> onClick_;
};

/// One star row of a skin: what the star brings, gold once reached, and the special skill it opens.
class FortSkinViewAttriItem : public ViewItem {
public:
    void SetData(int Id, int index);
    void OnClick() const;
    int skillId = 0;
    Delegate<int> onClick;
};

/// The fortress skins: pick one to see its stars and attributes, unlock it by its own route, raise its stars (with
/// universal fragments making up a shortfall when asked) and put it in use.
class FortSkinView : public UIWindowBase {
public:
    /// How a skin that is not owned is had: the first value of its `UnlockCondition`.
    enum BuyType { kNone = 0, kPurchase = 1, kItemBuy = 2, kJump = 3, kLevel = 4, kFragments = 5 };

    void RefreshAll();
    void RefreshInfo();
    void RefreshList();

    int curSelectId = 0;
    int curSelectInfoIndex = 0;
    bool isToggleAutoUseCost = false;
    bool isEnough = false;
    int commomChipId = 0;
    int commonChipNum = 0;
    Cost costData;
    int buyType = kNone;
    int purchaseId = 0;
    Cost buyCosts;
    /// The `GoTo` row that the jump button follows.
    int jumpId = 0;
    int selectFirstUnlockSkillId = 0;

    void RefreshInfoShowHide();
    void RefreshFortImg();
    void RefreshCoin(const Configs::FortressItem& cfg);
    void OnItemClick(FortSkinViewSkinItem& item);
    void OnUseCostToggle(bool isOn);
    void UpdateUseCostToggle();
    void OnSkillIconClick(int skillId);
    void OnBtnPurchaseBuyClick();
    void OnBtnItemBuyClick();
    void OnBtnSythesisClick();
    void OnBtnSythesisGrayClick();
    void OnBtnLvUpClick();
    void OnBtnLvUpGrayClick();
    void OnBtnJumpBuyClick();
    void OnBtnUseRoleClick();
    void OnBtnTipsClick();
    void OnBtnCloseClick();

private:
    void OnLoadComplete() override;
    void OnShow() override;
    void OnHide() override;
    void OnUpdate() override;
    void BindButtons();
    void RefreshStars(const Configs::FortressItem& row, int star);
    void RefreshAttris(int fortId);
    void HideActions();
    void RefreshOwnedActions(const Configs::FortressItem& row, bool isTop);
    void RefreshLockedActions(const Configs::FortressItem& row);
    void RefreshFirstGet(const Configs::FortressItem& row, bool owned);
    void ShowJump(int goToId);
    void OnGetItemByRowColumn(FortSkinViewSkinItem& cell, int id);
    void ShowCostSource(bool withTip);
    void OnBuyed(int shopId);
    void OnPurchused(int code, const md::NoticePurchaseSuccess& notice);
    void OnGoShop();
    void OnItemCountChange(int itemId, int count);

    std::vector<Ref<FortSkinViewAttriItem>> attriItems_;
    CellList<FortSkinViewSkinItem> grid_{this, "Bot/roleScrollView", "Item"};
    Child<ProgressCostItem> progressCostItem{this, "Top/rectBuyBtns/ProgressCostItem"};
    Child<CostItem> itemBuyCost_{this, "Top/rectBuyBtns/btnItemBuy/CostItemHor"};
    // The star raise's cost shows in the fragment bar, so its button carries no cost widget (`lvUpCostItem`) that
    // would stay empty.
    Child<FortSkinSkillItemBase> skillDesc_{this, "Top/rectSkillDesc/skillItem"};
};

/// A skin that has just gained a star or been unlocked: picture, quality, name, stars, the changes and the special
/// skill of that star. Arguments: the skin, and 1 for the unlock title.
class FortLvUpStarSuccessView : public StarUpSuccessView {
public:
    // The base shows the title child of titleIndex (RefreshTitle) and closes on OnBtnMaskClick; each row's SetData is
    // its SetItemData, which fills textTitle, textA and textB and hides a row without texts. The window listens to
    // nothing, so it has no listener steps.
    /// One change that the new star brings: what, before and after; the same row as a hero's star-up shows.
    using AttriItem = RoleLvUpAttriItem;

    void RefreshAll() override;

private:
    std::string SkillTip() const override { return "Win/rectSkillDesc"; }
    void RefreshRole();

    Child<FortSkinSkillItemBase> skillItem{this, "Win/rectChanges/rectSkill/skillItem"};
    Child<FortSkinSkillItemBase> skillDescItem{this, "Win/rectSkillDesc/skillItem"};
};

}  // namespace wk
