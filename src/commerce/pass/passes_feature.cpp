/*
 * Ties the pass windows, panels, icons, red dots and phase hooks to the managers behind them.
 * Month cards go first through a helper of their own, which also binds the ports that answer for
 * cards. The hooks hold lambdas that look their manager up when the phase runs, so adding a hook
 * neither starts a manager nor sends a request. After that, data comes in by the requests of the
 * show phases, and the views draw what the managers then hold.
 */
#include "commerce/pass/passes_feature.h"

#include "commerce/pass/battle_pass_manager.h"
#include "commerce/pass/battle_pass_panel.h"
#include "commerce/pass/fund_battle_pass_view.h"
#include "commerce/pass/lobby_fund_manager.h"
#include "commerce/pass/lobby_month_card_manager.h"
#include "commerce/pass/month_card_view.h"
#include "commerce/pass/pass_gift_view.h"
#include "commerce/pass/passcheck/activity_pass_check_buy_preview_view.h"
#include "commerce/pass/passcheck/lobby_pass_check_manager.h"
#include "commerce/pass/passcheck/pass_check_buy_preview_view.h"
#include "commerce/pass/passcheck/pass_check_panels.h"
#include "commerce/pass/passcheck/pass_check_view.h"
#include "commerce/pass/season_battle_pass_view.h"
#include "commerce/shop/shop_events.h"
#include "core/hooks.h"
#include "core/ports.h"
#include "core/red_dot/red_dot_manager.h"
#include "lobby/icons/icon_actions.h"
#include "lobby/icons/icon_red_dots.h"
#include "lobby/shell/lobby_ports.h"
#include "lobby/shell/lobby_slots.h"
#include "net/ports.h"
#include "ui/framework/ui_manager.h"

