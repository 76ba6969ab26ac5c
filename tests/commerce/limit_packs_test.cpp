#include <gmock/gmock.h>

#include <set>

#include "commerce/limit_packs/limit_pack_manager.h"
#include "commerce/limit_packs/limit_pack_views.h"
#include "commerce/limit_packs/loop_pack_main_view.h"
#include "commerce/limit_packs/loop_pack_manager.h"
#include "config/enums/item_type.h"
#include "config/tables/gift_pack_config.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "lobby/player/func_type.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/pop_pipeline/pop_pipeline_system.h"
#include "net/login/server_manager.h"
#include "standin/fault.h"
#include "standin/feature.h"
#include "standin/features/battles.h"
#include "standin/server.h"
#include "tests/support/client_test.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

using testing::ElementsAre;

constexpr int kEnergy = ToInt(EItemType::Power);
constexpr int kDiamond = ToInt(EItemType::Diamond);
constexpr int kCoin = ToInt(EItemType::Coin);
constexpr int kEnergyPacks = ToInt(EFuncType::LimitPack);
constexpr int kGrowthPacks = ToInt(EFuncType::LimitPack2);
constexpr int kLevelPacks = ToInt(EFuncType::LimitPack4);
constexpr int kSupplyGifts = ToInt(EFuncType::EndlessGift);
constexpr int kHeroGifts = ToInt(EFuncType::EndlessGift2);

int64_t Owned(int itemId) { return LobbyPlayerDataManager::Instance().GetItemOwnNums(itemId); }

LimitPackManager& Packs() { return LimitPackManager::Instance(); }

std::vector<int> IdsOnSale(int function, bool smallestFirst) {
    std::vector<int> ids;
    for (const LimitPackDataCell& pack :
         Packs().getPackListData(function, smallestFirst).value_or(std::vector<LimitPackDataCell>()))
        ids.push_back(pack.getPackID());
    return ids;
}

class LimitPacksTest : public LobbyTest {
protected:
    void List(int function) {
        bool listed = false;
        Packs().GetLimitGiftPack(function, [&listed](bool) { listed = true; });
        driver.WaitUntil("the packs", [&listed] { return listed; });
    }

    /// The server tells of a pack that it has just unlocked, ending `endsIn` seconds from now (0: no end).
    void Unlock(int packId, int64_t endsIn) {
        const int64_t end = endsIn == 0 ? 0 : ServerManager::ServerTime() + endsIn;
        Server().EditPlayer([packId, end](standin::Player& player) {
            md::NoticeUnlockLimitGiftPack notice;
            notice.mutable_data()->set_id(packId);
            notice.mutable_data()->set_endtime(end);
            player.Push<md::CMD_NOTICE_UNLOCK_LIMIT_GIFT_PACK>(notice);
        });
        driver.Advance(0.2f);
    }

    static bool ArrowShown(const std::string& side) {
        const Ref<UIWindowBase> window = UIManager::GetWindow(WindowModel::LimitPackPopView);
        return window && window->GetNode()->Get("content/win/" + side + "ArrBtn")->ActiveSelf();
    }

    /// Spends all the energy but two, which unlocks the energy packs.
    void RunOutOfEnergy() {
        Server().EditPlayer([](standin::Player& player) { player.Take({{kEnergy, player.Count(kEnergy) - 2}}); });
        driver.WaitUntil("the energy packs", [] { return Packs().isEffective(kEnergyPacks); });
    }
};

TEST_F(LimitPacksTest, UnlockedPacksQueueByArrivalAndOnlyPacksThatCanRunOutNeedAnEnd) {
    Unlock(20201, 600);
    Unlock(39901, 600);
    Unlock(20102, 0);
    Unlock(101901, -60);

    EXPECT_EQ(Packs().GetUnLockPackID(kGrowthPacks, 399), 39901);
    EXPECT_EQ(Packs().GetUnLockPackID(kGrowthPacks, 202), 20201);
    Packs().ClearUnLockPackID(kGrowthPacks);
    EXPECT_EQ(Packs().GetUnLockPackID(kGrowthPacks, 399), -1);

    // A pack without an end that is not permanent has run out; a level pack never does, even past its end.
    EXPECT_THAT(IdsOnSale(kGrowthPacks, true), ElementsAre(20101, 20201, 39901));
    EXPECT_THAT(IdsOnSale(kGrowthPacks, false), ElementsAre(39901, 20201, 20101));
    EXPECT_EQ(Packs().getCurShowPackID(kGrowthPacks), 20101);
    ASSERT_TRUE(Packs().packIsEffectiveOfPackID(kLevelPacks, 101901));
    EXPECT_EQ(Packs().getPackData(kLevelPacks, 101901)->getLeftTimeStr(), "00:00:00后消失");

    // The server's next list is the whole store of the function: the pack it no longer offers leaves.
    List(kGrowthPacks);
    EXPECT_THAT(IdsOnSale(kGrowthPacks, true), ElementsAre(20101, 20201));
}

