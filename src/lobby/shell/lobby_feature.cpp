/*
 * Wires the lobby's screens into the shared registries: windows and panels by id, widgets by slot,
 * currencies by item type, handlers by port or hook phase. `RegisterLobbyFeature` is the entry and
 * mostly stores callbacks for later. Those that need the main view keep no pointer to it: they
 * look it up through `MainView` on each call, and do nothing or return an empty node while it is
 * absent or still loading.
 */
#include "lobby/shell/lobby_feature.h"

#include "config/enums/month_card.h"
#include "config/tables/global_base_config.h"
#include "core/hooks.h"
#include "core/ports.h"
#include "core/red_dot/red_dot_manager.h"
#include "lobby/battle_tab/battle_tab_entries.h"
#include "lobby/battle_tab/challenge_entry.h"
#include "lobby/battle_tab/elite_team_strip.h"
#include "lobby/battle_tab/main_battle_model_select_view.h"
#include "lobby/battle_tab/main_battle_panel.h"
#include "lobby/battle_tab/select_battle_level_view.h"
#include "lobby/guide/guide_ports.h"
#include "lobby/icons/icon_actions.h"
#include "lobby/icons/lobby_icon_contain_view.h"
#include "lobby/launch/lobby_battle_level_manager.h"
#include "lobby/player/func_unlock_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/shell/lobby_broadcast_view.h"
#include "lobby/shell/lobby_full_energy_view.h"
#include "lobby/shell/lobby_navigation.h"
#include "lobby/shell/main_box_reward_tip_view.h"
#include "lobby/shell/main_equip_panel.h"
#include "lobby/shell/main_guild_panel.h"
#include "lobby/shell/main_title_panel.h"
#include "lobby/shell/mini_game_battle_model_select_view.h"
#include "lobby/shell/ui_main_view.h"
#include "ui/framework/ui_manager.h"
#include "ui/ui_ports.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

// The two rows are read through different columns: the card's through `IntPara`, the cap's through
// the first element of `IntArrayPara`.
constexpr int kMonthCardEnergyRow = 3;
constexpr int kEnergyCapRow = 4;

void RegisterViews() {
    UIManager::RegisterView<UIMainView>({WindowModel::UIMainView, "Main/UIMainView", WindowSortingLayer::Content});
    UIManager::RegisterView<MainTitleView>(
        {WindowModel::MainTitleView, "Main/MainTitleView", WindowSortingLayer::Title});
    UIManager::RegisterView<MainBoxRewardTipView>({WindowModel::MainBoxRewardTipView, "Main/MainBoxRewardTipView"});
    UIManager::RegisterView<SelectBattleLevelView>({WindowModel::SelectBattleLevelView, "Main/SelectBattleLevelView"});
    UIManager::RegisterView<MainBattleModelSelectView>({WindowModel::MainBattleModelSelectView,
                                                        "Main/BattleModel/MainBattleModelSelectView",
                                                        WindowSortingLayer::Content});
    UIManager::RegisterView<MiniGameBattleModelSelectView>(
        {WindowModel::MiniGameBattleModelSelectView, "Main/MiniGame/MiniGameBattleModelSelectView"});
    UIManager::RegisterView<LobbyIconContainView>(
        {WindowModel::LobbyIconContainView, "lobbyIconContainView/LobbyIconContainView"});
    UIManager::RegisterView<LobbyBroadcastView>(
        {WindowModel::LobbyBroadcastView, "Main/LobbyBroadcastView", WindowSortingLayer::Tip, kReusedWindow});
    UIManager::RegisterView<LobbyFullEnergyView>({WindowModel::EarlyEnergyReply, "Main/LobbyFullEnergyView"});
    UIManager::RegisterPanel<MainTitlePanel>({PanelModel::MainTitlePanel, "Main/MainTitlePanel"});
    UIManager::RegisterPanel<MainBattlePanel>({PanelModel::MainBattlePanel, "Main/MainBattlePanel"});
    UIManager::RegisterPanel<MainEquipPanel>({PanelModel::MainEquipPanel, "Main/MainEquipPanel"});
    UIManager::RegisterPanel<MainGuildPanel>({PanelModel::MainGuildPanel, "Main/MainGuildPanel"});

    // Each path is resolved in the host's own template when the host creates its slots, so a node
    // renamed there must be renamed here too.
    LobbySlots::Add<MainLineTaskButton>(SlotHost::BattleTab, "btnMainLine");
    LobbySlots::Add<EliteTeamStrip>(SlotHost::BattleTab, "rectEliteTeam");
    LobbySlots::Add<ChallengeEntry>(SlotHost::ModeSelector, "mScrollView/Viewport/Content/ItemChallenge");
}

