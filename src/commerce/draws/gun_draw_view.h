#pragma once

#include <optional>
#include <vector>

#include "commerce/draws/draw_page_view.h"
#include "engine/tween/tween.h"
#include "net/platform/platform_types.h"
#include "net/session/socket_manager.h"
#include "proto/commerce/ctl_shop.pb.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"
#include "ui/reward_list.h"
#include "ui/widgets/cost_item.h"

namespace wk {

namespace Configs {
struct GachaItem;
}

/// A draw page's tab: its icon and name, the selection frame, a tag while the page's goods are on sale for a time,
/// and the page's free-draw marker.
class RecruitViewSelectItem : public ListItem {
public:
    void SetItemData(const Configs::GachaItem& row);
    /// The icon of the page of the row set last (none before one is); a page without an icon of its own keeps the
    /// tab's.
    void RefreshBg();
    void SetSelectId(int shownPage);
    void UpdateRedDot(int page);
    void UpdateRedDot() { UpdateRedDot(pageId); }
    void SetClickCallBack(Delegate<int> onClick) { mClickHandler = std::move(onClick); }
    int PageId() const { return pageId; }

private:
    // Its Init. There is no OnDestroy: the tab holds nothing beyond its node, its row, its page and its click handler.
    void OnInit() override;

    Delegate<int> mClickHandler;
    int pageId = 0;
    /// The tab's row of the table.
    const Configs::GachaItem* itemData = nullptr;
};

/// One gun card of the draw strips: the gun's picture, its name on a plate of its quality, the page's card ground and
/// the two glows of a drawn card.
class WeaponShowItem : public UIResBase {
public:
    explicit WeaponShowItem(int weaponId) : weaponId(weaponId) {}

    void SetData(int pageId, int index);
    void ShowEffect(int which, bool show);
    /// The path of the name plate of a gun's quality.
    static std::string NamePlatePath(int quality);

    const int weaponId;

private:
    // Its Init. There is no OnDestroy: the base's destroy drops the card's node and resources, all that it holds.
    void OnInit() override;
    // The three pictures: the gun, its quality's name plate, the page's card ground.
    void UpdateImg();
    void UpdateNameImg();
    void UpdateItemBg(int pageId);
};

/// Where a strip's card stands and how far it travels: slots go downwards by `spacing`, and a card pushed below the
/// last slot comes back at the top.
struct DrawStrip {
    float spacing = 760;
    int count = 0;

    float SlotHeight(int slot) const { return -static_cast<float>(slot) * spacing; }
    /// The first and last slots: the spin strip's firstItemPosition and lastItemPosition, the idle strip's
    /// normal_firstItemPosition and normal_lastItemPosition.
    float FirstHeight() const { return 0; }
    float LastHeight() const { return SlotHeight(count - 1); }
    /// A height moved by `delta`, wrapped back into the strip however far it went.
    float Move(float height, float delta) const;
    /// The spin's start and end values for the card at `slot` to stop in the centre slot.
    std::pair<float, float> SpinRange(int slot) const;
};

/// The gun draw window: one tab a draw page, the page's guns turning in the idle strip, one or ten draws for tickets
/// or the page's currency, a free draw for a watched video, and a spin that stops on the drawn gun.
class GunDrawView : public DrawPageView {
public:
    using ShoppingReply = ReplyOf<md::CMD_USER_SHOPPING>;

    static constexpr int kCenterSlot = 2;
    static constexpr float kRewardDelay = 4;
    static constexpr float kDrawOverDelay = 4.5f;

    // The pool of a page, from the reward tables behind its goods.
    static std::vector<int> GetPageContainItemIdsList(int pageId);
    static std::vector<int> GetGunDrawWeaponIdListByPageID(int pageId);
    static std::vector<int> GetShowWeaponIdList(int pageId, const std::vector<int>& qualities);
    static std::vector<int> GetRandomWeaponIdList(int pageId);
    /// The gun that the spin stops on: the first reward's, or for ten draws the first of the best quality.
    static std::optional<int> DrawnWeaponId(const md::UserShoppingRsp& reply, int count);

