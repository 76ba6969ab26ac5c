#include <gmock/gmock.h>

#include <functional>
#include <vector>

#include "commerce/shop/shop_goods_base_data.h"
#include "commerce/shop/shop_manager.h"
#include "commerce/time_peddler/time_peddler.h"
#include "config/enums/shop_type.h"
#include "core/scene/logic_scene_manager.h"
#include "lobby/shell/lobby_ports.h"
#include "standin/server.h"
#include "tests/support/client_test.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr int64_t kHour = 3600;

class TimePeddlerTest : public LobbyTest {
protected:
    // Counts the hour from midnight of the clock's current day, so a smaller hour than the present
    // one moves the clock back within that day. The driver then runs for a second before the test
    // goes on.
    void SetHour(int64_t hour) {
        auto& clock = Server().GetClock();
        clock.Set(standin::Clock::StartOfDay(clock.Today()) + hour * kHour);
        driver.Advance(1);
    }
    static TimePeddlerManager& Peddler() { return TimePeddlerManager::Instance(); }
};

TEST_F(TimePeddlerTest, ThePeddlerComesAtNoonAndLeavesFourHoursLater) {
    SetHour(9);
    EXPECT_FALSE(driver.Await(Peddler().OnSendGetTimePeddlerData()));
    SetHour(13);
    ASSERT_TRUE(driver.Await(Peddler().OnSendGetTimePeddlerData()));
    const auto& visit = *Peddler().GetTimePeddlerData();
    const auto& clock = Server().GetClock();
    // The end is an absolute time in seconds: midnight plus 16 * 3600 = 57600, which is four in
    // the afternoon.
    EXPECT_EQ(visit.EndTime(), standin::Clock::StartOfDay(clock.Today()) + 16 * kHour);
    SetHour(17);
    EXPECT_FALSE(driver.Await(Peddler().OnSendGetTimePeddlerData()));
}

TEST_F(TimePeddlerTest, AReturnToLoginForgetsTheVisit) {
    SetHour(13);
    ASSERT_TRUE(driver.Await(Peddler().OnSendGetTimePeddlerData()));
    EventDispatcher::Fire(kOnBackToLogIn);
    EXPECT_FALSE(Peddler().GetTimePeddlerData());
    EXPECT_FALSE(Peddler().GetPeddlerGoodsDatas());
}

TEST_F(TimePeddlerTest, TheStallFillsItsLastRowWithPlaceholdersAndCountsPurchases) {
    SetHour(13);
    driver.Open(WindowModel::TimePeddlerMainView);
    // The goods may come later than the window, so a null list and an empty one both count as not
    // there yet.
    driver.WaitUntil("the goods", [] {
        const auto goods = Peddler().GetPeddlerGoodsDatas();
        return goods && !goods->empty();
    });
    const auto goods = *Peddler().GetPeddlerGoodsDatas();
    EXPECT_EQ(goods.size() % 3, 0u);
    const auto real = std::ranges::count_if(goods, [](const auto& entry) { return !entry->IsVirtualData; });
    // Rows hold three goods, so at most two entries may be placeholders: seven real goods pad to
    // nine, and 7 > 6 holds. The cast keeps the subtraction signed.
    EXPECT_GT(real, static_cast<long>(goods.size()) - 3);

    const auto limited = std::ranges::find_if(goods, [](const auto& entry) { return entry->IsFreeBuyType(); });
    ASSERT_NE(limited, goods.end());
    EXPECT_EQ((*limited)->GetLimiteStr(), "限购:0/1");
    driver.Tap("免费领取");
    driver.WaitFor(WindowModel::CommonRewardView);
    // The entry was found before the tap, so the purchase has to show in that same object, not
    // just in a newly built list.
    EXPECT_EQ((*limited)->GetLimiteStr(), "限购:1/1");
}