TEST_F(LimitPacksTest, BuyingAPackForItemsKeepsTheWindowOnItsGroupWhenTheNextPackComes) {
    List(kGrowthPacks);
    driver.Open(WindowModel::LimitPackView, {kGrowthPacks});
    driver.WaitForText("新手成长包");
    EXPECT_TRUE(driver.Shows("英雄招募礼包"));
    const int64_t diamonds = Owned(kDiamond);

    driver.Tap("buyBtnDiscount");
    driver.WaitFor(WindowModel::CommonConsumSureView);
    driver.Tap("btnSure");
    driver.WaitFor(WindowModel::CommonRewardView);
    UIManager::CloseWindow(WindowModel::CommonRewardView);
    EXPECT_EQ(Owned(kDiamond), diamonds - 300 + 200);

    // The next pack of the group is paid for with money; the window stays on the group, not on the smallest id.
    driver.WaitForText("进阶成长包");
    EXPECT_EQ(driver.TextOf("top/tileName"), "进阶成长包");
    EXPECT_FALSE(driver.Shows("新手成长包"));
}

// The window offers a bought pack until the packs are read again: a second buy before then is not sent, where it would
// find the pack sold out.
TEST_F(LimitPacksTest, APackIsNotBoughtAgainUntilThePacksAreReadAgain) {
    List(kGrowthPacks);
    Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_GET_LIMIT_GIFT_PACK, .seconds = 1});
    Packs().BuyLimitGiftPack(20101);
    Packs().BuyLimitGiftPack(20101);
    driver.WaitFor(WindowModel::CommonRewardView);
    Packs().BuyLimitGiftPack(20101);
    driver.Advance(1.5f);
    EXPECT_EQ(Server().TimesHandled(md::CMD_BUY_LIMIT_GIFT_PACK), 1);
    EXPECT_THAT(IdsOnSale(kGrowthPacks, true), testing::Not(testing::Contains(20101)));
}

TEST_F(LimitPacksTest, APackWhoseListFailedAfterItsBuyStaysHeldAndATapReadsTheListAgain) {
    List(kGrowthPacks);
    driver.ExpectError("GetLimitGiftPack response 解析失败");
    Server().Inject({.kind = standin::Fault::Kind::Garble, .command = md::CMD_GET_LIMIT_GIFT_PACK});
    Packs().BuyLimitGiftPack(20101);
    driver.Advance(0.5f);
    EXPECT_THAT(IdsOnSale(kGrowthPacks, true), testing::Contains(20101));
    Packs().BuyLimitGiftPack(20101);
    driver.Advance(0.5f);
    EXPECT_EQ(Server().TimesHandled(md::CMD_BUY_LIMIT_GIFT_PACK), 1);
    EXPECT_THAT(IdsOnSale(kGrowthPacks, true), testing::Not(testing::Contains(20101)));
}

// A pack's price counts as spent from its buy to the answer, so no other buy is offered with it; the
// buy checks the purse again, as its confirmation may have stood open while another buy went out.
TEST_F(LimitPacksTest, APacksPriceIsHeldWhileItsBuyIsOnItsWay) {
    auto& purse = LobbyPlayerDataManager::Instance();
    List(kGrowthPacks);
    Server().EditPlayer([](standin::Player& player) { player.Item(kDiamond).set_num(400); });
    driver.Advance(0.2f);
    {
        const auto otherBuy = purse.HoldSpend(kDiamond, 101);
        Packs().BuyLimitGiftPack(20101);
        driver.Advance(0.5f);
        EXPECT_EQ(Server().TimesHandled(md::CMD_BUY_LIMIT_GIFT_PACK), 0);
    }
    UIManager::CloseAllWindow();
    Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_BUY_LIMIT_GIFT_PACK, .seconds = 1});
    Packs().BuyLimitGiftPack(20101);
    driver.Advance(0.2f);
    EXPECT_EQ(purse.GetItemSpendable(kDiamond), 100);
    EXPECT_FALSE(purse.CheckIsEnough(kDiamond, 101));
    driver.Advance(1.5f);
    EXPECT_EQ(Server().TimesHandled(md::CMD_BUY_LIMIT_GIFT_PACK), 1);
    EXPECT_EQ(purse.GetItemSpendable(kDiamond), Owned(kDiamond));
    EXPECT_EQ(Owned(kDiamond), 400 - 300 + 200);
}

