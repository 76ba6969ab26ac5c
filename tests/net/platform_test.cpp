/*
 * Covers what the client does around its channel: purchases, the channel's login and logout,
 * adverts, the Escape key, checks of typed text and small platform helpers. The fixture enters the
 * lobby with no diamonds, adds a product worth 60 of them and writes purchase and session events
 * into one list. Tests therefore compare the order and number of events, and many also compare the
 * diamonds the server holds. Faults are injected before the action they are to hit, and time moves
 * on through the driver. The plain tests at the end call the helpers without a lobby.
 */
#include "config/enums/error_code.h"
#include "config/tables/channel_param.h"
#include "config/tables/recharge_activity.h"
#include "config/tables/shop_config.h"
#include "core/format.h"
#include "core/log/log.h"
#include "core/ports.h"
#include "core/storage_key.h"
#include "engine/engine.h"
#include "engine/render/screen.h"
#include "engine/template/template.h"
#include "engine/ui/input_field.h"
#include "net/events.h"
#include "net/login/server_manager.h"
#include "net/platform/channel_sdk.h"
#include "net/platform/data_dot_manager.h"
#include "net/platform/platform_manager.h"
#include "net/platform/purchase_manager.h"
#include "net/ports.h"
#include "proto/command.h"
#include "proto/commerce/ctl_purchase.pb.h"
#include "tests/net/net_test.h"
#include "tests/support/log_capture.h"
#include "tests/support/table_rows.h"
#include "ui/controls/inputs.h"
#include "ui/framework/ui_manager.h"
#include "ui/popups/common_watting_view.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

constexpr int kDiamond = ToInt(EItemType::Diamond);
using testing::ElementsAre;

class PlatformTest : public NetTest {
protected:
    static constexpr int kGoods = 990001;

    void SetUp() override {
        // Starting from zero lets the tests read deliveries straight from the count: 60 after one
        // purchase, 120 after two.
        EnterLobby([](standin::Player& player) { player.Item(kDiamond).set_num(0); });
        AddRows(Configs::RechargeActivity(), {{.ID = kGoods, .BaseItems = {kDiamond, 60}, .RMB = 6}});
        // The listeners share one list, so a comparison checks the order between different events
        // too. They are added once the lobby is reached, so nothing raised during that first login
        // is in the list.
        EventDispatcher::Add(kOnPurchaseResult, [this](bool paid) { events.emplace_back(paid ? "paid" : "unpaid"); });
        EventDispatcher::Add(kOnPurchaseSuccess, [this] { events.emplace_back("delivered"); });
        EventDispatcher::Add(kAccountSessionUpdate, [this] { events.emplace_back("renewed"); });
    }

    // The second is enough for an undisturbed purchase to run to its end. Tests that must look at
    // a state in between call PayHandleFlow themselves.
    void Buy() {
        PurchaseManager::PayHandleFlow({.goodsId = kGoods});
        driver.Advance(1);
    }

    /// A text field such as the chat's, on the lobby's canvas.
    static Ref<Node> MakeTextField(bool checked) {
        // The flag becomes an attribute of the template, so the same field is built with or
        // without the server's check. The node hangs on the root canvas until it is destroyed.
        const std::string xml = Format(R"(<InputField with="Inputs" checkDirty="{0}"/>)", checked ? "true" : "false");
        return Template::Parse(xml, "Test")->Instantiate(UIManager::UIRootCanvasTrans());
    }

    std::vector<std::string> events;
};

TEST_F(PlatformTest, OnePurchaseRunsAtATimeAndIsDeliveredOnceAcrossACut) {
    ExpectDrop();
    ExpectReconnect();
    // The cut comes after the server has taken the payment report but before the client has its
    // answer, so a report sent again after the reconnect must not deliver twice.
    Server().Inject({FaultKind::CutAfter, md::CMD_PAID_PURCHASE_ORDER});
    Log::SetLogSwitcher(true, true, true);
    const LogCapture log;
    // One step leaves this purchase under way when Buy starts another. A single pair of events and
    // 60 diamonds, not 120, show that the second was turned away.
    PurchaseManager::PayHandleFlow({.goodsId = kGoods});
    driver.Step();
    Buy();
    EXPECT_THAT(events, ElementsAre("delivered", "paid"));
    // The whole line is compared, so the order of the fields and the decimal in 1.0 are fixed as
    // well.
    EXPECT_THAT(log.all,
                testing::Contains(R"(支付流程结束: {"isOk":true,"payStatus":4,"tipStr":"","tipShowTime":1.0})"));
    EXPECT_TRUE(driver.IsOpen(WindowModel::CommonRewardView));
    Server().EditPlayer([](standin::Player& player) { EXPECT_EQ(player.Count(kDiamond), 60); });
}

