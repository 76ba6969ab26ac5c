#include "config/enums/task_behavior.h"
#include "config/tables/pass_gift.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "lobby/icons/lobby_icon_list_manager.h"
#include "lobby/player/func_common_manager.h"
#include "proto/lobby/ctl_channelsystem.pb.h"
#include "proto/system/ctl_system.pb.h"
#include "standin/feature.h"
#include "tests/support/client_test.h"
#include "tests/support/table_rows.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

using FuncCommonTest = LobbyTest;
constexpr int kCoin = ToInt(EItemType::Coin);

TEST_F(FuncCommonTest, ThePassGiftIconCountsDownToTheFirstUnboughtGift) {
    driver.ExpectError("BuyBattleGift refused");
    constexpr int kShortGift = 901;
    // Its 600 seconds must be the shortest time on offer: buying 901 then lifts the countdown
    // above 600, to gift 1, and buying gift 1 leaves nothing to count down to.
    AddRows(Configs::PassGift(), {{.Id = kShortGift, .Award = {{kCoin, 1}}, .ShowTime = 600}});
    const auto& icon = *LobbyIconListManager::Instance().getIconData(ToInt(EFuncType::PassGift));
    const auto buy = [&](int giftId) {
        bool bought = false;
        // The reply pointer becomes a bool, so a null reply, as expected for the second purchase
        // of 901, reads as not bought.
        driver.Await(FuncCommonManager::RequetBuyPassGift(giftId, kCoin, [&](const auto* reply) { bought = reply; }));
        EventDispatcher::Fire(kLobbyIconTimeEnd, EFuncType::PassGift);
        driver.Advance(0.2f);
        return bought;
    };

    driver.Await(FuncCommonManager::RequetPassGiftData());
    EXPECT_NEAR(icon.getLeftTime(), 600, 2);
    EXPECT_TRUE(buy(kShortGift));
    EXPECT_TRUE(icon.isEffective && icon.getLeftTime() > 600);
    EXPECT_FALSE(buy(kShortGift));
    EXPECT_TRUE(buy(1));
    EXPECT_TRUE(!icon.isEffective && icon.endTime == 0);
}

TEST_F(FuncCommonTest, AGiftSentTwiceIsItsLaterEntry) {
    md::GetBattleGiftDataRsp reply;
    // The map travels as a list of entries, so key 1 can stand in it twice, here first unbought
    // and then bought. Keeping the later entry leaves one gift, and since that one is bought, the
    // icon goes out.
    for (const bool bought : {false, true}) {
        auto& entry = *reply.add_battlegiftmap();
        entry.set_key(1);
        entry.mutable_value()->set_id(1);
        entry.mutable_value()->set_isbuy(bought);
    }
    Server().Inject({.kind = standin::Fault::Kind::Replace,
                     .command = md::CMD_GET_BATTLE_GIFT_DATA,
                     .text = reply.SerializeAsString()});
    // Starts at -1 so that a callback that did not run cannot pass for an empty map.
    int gifts = -1;
    driver.Await(FuncCommonManager::RequetPassGiftData([&](const auto* got) { gifts = got->battlegiftmap_size(); }));
    EXPECT_EQ(gifts, 1);
    EXPECT_FALSE(LobbyIconListManager::Instance().getIconData(ToInt(EFuncType::PassGift))->isEffective);
}

TEST_F(FuncCommonTest, ThePiggyBankIsDottedAndCanBeBrokenOnlyWhenFull) {
    driver.ExpectError("TakePiggyBankReward refused");
    const auto dot = [&] {
        driver.Await(FuncCommonManager::RequetSavingPotData({}));
        return RedDotManager::getRedDotCount(RedDotID::mainView_savingPot);
    };
    int taken = 0;
    EventDispatcher::Add(kTakePiggyBankRewardRsp, [&] { ++taken; });
    driver.Await(FuncCommonManager::RequestSavingPotReward({}));
    EXPECT_EQ(std::pair(dot(), taken), std::pair(0, 0));

    Server().EditPlayer([](standin::Player& player) {
        for (int win = 0; win < 20; ++win) player.Publish(standin::BattleEnded{1, 1, true});
    });
    EXPECT_EQ(dot(), 1);
    driver.Await(FuncCommonManager::RequestSavingPotReward({}));
    // The count is 1 and not 2: the refused attempt on the pot that was not full raised no event.
    EXPECT_EQ(std::pair(dot(), taken), std::pair(0, 1));
}

TEST_F(FuncCommonTest, TheSideBarGiftIsDottedFromDoneUntilTaken) {
    const auto dot = [&] {
        driver.Await(FuncCommonManager::RequetSideBarData());
        return RedDotManager::getRedDotCount(RedDotID::mainView_sideBarGift);
    };
    EXPECT_EQ(dot(), 0);
    Server().EditPlayer([](standin::Player& player) {
        player.Publish(standin::Did{Configs::TASK_BEHAVIOR_CHANNEL_REAWRD_TYPE, 1, 1});
    });
    EXPECT_EQ(dot(), 1);
    driver.Await(FuncCommonManager::RequetSideBarReward());
    driver.WaitFor(WindowModel::CommonRewardView);
    EXPECT_EQ(dot(), 0);
}

TEST_F(FuncCommonTest, AGiftPackIsShownOnce) {
    for (const bool isFirst : {true, false}) {
        Server().EditPlayer([](standin::Player& player) {
            md::NoticeWxGameGiftPack pack;
            pack.set_uniqueid("spring");
            *pack.mutable_rewardlist() = standin::ToRewards({{kCoin, 5}});
            player.Push<md::CMD_NOTICE_WX_GAME_GIFT_PACK>(pack);
        });
        driver.Advance(0.5f);
        EXPECT_EQ(driver.IsOpen(WindowModel::CommonRewardView), isFirst);
        // Closed in each pass, or the window of the first push would still be open when the second
        // pass checks that none appears.
        UIManager::CloseWindow(WindowModel::CommonRewardView);
    }
}

}  // namespace
}  // namespace wk