TEST_F(LimitPacksTest, OnlyPacksThatRunOutShowTheirTimeLeft) {
    for (const auto& [function, timeShown] : {std::pair{kGrowthPacks, true}, std::pair{kLevelPacks, false}}) {
        SCOPED_TRACE(function);
        List(function);
        driver.Open(WindowModel::LimitPackView, {function});
        const auto shown = [] { return UIManager::GetWindow<LimitPackWindowBase>(WindowModel::LimitPackView); };
        driver.WaitUntil("the pack", [&shown] { return shown() && shown()->CurrentPackId() >= 1; });
        EXPECT_EQ(shown()->GetNode()->Get("win/top/leftTimeText")->ActiveSelf(), timeShown);
        UIManager::CloseWindow(WindowModel::LimitPackView);
        driver.Advance(0.2f);
    }
}

TEST_F(LimitPacksTest, AMoneyPackIsPaidOnlyWhileTheServerStillOffersIt) {
    RunOutOfEnergy();
    // A pack that is not on sale closes the window at once.
    UIManager::OpenWindow(WindowModel::LimitPackPopView, {kEnergyPacks, 1109});
    driver.Advance(0.5f);
    EXPECT_FALSE(driver.IsOpen(WindowModel::LimitPackPopView));

    driver.Open(WindowModel::LimitPackPopView, {kEnergyPacks, 1101});
    driver.WaitForText("两倍体力，一次买足");
    const int64_t energy = Owned(kEnergy);
    driver.Tap("buyBtn");
    driver.WaitUntil("the paid pack", [energy] { return Owned(kEnergy) == energy + 120; });
    driver.WaitFor(WindowModel::CommonRewardView);
    UIManager::CloseWindow(WindowModel::CommonRewardView);
    // Its purchase opens the next pack of its group, which the window shows in its place.
    driver.WaitForText("远征所需，一包备齐");

    // The server's list, asked for again before paying, fails: no order starts.
    driver.ExpectError("GetLimitGiftPack refused");
    Server().Inject({.kind = standin::Fault::Kind::Refuse, .command = md::CMD_GET_LIMIT_GIFT_PACK, .text = "网络繁忙"});
    const int orders = Server().TimesHandled(md::CMD_CREATE_PURCHASE_ORDER);
    driver.Tap("buyBtn");
    driver.WaitForText("支付失败");
    EXPECT_EQ(Server().TimesHandled(md::CMD_CREATE_PURCHASE_ORDER), orders);
}

TEST_F(LimitPacksTest, ThePopUpsArrowsStepThroughThePacksOnSaleAndHideAtEitherEnd) {
    RunOutOfEnergy();
    Unlock(1102, 600);
    driver.Open(WindowModel::LimitPackPopView, {kEnergyPacks, 1101});
    driver.WaitForText("两倍体力，一次买足");
    EXPECT_TRUE(ArrowShown("left") && ArrowShown("right"));

    driver.Tap("leftArrBtn");
    driver.WaitForText("立刻补满体力，继续守城");
    EXPECT_FALSE(ArrowShown("left"));
    driver.Tap("rightArrBtn");
    driver.Tap("rightArrBtn");
    driver.WaitForText("远征所需，一包备齐");
    EXPECT_FALSE(ArrowShown("right"));
}

TEST_F(LimitPacksTest, RunningOutOfEnergyOffersTheEnergyPackOnceTheEnergyWindowCloses) {
    RunOutOfEnergy();
    ViewHelper::ShowEnergyNoEnoughHandle();
    driver.WaitFor(WindowModel::ShopBuyEnergyView);
    UIManager::CloseWindow(WindowModel::ShopBuyEnergyView);
    driver.WaitFor(WindowModel::LimitPackView);
    driver.WaitForText("体力应急包");
    EXPECT_EQ(Packs().GetUnLockPackID(kEnergyPacks, 0), -1);
}