namespace wk {

namespace {

void RegisterMonthCards() {
    using Cards = LobbyMonthCardManager;
    Hooks::Add(Phase::PlayerDataInit, 8, [] { Cards::Instance().Init(); });
    Hooks::Add(Phase::MainViewShow, 1, [] { Cards::Instance().GetPrivilegeCardReq(); });
    Hooks::Add(Phase::BattleTabShow, 27, [] { Cards::Instance().RefreshMonthCardFuncEntrance(); });
    // The lobby's main view asks for the cards' tasks when a goods list comes, and only while it is open.
    EventDispatcher::Add(kOnMonthCardGoodsDataChange, [] {
        // The listener belongs to no window and is not removed here, so the test has to be made at
        // each event rather than once when listening starts.
        if (UIManager::IsOpen(WindowModel::UIMainView)) Cards::Instance().GetPrivilegeCardTaskDataReq();
    });

    ports::HasMonthCard.Bind([](int card) { return Cards::Instance().CheckHasMonthCard(card); });
    // One check answers both IsMonthCardOnSale and IsMonthCardOffered, and one action serves both
    // offer ports. A change to either lambda therefore reaches the callers of two ports; to make
    // the answers differ, give each port its own lambda.
    const auto isOffered = [](int card) { return Cards::Instance().CheckMonthCardUnlock(card); };
    const auto offer = [](int card) { Cards::Instance().ShowSingleBuyMonthCardView(card, true); };
    ports::IsMonthCardOnSale.Bind(isOffered);
    ports::IsMonthCardOffered.Bind(isOffered);
    ports::ShowMonthCardOffer.Bind(offer);
    ports::OfferMonthCard.Bind(offer);
}

}  // namespace

void RegisterPassesFeature() {
    RegisterMonthCards();
    UIManager::RegisterView<PassCheckBuyPreviewView>(
        {WindowModel::PassCheckBuyPreviewView, "PassCheck/PassCheckBuyPreviewView"});
    // Has its own class and window id but shares the layout path of the preview above, so a node
    // renamed in that layout has to be followed in both classes.
    UIManager::RegisterView<ActivityPassCheckBuyPreviewView>(
        {WindowModel::ActivityPassCheckBuyPreviewView, "PassCheck/PassCheckBuyPreviewView"});
    UIManager::RegisterView<MonthCardView>({WindowModel::MonthCardView, "MonthCard/MonthCardView"});
    IconActions::Register(EFuncType::MonthCard, WindowModel::MonthCardView);
    UIManager::RegisterView<PassGiftView>({WindowModel::PassGift, "PassGift/PassGiftView"});
    IconActions::Register(EFuncType::PassGift, WindowModel::PassGift);
    // This window and the fund window name the Content layer; the other windows registered here
    // leave the layer at its default.
    UIManager::RegisterView<PassCheckView>(
        {WindowModel::PassCheck, "PassCheck/PassCheckView", WindowSortingLayer::Content});
    IconActions::Register(EFuncType::PassCheck, WindowModel::PassCheck);
    UIManager::RegisterView<SeasonBattlePassView>(
        {WindowModel::SeasonBattlePassView, "Main/SeasonBattlePass/SeasonBattlePassView"});
    UIManager::RegisterView<SeasonBattlePassNoticeView>(
        {WindowModel::SeasonBattlePassNoticeView, "Main/SeasonBattlePass/SeasonBattlePassNoticeView"});
    // Registered as a window in spite of its name: it is opened by WindowModel, while the panels
    // further down go by PanelModel and are placed inside a window.
    UIManager::RegisterView<BattlePassPanel>({WindowModel::BattlePassPanel, "PassCheck/BattlePassPanel"});
    UIManager::RegisterView<FundBattlePassView>(
        {WindowModel::FundBattlePassView, "FundBattlePass/FundBattlePassView", WindowSortingLayer::Content});
    IconActions::Register(EFuncType::Fund, WindowModel::FundBattlePassView);
    // The pop opens SeasonBattlePassNoticeView, registered above, and that window reports the pop
    // complete when it is destroyed. The two need each other.
    RegisterSeasonBattlePassPop();
    RegisterPassGiftPop();
    // The strip is added whether or not a season runs; its own Refresh hides it while the function
    // is locked or the season is closed.
    LobbySlots::Add<SeasonBattlePassStrip>(SlotHost::BattleTab, "top/seasonBattlePassContent");
    // PassCheckView finds its panel by adding 23 to the pass type and casting the sum to
    // PanelModel, so type 1 would ask for panel 24. Renumbering PanelModel breaks that match
    // without a compile error.
    UIManager::RegisterPanel<PassCheckPanel>({PanelModel::PassCheckPanel, "PassCheck/PassCheckPanel"});
    UIManager::RegisterPanel<LoginPassCheckPanel>({PanelModel::LoginPassCheckPanel, "PassCheck/LoginPassCheckPanel"});
    UIManager::RegisterPanel<PassLevelPassCheckPanel>(
        {PanelModel::PassLevelPassCheckPanel, "PassCheck/PassLevelPassCheckPanel"});
    UIManager::RegisterPanel<PlayerLevelPassCheckPanel>(
        {PanelModel::PlayerLevelPassCheckPanel, "PassCheck/PlayerLevelPassCheckPanel"});

    Hooks::Add(Phase::ManagerInit, 59, [] { BattlePassManager::Instance().Init(); });
    Hooks::Add(Phase::PlayerDataInit, 13, [] { LobbyPassCheckManager::Instance().Init(); });
    Hooks::Add(Phase::PlayerDataInit, 31, [] { LobbyFundManager::Instance().Init(); });
    // FundRed stands over the two fund pass dots, and the fund icon below is bound to this parent
    // rather than to either child.
    RedDotManager::registerWithChildren(RedDotID::FundRed, {RedDotID::FundAdvPassRed, RedDotID::FundChallengePassRed});
    IconRedDots::Register(EFuncType::PassCheck, RedDotID::mainView_passcheck);
    IconRedDots::Register(EFuncType::Fund, RedDotID::FundRed);
    IconRedDots::Register(EFuncType::MonthCard, RedDotID::shopView_month_card);
    Hooks::Add(Phase::MainViewShow, 15, [] { LobbyFundManager::Instance().GetAllFundDataReq(); });
    // Sent without a reply handler, unlike the request PassCheckView makes when it shows.
    Hooks::Add(Phase::BattleTabShow, 5, [] { LobbyPassCheckManager::Instance().GetBattlePassDataReq(); });
    // Until a season reply is stored, IsOpen keeps its initial false and the strip on this tab
    // stays hidden.
    Hooks::Add(Phase::BattleTabShow, 83, [] { BattlePassManager::Instance().ReqUserSeasonBattlePassInfoOnlyOnce(); });
}

}  // namespace wk
