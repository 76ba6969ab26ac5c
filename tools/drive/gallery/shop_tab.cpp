#include "commerce/shop/main_new_shop_panel.h"
#include "commerce/shop/shop_events.h"
#include "config/enums/item_type.h"
#include "config/enums/shop_type.h"
#include "config/tables/turntable.h"
#include "proto/activity/ctl_lucky.pb.h"
#include "proto/common/db_reward.pb.h"
#include "standin/events.h"
#include "standin/features/ads.h"
#include "standin/features/rotating_chests.h"
#include "standin/player.h"
#include "standin/server.h"
#include "tools/drive/gallery.h"
#include "ui/framework/ui_manager.h"
#include "ui/reward_list.h"

namespace wk::drive {
namespace {

constexpr int kEliteWeaponChestItem = 40501002;
constexpr int kEliteWeaponChest = 312002;

void OpenShopTab(Driver& driver) { driver.Tap("btnShop"); }

/// The classic shop tab on one of its pages, by its menu button; the box page comes first. The last buttons of the
/// menu are reached by scrolling it to its end.
std::function<void(Driver&)> OpenClassicPage(std::string page = {}, bool atMenuEnd = false) {
    return [page, atMenuEnd](Driver& driver) {
        driver.OpenLobbyPanel(PanelModel::MainShopPanel);
        driver.Advance(0.3f);
        if (page.empty()) return;
        if (atMenuEnd) driver.Drag("rectMenueBtns", {-600, 0});
        driver.Advance(0.5f);
        driver.Tap(page);
        driver.Advance(0.5f);
    };
}

/// The shop tab scrolled to one of its shops, as its sub-tab does.
template <int kShopIndex>
void ScrollToShop(Driver& driver) {
    OpenShopTab(driver);
    driver.WaitFor(PanelModel::MainNewShopPanel);
    driver.Advance(0.3f);
    for (const auto& window : UIManager::OpenWindows()) {
        if (const auto shop = window->GetPanel<MainNewShopPanel>(PanelModel::MainNewShopPanel)) {
            shop->OnSubTabBtnClick(kShopIndex, 0);
        }
    }
}

RewardList ChestRewards(std::initializer_list<std::pair<int, int>> items) {
    RewardList rewards;
    for (const auto& [itemId, count] : items) {
        md::Reward& reward = *rewards.Add();
        reward.set_itemid(itemId);
        reward.set_quantity(count);
        reward.set_isnew(itemId == 10201013);
    }
    return rewards;
}

/// The rotating chest after the day's free draw: the single draw takes tickets, the guarantees are nearer.
void DrawTheFreeRotatingChest(Driver& driver) {
    ScrollToShop<ShopIndex::kWeaponChest>(driver);
    driver.WaitForText("今日剩余次数：50/50");
    driver.Tap("box/btnsNode/hor/btnFree");
    driver.WaitFor(WindowModel::OpenShopWeaponBoxView);
    UIManager::CloseWindow(WindowModel::OpenShopWeaponBoxView);
    driver.WaitForText("今日剩余次数：49/50");
    driver.Advance(0.3f);
}

void ConfirmAMarketGoods(Driver& driver) {
    OpenShopTab(driver);
    driver.Tap("BlackShopItem/buyBtn");
}

/// One o'clock in the afternoon, while the peddler visits.
void MeetThePeddler(Driver& driver) {
    auto& clock = driver.Server().GetClock();
    clock.Set(standin::Clock::StartOfDay(clock.Today()) + 13 * 3600);
    driver.Advance(1);
    driver.Open(WindowModel::TimePeddlerMainView);
}

void DrawTenChipBoxes(Driver& driver) {
    OpenShopTab(driver);
    driver.Tap("ShopBoxCommonItem/btnsNode/hor/btnBuyTen");
    driver.WaitFor(WindowModel::ShopChipBoxRewardView);
    driver.Tap("btnMask");
}

/// The chip chest's card once the day's adverts of its goods were all watched elsewhere, with its goods still naming
/// the advert: the card reads the count again at the next purchase's answer.
void SpendTheChipChestAdvert(Driver& driver) {
    constexpr int kChipChestAd = 9;
    ScrollToShop<ShopIndex::kChipBox>(driver);
    driver.WaitForText("免费(3/3)");
    driver.Server().EditPlayer([](standin::Player& player) {
        while (standin::ads::HasViewLeft(player, kChipChestAd)) standin::ads::SpendView(player, kChipChestAd);
    });
    EventDispatcher::Fire(kOnUserShoppingRsp, ShopIndex::kChipBox);
    driver.WaitForText("免费(0/3)");
}

/// The new-rotation pop-up as the stand-in's push would open it: the chest in rotation now, its dates and its data.
void AnnounceTheRotation(Driver& driver) {
    namespace chests = standin::rotating_chests;
    Args args;
    driver.Server().EditPlayer([&args](standin::Player& player) {
        for (const auto& turntable : Configs::Turntable()) {
            const chests::Rotation rotation = chests::RotationOf(player, turntable);
            if (turntable.Type != chests::kType || turntable.IsOpen != 1 || rotation.goodsId == 0) continue;
            md::GetLuckyDataRsp data;
            data.set_id(turntable.TurntableID);
            data.set_isopen(true);
            chests::FillData(player, turntable, data);
            args = {data, rotation.goodsId, rotation.start, rotation.end};
            return;
        }
    });
    driver.Open(WindowModel::GunLimitBoxPopView, args);
}

/// Thirteen wins saved into the piggy bank, a little over half of what opens it.
void SavedUp(standin::Player& player) {
    for (int win = 0; win < 13; ++win) player.Publish(standin::BattleEnded{1, 1, true});
}

const GalleryEntries kEntries{
    {.view = WindowModel::SavingPot, .account = SavedUp},
    {.view = WindowModel::GunLimitBoxPopView, .show = AnnounceTheRotation},
    {.view = WindowModel::BuySureView, .show = ConfirmAMarketGoods},
    {.view = WindowModel::TimePeddlerMainView, .show = MeetThePeddler},
    {WindowModel::ShopBuyChipBoxView,
     {311002, ToInt(EItemType::Diamond), 250, 10501002, std::string("10次内必出传奇材料")}},
    {.view = WindowModel::ShopChipBoxRewardView, .show = DrawTenChipBoxes},
    {.view = PanelModel::MainNewShopPanel, .show = OpenShopTab},
    {.view = PanelModel::MainNewShopPanel, .show = SpendTheChipChestAdvert, .variant = "ChipChestAdvertSpent"},
    {.view = PanelModel::MainShopPanel, .show = OpenClassicPage()},
    {.view = PanelModel::MainShopPanel, .show = OpenClassicPage("资源"), .variant = "Resources"},
    {.view = PanelModel::MainShopPanel, .show = OpenClassicPage("礼包"), .variant = "GiftBag"},
    {.view = PanelModel::MainShopPanel, .show = OpenClassicPage("招募", true), .variant = "Recruit"},
    {.view = PanelModel::MainShopPanel, .show = OpenClassicPage("武器", true), .variant = "GunDraw"},
    {.view = PanelModel::MainNewShopPanel, .show = ScrollToShop<ShopIndex::kWeaponChest>, .variant = "WeaponChests"},
    {.view = PanelModel::MainNewShopPanel, .show = DrawTheFreeRotatingChest, .variant = "RotatingChestDrawn"},
    {.view = PanelModel::MainNewShopPanel, .show = ScrollToShop<20204>, .variant = "SelectPacks"},
    {.view = PanelModel::MainNewShopPanel, .show = ScrollToShop<512>, .variant = "Diamonds"},
    {WindowModel::ShopBoxRateView, {kEliteWeaponChestItem}},
    {.view = WindowModel::OpenShopWeaponBoxView,
     .args = {ChestRewards({{10201013, 1}}), kEliteWeaponChest, 1, Delegate<int>()},
     .settle = 1.6f},
    {.view = WindowModel::OpenShopWeaponBoxView,
     .args = {ChestRewards({{10201010, 8}, {10201011, 3}, {10201013, 2}, {ToInt(EItemType::Coin), 500}}),
              kEliteWeaponChest, 10, Delegate<int>()},
     .variant = "List",
     .settle = 2.5f},
};

// The veteran has tickets for a few draws.
const VeteranTrait kVeteran([](standin::Player& player) {
    player.Grant(10501001, 5);
    player.Grant(10501003, 12);
});

}  // namespace
}  // namespace wk::drive