TEST_F(LimitPacksTest, ClosingTheThreeDayPacksOffersTheGrowthPackThatWaitsInTheFirstGroupListed) {
    Unlock(39901, 600);
    Unlock(20201, 600);
    driver.Open(WindowModel::FirstRechargeThreeDayGiftBagView);
    driver.Advance(0.3f);
    UIManager::CloseWindow(WindowModel::FirstRechargeThreeDayGiftBagView);
    driver.WaitFor(WindowModel::LimitPackView);
    driver.WaitForText("招募英雄，守城更轻松");
    EXPECT_EQ(Packs().GetUnLockPackID(kGrowthPacks, 399), -1);
}

TEST_F(ClientTest, AtLoginThePacksWhoseTimeRunsAndTheLevelPacksOfAPlayerHeldUpOfferThemselvesOnceADay) {
    Server().EditPlayer(drive::MakeVeteran);
    Server().EditPlayer([](standin::Player& player) {
        player.Take({{kEnergy, player.Count(kEnergy) - 2}});
        player.Publish(standin::BattleEnded{.mode = static_cast<int>(standin::BattleKind::Normal), .won = false});
    });
    driver.Login();
    // Each window is noted by the function of the pack it shows first; the driver closes it for the next pop-up.
    std::set<std::pair<WindowModel, int>> offered;
    const auto note = [&offered] {
        for (const WindowModel window : {WindowModel::LimitPackPopView, WindowModel::LimitPackView}) {
            const auto view = UIManager::GetWindow<LimitPackWindowBase>(window);
            if (!view || view->CurrentPackId() < 1) continue;
            offered.emplace(window, Configs::GiftPackConfig().At(view->CurrentPackId()).FunctionID);
        }
    };
    const std::set<std::pair<WindowModel, int>> expected = {
        {WindowModel::LimitPackPopView, kEnergyPacks},  // 302: the energy pack whose time runs
        {WindowModel::LimitPackView, kGrowthPacks},     // 303: the growth packs, while one's time runs
        {WindowModel::LimitPackView, kLevelPacks},      // 305: the level packs, after the lost battle
    };
    driver.WaitForLoginPopUps("the packs' pop-ups",
                              [&] {
                                  note();
                                  return std::ranges::includes(offered, expected);
                              },
                              {});

    offered.clear();
    driver.RunLoginPopUps(3, note);
    EXPECT_TRUE(offered.empty()) << "once a day";
}

TEST_F(ClientTest, ThePacksAndRechargeOffersOpenFromTheirLobbyIcons) {
    Server().EditPlayer(drive::MakeVeteran);
    driver.Login();
    driver.CloseLobbyPopUps();
    struct Case {
        const char* icon;
        WindowModel window;
        std::string_view shown;
    };
    const Case cases[] = {
        {"iconLimitPack2", WindowModel::LimitPackView, "新手成长包"},
        {"iconLimitPack3", WindowModel::LimitPackView, "武器强化包"},
        {"iconLimitPack4", WindowModel::LimitPackView, "关卡补给包"},
        {"iconEndlessGift", WindowModel::LoopPackView, "每日补给"},
        {"iconEndlessGift2", WindowModel::LoopPackView, "英雄连环礼"},
        {"iconEndlessGift3", WindowModel::LoopPackView, "武器连环礼"},
        {"iconFirstPurchaseSign", WindowModel::FirstRechargeThreeDayGiftBagView, "三日首充"},
        {"iconCumulateConsume", WindowModel::RechargeGiftView, "充值豪礼"},
        {"iconDailyRecharge_51", WindowModel::DailyRechargeActView, "每日充值"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.icon);
        driver.Tap("菜单");
        driver.Tap(c.icon);
        driver.WaitFor(c.window);
        driver.WaitForText(c.shown);
        // Closing a window may offer a pack that waits, as a pop-up of its own.
        driver.CloseLobbyPopUps();
    }
}

class LoopPacksTest : public LobbyTest {
protected:
    LoopPackManager& Gifts() { return LoopPackManager::Instance(); }

