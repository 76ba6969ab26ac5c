/*
 * Ties the summer activity into the program through one function that fills shared registries.
 * Windows and the turntable panel are entered under their model ids with a prefab path, so other
 * code can open them by id. The rest hands over callbacks that reach the one SummerManager later,
 * from a phase hook or the lobby icon.
 */
#include "activities/summer/summer_feature.h"

#include "activities/summer/summer_exchange_view.h"
#include "activities/summer/summer_fund_view.h"
#include "activities/summer/summer_main_view.h"
#include "activities/summer/summer_manager.h"
#include "activities/summer/summer_rank_views.h"
#include "activities/summer/summer_select_view.h"
#include "activities/summer/summer_shop_view.h"
#include "core/hooks.h"
#include "core/red_dot/red_dot_manager.h"
#include "lobby/icons/icon_actions.h"
#include "lobby/icons/icon_red_dots.h"
#include "ui/framework/ui_manager.h"

namespace wk {

void RegisterSummerFeature() {
    // Content is named here and for the fund window; the other entries leave the layer at the
    // descriptor's default.
    UIManager::RegisterView<SummerActivityMainView>(
        {WindowModel::SummerActivityMainView, "SummerTurnTable/SummerActivityMainView", WindowSortingLayer::Content});
    // This one is a panel, so it takes a PanelModel id and RegisterPanel rather than a window
    // entry.
    UIManager::RegisterPanel<SummerTurnTablePanel>(
        {PanelModel::SummerTurnTablePanel, "SummerTurnTable/PlayPanel/SummerTurnTablePanel"});
    UIManager::RegisterView<SummerTurnTableSelectView>(
        {WindowModel::SummerTurnTableSelectView, "SummerTurnTable/PlayPanel/SummerTurntableSelectView"});
    UIManager::RegisterView<SummerExchangeView>(
        {WindowModel::SummerExchangeView, "SummerTurnTable/ShopAndTask/SummerExchangeView"});
    UIManager::RegisterView<SummerShopView>(
        {WindowModel::SummerShopView, "SummerTurnTable/ShopAndTask/SummerShopView"});
    UIManager::RegisterView<SummerFundBattlePassView>({WindowModel::SummerFundBattlePassView,
                                                       "SummerTurnTable/SummerFund/SummerFundBattlePassView",
                                                       WindowSortingLayer::Content});
    UIManager::RegisterView<SummerScoreRankView>(
        {WindowModel::SummerScoreRankView, "SummerTurnTable/ScoreAndRank/SummerScoreRankView"});
    UIManager::RegisterView<SummerRankRewardView>(
        {WindowModel::SummerRankRewardView, "SummerTurnTable/ScoreAndRank/SummerRankRewardView"});
    // The manager is fetched inside the lambda, so registering does not itself create or start it.
    Hooks::Add(Phase::ManagerInit, 72, [] { SummerManager::Instance().Init(); });
    // The icon is bound to the same id that heads the group below; keep the two equal, or the four
    // child dots lose their link to the icon.
    IconRedDots::Register(EFuncType::Summer, RedDotID::Summer);
    RedDotManager::registerWithChildren(RedDotID::Summer, {RedDotID::SummerScoreTaskRed, RedDotID::SummerTaskRed,
                                                           RedDotID::SummerShopRed, RedDotID::SummerFundRed});
    Hooks::Add(Phase::BattleTabShow, 84, [] { SummerManager::Instance().UpdateSummerInfo(); });
    IconActions::Register(EFuncType::Summer, [] { SummerManager::Instance().OpenNowMainView(); });
}

}  // namespace wk
