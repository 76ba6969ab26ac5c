#include "commerce/shop/common_shop_item.h"
#include "commerce/shop/lobby_shop_manager.h"
#include "standin/feature.h"
#include "tools/drive/gallery.h"
#include "ui/framework/ui_manager.h"

namespace wk::drive {
namespace {

constexpr int kItemPage = 402;
/// The page that a shortage of coins opens.
constexpr int kCoinPage = 513;

void BoughtSomeEnergy(standin::Player& player) {
    player.Item(ToInt(EItemType::Diamond)).set_num(880);
    player.Item(ToInt(EItemType::Power)).set_num(4);
}

/// The count picker over goods that the store holds, once the lobby has asked for the shop.
void ShowPicker(Driver& driver, int goodsId) {
    driver.WaitUntil("the shop's goods", [goodsId] { return LobbyShopManager::Instance().GetGoodsData(goodsId); });
    driver.Open(WindowModel::ShopBuySelectNumView, {*LobbyShopManager::Instance().GetGoodsData(goodsId)});
}

/// The picker of the top pack, with the first slot chosen and the second one current.
void ShowPicker341(Driver& driver) {
    constexpr int kTopPack = 20204001;
    driver.WaitUntil("the shop's goods", [] { return LobbyShopManager::Instance().GetGoodsData(kTopPack); });
    const ShopEmptySelectBaseItem::Picks picks{{0, {10201012, 5}}};
    driver.Open(WindowModel::GiftPackItemSelectView, {*LobbyShopManager::Instance().GetGoodsData(kTopPack), picks,
                                                      ShopEmptySelectBaseItem::SaveCallBack(), 1});
}

/// The gift groups' window, or the pack dialog of one of their packs, once the lobby has asked for the shop.
void ShowGiftBag(Driver& driver, std::optional<int> packId) {
    constexpr int kLastGroupPack = 20104001;
    const int waitFor = packId.value_or(kLastGroupPack);
    driver.WaitUntil("the gift groups", [waitFor] { return LobbyShopManager::Instance().GetGoodsData(waitFor); });
    driver.Open(WindowModel::ShopGiftBagView);
    if (!packId) return;
    // Over the groups, whose pack cards open it.
    driver.Advance(0.3f);
    driver.Open(WindowModel::ShopBuyPackView, {*LobbyShopManager::Instance().GetGoodsData(*packId)});
}

/// The shop tab, turned to one of its pages by the page's tab.
void ShowShopPage(Driver& driver, const char* tab) {
    driver.Tap("btnShop");
    driver.Tap(tab);
}

const GalleryEntries kEntries{
    {.view = PanelModel::MainNewShopPanel,
     .show = [](Driver& driver) { ShowShopPage(driver, "礼包"); },
     .variant = "Packs"},
    {.view = PanelModel::MainNewShopPanel,
     .show = [](Driver& driver) { ShowShopPage(driver, "充值"); },
     .variant = "Recharge"},
    // The day's free pack taken: its card is sold out and keeps its button beside the stamp.
    {.view = PanelModel::MainNewShopPanel,
     .show =
         [](Driver& driver) {
             ShowShopPage(driver, "礼包");
             driver.Tap("btnFree");
             driver.WaitFor(WindowModel::CommonRewardView);
             UIManager::CloseWindow(WindowModel::CommonRewardView);
             driver.Advance(0.5f);
         },
     .variant = "PacksFreeTaken"},

    {.view = WindowModel::GiftPackItemSelectView, .show = ShowPicker341},
    {.view = WindowModel::ShopGiftBagView, .show = [](Driver& driver) { ShowGiftBag(driver, std::nullopt); }},
    {.view = WindowModel::ShopBuyPackView, .show = [](Driver& driver) { ShowGiftBag(driver, 20102001); }},
    {.view = WindowModel::ShopBuySelectNumView, .show = [](Driver& driver) { ShowPicker(driver, 404002); }},
    {.view = WindowModel::ShopQuickBuyPopView, .account = BoughtSomeEnergy},
    {.view = WindowModel::ShopQuickBuyPopView, .args = {kItemPage, std::vector{402001, 402002}}, .variant = "Items"},
    {.view = WindowModel::ShopQuickBuyPopView, .args = {kCoinPage}, .variant = "Coins"},
    {WindowModel::ShopRechargePopView},
    {WindowModel::SkipBattleView, {Action([] {}), Action([] {}), 12}},
    {.view = WindowModel::ShopBuyEnergyView, .account = BoughtSomeEnergy},
};

}  // namespace
}  // namespace wk::drive
