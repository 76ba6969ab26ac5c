#include <gmock/gmock.h>

#include <set>

#include "commerce/limit_packs/limit_pack_manager.h"
#include "commerce/shop/common_shop_item.h"
#include "commerce/shop/level_pass_pack_box.h"
#include "commerce/shop/lobby_shop_manager.h"
#include "commerce/shop/shop_events.h"
#include "config/enums/item_type.h"
#include "config/enums/month_card.h"
#include "config/enums/shop_type.h"
#include "config/enums/system_function.h"
#include "config/tables/recharge_activity.h"
#include "config/tables/shop_config.h"
#include "core/ports.h"
#include "engine/scene/node.h"
#include "engine/sprite/sprite.h"
#include "engine/template/template.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/recycling_list.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/tasks/task_manager.h"
#include "net/login/server_manager.h"
#include "standin/feature.h"
#include "standin/features/ads.h"
#include "standin/player.h"
#include "tests/commerce/shop_fixture.h"
#include "tests/support/table_rows.h"
#include "tools/drive/sight.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr int kCoin = ToInt(EItemType::Coin);
constexpr int kDiamond = ToInt(EItemType::Diamond);

constexpr int kMedal = 10201012;
constexpr int kInheritBook = ToInt(EItemType::InheritBook);

class ShopPacksTest : public ShopLobbyTest {
protected:
    // The section widgets share this one prefab; the type given as Cell decides which goods fill
    // it.
    template <class Cell>
    std::shared_ptr<Cell> PackCell() {
        return Show<Cell>("UI/Prefab/MainShop/CommonShop/PackShopCell");
    }

    /// The shown child at this position: the cells of a list, without its hidden template.
    static Ref<Node> ShownChild(const Ref<Node>& parent, int index) {
        for (const Ref<Node>& child : parent->Children()) {
            // The index counts down on active children alone, since the decrement is skipped for
            // hidden ones. With a hidden template followed by A and B, index 1 passes the
            // template, drops to 0 at A and returns B.
            if (child->ActiveSelf() && index-- == 0) return child;
        }
        // Null marks the end of the shown children, which lets callers loop until there are no
        // more.
        return nullptr;
    }
    void TapIn(const Ref<Node>& root, std::string_view path) {
        // Taps a place on the screen instead of a name, for lists whose cells have children with
        // the same names.
        driver.TapAt(root->Get(path)->Get<RectTransform>()->ScreenBounds().Center());
    }

    static constexpr int kLevelShop = Configs::SYSTEM_FUNCTION_PASSPREFERENTIAL;
    /// The level shop's three packs, once the server has listed them.
    std::shared_ptr<LevelPassPackBox> ShowLevelShop() {
        bool listed = false;
        // The callback writes to a local variable, so the wait below must see it answered before
        // this function returns. The list counts as come only on success and with exactly three
        // packs.
        LimitPackManager::Instance().GetKSLimitGiftPack(
            kLevelShop, [&listed](bool ok, const LimitPackManager::PackIds& ids) { listed = ok && ids.size() == 3; },
            0);
        driver.WaitUntil("the level shop's packs", [&listed] { return listed; });
        return Show<LevelPassPackBox>("UI/Prefab/MainShop/LevelShop/LevelPassPackBox");
    }
    /// A drag that lets go while still moving.
    void Fling(Vec2 from, float travel) {
        // A travel of -100 is reached in steps of about -33, -67 and -100, one frame each. The
        // release follows the last move with no frame between, so the pointer has not come to
        // rest.
        constexpr int kFrames = 3;
        Input::PointerMove(from);
        Input::PointerDown(from);
        for (int frame = 1; frame <= kFrames; ++frame) {
            Input::PointerMove(from + Vec2(travel * frame / kFrames, 0));
            driver.Step();
        }
        Input::PointerUp(from + Vec2(travel, 0));
    }
};

