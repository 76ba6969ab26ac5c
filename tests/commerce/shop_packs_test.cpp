#include <gmock/gmock.h>

#include "commerce/shop/common_shop_item.h"
#include "commerce/shop/lobby_shop_manager.h"
#include "config/tables/shop_config.h"
#include "engine/scene/node.h"
#include "engine/template/template.h"
#include "engine/ui/rect_transform.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "standin/feature.h"
#include "tests/support/client_test.h"
#include "tests/support/table_rows.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

using standin::items::kCoin;
using standin::items::kDiamond;

constexpr int kEliteChoice = 20204002;
constexpr int kMedal = 10201012;
constexpr int kInheritBook = 10201006;

int64_t Owned(int item) { return LobbyPlayerDataManager::Instance().GetItemOwnNums(item); }

class ShopPacksTest : public ClientTest {
protected:
    void SetUp() override {
        EnterLobby([](standin::Player& player) { player.Item(kDiamond).set_num(1000); });
        driver.WaitUntil("the shop's goods", [] { return LobbyShopManager::Instance().GetGoodsData(kEliteChoice); });
    }

    /// A cell of the pack page on the lobby's canvas.
    template <class Cell>
    std::shared_ptr<Cell> PackCell() {
        const Ref<Node> node = Template::Load("UI/Prefab/MainShop/CommonShop/PackShopCell")
                                   ->Instantiate(UIManager::LayerRoot(WindowSortingLayer::Title));
        // Below the lobby's head, clear of its buttons.
        node->Get<RectTransform>()->SetAnchoredPosition({0, -700});
        auto cell = std::make_shared<Cell>();
        cell->Init(node);
        cells.push_back(cell);
        return cell;
    }

    /// The shown child at this position: the cells of a list, without its hidden template.
    static Ref<Node> ShownChild(const Ref<Node>& parent, int index) {
        for (const Ref<Node>& child : parent->Children()) {
            if (child->ActiveSelf() && index-- == 0) return child;
        }
        return nullptr;
    }
    void TapIn(const Ref<Node>& root, std::string_view path) {
        driver.TapAt(root->Get(path)->Get<RectTransform>()->ScreenBounds().Center());
    }

    std::vector<std::shared_ptr<ListItem>> cells;
};

TEST_F(ShopPacksTest, ADailySectionShowsItsPacksAndTakesTheFreeOneAsFree) {
    const auto daily = PackCell<DailyShopItem>();
    ASSERT_TRUE(daily->RefreshAll());
    driver.WaitForText("每日补给");
    driver.WaitForText("后刷新");
    EXPECT_TRUE(driver.Shows("6元"));
    const int64_t coins = Owned(kCoin);
    driver.Tap("btnFree");
    driver.WaitFor(WindowModel::CommonRewardView);
    EXPECT_EQ(Owned(kCoin), coins + 3000);
    EXPECT_EQ(LobbyShopManager::Instance().GetGoodsData(20201001)->canbuyitemcount(), 0);
}

TEST_F(ShopPacksTest, GoodsThatNeverRefreshAreAskedForOnceWhateverTheTicks) {
    const auto activity = PackCell<ActivityGiftShopItem>();
    const int asked = Server().TimesHandled(md::CMD_GET_SHOP_GOODS_LIST);
    ASSERT_TRUE(activity->RefreshAll());
    driver.Advance(3.5f);
    EXPECT_EQ(Server().TimesHandled(md::CMD_GET_SHOP_GOODS_LIST), asked + 1);
}

TEST_F(ShopPacksTest, AChooseYourOwnPackIsBoughtWithEveryPickAtItsDiscountedPrice) {
    Configs::ShopConfigItem hidden = Configs::ShopConfig().At(20204001);
    hidden.IsShow = 0;
    AddRows(Configs::ShopConfig(), {hidden});
    LobbyShopManager::Instance().GetShopGoodsListReq({20204});
    driver.Advance(0.5f);
    const auto choice = PackCell<ZhiZunShopItem>();
    ASSERT_TRUE(choice->RefreshAll());
    driver.WaitForText("精英自选");
    driver.Tap("btnBuy");
    driver.WaitForText("请选择想要的道具");

    driver.Tap("selectSlots/ShopEmptySelectBaseItem/btnSelect");
    const Ref<Node> picker = driver.WaitFor(WindowModel::GiftPackItemSelectView);
    driver.Tap("RewardSelectItem/PropItem");
    TapIn(ShownChild(picker->Get("Win/Top/topContent"), 1), "btnSelect");
    driver.Tap("RewardSelectItem/PropItem");
    driver.Tap("btnSure");
    driver.WaitForClosed(WindowModel::GiftPackItemSelectView);

    const int64_t medals = Owned(kMedal);
    const int64_t books = Owned(kInheritBook);
    driver.Tap("btnBuy");
    driver.WaitFor(WindowModel::CommonRewardView);
    EXPECT_EQ(Owned(kDiamond), 1000 - 480);
    EXPECT_EQ(Owned(kMedal), medals + 2);
    EXPECT_EQ(Owned(kInheritBook), books + 2);
}

}  // namespace
}  // namespace wk