    void UpdateView();
    bool IsDrawing() const { return isDrawing; }

    // Handlers.
    void OnTabClick(int page);
    void OnbtnPreviewClick();
    void OnOneBtn();
    void OnTenBtn();
    void OnbtnAdFreeClick();
    void OnWatchedAd(VideoAdResult result);
    void OnSkipAnimChange(bool skip);

    // Its OnUpdate is the base step alone.
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    void OnHide() override;
    void OnDestroy() override;
    /// Stops both strips, the spin and its end, and the window's music.
    void RemoveAll();

    void AddEvent();
    void OnBuyed(int shopId);
    void OnGetShopGoodList();
    void UpdateBtns();
    void UpdatebBtnShowCost();
    void UpdatebAllNum();
    void RefreshList();
    void UpdateRedDot();
    void RefreshRed();
    void UpdateShowNode();
    void StartDraw(int count);
    void BuyDraw(int count, md::SHOP_BUY_TYPE buyType);
    void SendGetUserShoppingReq(int count, md::SHOP_BUY_TYPE buyType, bool animated);
    void OnDrawReply(const ShoppingReply& reply, int count);
    void ShowPendingRewards();
    void StopTimers();

    // The strips.
    void UpdateNormalGun();
    void createNormalListItem();
    void InitNormalGunPositions();
    void ShowNormalAnim();
    void ShowItemsAniFlow();
    void RemoveAnimTime();
    void RemoveNormal();
    void ResetNormalGunPositions();
    void UpdateGun();
    void createListItem();
    void InitGunPositions();
    void RemoveSpin();
    void ResetGunPositions();
    void ShowDrawingAnim();
    void ShowItemsDrawingAni(float delta);
    void OnDrawEffect(bool show);
    void BuildStrip(const std::vector<int>& weaponIds, const Ref<Node>& content, const Ref<Node>& original,
                    std::vector<Ref<Node>>& objects, std::vector<std::shared_ptr<WeaponShowItem>>& cards);
    void PlaceStrip(const Ref<Node>& content, const std::vector<Ref<Node>>& objects) const;
    static void ClearStrip(std::vector<Ref<Node>>& objects, std::vector<std::shared_ptr<WeaponShowItem>>& cards);

private:
    std::vector<const Configs::GachaItem*> StoredPages() const override;
    void ReadPage(const Configs::GachaItem& row) override;

    /// Its cells are the tab items by page, the gunViewSelectItems.
    CellList<RecruitViewSelectItem> tabListScroll{this, "Win/tabListScroll", "commonTab"};
    Child<CostItem> costItem1{this, "Win/Buttons/btnOne/rectCostItem1"};
    Child<CostItem> costItem2{this, "Win/Buttons/btnTen/rectCostItem2"};
    Child<CostItem> costItem{this, "Win/rectCost/rectCostItem"};

    bool isChangeTab = false;
    bool isDrawing = false;
    int getWeaponId = 0;
    std::vector<int> showQuality;
    int soundId = -1;
    int timerID = 0;
    std::optional<RewardList> rewardsList;
    int timerOverID = 0;
    bool isSkipAnim = false;

    std::vector<int> weaponIdList;
    std::vector<int> showWeaponIdList;
    /// The spin objects by position, which also serves as its weaponObjectsDic.
    std::vector<Ref<Node>> weaponObjects;
    std::vector<Ref<Node>> normalWeaponObjects;
    std::vector<std::shared_ptr<WeaponShowItem>> WeaponShowItemList;
    std::vector<std::shared_ptr<WeaponShowItem>> normalWeaponShowItemList;
    int animTimeId = 0;
    float lastPos = 0;
    /// The idle step's tweens: each card's tweMove, and tweScale1 or tweScale2 as it enters or leaves the centre.
    std::vector<Tween> idleTweens;
    Tween drawTweMove;
    int getEffect_timerID = 0;
    int getEffect_hidden_timerID = 0;
    int drawnSlot = 0;
};

}  // namespace wk
