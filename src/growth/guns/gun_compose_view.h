#pragma once

#include <string>
#include <utility>
#include <vector>

#include "growth/guns/single_gun_item.h"
#include "growth/guns/weapon_attr_panel.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// The chosen materials of a compose by unique id, in the order of their slots. A new choice takes the slot of the
/// choice removed last, so that the other slots keep their places.
class ChosenMaterials {
public:
    using Entry = std::pair<std::string, GunItemPtr>;

    bool contains(const std::string& uid) const;
    /// A uid already chosen keeps its slot.
    void emplace(const std::string& uid, GunItemPtr gun);
    void erase(const std::string& uid);
    void clear();
    size_t size() const { return slots_.size() - freed_.size(); }
    /// The choices in slot order.
    std::vector<Entry> InOrder() const;

private:
    /// A freed slot has an empty uid.
    std::vector<Entry> slots_;
    /// Freed slots, the last freed at the back.
    std::vector<size_t> freed_;
};

/// Composing: pick the gun to raise, then its materials (guns or fodder), see the result and compose; or compose all.
class GunComposeView : public UIWindowBase {
    using GunRankType = LobbyGunEnum::GunRankType;

public:
    void RefreshPanel();
    void RefreshGunListItem();
    void RefreshComposeTipText();
    void RefreshConsumeGunInfo();
    void RefreshAttrContent();
    /// The grid's cell provider: the card's tap, selection frame, red dot, mask and equipped marker. The grid hands it
    /// the card and its gun, so it takes no index and returns nothing.
    void OnGetSingleGunItemByIndex(SingleGunItem& card, const GunItemPtr& gun);
    void RefreshSelectTypeBtn();
    void RefreshSelectItemInfo();
    void RefreshTargetGunInfo();
    void RefreshAutoComposeBtnState();
    void RefreshComposeBtnState();

    bool CheckIsMeetComposetCnt() const;
    bool IsInSelectItemList(const std::string& uid) const;
    bool IsMeetConsumeCondition(const SingleGunItemData& gun) const;
    bool IsCanComposeInSelecting(const SingleGunItemData& gun) const;
    bool CheckIsShowPopComfirView() const;
    int TargetLevel() const { return targetGunItemData->CurQualityLevel(); }
    const std::string& EquippedId() const;

    void OnClickSiftTypeBtn(GunRankType rankType);
    void OnClickGunItem(const GunItemPtr& gun);
    void DoStartCompose(const GunItemPtr& gun);
    void DoSelectConsumeGunItem(const GunItemPtr& gun);
    void SelectGunItem(const GunItemPtr& gun);
    void UnSelectGunItem(const std::string& uid);
    void UnLoadAllSelectGunItem();
    void OnClickComposeBtn();
    Task<> DoCompose();
    Task<> OnClickAutoComposeBtn();
    void OnClickCurSelectGunItem(const GunItemPtr&);
    void OnClickConsumeGunItem(const GunItemPtr& gun);
    void OnClickTargetGunItem(const GunItemPtr&);

private:
    void OnLoadComplete() override;
    void OnShow() override { RefreshPanel(); }
    /// The cards, the slots and the attribute list are widgets of the window and go with it; the fodder pool stays.
    void OnDestroy() override;

    Child<SingleGunItem> curSelectGunItemView{this, "win/Top/Cards/selectGunItem"};
    Child<SingleGunItem> targetGunItemView{this, "win/Top/Cards/targetGunItem"};
    Child<WeaponAttrPanel> weaponAttrView{this, "win/Top/attrContent/weaopnAttrPanel"};
    /// Each show hides the slots it does not fill (HideAllConsumeItem).
    CellList<SingleGunItem> consumeGunItemViews{this, "win/Top/Cards/consumeItemContent", "consumeGunItem"};
    /// Its template fixes the four columns that fill the design width, so none are measured at load.
    CellList<SingleGunItem> gunItemGrid_{this, "win/gunItemGrid", "singleGunItem"};

    // No gunData member: the manager's model is read at each use, since the manager outlives the window.
    GunRankType curRankType = GunRankType::GunQuality;
    GunItemList gunList;
    bool IsSelecting = false;
    GunItemPtr curSelectGunItemData;
    ChosenMaterials consumeGunItemDataDic;
    GunItemPtr targetGunItemData = std::make_shared<SingleGunItemData>();
    /// A compose under way: its taps are ignored until the reply, so that one success opens one window.
    bool isComposing_ = false;
};

/// The gun that a compose has raised, with the step it took.
class GunComposeSuccView : public UIWindowBase {
public:
    void RefreshWeaponItem();
    void RefreshAttrContent();

private:
    void OnInit(const Args& args) override {
        if (!args.empty()) gunItemData = args.Get<GunItemPtr>(0);
    }
    void OnLoadComplete() override { BindClick("btnMask", &GunComposeSuccView::CloseSelf); }
    /// RefreshPanel.
    void OnRefresh() override;

    Child<SingleGunItem> gunItem_{this, "Win/composeGunItem"};
    Child<WeaponAttrPanel> weaponAttrView{this, "Win/weaopnAttrPanel"};
    GunItemPtr gunItemData;
};

}  // namespace wk