TEST_F(PlatformTest, AnUnansweredOrderEndsWithTheWaitingMaskAndItsLateAnswerPaysNothing) {
    // The first order is never answered and the second is answered late; both must end the
    // purchase in the same way.
    const standin::Fault faults[] = {
        {FaultKind::Drop, md::CMD_CREATE_PURCHASE_ORDER},
        // Past the wait, so that it comes while the next purchase waits for its own order.
        {.kind = FaultKind::Delay, .command = md::CMD_CREATE_PURCHASE_ORDER, .seconds = 20},
    };
    int bought = 0;
    for (const standin::Fault& fault : faults) {
        SCOPED_TRACE(static_cast<int>(fault.kind));
        events.clear();
        Server().Inject(fault);
        Buy();
        EXPECT_THAT(events, testing::IsEmpty());
        // Passes the time limit of the waiting mask; until then the purchase has reported nothing.
        driver.Advance(CommonWattingView::kTimeoutSeconds);
        EXPECT_THAT(events, ElementsAre("unpaid"));
        Buy();
        // Leaves time for the late answer to arrive. Were it taken for the new order, the list
        // would hold another event or the count would be wrong.
        driver.Advance(10);
        EXPECT_THAT(events, ElementsAre("unpaid", "delivered", "paid"));
        // The player is not reset between rounds, so the count grows: 60 after the first fault,
        // 120 after the second.
        Server().EditPlayer([&](standin::Player& player) { EXPECT_EQ(player.Count(kDiamond), 60 * ++bought); });
    }
}

// The shop's page offers goods of a limited count as it was until it is read again, and the server refuses an order
// past the limit: goods paid for wait for a read of their page asked for after the payment.
TEST_F(PlatformTest, LimitedShopGoodsArePaidForAgainOnlyAfterTheirPageIsReadSinceThePayment) {
    constexpr int kLimited = 990002;
    constexpr int kShopGoods = 990003;
    constexpr int kPage = 99001;
    // The product names the shop goods through LinkFunction, and the goods name their page through
    // ShopIndex. That chain ties a payment for 990002 to page 99001.
    AddRows(Configs::RechargeActivity(),
            {{.ID = kLimited, .LinkFunction = {2, kShopGoods}, .BaseItems = {kDiamond, 60}, .RMB = 6}});
    AddRows(Configs::ShopConfig(),
            {{.GoodsId = kShopGoods, .ShopIndex = kPage, .IsShow = 1, .RefreshTypeValue = {{0, 2}}}});
    const auto buy = [this] {
        PurchaseManager::PayHandleFlow({.goodsId = kLimited});
        driver.Advance(1);
    };
    // Taken before the payment, as a read already on its way would be, so that it can be reported
    // finished after it.
    const PurchaseManager::ShopPagesReading before = PurchaseManager::ReadingShopPages(std::vector{kPage});
    buy();
    EXPECT_THAT(events, ElementsAre("delivered", "paid"));

    events.clear();
    PurchaseManager::ShopPagesRead(before);  // A read asked for before the payment, come after it.
    // Orders nothing, because the read just reported began before the payment. The second that
    // passes here lets the page asked for by this tap arrive for the next one.
    buy();
    EXPECT_THAT(events, testing::IsEmpty()) << "nothing ordered before the page is read again";
    // That tap asked for the page, and its read lets the goods go.
    buy();
    EXPECT_THAT(events, ElementsAre("delivered", "paid"));
    Server().EditPlayer([](standin::Player& player) { EXPECT_EQ(player.Count(kDiamond), 120); });
}

TEST_F(PlatformTest, WithoutAConnectionAPurchaseOnlySaysSo) {
    SocketManager::DisconnectServer();
    PurchaseManager::PayHandleFlow({.goodsId = kGoods});
    driver.WaitForText("网络状态不佳，请先检查网络再重试");
    EXPECT_THAT(events, testing::IsEmpty());
    // No mask and no event: the purchase stops before it has begun, so there is nothing to end or
    // to wait for.
    EXPECT_FALSE(driver.IsOpen(WindowModel::CommonWattingView));
}