Ref<UIMainView> MainView() { return UIManager::GetWindow<UIMainView>(WindowModel::UIMainView); }

// The main view's icons are asked first and the battle tab's buttons only when no icon matches, so
// a function found in both resolves to its icon. An icon is returned even while the battle tab is
// still loading.
Ref<Node> LobbyButtonOf(int functionId) {
    const Ref<UIMainView> view = MainView();
    if (!view || !view->IsLoadComplete()) return {};
    // Without the battle tab the lobby is not yet standing, and nothing there is a target.
    const auto battleTab = view->GetPanel<MainBattlePanel>(PanelModel::MainBattlePanel);
    if (!battleTab) return {};
    if (const Ref<Node> icon = view->getBtnGOByFuncID(functionId)) return icon;
    // A tab still loading has no buttons to fly to.
    return battleTab->IsLoadComplete() ? battleTab->GetBtnGObjByFuncID(functionId) : nullptr;
}

int EnergyCap() {
    const auto& settings = Configs::GlobalBaseConfig();
    // The privilege card (PrivilegeMonthCard) raises the cap.
    const bool hasCard = ports::HasMonthCard(Configs::MONTH_CARD_SWEEP);
    // With a base of 30 and a card row of 20, for example, the cap is 50 with the card and 30
    // without it.
    return settings.At(kEnergyCapRow).IntArrayPara[0] + (hasCard ? settings.At(kMonthCardEnergyRow).IntPara : 0);
}

void RegisterCurrencies() {
    // `EnergyCap` is handed over as a function, not as a number, so a card gained later can change
    // the answer.
    CoinBar::RegisterCurrency(EItemType::Power,
                              {.cap = EnergyCap, .buy = [] { OpenFeatureWindow(WindowModel::ShopBuyEnergyView); }});
    // The press handler captures `item` by value, because the loop variable is gone by the time it
    // runs. It also looks up the shop page at the press, not here.
    for (const EItemType item : {EItemType::Coin, EItemType::Diamond, EItemType::FireCoin}) {
        const auto openShop = [item] {
            EventDispatcher::Fire(kOpenShopView, LobbyPlayerDataManager::GetShopPageIdByItemId(ToInt(item)));
        };
        CoinBar::RegisterCurrency(item, {.buy = openShop});
    }
}

}  // namespace

// Call this once: `LobbySlots::Add` appends without looking for duplicates, so a second call would
// put two widgets on each claimed node.
void RegisterLobbyFeature() {
    // The equipment panel's tabs; each feature links the dots of its own buttons.
    RedDotManager::registerWithChildren(RedDotID::mainView_equip,
                                        {RedDotID::equipView_chip, RedDotID::equipView_gun, RedDotID::equipView_role});
    RegisterViews();
    RegisterCurrencies();
    IconActions::Register(EFuncType::PublicSysNotic, [] { ViewHelper::ShowPublicSysNoticView(true); });
    ports::LobbyButtonOf.Bind(LobbyButtonOf);
    // A request that comes too early is dropped, not queued, and the caller gets no sign of it.
    ports::OpenMainPanel.Bind([](PanelModel panel, const Args& args) {
        // Before the lobby has loaded it has no tabs to switch.
        if (const Ref<UIMainView> view = MainView(); view && view->IsLoadComplete()) {
            view->OpenPanelByPanelModel(panel, args);
        }
    });

    // `Instance()` is called inside the lambda, so this hook does not touch the manager before its
    // phase.
    Hooks::Add(Phase::ManagerInit, 51, [] { LobbyIconListManager::Instance().Init(); });
    Hooks::Add(Phase::BattleTabShow, 1, [] { FuncUnlockManager::Instance().GetUserFunctionSwitchReq(); });
    Hooks::Add(Phase::BattleTabShow, 10, LobbyBattleLevelManager::GetUserBattleLevelDataReq);
}

}  // namespace wk