TEST(LevelPassPackBox, ASlowReleaseKeepsTheNearestCardAndAFlingGoesOnOncePastItsPlace) {
    // In each case card 3 is the nearest. A speed of 49 is too slow and 50 is enough, and a
    // positive speed leads to the lower index. The offset can veto the turn: speed 80 with offset
    // -30 stays at 3, and so does -80 with offset 30.
    const struct {
        float speed;
        float offset;
        int target;
    } cases[] = {
        {49, 0, 3},   {-49, 0, 3},    // too slow to go on, either way
        {80, 0, 2},   {80, 30, 2},    // towards the earlier cards, the nearest already on its way there
        {80, -30, 3},                 // towards the earlier cards, the nearest not yet past its place
        {-80, 0, 4},  {-80, -30, 4},  // towards the later cards
        {-80, 30, 3}, {50, 0, 2},
    };
    for (const auto& [speed, offset, target] : cases) {
        EXPECT_EQ(LevelPassPackBox::NearTarget(3, speed, offset), target) << speed << " " << offset;
    }
}

TEST_F(ShopPacksTest, TheLevelShopListSettlesOnACardAndAFlingTurnsToTheNext) {
    const auto box = ShowLevelShop();
    ASSERT_TRUE(box->RefreshItemList());
    driver.Advance(1);
    const Ref<Node> node = driver.Find("itemScrollView");
    const Ref<RecyclingList> list = node->Get<RecyclingList>();
    ASSERT_EQ(list->CenterIndex(), 0);
    // The view's middle on the screen, against which every settled card is measured.
    const float middle = node->Get<RectTransform>()->ScreenBounds().Center().x;
    // Held by its name, away from the card's own strip of rewards, which scrolls too.
    const Vec2 from{
        middle, list->ShownItem(0)->GetNode()->Get("buyBtn/textName")->Get<RectTransform>()->ScreenBounds().Center().y};
    // Gives the list 1.5 seconds to settle, checks that the card it calls central really lies
    // within one unit of the middle, and returns that card's index for the caller to compare.
    const auto centred = [&] {
        driver.Advance(1.5f);
        const Ref<ListCell> cell = list->ShownItem(list->CenterIndex());
        EXPECT_NEAR(cell->GetRectTransform().ScreenBounds().Center().x, middle, 1);
        return list->CenterIndex();
    };
    // Less than half a card: a slow drag settles back, a fling turns to the next card, and back again.
    driver.DragFrom(from, {-100, 0});
    // The same distance of -100 as the flings below, so the different outcome comes from how the
    // pointer is released.
    EXPECT_EQ(centred(), 0);
    Fling(from, -100);
    EXPECT_EQ(centred(), 1);
    Fling(from, -100);
    EXPECT_EQ(centred(), 2);
    // There is no card past the last.
    Fling(from, -100);
    EXPECT_EQ(centred(), 2);
    Fling(from, 100);
    EXPECT_EQ(centred(), 1);
}

TEST_F(ShopPacksTest, ADailySectionShowsItsPacksAndTakesTheFreeOneAsFree) {
    const auto daily = PackCell<DailyShopItem>();
    ASSERT_TRUE(daily->RefreshAll());
    driver.WaitForText("每日补给");
    driver.WaitForText("后刷新");
    // The clock marks a section that refreshes; the section of goods that never refresh is checked
    // for its absence further down.
    EXPECT_TRUE(daily->GetNode()->Get("CommonShopItem/time/imgClock")->ActiveSelf());
    EXPECT_TRUE(driver.Shows("6元"));
    const int64_t coins = Owned(kCoin);
    driver.Tap("btnFree");
    driver.WaitFor(WindowModel::CommonRewardView);
    EXPECT_EQ(Owned(kCoin), coins + 3000);
    // The stored goods must show the purchase too, since the card's sold-out state is read from
    // what is left to buy.
    EXPECT_EQ(LobbyShopManager::Instance().GetGoodsData(20201001)->canbuyitemcount(), 0);
    // Taken, the card keeps its free button, and a second tap says so and asks the server for nothing.
    driver.Tap("CommonRewardView/btnMask");
    // The reward window has to be gone before the free button is tapped again, or the tap could
    // land on it.
    driver.WaitForClosed(WindowModel::CommonRewardView);
    EXPECT_FALSE(drive::FindTargets("imgSoldOut").empty());
    driver.Tap("btnFree");
    driver.WaitFor(WindowModel::CommonMsgView);
    EXPECT_TRUE(driver.Shows("已售罄"));
    EXPECT_EQ(Owned(kCoin), coins + 3000);
}