    void Fetch() {
        bool fetched = false;
        Gifts().GetEndlessGiftPack(0, [&fetched](bool) { fetched = true; });
        driver.WaitUntil("the gifts", [&fetched] { return fetched; });
    }
    /// The supply chain's window, opened once the gifts have come.
    Ref<Node> OpenSupplyChain() {
        Fetch();
        driver.Open(WindowModel::LoopPackView, {kSupplyGifts});
        const Ref<Node> window = driver.WaitFor(WindowModel::LoopPackView);
        driver.WaitForText("每日补给");
        return window;
    }
    /// A claim of the supply chain's tier that goes through, with the read after it refused; its rewards seen.
    void ClaimWhoseReadIsRefused(int tier) {
        driver.ExpectError("GetEndlessGiftPack refused");
        Server().Inject(
            {.kind = standin::Fault::Kind::Refuse, .command = md::CMD_GET_ENDLESS_GIFT_PACK, .text = "网络繁忙"});
        Gifts().BuyEndlessGiftPack(1001, tier);
        driver.WaitFor(WindowModel::CommonRewardView);
        UIManager::CloseWindow(WindowModel::CommonRewardView);
        driver.Advance(0.5f);
    }
    const std::vector<LoopPackDataCell>& SupplyTiers() {
        return Gifts().GetLoopPackData(kSupplyGifts)->GetPanelData(1001)->GetViewShowPackList();
    }
};

TEST_F(LoopPacksTest, AClaimStepsTheChainForwardAndALockedTierOnlyTellsWhy) {
    Fetch();
    driver.Open(WindowModel::LoopPackView, {kSupplyGifts});
    driver.WaitForText("每日补给");
    const int claims = Server().TimesHandled(md::CMD_BUY_ENDLESS_GIFT_PACK);
    driver.Tap("btnAdFree");
    driver.WaitForText("领取上一档奖励后解锁");
    EXPECT_EQ(Server().TimesHandled(md::CMD_BUY_ENDLESS_GIFT_PACK), claims);

    const int64_t coins = Owned(kCoin);
    bool animated = false;
    const Action onStep = [&animated] { animated = true; };
    EventDispatcher::Add(kTryTriggerEndlessGiftPackAni, onStep);
    driver.Tap("免费领取");
    driver.WaitFor(WindowModel::CommonRewardView);
    EXPECT_FALSE(animated);
    UIManager::CloseWindow(WindowModel::CommonRewardView);
    driver.WaitUntil("the step forward", [&animated] { return animated; });
    EventDispatcher::Remove(kTryTriggerEndlessGiftPackAni, onStep);
    EXPECT_EQ(Owned(kCoin), coins + 2000);

    // The advert tier is now the first and open; the chain has one tier fewer to show.
    const LoopPackPanelData* panel = Gifts().GetLoopPackData(kSupplyGifts)->GetPanelData(1001);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetBuyNum(), 1);
    EXPECT_EQ(panel->GetViewShowPackList().front().GetPackBuyType(), md::ENDLESS_GIFT_BUY_TYPE_AD);
    EXPECT_TRUE(panel->GetViewShowPackList().front().GetIsUnlock());
}

TEST_F(LoopPacksTest, AllSixPlacesStandWhateverTheNumberOfTiersOnThem) {
    const Ref<Node> window = OpenSupplyChain();
    const int tiers = static_cast<int>(SupplyTiers().size());
    const auto rowsShown = [&window] {
        int shown = 0;
        for (int place = 1; place <= LoopPackMainView::kPositions; ++place) {
            const std::string path = "content/listContent/posLocalContent/pos" + std::to_string(place);
            EXPECT_TRUE(window->Get(path)->ActiveInHierarchy()) << place;
        }
        for (const Ref<Node>& row : window->Get("content/listContent/itemContent")->Children())
            shown += row->ActiveSelf();
        return shown;
    };
    EXPECT_EQ(rowsShown(), std::min(tiers, LoopPackMainView::kPositions));
    // Claiming the free tier leaves one fewer on the places, which stay as they were.
    driver.Tap("免费领取");
    driver.WaitFor(WindowModel::CommonRewardView);
    UIManager::CloseWindow(WindowModel::CommonRewardView);
    driver.WaitUntil("the chain laid out again",
                     [&] { return rowsShown() == std::min(tiers - 1, LoopPackMainView::kPositions); });
}

