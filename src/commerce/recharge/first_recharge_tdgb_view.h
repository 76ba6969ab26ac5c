#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"
#include "ui/widgets/prop_item.h"

namespace wk {

class FirstRechargeThreeDayGiftBagDayData;
class FirstRechargeThreeDayGiftBagPackData;

/// One day of the shown pack: its rewards, and its claim when it is due. It keeps no itemData: every claim names
/// the pack alone, so `onClick` needs no slot.
class FirstRechargeTDGBItem : public UIResBase {
public:
    void SetItemData(const FirstRechargeThreeDayGiftBagDayData& day);
    std::function<void()> onClick;

private:
    void OnInit() override;

    CellList<PropItem> rewardProps{this, "rewardScrollView/Viewport/Content", "PropItem"};
};

/// The tab of a pack: its name, and a dot while a day of it can be claimed. Its click needs the pack's id alone, so
/// that is all it keeps of its itemData.
class FirstRechargeTDGBTab : public UIResBase {
public:
    void SetData(const FirstRechargeThreeDayGiftBagPackData& pack);
    void SetClickCallBack(std::function<void(int packId, bool force)> handler) { mClickHandler = std::move(handler); }

private:
    void OnInit() override;

    int packId = 0;
    std::function<void(int, bool)> mClickHandler;
};

/// The three-day first-recharge window: a tab per pack on offer, the shown pack's picture, days and purchase, and the
/// bundle bought at once.
class FirstRechargeTDGBView : public UIWindowBase {
public:
    /// A price and, crossed out, what it was.
    class RechargePriceRect : public UIResBase {
    public:
        void SetData(int rechargeId);
    };

    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    // Its OnHide is the base step alone.
    void OnShow() override;
    // The day slots and price blocks are nodes of the template and go with it; its listener ends with it.
    void OnDestroy() override;
    void OnGetInfoSuccess();
    void OnTabClick(int packID, bool force);
    void UpdateView();
    void UpdatePicture();
    /// The picture's effect named by the pack, or none.
    void UpdatePicEffect();
    void PlayShowAnim();
    void UpdateDays();
    /// Fills the tabs; the bundle's id when the last tabbed pack is the bundle, else 0.
    int UpdateTabs(bool& someNotBought);
    void UpdateButtons(int bundleId, bool someNotBought);
    void OnItemBtnClick();
    void OnBtnBuyClick();
    void OnBtnBuyAllClick();
    void OnBtnJumpToPage();
    void TryTriggerLimitPackView();
    static void ViewHandleEndCallback();

private:
    std::vector<Ref<FirstRechargeTDGBItem>> dayItemList;
    std::vector<Ref<FirstRechargeTDGBTab>> tabItemList;
    Ref<RechargePriceRect> buyPriceRect;
    Ref<RechargePriceRect> buyAllPriceRect;
    Vec2 iconOldPos{};
    Ref<Node> nowShowEffectObj;
    int initPackID = -1;
    int curPackID = -1;
    FirstRechargeThreeDayGiftBagPackData* curPackData = nullptr;
    int curRechargeId = -1;
    int allPackRechargeId = -1;
};

}  // namespace wk