TEST_F(ShopPacksTest, APackSectionTakesItsTimeRowAndALineOf467ForEachThreeGoods) {
    constexpr int kDaily = 20201;
    const auto daily = PackCell<DailyShopItem>();
    // A copy, because the loop stores new lists under the same shop index while still drawing its
    // goods from this one.
    const ShopGoodsList stored = *LobbyShopManager::Instance().GetAllGoodsByShopIndex(kDaily, false);
    ASSERT_FALSE(stored.empty());
    const Ref<Node> section = daily->GetNode()->Get("CommonShopItem");
    // Lines are the goods divided by three, rounded up: 3 goods fill one line, 4 begin a second
    // and 7 need a third.
    const std::pair<int, int> cases[] = {{1, 1}, {3, 1}, {4, 2}, {7, 3}};
    for (const auto& [goods, lines] : cases) {
        ShopGoodsList shown;
        // Goods repeat when the stored list is shorter than the count wanted. The remainder needs
        // a list that is not empty, which is asserted above.
        for (int i = 0; i < goods; ++i) shown.push_back(stored[i % stored.size()]);
        LobbyShopManager::Instance().UpdateShopIndexShopDatas(kDaily, shown);
        ASSERT_TRUE(daily->RefreshAll());
        // Two lines, for example, make the time row's height plus 934. The section and its PackBox
        // must agree on the result.
        const float expected = section->Get<RectTransform>("time")->Height() + 467.0F * static_cast<float>(lines);
        EXPECT_FLOAT_EQ(section->Get<RectTransform>()->Height(), expected) << goods;
        EXPECT_FLOAT_EQ(section->Get<RectTransform>("PackBox")->Height(), expected) << goods;
    }
}

TEST_F(ShopPacksTest, APackCardShowsEachOfItsItemsWholeAndShrinksTheCellsOnlyWhenTheyWouldNotFit) {
    const auto weekly = PackCell<WeekShopItem>();
    ASSERT_TRUE(weekly->RefreshAll());
    driver.WaitForText("每周精选");
    driver.Advance(0.1f);
    const Ref<Node> cards = weekly->GetNode()->Get("CommonShopItem/PackBox/Content");
    // Collects the different numbers of cells met on the cards, so the end of the test can tell
    // which layouts it has seen.
    std::set<std::size_t> counts;
    for (int i = 0; const Ref<Node> card = ShownChild(cards, i); ++i) {
        const Rect inside = card->Get<RectTransform>("rectScroll/Viewport")->ScreenBounds();
        const Ref<Node> cells = card->Get("rectScroll/Viewport/Content");
        std::vector<Ref<Node>> shown;
        for (int j = 0; const Ref<Node> cell = ShownChild(cells, j); ++j) shown.push_back(cell);
        counts.insert(shown.size());
        for (const Ref<Node>& cell : shown) {
            const Rect bounds = cell->Get<RectTransform>()->ScreenBounds();
            // A cell that is cut off at an edge has a smaller intersection with the viewport than
            // its own bounds.
            EXPECT_EQ(bounds.Intersection(inside).Size(), bounds.Size()) << card->Name();
            // Three cells keep the card's size for them; four are set closer and smaller.
            EXPECT_EQ(cell->Get<RectTransform>()->Width() < 88.0F, shown.size() == 4) << shown.size();
        }
    }
    // Proves that both layouts came up, and that the loop did not pass simply because it found no
    // cards.
    EXPECT_EQ(counts, (std::set<std::size_t>{3, 4}));
}