TEST_F(PlatformTest, AReplacementItemWithoutItsCountOffersNothingAndThePurchaseGoesOnForMoney) {
    // ReplaceBuyItems holds an id with no count after it, whereas in BaseItems the id is followed
    // by 60. Code that read a second element here would run past the end of the list.
    AddRows(Configs::RechargeActivity(),
            {{.ID = kGoods, .ReplaceBuyItems = {kDiamond}, .BaseItems = {kDiamond, 60}, .RMB = 6}});
    Buy();
    EXPECT_THAT(events, ElementsAre("delivered", "paid"));
}

// Toasts share one spot: the payment's failure waits until the refusal's own words have been read.
TEST_F(PlatformTest, ARefusedOrderShowsItsOwnWordsAndThenThatThePaymentFailed) {
    ExpectErrors({"pb消息错误", "后台创建订单失败"});
    Server().Inject(
        {.kind = FaultKind::Refuse, .command = md::CMD_CREATE_PURCHASE_ORDER, .text = "该礼包已经购买过了"});
    // Called directly and not through Buy, whose extra second would eat into the time in which the
    // first toast is read.
    PurchaseManager::PayHandleFlow({.goodsId = kGoods});
    driver.WaitForText("该礼包已经购买过了");
    // The event does not wait for the toasts: it has been raised while the refusal's words are
    // still up and the failure has yet to be shown.
    EXPECT_THAT(events, ElementsAre("unpaid"));
    EXPECT_FALSE(driver.Shows("支付失败"));
    driver.WaitForText("支付失败");
    EXPECT_FALSE(driver.Shows("该礼包已经购买过了"));
}

TEST_F(PlatformTest, AnExpiredChannelSessionIsRenewedWithAFreshToken) {
    ExpectErrors({"pb消息错误", "后台创建订单失败"});
    // Kept as the baseline, to tell at the end whether a different token is in use.
    const std::string expired = driver.Await(PlatformManager::RetryPlatformLogin());
    // Two refusals, one for each Buy below. The renewal is refused just once, so the first round
    // meets a failed renewal and the second one that works.
    Server().Inject({.kind = FaultKind::Refuse,
                     .command = md::CMD_CREATE_PURCHASE_ORDER,
                     .times = 2,
                     .status = Configs::ERROR_CODE_SDK_SESSION_EXPIRED});
    Server().Inject({FaultKind::Refuse, md::CMD_SDK_ACCOUNT_EXPIRED_RE_LOGIN});
    Buy();
    Buy();
    // The refused renewal is told as well: its listeners find out from the server.
    EXPECT_THAT(events, ElementsAre("unpaid", "renewed", "unpaid", "renewed"));
    EXPECT_NE(driver.Await(PlatformManager::RetryPlatformLogin()), expired);
}

TEST_F(PlatformTest, APaymentReportCutByAReturnToLoginIsSentAgainAtEachLoginUntilItArrives) {
    ExpectErrors({"退出到登陆界面"});
    // Drops the report sent at the purchase and the one sent at the first login, so the one at the
    // second login is the first to arrive.
    Server().Inject({.kind = FaultKind::Drop, .command = md::CMD_PAID_PURCHASE_ORDER, .times = 2});
    Buy();
    EXPECT_THAT(events, ElementsAre("delivered", "paid")) << "the channel's word delivers";
    // The second login's report is cut as well, and kept again.
    for (int login = 0; login < 2; ++login) {
        ServerManager::QuitGameToLogin("");
        driver.WaitFor(WindowModel::LoginView);
        driver.Login();
    }
    // Dropped reports do not count as handled, so this is the third one alone.
    EXPECT_EQ(Server().TimesHandled(md::CMD_PAID_PURCHASE_ORDER), 1);
    // The list is the same as before the two logins: sending the report again announces nothing
    // and delivers nothing more.
    EXPECT_THAT(events, ElementsAre("delivered", "paid"));
    Server().EditPlayer([](standin::Player& player) { EXPECT_EQ(player.Count(kDiamond), 60); });
}