TEST_F(LoopPacksTest, ARowsRewardListIsSizedToItsRewardsUpToTwoAndAPeekAtTheThird) {
    const Ref<Node> window = OpenSupplyChain();
    const auto& tiers = SupplyTiers();
    // The rows are made in place order; the supply chain's tiers hold two, three and five rewards.
    const Ref<Node> rows = window->Get("content/listContent/itemContent");
    const int shown = std::min<int>(static_cast<int>(tiers.size()), LoopPackMainView::kPositions);
    ASSERT_GE(shown, 3);
    for (int k = 0; k < shown; ++k) {
        const int rewards = static_cast<int>(tiers[k].getRewardList().size());
        const float expected = std::min(140.0F * static_cast<float>(rewards), 300.0F);
        EXPECT_FLOAT_EQ(rows->GetChild(k)->Get<RectTransform>("itemContent/ListScroll")->Width(), expected)
            << "tier " << k << " with " << rewards << " rewards";
    }
}

TEST_F(LoopPacksTest, ARowDrawnAgainShowsItsRewardsFromTheFirst) {
    const Ref<Node> window = OpenSupplyChain();
    const auto& tiers = SupplyTiers();
    // The third tier's five rewards are wider than its list.
    ASSERT_GE(tiers.size(), 3u);
    const Ref<Node> row = window->Get("content/listContent/itemContent")->GetChild(2);
    const Ref<ScrollRect> list = row->Get<ScrollRect>("itemContent/ListScroll");
    list->SetHorizontalNormalizedPosition(1);
    ASSERT_FLOAT_EQ(list->HorizontalNormalizedPosition(), 1);
    UIManager::GetWindow(WindowModel::LoopPackView)->GetWidget<LoopPackListItem>(row)->SetItemData(&tiers[2], 3);
    EXPECT_FLOAT_EQ(list->HorizontalNormalizedPosition(), 0);
}

TEST_F(LoopPacksTest, AClaimWhoseNewTiersNeverCameDoesNotStartTheNextClaimsStepBeforeItsRewardsAreSeen) {
    Fetch();
    bool animated = false;
    const Action onStep = [&animated] { animated = true; };
    EventDispatcher::Add(kTryTriggerEndlessGiftPackAni, onStep);
    ClaimWhoseReadIsRefused(100101);
    EXPECT_FALSE(animated);

    // The next claim's step waits for its own reward window, however the last claim ended.
    Fetch();
    Gifts().BuyEndlessGiftPack(1001, 100102);
    driver.WaitFor(WindowModel::CommonRewardView);
    driver.Advance(0.5f);
    EXPECT_FALSE(animated);
    UIManager::CloseWindow(WindowModel::CommonRewardView);
    driver.WaitUntil("the step", [&animated] { return animated; });
    EventDispatcher::Remove(kTryTriggerEndlessGiftPackAni, onStep);
}

// The window offers a claimed tier until the gift is read again, however many reads fail first: a claim tapped again
// before then is not sent, where it would name a tier already taken.
TEST_F(LoopPacksTest, ATierIsNotClaimedAgainUntilItsGiftIsReadAgain) {
    Fetch();
    const int claims = Server().TimesHandled(md::CMD_BUY_ENDLESS_GIFT_PACK);
    Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_GET_ENDLESS_GIFT_PACK, .seconds = 1});
    Gifts().BuyEndlessGiftPack(1001, 100101);
    Gifts().BuyEndlessGiftPack(1001, 100101);
    driver.WaitFor(WindowModel::CommonRewardView);
    EXPECT_TRUE(Gifts().IsClaiming(1001));
    Gifts().BuyEndlessGiftPack(1001, 100101);
    driver.Advance(1.5f);
    EXPECT_EQ(Server().TimesHandled(md::CMD_BUY_ENDLESS_GIFT_PACK), claims + 1);
    EXPECT_FALSE(Gifts().IsClaiming(1001));
    EXPECT_EQ(SupplyTiers().front().GetSubPackID(), 100102);
    UIManager::CloseWindow(WindowModel::CommonRewardView);

    // A read that fails after the claim leaves the taken tier on show: the gift stays held until a read comes, and a
    // tap on it asks for one rather than claim it again.
    ClaimWhoseReadIsRefused(100102);
    EXPECT_TRUE(Gifts().IsClaiming(1001));
    Gifts().BuyEndlessGiftPack(1001, 100102);
    driver.Advance(0.5f);
    EXPECT_EQ(Server().TimesHandled(md::CMD_BUY_ENDLESS_GIFT_PACK), claims + 2);
    EXPECT_FALSE(Gifts().IsClaiming(1001));
    EXPECT_EQ(SupplyTiers().front().GetSubPackID(), 100103);

    // A claim whose answer was garbled may have been made: the gift is read again before it is offered.
    driver.ExpectError("BuyEndlessGiftPack response 解析失败");
    Server().Inject({.kind = standin::Fault::Kind::Garble, .command = md::CMD_BUY_ENDLESS_GIFT_PACK});
    Gifts().BuyEndlessGiftPack(1001, 100103);
    driver.Advance(0.5f);
    EXPECT_FALSE(Gifts().IsClaiming(1001));
    EXPECT_EQ(SupplyTiers().front().GetSubPackID(), 100104);
}