TEST_F(ShopPacksTest, APackCardReadsAMoneyDiscountAsAWholePercentAndItsOwnItemsBonusOnceBought) {
    // The discount 15.7 must read as 15%: the fraction is dropped, where rounding would give 16%.
    AddRows(Configs::RechargeActivity(), {{.ID = 940901, .Discount = 15.7f, .RMB = 6}});
    AddRows(Configs::ShopConfig(),
            {{.GoodsId = 940902, .ShopIndex = 20201, .ItemID = kDiamond, .ItemName = "特惠钻石"}});
    md::ShopGoods goods;
    goods.set_goodsid(940902);
    goods.set_itemid(kDiamond);
    goods.set_itemcount(100);
    goods.set_canbuyitemcount(1);
    // One purchase made is what hides the double badge, although the goods still carry the
    // first-double flag.
    goods.set_boughtnumber(1);
    goods.set_isfirstdoublereward(true);
    auto& price = *goods.add_pricelist();
    price.set_buytype(md::SHOP_BUY_TYPE_RECHARGE);
    // For a price in money the item id names a recharge row, here the one added above with its
    // discount.
    price.set_itemid(940901);
    // The extras of the card's own item add up to 20 + 5 = 25 on a count of 100, hence +25%. The
    // 30 coins are another item and must stay out; counted in, they would give 55%.
    for (const auto& [item, count] : {std::pair{kDiamond, 20}, {kDiamond, 5}, {kCoin, 30}}) {
        auto& extra = *goods.add_extraitemreward();
        extra.set_itemid(item);
        extra.set_quantity(count);
    }
    const auto card = Show<CommonShopGoodsItem>("UI/Prefab/MainShop/CommonShop/CommonShopGoodsItem");
    card->SetData(goods);
    EXPECT_EQ(card->GetNode()->Get("imgDiscount/textDiscount")->Get<Text>()->GetText(), "15%");
    EXPECT_FALSE(card->GetNode()->Get("imgDouble")->ActiveSelf());
    EXPECT_EQ(card->GetNode()->Get("imgMuch/textMuchAdd")->Get<Text>()->GetText(), "+25%");
}

TEST_F(ShopPacksTest, APackCardShowsItsOwnPictureCountsWhatIsLeftOfItsPeriodAndKeepsItsPriceWhenSoldOut) {
    AddRows(Configs::ShopConfig(), {{.GoodsId = 940903,
                                     .ShopIndex = 20201,
                                     .ItemID = kCoin,
                                     .ItemName = "金币礼包",
                                     .ShowBackImage = "Shop/level_pack_bg_1"}});
    // 3725 seconds are one hour, two minutes and five seconds, the 01:02:05 expected below.
    const int64_t later = ServerManager::ServerTime() + 3725;
    // Kind 1 words the rest by the day and kind 2 by the week, while kind 4 shows a countdown
    // instead. The sold-out stamp needs both nothing left and no time of return.
    const struct {
        int refreshKind;
        int left;
        int64_t nextCanBuy;
        const char* rest;  // nullptr: no count shown
        bool soldOut;
        const char* countdown;  // nullptr: no countdown shown
    } cases[] = {
        {1, 2, 0, "今日剩余2次", false, nullptr},
        {2, 2, 0, "本周剩余2次", false, nullptr},
        {1, 0, 0, nullptr, true, nullptr},
        // Back on sale at a time: no stamp, and a countdown only for goods that come back by the minute.
        {1, 0, later, "今日剩余0次", false, nullptr},
        {4, 0, later, nullptr, false, "01:02:05"},
        {4, 0, 0, nullptr, true, ""},
    };
    // One card serves all the cases in turn, so SetData must also hide what an earlier case has
    // shown.
    const auto card = Show<CommonShopGoodsItem>("UI/Prefab/MainShop/CommonShop/CommonShopGoodsItem");
    for (const auto& [refreshKind, left, nextCanBuy, rest, soldOut, countdown] : cases) {
        md::ShopGoods goods;
        goods.set_goodsid(940903);
        goods.set_itemid(kCoin);
        goods.set_itemcount(1000);
        goods.set_canbuyitemcount(left);
        goods.set_nextcanbuyendtime(nextCanBuy);
        goods.add_refreshtype(refreshKind);
        auto& price = *goods.add_pricelist();
        price.set_buytype(md::SHOP_BUY_TYPE_ITEM);
        price.set_itemid(kDiamond);
        price.set_num(60);
        card->SetData(goods);
        const Ref<Node> restText = card->GetNode()->Get("textRest");
        EXPECT_EQ(restText->ActiveSelf(), rest != nullptr) << refreshKind << " " << left;
        if (rest) EXPECT_EQ(restText->Get<Text>()->GetText(), rest);
        EXPECT_EQ(card->GetNode()->Get("hor/imgSoldOut")->ActiveSelf(), soldOut) << refreshKind << " " << left;
        const Ref<Node> restTime = card->GetNode()->Get("hor/textRestTime");
        EXPECT_EQ(restTime->ActiveSelf(), countdown != nullptr) << refreshKind << " " << nextCanBuy;
        if (countdown) EXPECT_EQ(restTime->Get<Text>()->GetText(), countdown);
        EXPECT_TRUE(card->GetNode()->Get("hor/btnBuy")->ActiveSelf()) << "the price stays beside the stamp";
    }
    // The goods' own card picture stands in for the plain one.
    driver.WaitUntil("the card picture", [&card] {
        // The sprite may not be there yet, so it is checked for null before its name is read, and
        // the wait tries again.
        const auto& sprite = card->GetNode()->Get("bg")->Get<Image>()->GetSprite();
        return sprite && sprite->Name().find("level_pack_bg_1") != std::string::npos;
    });
}