TEST_F(PlatformTest, AFailedChannelLoginIsAskedAgainUntilItSucceeds) {
    ExpectErrors({"登录失败：网络异常"});
    ChannelSdkListenerObj& listener = ChannelSdkListenerObj::Instance();
    // With the token forgotten, the login has to go to the channel and cannot be met from what is
    // held.
    PlatformManager::CurPlatform().ForgetChannelToken();
    const Task<std::string> token = PlatformManager::RetryPlatformLogin();
    // The channel answers the first attempt with a failure.
    const auto succeed = listener.onLoginSuccessAct;
    listener.onLoginSuccessAct = [&listener, succeed](const ChannelUser&) {
        listener.onLoginSuccessAct = succeed;
        listener.onLoginFailedAct("网络异常");
    };
    // Completes only when an attempt succeeds, so the one failure has been followed by another
    // try.
    EXPECT_THAT(driver.Await(token), testing::StartsWith(ChannelSdk::DeviceId()));
}

TEST_F(PlatformTest, ALogoutFromTheChannelForgetsTheAccountUntilTheChannelLogsInAgain) {
    ExpectErrors({"退出到登陆界面"});
    // The uid and the token are both noted before the logout: the same account must come back, but
    // with a new token.
    const std::string uid = ports::Uid();
    const std::string token = driver.Await(PlatformManager::RetryPlatformLogin());
    // Calls the listener as the channel would, without any tap in the game.
    ChannelSdkListenerObj::Instance().onLogoutSuccessAct();
    EXPECT_EQ(PlatformManager::GetOpenID(), "");
    driver.WaitFor(WindowModel::LoginView);
    // The player lands on the login screen directly, with no question to answer over it.
    EXPECT_FALSE(driver.IsOpen(WindowModel::CommonMsgPopView));

    driver.Login();
    EXPECT_EQ(ports::Uid(), uid);
    EXPECT_NE(driver.Await(PlatformManager::RetryPlatformLogin()), token);
}

TEST_F(PlatformTest, OtherChannelsOfferTheAdFreeCardBeforeAnAdvert) {
    GameConst::PlatformType = EPlatformType::WX;
    // The ports put the card in the state the offer needs here: its function open, the card not
    // owned, and on sale.
    ports::IsFunctionOpen.Bind([](int) { return true; });
    ports::HasMonthCard.Bind([](int) { return false; });
    ports::IsMonthCardOnSale.Bind([](int) { return true; });
    ports::ShowMonthCardOffer.Bind([this](int) { events.emplace_back("offer"); });
    const auto watch = [this] {
        PlatformManager::ShowVideoAd([this](VideoAdResult result) { events.push_back(EnumName(result)); });
    };
    watch();
    // Ticked before going to the offer, so the second watch below goes to the advert without
    // asking again.
    driver.Tap("本次登陆不再弹出");
    driver.Tap("前往购买");
    // The offer is opened before the caller is told that the player went there instead of
    // watching.
    EXPECT_THAT(events, ElementsAre("offer", "GotoMonthCard"));
    // Counts the tracked advert events of the started kind. It stays at 0 when the player leaves
    // for the offer and becomes 1 when an advert really begins.
    const auto started = [] {
        return std::ranges::count(DataDotManager::VideoDots(), DataDotManager::kAdStarted,
                                  &DataDotManager::VideoDot::videoHandleType);
    };
    EXPECT_EQ(started(), 0);
    watch();
    driver.WaitFor(WindowModel::CommonWattingView);
    EXPECT_EQ(started(), 1);
}

TEST_F(PlatformTest, EscapeAsksOverTheStoryAndASecondPressTakesTheQuestionBackBeforeItQuits) {
    driver.Open(WindowModel::StoryPlayView, {1});
    driver.PressKey("Escape");
    driver.WaitForText("是否退出游戏？");
    driver.PressKey("Escape");
    // Gives the question time to close before the test looks for its text.
    driver.Advance(0.5f);
    EXPECT_FALSE(driver.Shows("是否退出游戏？"));
    driver.PressKey("Escape");
    driver.Tap("取消");
    // The cancel button leads to the same state as the second press of the key.
    EXPECT_FALSE(driver.Shows("是否退出游戏？"));

    driver.PressKey("Escape");
    driver.WaitForText("是否退出游戏？");
    EXPECT_TRUE(driver.IsOpen(WindowModel::StoryPlayView));
    // Asking is not quitting: the engine is told only after the confirm button is tapped.
    EXPECT_FALSE(Engine::WantsToQuit());
    driver.Tap("确定");
    driver.WaitUntil("the exit", Engine::WantsToQuit);
}

