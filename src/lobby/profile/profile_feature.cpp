/*
 * Connects the profile screens, the settings, the report form and the fight-value windows to the
 * lobby's registries. RegisterProfileFeature first ties window and panel ids to their classes and
 * templates, then adds a pop-up controller for lost battles, and last hooks the managers' start-up
 * to lobby phases. Other code then reaches these screens by id, as PlayerInfoAndSetting does when
 * it opens a tab's panel.
 */
#include "lobby/profile/profile_feature.h"

#include "battle/battle_main.h"
#include "core/hooks.h"
#include "core/log/log.h"
#include "core/ports.h"
#include "core/storage_key.h"
#include "lobby/icons/icon_actions.h"
#include "lobby/launch/lobby_battle_level_manager.h"
#include "lobby/pop_pipeline/pop_pipeline_base_ctrl.h"
#include "lobby/profile/change_name_view.h"
#include "lobby/profile/decorations/change_head_view.h"
#include "lobby/profile/fight_value/combat_effect_views.h"
#include "lobby/profile/fight_value/combat_val_upgrad_view.h"
#include "lobby/profile/player_info_panel.h"
#include "lobby/profile/player_info_view.h"
#include "lobby/profile/settings/report_game_view.h"
#include "lobby/profile/settings/setting_view.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

/// The settings page of the player window.
constexpr int kSettingsPage = 2;

/// The growth guide, after a lost campaign battle.
struct PopPipelineCombatValUpgradePopCtrl : PopPipelineBaseCtrl {
    Task<bool> onCondition() override {
        // The result of the last battle is asked for only once IsAfterBattle holds, and the mode
        // is logged only for a battle that was lost.
        if (!IsAfterBattle() || LobbyBattleLevelManager::lastBattleIsWin()) co_return false;
        Log::LogInfo("闯关模式:{0}", EnumName(BattleMain::lastBattleMode));
        // Only a stored "1" switches the guide off; any other value leaves it on.
        const bool switchedOff =
            ports::GetLocalStorage(StorageKey::IS_CLOSE_COMBATVALUPGRADE_AUTO_POP, "", true) == "1";
        co_return !switchedOff && BattleMain::lastBattleMode == BattleMode::Normal;
    }
    // Hands back ShowWindow's own task, so this step finishes when that task does.
    Task<> onStart() override { return ShowWindow(WindowModel::CombatValUpgradView, {true}); }
};

void RegisterViews() {
    UIManager::RegisterView<PlayerInfoView>(
        {WindowModel::PlayerInfoView, "Info/PlayerInfoNewView", WindowSortingLayer::Popup, kReusedWindow});
    UIManager::RegisterView<PlayerInfoAndSetting>({WindowModel::PlayerInfoAndSettingView,
                                                   "Info/PlayerInfoAndSettingView", WindowSortingLayer::Popup,
                                                   kReusedWindow});
    // The number must stay equal to PlayerInfoAndSettingType::Setting (None 0, PlayerInfo 1,
    // Setting 2). PlayerInfoAndSetting::OnInit casts it to a tab, and ChangePanel shows the
    // profile for any value but Setting, so reordering the enum would make this icon open the
    // wrong tab.
    IconActions::Register(EFuncType::Setting, WindowModel::PlayerInfoAndSettingView, {kSettingsPage});
    // A panel rather than a window, because both PlayerInfoView and PlayerInfoAndSetting open it
    // inside themselves.
    UIManager::RegisterPanel<PlayerInfoPanel>({PanelModel::PlayerInfoPanel, "Info/PlayerInfoPanel"});
    UIManager::RegisterPanel<SettingView>({PanelModel::SettingPanel, "Setting/SettingView"});
    UIManager::RegisterView<ChangeNameView>(
        {WindowModel::ChangeNameView, "Info/ChangeNameView", WindowSortingLayer::Popup, kReusedWindow});
    UIManager::RegisterView<ChangeHeadView>(
        {WindowModel::ChangeHeadView, "Info/ChangeHeadView", WindowSortingLayer::Popup, kReusedWindow});
    // Not marked kReusedWindow: ReportGameView fills its list at load and never resets
    // reportCount, so a reused form would come back with the old reasons still counted.
    UIManager::RegisterView<ReportGameView>({WindowModel::ReprotGameView, "ReportGame/ReportGameView"});
    IconActions::Register(EFuncType::ReportGame, WindowModel::ReprotGameView);
    UIManager::RegisterView<CombatEffectDetailView>(
        {WindowModel::CombatEffectDetailView, "Equip/CombatEffect/CombatEffectDetailView"});
    UIManager::RegisterView<CombatEffectChangeTipView>({WindowModel::CombatEffectChangeTipView,
                                                        "Equip/CombatEffect/CombatEffectChangeTipView",
                                                        WindowSortingLayer::Tip});
    UIManager::RegisterView<CombatValUpgradView>(
        {WindowModel::CombatValUpgradView, "CombatValUpgrad/CombatValUpgradView"});
    UIManager::RegisterView<CombatValGotoView>({WindowModel::CombatValGotoView, "CombatValUpgrad/CombatValGotoView"});
}

}  // namespace

void RegisterProfileFeature() {
    RegisterViews();
    PopPipelineCtrlFactory::Register<PopPipelineCombatValUpgradePopCtrl>(
        Configs::INTERSTITIAL_POP_BEHAVIOR_COMBATVALUPGRADEPOP);

    // Each lambda calls Instance() only when its phase runs, not while the hook is being added.
    Hooks::Add(Phase::ManagerInit, 10, [] { HeadAndFrameManager::Instance().Init(); });
    Hooks::Add(Phase::ManagerInit, 11, [] { PlayerInfoManager::Instance().Init(); });
    Hooks::Add(Phase::ManagerInit, 22, [] {
        CombatEffectDetailManager::Instance().Init();
        // Beside the managers of the start-up list: it starts only to forget the account on a return to login.
        CombatValManager::Instance().Init();
    });
    Hooks::Add(Phase::BattleTabShow, 31, [] { HeadAndFrameManager::Instance().GetUserHeadAndFrameInfo(); });
}

}  // namespace wk