// Goods stored before their advert's day was spent still name it. Once the day's count is read as spent, the coin row
// and the quick study grey their advert buttons and play nothing, which the server would refuse, until midnight.
TEST_F(ShopPacksTest, GoodsStillNamingAnAdvertReadAsSpentPlayNothingOnTheCoinRowOrTheQuickStudyUntilMidnight) {
    ports::HasMonthCard.Bind([](int card) { return card == Configs::MONTH_CARD_AD; });  // adverts end at once
    constexpr int kCoinShop = 401;
    constexpr int kFreeCoins = 401002;
    constexpr int kCoinAd = 1005;
    constexpr int kQuickStudyAd = 1004;
    const auto card = Show<CommonShopGoodsItem>("UI/Prefab/MainShop/CommonShop/CommonShopGoodsItem");
    const auto usable = [](const Ref<Node>& button) { return button->GetComponent<Selectable>()->IsInteractable(); };
    driver.Open(WindowModel::SkillQuickStudyView);
    LobbyShopManager::Instance().GetShopGoodsListReq({kCoinShop});
    driver.Advance(0.3f);
    // Copied while the advert is still on offer. The copy goes on naming it after the views are
    // spent, which is the stale state this test is about.
    const md::ShopGoods coins = *LobbyShopManager::Instance().GetGoodsData(kFreeCoins);
    card->SetData(coins);
    // Both buttons must be usable at first, or finding them disabled later would prove nothing.
    ASSERT_TRUE(usable(card->GetNode()->Get("hor/btnAdFree")));
    ASSERT_TRUE(usable(driver.Find("Win/btnget")));
    // This spends the views on the server's side. The client learns of it through the count
    // requests that follow, which must succeed before the buttons are looked at.
    Server().EditPlayer([](standin::Player& player) {
        for (int view = 0; view < standin::ads::kDailyLimit; ++view) {
            for (const int ad : {kCoinAd, kQuickStudyAd}) standin::ads::SpendView(player, ad);
        }
    });
    for (const int ad : {kCoinAd, kQuickStudyAd}) ASSERT_TRUE(driver.Await(TaskManager::ReqGetAdCountByIdAsync(ad)));
    card->SetData(coins);
    // The card is redrawn by setting its goods again; the study window is told through this event,
    // as no goods are handed to it directly.
    EventDispatcher::Fire(kOnUserShoppingRsp, ShopIndex::kSkillQuickStudy);
    EXPECT_FALSE(usable(card->GetNode()->Get("hor/btnAdFree")));
    EXPECT_FALSE(usable(driver.Find("Win/btnget")));
    EXPECT_THAT(driver.TextsIn("Win/btnget"), testing::Contains("看广告领取")) << "the label stays";
    const int purchases = Server().TimesHandled(md::CMD_USER_SHOPPING);
    // The handler is called directly because a disabled button would swallow the tap. So the
    // refusal has to come from the handler itself, not from the button's state.
    card->OnbtnAdFreeClick();
    driver.Tap("Win/btnget");
    driver.Advance(1);
    EXPECT_EQ(Server().TimesHandled(md::CMD_USER_SHOPPING), purchases);
    // A count read yesterday says nothing of today's views.
    PassMidnight();
    card->OnbtnAdFreeClick();
    driver.Advance(1);
    // Just the coin row is pressed after midnight, hence one more purchase and not two.
    EXPECT_EQ(Server().TimesHandled(md::CMD_USER_SHOPPING), purchases + 1);
}