TEST_F(PlatformTest, EscapeTakesTheTopPopUpsWayOutAndAsksToQuitOnlyWithNoneOpen) {
    int cancelled = 0;
    driver.Open(WindowModel::CommonDescPopView, {"说明", "每日零点刷新"});
    // Two actions are passed, the first for confirming and the second for cancelling; Escape must
    // run the second.
    UIManager::OpenWindow(WindowModel::CommonMsgPopView,
                          {"确定出售这件装备吗？", Action([] {}), Action([&cancelled] { ++cancelled; })});
    driver.WaitForText("确定出售这件装备吗？");
    driver.PressKey("Escape");
    driver.WaitForClosed(WindowModel::CommonMsgPopView);
    EXPECT_EQ(cancelled, 1) << "the key cancels the question, as its cancel button does";
    EXPECT_TRUE(driver.IsOpen(WindowModel::CommonDescPopView)) << "only the topmost pop-up goes";
    driver.Advance(0.3f);
    driver.PressKey("Escape");
    driver.WaitForClosed(WindowModel::CommonDescPopView);

    // A message with no way but its answer keeps its text: the quit question never takes its place.
    UIManager::OpenWindow(WindowModel::CommonMsgPopView, {"网络连接已断开", Action([] {})});
    driver.WaitForText("网络连接已断开");
    // This message was opened with one action, so it has no cancel for the key to use, and the
    // press must leave it as it is.
    driver.PressKey("Escape");
    driver.Advance(0.5f);
    EXPECT_TRUE(driver.Shows("网络连接已断开"));
    EXPECT_FALSE(driver.Shows("是否退出游戏？"));
    driver.Tap("确定");
    driver.WaitForClosed(WindowModel::CommonMsgPopView);

    // With both pop-ups and the message closed, the key falls through to the question about
    // quitting.
    driver.PressKey("Escape");
    driver.WaitForText("是否退出游戏？");
    EXPECT_FALSE(Engine::WantsToQuit());
}

TEST_F(PlatformTest, TheLoadingScreenStaysUntilTheWorkIsDone) {
    ViewHelper::ShowCommonLoadingView();
    // Long enough to show that the view does not close by itself after some seconds.
    driver.Advance(12);
    EXPECT_TRUE(driver.IsOpen(WindowModel::UICommonLoadingView));
    ViewHelper::CloseCommonLoadingView(true);
    driver.WaitForClosed(WindowModel::UICommonLoadingView, 0.2f);
}

// In single precision 9.9 times 100 lands just under 990, while 19.9 times 100 rounds to exactly
// 1990; cut to whole numbers they give 989 and 1990. Rounding to nearest would change the first.
// The query keeps its pairs in the given order, escapes & and = inside a value and ends with an &.
TEST(Platform, AmountsAndLinksAreWrittenAsTheServerReadsThem) {
    EXPECT_EQ(PurchaseManager::AmountInFen(9.9f), 989);
    EXPECT_EQ(PurchaseManager::AmountInFen(19.9f), 1990);
    ShareParam share;
    share.SetQuery({{"b", "1"}, {"a", "x&y=z"}});
    EXPECT_EQ(share.queryObj, "b=1&a=x%26y%3Dz&");
}

// A rate of 50 is applied to the screen but not remembered, so 60 is still read back. The unknown
// stored code "2" gives 45 at start-up and is overwritten with "0".
TEST(Platform, OnlyTheOfferedFrameRatesAreRememberedAndAnUnknownCodeMeans45) {
    PlatformManager::SetPreferredFramesPerSecond(60);
    PlatformManager::SetPreferredFramesPerSecond(50);
    EXPECT_EQ(Screen::targetFrameRate, 50);
    EXPECT_EQ(PlatformManager::GetPreferredFramesPerSecond(), 60);
    PlatformManager::SetLocalStorage(StorageKey::SYSTEM_SETTING_FRAMERATE, "2");
    PlatformManager::OnInit();
    EXPECT_EQ(Screen::targetFrameRate, 45);
    EXPECT_EQ(PlatformManager::GetLocalStorage(StorageKey::SYSTEM_SETTING_FRAMERATE), "0");
}

