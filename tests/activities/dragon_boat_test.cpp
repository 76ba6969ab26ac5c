#include <gmock/gmock.h>

#include "activities/dragon_boat/dragon_boat_activity_manager.h"
#include "commerce/shop/shop_manager.h"
#include "config/enums/shop_type.h"
#include "config/enums/system_function.h"
#include "config/tables/shop_config.h"
#include "core/ports.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "lobby/icons/lobby_icon_list_manager.h"
#include "standin/feature.h"
#include "tests/support/client_test.h"
#include "tests/support/table_rows.h"
#include "tools/drive/sight.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr int kKeyGoods = 15010002;  // 30 dumplings, five times

DragonBoatActivityManager& Festival() { return DragonBoatActivityManager::Instance(); }
int Dot() { return RedDotManager::getRedDotCount(RedDotID::mainView_DragonBoatShop); }

class DragonBoatTest : public ClientTest {
protected:
    // Sets the count before the login, so the dot worked out on entering already reflects it.
    void EnterWith(int dumplings) {
        EnterLobby([dumplings](standin::Player& player) { player.Item(kDragonBoatZongzi).set_num(dumplings); });
    }
    void Open() {
        driver.Tap("菜单");
        driver.Tap("iconDragonBoatShop");
        driver.WaitFor(WindowModel::DragonBoatShopView);
        driver.Advance(0.3f);
    }
    // Looks the record up anew on each call, so a test that has fetched the goods again reads the
    // fresh one. The id must be in the store, and the reference cast throws if the record is of
    // another type.
    static DragonBoatShopGoodsData& Goods(int id) {
        return dynamic_cast<DragonBoatShopGoodsData&>(**ShopManager::Instance().Data().Find(id));
    }
};

TEST_F(DragonBoatTest, WinsPayDumplingsThatTheIconsShopExchangesWithinTheLimit) {
    EnterWith(0);
    ASSERT_TRUE(LobbyIconListManager::Instance().getIconData(Configs::SYSTEM_FUNCTION_DRAGONBOATSHOP)->isEffective);
    EXPECT_GT(LobbyIconListManager::Instance().getIconData(Configs::SYSTEM_FUNCTION_DRAGONBOATSHOP)->getLeftTime(), 0);
    EXPECT_EQ(Dot(), 0);
    Server().EditPlayer([](standin::Player& player) {
        standin::Rewards shown;
        // Six wins leave six entries in `shown` and bring 30 dumplings, five for each win.
        for (int win = 0; win < 6; ++win)
            player.Publish(standin::BattleEnded{.mode = 1, .levelId = 1, .won = true, .shown = &shown});
        EXPECT_EQ(shown.size(), 6);
        // A battle whose reply cannot show the dumplings pays none.
        player.Publish(standin::BattleEnded{1, 1, true});
    });
    driver.Advance(0.2f);
    EXPECT_EQ(ports::ItemCount(kDragonBoatZongzi), 30);

    Open();
    EXPECT_TRUE(driver.Shows("0/5"));
    driver.ExpectError("UserShopping refused");
    driver.Tap("DragonBoatShopItem/buyBtn");  // the first goods costs 60: the server refuses it
    driver.Advance(0.3f);
    // Started without being awaited; the short advance after it lets the count finish. The 30
    // dumplings equal the price of `kKeyGoods`, so the dot lights.
    Festival().UpdateDragonBoatShopRedDotAsync();
    driver.Advance(0.1f);
    EXPECT_EQ(Dot(), 1);
    EXPECT_TRUE(ShopManager::Instance().Data().Find(kKeyGoods));
    EXPECT_TRUE(driver.Await(ShopManager::Instance().ReqUserShoppingAsync(kKeyGoods, 1, md::SHOP_BUY_TYPE_ITEM)));
    driver.Advance(0.5f);
    if (UIManager::IsOpen(WindowModel::CommonRewardView)) UIManager::CloseWindow(WindowModel::CommonRewardView);
    driver.Advance(0.3f);
    EXPECT_EQ(ports::ItemCount(kDragonBoatZongzi), 0);
    EXPECT_EQ(Goods(kKeyGoods).GetLimiteStr(), "1/5");
    EXPECT_TRUE(driver.Shows("1/5"));
}

TEST_F(DragonBoatTest, TheRemindFlagStartsOnAndTurningItOffPutsOutBothDots) {
    EnterWith(30);
    ASSERT_EQ(Dot(), 1);
    for (const auto& record : *ShopManager::Instance().GetShopGoodsListByType(kDragonBoatShopType)) {
        auto& goods = dynamic_cast<DragonBoatShopGoodsData&>(*record);
        EXPECT_TRUE(goods.IsSetExchangeTipRemind()) << goods.GoodsId();
        // Turning the flag off where a dot shows is enough to put out the lobby dot, which is read
        // after the recount below.
        if (goods.IsShowRedDot()) goods.SetExchangeTipRemindStorage(false);
    }
    driver.Await(Festival().UpdateDragonBoatShopRedDotAsync());
    EXPECT_EQ(Dot(), 0);

    // A fresh record from the server keeps the player's choice.
    driver.Await(ShopManager::Instance().ReqShopGoodsListWithShopTypeAsync({kDragonBoatShopType}));
    EXPECT_FALSE(Goods(kKeyGoods).IsSetExchangeTipRemind());
}

TEST_F(DragonBoatTest, TheLobbyDotReadsTheDiscountAndTheRowTheListPrice) {
    // The rows go in before the login. The first lists a price of 10 and a discounted one of 8:
    // with 9 dumplings the lobby dot lights, as 9 covers 8, while the goods' own dot stays dark,
    // as 9 is short of 10. The second row has neither a price nor a limit, so it shows no dot and
    // its limit text says there is none.
    AddRows(Configs::ShopConfig(), {{.GoodsId = 15019001,
                                     .ShopIndex = ToInt(ShopEnum::ShopType::DragonBoatShop),
                                     .ItemID = 10501001,
                                     .ItemCount = 1,
                                     .IsShow = 1,
                                     .MultiplePrice = {{1, kDragonBoatZongzi, 10, 8}}},
                                    {.GoodsId = 15019002,
                                     .ShopIndex = ToInt(ShopEnum::ShopType::DragonBoatShop),
                                     .ItemID = 10501001,
                                     .ItemCount = 1,
                                     .IsShow = 1}});
    EnterWith(9);
    EXPECT_EQ(Dot(), 1);
    EXPECT_FALSE(Goods(15019001).IsShowRedDot());
    EXPECT_FALSE(Goods(15019002).IsShowRedDot());
    EXPECT_EQ(Goods(15019002).GetLimiteStr(), "无限制");
}

}  // namespace
}  // namespace wk