TEST_F(ShopPacksTest, APackCardDotsItsAdvertAndFreeButtonsAndSellsTheBagOfCoinsForDiamondsAlone) {
    const auto card = Show<CommonShopGoodsItem>("UI/Prefab/MainShop/CommonShop/CommonShopGoodsItem");
    const auto shown = [&card](std::string_view path) { return card->GetNode()->Get(path)->ActiveSelf(); };
    // Builds goods that differ in id and price alone, so a change in the card can be put down to
    // the price.
    const auto goodsPricedIn = [](int goodsId, md::SHOP_BUY_TYPE type, int item, int num, int adId) {
        md::ShopGoods goods;
        goods.set_goodsid(goodsId);
        goods.set_itemid(kCoin);
        goods.set_itemcount(10000);
        goods.set_canbuyitemcount(1);
        auto& price = *goods.add_pricelist();
        price.set_buytype(type);
        price.set_itemid(item);
        price.set_num(num);
        price.set_adid(adId);
        return goods;
    };
    const struct {
        md::SHOP_BUY_TYPE type;
        int num;
        int adId;
        bool adDot;
        bool freeDot;
    } dots[] = {
        {md::SHOP_BUY_TYPE_AD, 0, 7, true, false},
        {md::SHOP_BUY_TYPE_FREE, 1, 0, false, true},
        {md::SHOP_BUY_TYPE_FREE, 0, 0, false, false},
        {md::SHOP_BUY_TYPE_ITEM, 60, 0, false, false},
    };
    for (const auto& [type, num, adId, adDot, freeDot] : dots) {
        card->SetData(goodsPricedIn(402001, type, kDiamond, num, adId));
        EXPECT_EQ(shown("hor/btnAdFree/RedDotItem"), adDot) << type;
        EXPECT_EQ(shown("hor/btnFree/RedDotItem"), freeDot) << type;
    }
    constexpr int kBagOfCoins = 401001;
    // Rules out a short purse as the reason for the refusal: the single book asked for is really
    // there.
    ASSERT_GE(Owned(kInheritBook), 1) << "the veteran can pay the bag in another item";
    LobbyShopManager::Instance().isToggleBuyGoldCoin = true;
    const int bought = Server().TimesHandled(md::CMD_USER_SHOPPING);
    card->SetData(goodsPricedIn(kBagOfCoins, md::SHOP_BUY_TYPE_ITEM, kInheritBook, 1, 0));
    card->OnBtnBuyClick();
    driver.Advance(0.3f);
    EXPECT_EQ(Server().TimesHandled(md::CMD_USER_SHOPPING), bought);
    // Same card and same goods id with a diamond price, so the price's item is what decides
    // between refusal and sale.
    card->SetData(goodsPricedIn(kBagOfCoins, md::SHOP_BUY_TYPE_ITEM, kDiamond, 100, 0));
    card->OnBtnBuyClick();
    driver.WaitUntil("the bag bought", [&] { return Server().TimesHandled(md::CMD_USER_SHOPPING) == bought + 1; });
}

TEST_F(ShopPacksTest, GoodsThatNeverRefreshAreAskedForOnceWhateverTheTicks) {
    const auto activity = PackCell<ActivityGiftShopItem>();
    // Read before the first refresh, whose own request is the one that the count below allows.
    const int asked = Server().TimesHandled(md::CMD_GET_SHOP_GOODS_LIST);
    ASSERT_TRUE(activity->RefreshAll());
    // Long enough for several one-second ticks, any of which would raise the count if it asked the
    // server again.
    driver.Advance(3.5f);
    EXPECT_EQ(Server().TimesHandled(md::CMD_GET_SHOP_GOODS_LIST), asked + 1);
    EXPECT_FALSE(driver.Shows("后刷新"));
    EXPECT_FALSE(activity->GetNode()->Get("CommonShopItem/time/imgClock")->ActiveSelf());
}