TEST(Platform, TheChannelsRowIsTheFirstOfThisGameForTheBuildsChannel) {
    GameConst::PlatformType = EPlatformType::KS;
    const int channel = static_cast<int>(EPlatformType::KS);
    // Row 901 has the right channel but another game. Rows 902 and 903 both match, and the earlier
    // one wins. For a channel without a row the lookup gives null, so callers must be ready for
    // that.
    AddRows(Configs::ChannelParam(), {{.ID = 901, .GameID = 1, .ChannelID = channel},
                                      {.ID = 902, .GameID = 2, .ChannelID = channel, .QQInfoKey = 7},
                                      {.ID = 903, .GameID = 2, .ChannelID = channel, .QQInfoKey = 8}});
    EXPECT_EQ(PlatformConfigManager::GetCurChannelParamItem()->ID, 902);
    GameConst::PlatformType = EPlatformType::HW;
    EXPECT_EQ(PlatformConfigManager::GetCurChannelParamItem(), nullptr);
}

TEST_F(PlatformTest, TypedTextReachesItsOwnerAtOnceAndTheFieldAfterTheServersCheck) {
    std::vector<std::string> heard;
    // The checked field comes first: its owner has the text at once, but the field stays empty
    // until the server answers. The unchecked field shows the text immediately and sends no
    // request.
    for (const bool checked : {true, false}) {
        const Ref<Node> field = MakeTextField(checked);
        const Ref<Inputs> inputs = field->Get<Inputs>();
        inputs->SetCompletedAction([&heard](const std::string& text) { heard.push_back(text); });
        // The server's counter runs on across both rounds, so the difference is what tells the
        // requests of this one.
        const int checks = Server().TimesHandled(md::CMD_CHECK_DIRTY_TEXT);
        inputs->OnComplete("老城墙");
        EXPECT_EQ(heard.size(), checked ? 1u : 2u);
        EXPECT_EQ(field->Get<InputField>()->GetText(), checked ? "" : "老城墙");
        driver.Advance(0.5f);
        EXPECT_EQ(field->Get<InputField>()->GetText(), "老城墙");
        EXPECT_EQ(Server().TimesHandled(md::CMD_CHECK_DIRTY_TEXT) - checks, checked ? 1 : 0);
    }
    EXPECT_THAT(heard, ElementsAre("老城墙", "老城墙"));
}

TEST_F(PlatformTest, TheServersCheckHidesForbiddenWordsAndAFailedCheckLeavesTheField) {
    ExpectErrors({"pb消息错误"});
    struct Case {
        const char* typed;
        // Left empty where the server is to run its normal check.
        std::optional<standin::Fault> fault;
        const char* field;
        const char* toast;
    };
    // A refused check keeps the old text and shows the server's words. A check that finds
    // forbidden words puts ** in place of each, so "开外挂" becomes "开**".
    const Case cases[] = {
        {"开外挂", standin::Fault{.kind = FaultKind::Refuse, .command = md::CMD_CHECK_DIRTY_TEXT, .text = "稍后再试"},
         "旧的话", "稍后再试"},
        {"别开外挂，别作弊，外挂", {}, "别开**，别**，**", "检测到敏感词"},
    };
    for (const auto& [typed, fault, shown, toast] : cases) {
        const Ref<Node> field = MakeTextField(true);
        field->Get<InputField>()->SetText("旧的话");
        std::string heard;
        field->Get<Inputs>()->completedAction = [&heard](const std::string& text) { heard = text; };
        if (fault) Server().Inject(*fault);
        field->Get<Inputs>()->OnComplete(typed);
        driver.Advance(0.5f);
        EXPECT_EQ(field->Get<InputField>()->GetText(), shown);
        // The owner hears the text as typed in both cases, not the masked form, because it is told
        // before the check is answered.
        EXPECT_EQ(heard, typed);
        EXPECT_TRUE(driver.Shows(toast)) << toast;
        // Compared through a std::string, so the contents decide and not the addresses of the two
        // literals.
        EXPECT_EQ(driver.Shows("检测到敏感词"), toast == std::string("检测到敏感词"));
        field->Destroy();
        // Lets the toast disappear, so the next case cannot find the text of this one.
        driver.Advance(4);
    }

    // A field that closes before the answer comes is left alone.
    const Ref<Node> field = MakeTextField(true);
    Server().Inject({.kind = FaultKind::Delay, .command = md::CMD_CHECK_DIRTY_TEXT, .seconds = 1});
    field->Get<Inputs>()->OnComplete("外挂");
    // Destroyed while the check is still on its way. The two seconds below run past the delayed
    // answer, which must neither touch the field nor raise a toast.
    field->Destroy();
    driver.Advance(2);
    EXPECT_FALSE(driver.Shows("检测到敏感词"));
}

}  // namespace
}  // namespace wk
