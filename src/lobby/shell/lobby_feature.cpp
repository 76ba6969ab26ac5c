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

constexpr int kMonthCardEnergyRow = 3;
constexpr int kEnergyCapRow = 4;

void RegisterViews() {
    UIManager::RegisterView<UIMainView>(WindowModel::UIMainView);
    UIManager::RegisterView<MainTitleView>(WindowModel::MainTitleView);
    UIManager::RegisterView<MainBoxRewardTipView>(WindowModel::MainBoxRewardTipView);
    UIManager::RegisterView<SelectBattleLevelView>(WindowModel::SelectBattleLevelView);
    UIManager::RegisterView<MainBattleModelSelectView>(WindowModel::MainBattleModelSelectView);
    UIManager::RegisterView<MiniGameBattleModelSelectView>(WindowModel::MiniGameBattleModelSelectView);
    UIManager::RegisterView<LobbyIconContainView>(WindowModel::LobbyIconContainView);
    UIManager::RegisterView<LobbyBroadcastView>(WindowModel::LobbyBroadcastView);
    UIManager::RegisterView<LobbyFullEnergyView>(WindowModel::EarlyEnergyReply);
    UIManager::RegisterPanel<MainTitlePanel>(PanelModel::MainTitlePanel);
    UIManager::RegisterPanel<MainBattlePanel>(PanelModel::MainBattlePanel);
    UIManager::RegisterPanel<MainEquipPanel>(PanelModel::MainEquipPanel);
    UIManager::RegisterPanel<MainGuildPanel>(PanelModel::MainGuildPanel);

    LobbySlots::Add<MainLineTaskButton>(SlotHost::BattleTab, "btnMainLine");
    LobbySlots::Add<EliteTeamStrip>(SlotHost::BattleTab, "rectEliteTeam");
    LobbySlots::Add<ChallengeEntry>(SlotHost::ModeSelector, "mScrollView/Viewport/Content/ItemChallenge");
}

Ref<UIMainView> MainView() { return UIManager::GetWindow<UIMainView>(WindowModel::UIMainView); }

Ref<Node> LobbyButtonOf(int functionId) {
    const Ref<UIMainView> view = MainView();
    if (!view || !view->IsLoadComplete()) return {};
    if (const Ref<Node> icon = view->getBtnGOByFuncID(functionId)) return icon;
    const auto battleTab = view->GetPanel<MainBattlePanel>(PanelModel::MainBattlePanel);
    return battleTab && battleTab->IsLoadComplete() ? battleTab->GetBtnGObjByFuncID(functionId) : nullptr;
}

int EnergyCap() {
    const auto& settings = Configs::GlobalBaseConfig();
    const bool hasCard = ports::HasMonthCard(Configs::MONTH_CARD_SWEEP);
    return settings.At(kEnergyCapRow).IntArrayPara[0] + (hasCard ? settings.At(kMonthCardEnergyRow).IntPara : 0);
}

void RegisterCurrencies() {
    CoinBar::RegisterCurrency(EItemType::Power,
                              {.cap = EnergyCap, .buy = [] { OpenFeatureWindow(WindowModel::ShopBuyEnergyView); }});
    for (const EItemType item : {EItemType::Coin, EItemType::Diamond, EItemType::FireCoin}) {
        const auto openShop = [item] {
            EventDispatcher::Fire(kOpenShopView, LobbyPlayerDataManager::GetShopPageIdByItemId(ToInt(item)));
        };
        CoinBar::RegisterCurrency(item, {.buy = openShop});
    }
}

/// What counts towards the dots of the bottom bar and of the battle tab's buttons.
void LinkRedDots() {
    const std::pair<const char*, std::vector<const char*>> tree[] = {
        {"mainView_shop", {"shopView_resources", "shopView_super_gift", "recruitView_page", "gunDrawView_page"}},
        {"mainView_equip",
         {"equipView_chip", "equipView_gun", "equipView_role", "equipView_mercenary",
          "equipView_armor_can_up_quality"}},
        {"equipView_chip", {"equipView_can_comPose", "equipView_can_autoLvUpEquip"}},
        {"equipView_gun", {"equipView_gun_compose", "equipView_gun_upgrade"}},
        {"equipView_role",
         {"equipView_role_can_lv_up_star", "equipView_role_can_synthesis", "equipView_role_rest_skill_slot"}},
        {"mainView_skillTree",
         {"skillTreeView_quick_dev", "skillTreeView_guard_btn", "activeSkill_entrance", "militarybase_collection",
          "Artifact_Entrance", "skillLvUp"}},
        {"mainView_militarybase",
         {"militarybase_workshop_btn", "militarybase_monster_btn", "militarybase_fort_btn", "militarybase_attck",
          "militarybase_task", "main_Guild"}},
        {"militarybase_workshop_btn", {"workshop_produce1", "workshop_produce2", "workshop_produce3"}},
        {"militarybase_fort_btn", {"militarybase_fort_can_lv_up_star", "militarybase_fort_can_synthesis"}},
        {"militarybase_attck", {"militarybase_attck_record"}},
        {"mainView_Challenge",
         {"challenge_kuangchao", "goldRushEntrance", "heroTrialEntrance", "weaponTrialEntrance",
          "collectionTrialEntrance"}},
        {"collectionTrialEntrance", {"CollectionBattlePassRed"}},
        {"mainView_Chat", {"chatView_Friend", "chatView_Guild", "chatView_Mentor"}},
        {"main_Guild", {"guild_Manage", "guild_Task", "guild_Donate", "guild_Welfare", "guild_Boss", "guild_War"}},
        {"guild_Boss", {"guild_Boss_Challenge", "guild_Boss_Enhance", "guild_Boss_Reward"}},
        {"guild_War", {"guild_War_Challenge", "guild_War_Donate", "guild_War_Defend"}},
    };
    for (const auto& [parent, children] : tree) {
        for (const char* child : children) RedDotManager::registerWithChild(parent, child);
    }
}

}  // namespace

void RegisterLobbyFeature() {
    RegisterViews();
    RegisterCurrencies();
    IconActions::Register(EFuncType::PublicSysNotic, [] { ViewHelper::ShowPublicSysNoticView(true); });
    ports::LobbyButtonOf.Bind(LobbyButtonOf);
    ports::OpenMainPanel.Bind([](PanelModel panel, const Args& args) {
        if (const Ref<UIMainView> view = MainView(); view && view->IsLoadComplete()) {
            view->OpenPanelByPanelModel(panel, args);
        }
    });

    Hooks::Add(Phase::ManagerInit, 51, [] {
        LinkRedDots();
        LobbyIconListManager::Instance().Init();
    });
    Hooks::Add(Phase::BattleTabShow, 1, [] { FuncUnlockManager::Instance().GetUserFunctionSwitchReq(); });
    Hooks::Add(Phase::BattleTabShow, 10, LobbyBattleLevelManager::GetUserBattleLevelDataReq);
}

}  // namespace wk