TEST_F(ShopPacksTest, AChooseYourOwnPackIsBoughtWithEveryPickAtItsDiscountedPrice) {
    // A copy of the table's row is changed and put back through AddRows before the goods are
    // requested, so the section is built after the change.
    Configs::ShopConfigItem hidden = Configs::ShopConfig().At(20204001);
    hidden.IsShow = 0;
    AddRows(Configs::ShopConfig(), {hidden});
    LobbyShopManager::Instance().GetShopGoodsListReq({20204});
    driver.Advance(0.5f);
    const auto choice = PackCell<ZhiZunShopItem>();
    ASSERT_TRUE(choice->RefreshAll());
    driver.WaitForText("精英自选");
    // With no picks made, the buy button answers with a prompt and the purchase does not go ahead.
    driver.Tap("btnBuy");
    driver.WaitForText("请选择想要的道具");

    driver.Tap("selectSlots/ShopEmptySelectBaseItem/btnSelect");
    const Ref<Node> picker = driver.WaitFor(WindowModel::GiftPackItemSelectView);
    // The save button's plate is darkened by half, and refuses taps, until every slot has its pick.
    const Ref<Node> sure = picker->Get("Win/Bottom/btnSure");
    // Reads the colour at every call, so the same helper serves before and after the picks.
    const auto plate = [&sure] { return sure->Get<Graphic>()->color; };
    EXPECT_EQ(plate(), (Color{0.5f, 0.5f, 0.5f, 1}));
    driver.Tap("RewardSelectItem/PropItem");
    // The second slot is reached by position, since the slots' buttons have the same name. One
    // pick is in by now, and the save button must still refuse.
    TapIn(ShownChild(picker->Get("Win/Top/topContent"), 1), "btnSelect");
    EXPECT_FALSE(sure->Get<Selectable>()->Interactable());
    driver.Tap("RewardSelectItem/PropItem");
    // Two picks complete this pack, while goods 20204001, whose row was changed above, have three
    // slots in the next test.
    EXPECT_EQ(plate(), (Color{1, 1, 1, 1}));
    driver.Tap("btnSure");
    driver.WaitForClosed(WindowModel::GiftPackItemSelectView);

    const int64_t medals = Owned(kMedal);
    const int64_t books = Owned(kInheritBook);
    driver.Tap("btnBuy");
    driver.WaitFor(WindowModel::CommonRewardView);
    // The pack costs 480 of the fixture's 1000 diamonds, so 520 are left, and both picks arrive in
    // full.
    EXPECT_EQ(Owned(kDiamond), 1000 - 480);
    EXPECT_EQ(Owned(kMedal), medals + 2);
    EXPECT_EQ(Owned(kInheritBook), books + 2);
}

TEST_F(ShopPacksTest, ASoldOutChoiceShowsWhatWasBoughtAndWithNoRecordKeepsItsPicks) {
    LobbyShopManager::Instance().GetShopGoodsListReq({20204});
    driver.Advance(0.5f);
    // A copy that can be edited; the changes reach the section only when it is stored again and
    // refreshed.
    md::ShopGoods goods = *LobbyShopManager::Instance().GetGoodsData(20204001);
    ASSERT_EQ(goods.selectitemmap_size(), 3);
    goods.set_canbuyitemcount(0);
    // A single recorded item for three slots: the first slot must show it and the second stay
    // empty.
    md::SelectedItem* bought = goods.add_selecteditems();
    bought->set_itemid(kMedal);
    bought->set_num(1);
    LobbyShopManager::Instance().UpdateShopIndexShopDatas(20204, {goods});
    const auto choice = PackCell<ZhiZunShopItem>();
    ASSERT_TRUE(choice->RefreshAll());
    const Ref<Node> card = ShownChild(choice->GetNode()->Get("CommonShopItem/PackBox/SelectContent"), 0);
    // Looks the slot up at every call, so it stays right after a refresh has changed the slots.
    const auto filled = [&card](int slot) {
        return ShownChild(card->Get("selectSlots"), slot)->Get("btnSelect/PropItem")->ActiveSelf();
    };
    EXPECT_TRUE(filled(0));
    EXPECT_FALSE(filled(1));

    // Sold out with nothing recorded: the slots keep the picks made.
    goods.clear_selecteditems();
    LobbyShopManager::Instance().UpdateShopIndexShopDatas(20204, {goods});
    ASSERT_TRUE(choice->RefreshAll());
    // The item shown from the purchase record goes when the record does; it was never one of the
    // player's picks.
    EXPECT_FALSE(filled(0));
    driver.Tap("selectSlots/ShopEmptySelectBaseItem/btnSelect");
    const Ref<Node> picker = driver.WaitFor(WindowModel::GiftPackItemSelectView);
    // Every slot is selected before its candidate is tapped, so the pick goes to a known slot.
    for (const int slot : {0, 1, 2}) {
        TapIn(ShownChild(picker->Get("Win/Top/topContent"), slot), "btnSelect");
        driver.Tap("RewardSelectItem/PropItem");
    }
    driver.Tap("btnSure");
    driver.WaitForClosed(WindowModel::GiftPackItemSelectView);
    // The pack still has nothing left to buy, yet the saved picks are shown in all three slots.
    for (const int slot : {0, 1, 2}) EXPECT_TRUE(filled(slot)) << slot;
}