TEST_F(TimePeddlerTest, GoodsOfAnotherKindLeaveTheirPlaceBlank) {
    for (int stall = ToInt(ShopEnum::ShopType::TimePeddler_1); stall <= ToInt(ShopEnum::ShopType::TimePeddler_4);
         ++stall) {
        // The factories must be replaced before the window opens, as goods built earlier would
        // still be of the peddler's own kind.
        ShopGoodsDataFactory::Register(stall, [] { return std::make_shared<ShopGoodsBaseData>(); });
    }
    SetHour(13);
    driver.Open(WindowModel::TimePeddlerMainView);
    const Ref<Node> window = driver.WaitFor(WindowModel::TimePeddlerMainView);
    driver.WaitUntil("the goods", [] {
        const auto goods = Peddler().GetPeddlerGoodsDatas();
        return goods && !goods->empty();
    });
    driver.Advance(1);
    const auto goods = *Peddler().GetPeddlerGoodsDatas();
    // Goods of the wrong kind stand in the list as null entries, so the non-null ones are the
    // placeholders. The next check makes sure that at least one null is present.
    const auto placeholders = std::ranges::count_if(goods, [](const auto& entry) { return entry != nullptr; });
    ASSERT_LT(placeholders, std::ssize(goods));

    std::vector<Ref<Node>> cells;
    // Descends until a node has a noDataContent, which marks it as a cell. Inactive cells are
    // skipped, so that the rest match the goods one for one.
    const std::function<void(const Ref<Node>&)> collect = [&](const Ref<Node>& node) {
        for (const Ref<Node>& child : node->Children()) {
            if (!child->Find("noDataContent")) {
                collect(child);
            } else if (child->ActiveSelf()) {
                cells.push_back(child);
            }
        }
    };
    collect(window->Get("win/bottom/goodsList"));
    ASSERT_EQ(std::ssize(cells), std::ssize(goods));
    const auto shown = [&cells](const char* part) {
        return std::ranges::count_if(cells, [part](const Ref<Node>& cell) { return cell->Get(part)->ActiveSelf(); });
    };
    EXPECT_EQ(shown("Content"), 0);
    // A null entry shows neither part, while a placeholder shows only noDataContent.
    EXPECT_EQ(shown("noDataContent"), placeholders);
}

// A buy tapped in the visit's last second comes late by the client's clock, which may run a second behind: the stall
// still sells it a moment after the visit, the midnight one too, when the day's stall has turned, and not after that.
TEST_F(TimePeddlerTest, AStallStillSellsAMomentAfterItsVisitButNotLater) {
    for (const int64_t end : {16, 24}) {
        SCOPED_TRACE(end);
        SetHour(end - 1);
        ASSERT_TRUE(driver.Await(Peddler().OnSendGetTimePeddlerData()));
        ASSERT_TRUE(driver.Await(ShopManager::Instance().ReqShopGoodsListWithShopTypeAsync(
            {Peddler().GetTimePeddlerData()->GetShopIndex()})));
        const auto goods = *Peddler().GetPeddlerGoodsDatas();
        const auto free = std::ranges::find_if(goods, [](const auto& entry) { return entry->IsFreeBuyType(); });
        ASSERT_NE(free, goods.end());
        const int goodsId = (*free)->GoodsId();
        // Read before the clock moves, so that both purchases are timed from the end of the same
        // visit.
        const int64_t visitEnd = Peddler().GetTimePeddlerData()->EndTime();
        Server().GetClock().Set(visitEnd + 1);
        EXPECT_TRUE(driver.Await(ShopManager::Instance().ReqUserShoppingAsync(goodsId, 1, md::SHOP_BUY_TYPE_FREE)));
        Server().GetClock().Set(visitEnd + 3);
        driver.ExpectError("UserShopping refused");
        EXPECT_FALSE(driver.Await(ShopManager::Instance().ReqUserShoppingAsync(goodsId, 1, md::SHOP_BUY_TYPE_FREE)));
        // Windows left open by the first pass must not carry over into the midnight one.
        UIManager::CloseAllWindow();
    }
}

TEST_F(TimePeddlerTest, OpeningTheShopTabClosesTheStall) {
    SetHour(13);
    driver.Open(WindowModel::TimePeddlerMainView);
    // Closing and reopening first means that the shop's event has to reach the window on its
    // second opening too.
    UIManager::CloseWindow(WindowModel::TimePeddlerMainView);
    driver.Open(WindowModel::TimePeddlerMainView);
    EventDispatcher::Fire(kOnShopPanelOpen);
    driver.WaitForClosed(WindowModel::TimePeddlerMainView);
}

}  // namespace
}  // namespace wk