TEST_F(LoopPacksTest, AReplyForOneFunctionLeavesTheGiftsOfTheOthers) {
    Fetch();
    ASSERT_TRUE(Gifts().GetLoopPackData(kSupplyGifts)->IsEffective());
    md::GetEndlessGiftPackRsp heroOnly;
    auto& hero = *heroOnly.add_endlesspackstructlist();
    hero.set_functionid(kHeroGifts);
    hero.set_activitygiftid(1101);
    hero.set_isforever(true);
    hero.add_subendlessgift()->set_curgiftid(110101);

    Gifts().updatePackDatas(kHeroGifts, heroOnly);
    EXPECT_EQ(Gifts().GetLoopPackData(kSupplyGifts)->GetPanelDataList().size(), 2u);
    // A reply to a request for all of them is the whole set.
    Gifts().updatePackDatas(0, heroOnly);
    EXPECT_TRUE(Gifts().GetLoopPackData(kSupplyGifts)->GetPanelDataList().empty());
    EXPECT_EQ(Gifts().GetLoopPackData(kHeroGifts)->GetFirstEffectGiftID(), 1101);
}

TEST_F(LoopPacksTest, AGiftRunsWhileItNeverEndsOrHasTimeLeftAndItsIconCountsToTheSoonestEnd) {
    const int64_t now = ServerManager::ServerTime();
    const auto gift = [](int id, bool forever, int64_t end) {
        md::EndlessGiftPackStruct info;
        info.set_functionid(kHeroGifts);
        info.set_activitygiftid(id);
        info.set_isforever(forever);
        info.set_endtime(end);
        info.add_subendlessgift()->set_curgiftid(110101);
        return info;
    };
    const struct {
        bool forever;
        int64_t end;
        bool effective;
    } cases[] = {{true, 0, true},
                 {false, 0, false},
                 {false, now, false},
                 {false, now + 60, true},
                 // Beyond what 32 bits of seconds hold.
                 {false, now + 3'000'000'000, true}};
    for (const auto& c : cases) {
        LoopPackPanelData panel;
        panel.UpdateWithInfo(gift(1101, c.forever, c.end));
        EXPECT_EQ(panel.IsEffective(), c.effective) << c.end - now;
        EXPECT_EQ(panel.IsExpire(), !c.effective) << c.end - now;
    }
    LoopPackData hero(kHeroGifts);
    hero.UpdateWithInfo(gift(1101, false, now + 600));
    hero.UpdateWithInfo(gift(1102, false, now + 60));
    hero.UpdateDataList();
    EXPECT_EQ(hero.GetEndTime(), now + 60);
    hero.UpdateWithInfo(gift(1103, true, 0));
    hero.UpdateDataList();
    EXPECT_EQ(hero.GetEndTime(), 0) << "a gift that never ends keeps the icon up";
}

TEST_F(LoopPacksTest, TheGiftAfterAnotherOfItsChainWaitsUntilThatOneIsTakenOut) {
    Fetch();
    // The chained gift's free tier carries no dot while the first gift still has tiers.
    const LoopPackPanelData* chained = Gifts().GetLoopPackData(kSupplyGifts)->GetPanelData(1002);
    ASSERT_NE(chained, nullptr);
    EXPECT_FALSE(Gifts().CheckLastGearIsUnlock(1002));
    EXPECT_FALSE(chained->HasRedDot());
    EXPECT_TRUE(Gifts().CheckLastGearIsUnlock(1001));
    EXPECT_TRUE(Gifts().CheckLastGearIsUnlock(1101));
    EXPECT_EQ(Gifts().GetLoopPackData(kSupplyGifts)->GetFirstHasReddotGiftID(), 1001);
}

}  // namespace
}  // namespace wk