TEST_F(ShopPacksTest, APickTakesTheCountOfTheCandidateTapped) {
    md::ShopGoods goods;
    auto* slot = goods.add_selectitemmap();
    slot->set_key(0);
    // The same item twice, in two counts.
    for (const int count : {1, 5}) {
        md::Reward* candidate = slot->mutable_value()->add_rewardlist();
        candidate->set_itemid(kMedal);
        candidate->set_quantity(count);
    }
    ShopEmptySelectBaseItem::Picks saved;
    // The window hands its picks back through this callback. It writes to a local variable, which
    // outlives the window because the test waits for it to close.
    const ShopEmptySelectBaseItem::SaveCallBack save = [&saved](const ShopEmptySelectBaseItem::Picks& picks) {
        saved = picks;
    };
    const Ref<Node> picker =
        driver.Open(WindowModel::GiftPackItemSelectView, {goods, ShopEmptySelectBaseItem::Picks{}, save, 0});
    // The first candidate is tapped by position, the one with a count of 1.
    TapIn(ShownChild(picker->Get("Win/Bottom/Scroll/Viewport/Content"), 0), "PropItem");
    driver.Tap("btnSure");
    driver.WaitForClosed(WindowModel::GiftPackItemSelectView);
    // Asserted first, because at() throws when the slot has no pick.
    ASSERT_TRUE(saved.contains(0));
    EXPECT_EQ(saved.at(0).count, 1);
}

TEST_F(ShopPacksTest, TheLevelShopSellsItsPacksForItemsAndForMoneyOnlyWhileTheyAreOnOffer) {
    auto& packs = LimitPackManager::Instance();
    const auto box = ShowLevelShop();
    ASSERT_TRUE(box->RefreshItemList());

    // The last pack first: for money, once the server has said that it is still on offer.
    driver.Tap("关卡传说包");
    // The paid pack brings 1280 diamonds on top of the fixture's 1000, so 2280 show that the
    // payment and the delivery are both done.
    driver.WaitUntil("the paid pack", [] { return Owned(kDiamond) == 1000 + 1280; });
    EXPECT_EQ(packs.GetLastBuyLevelShopPackIndex(), -1);
    driver.WaitFor(WindowModel::CommonRewardView);
    UIManager::CloseWindow(WindowModel::CommonRewardView);

    driver.WaitUntil("two packs left", [&packs] { return packs.getPackListData(kLevelShop, true)->size() == 2; });
    // The box is refreshed only after the manager's list has shrunk to two; before that it would
    // still show the pack just sold.
    ASSERT_TRUE(box->RefreshItemList());
    // Brings the next pack's card into reach before it is tapped by name.
    driver.Drag("itemScrollView", {-900, 0});
    driver.Tap("关卡补给包");
    driver.WaitFor(WindowModel::CommonConsumSureView);
    driver.Tap("btnSure");
    driver.WaitFor(WindowModel::CommonRewardView);
    // 2280 less the price of 980 leaves 1300. This pack is paid in diamonds and so passes through
    // the confirmation window.
    EXPECT_EQ(Owned(kDiamond), 1000 + 1280 - 980);
    driver.WaitUntil("one pack left", [&packs] { return packs.getPackListData(kLevelShop, true)->size() == 1; });
}

}  // namespace
}  // namespace wk
