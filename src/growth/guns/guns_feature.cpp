/*
 * Plugs the gun feature into the lobby's registries through one entry point, RegisterGunsFeature.
 * It declares the red dot tree and the screens, hooks the gun manager to two lobby phases, and
 * hands the battle code two callbacks that read a participant's weapon data. No gun data is loaded
 * while registering: the hooks reach the manager when their phase runs, and the callbacks work on
 * the entrant they are given. The player's own guns therefore arrive with the first request, sent
 * when the battle tab shows.
 */
#include "growth/guns/guns_feature.h"

#include "core/hooks.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "growth/guns/gun_compose_view.h"
#include "growth/guns/gun_lv_up_view.h"
#include "growth/guns/gun_quality_lv_up_view.h"
#include "growth/guns/gun_reset_view.h"
#include "growth/guns/gun_weaponary_view.h"
#include "growth/guns/lobby_gun_manager.h"
#include "growth/guns/new_gun_detail_view.h"
#include "growth/guns/new_gun_panel.h"
#include "lobby/launch/battle_contributors.h"
#include "proto/battle/ctl_battlelevel.pb.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr int kInitRank = 14;
constexpr int kBattleTabRank = 19;

/// Null when the participant's data carries no guns. The gun's attack is part of the equipment's attack value.
const md::UserNewWeaponData* GunsOf(const BattleEntrant& entrant) {
    return entrant.link.has_usernewweapondata() ? &entrant.link.usernewweapondata() : nullptr;
}

void RegisterBattleShares() {
    // An entrant without weapon data still yields rows here: the unset protobuf field reads as an
    // empty record, which names no equipped gun, so the manager falls back to its default weapon
    // and quality.
    BattleContributors::conditionRows.Add(ConditionSource::Gun, [](const BattleEntrant& entrant) {
        return LobbyGunManager::GetNowWeaponAbilitysExceptAct(entrant.link.usernewweapondata());
    });
    // Null matters here, unlike in the condition rows: the manager answers level 0 for it, without
    // converting a collection value into a skill level.
    BattleContributors::gunSkillLevel.Bind([](const BattleEntrant& entrant) {
        return LobbyGunManager::GetNowCollectionSkillLvFromSrvData(GunsOf(entrant));
    });
}

void RegisterViews() {
    UIManager::RegisterPanel<NewGunPanel>({PanelModel::GunPanel, "Gun/NewGunPanel/MainPanel/NewGunPanel"});
    UIManager::RegisterView<NewGunDetailView>(
        {WindowModel::NewGunDetailView, "Gun/NewGunPanel/Detail/NewGunDetailView", WindowSortingLayer::Info});
    UIManager::RegisterView<GunComposeView>({WindowModel::GunComposeView, "Gun/NewGunPanel/Compose/GunComposeView"});
    UIManager::RegisterView<GunComposeSuccView>(
        {WindowModel::GunComposeSuccessView, "Gun/NewGunPanel/Compose/GunComposeSuccView"});
    UIManager::RegisterView<GunLvUpView>({WindowModel::GunLevelUpView, "Gun/NewGunPanel/LevelUp/GunLvUpView"});
    UIManager::RegisterView<GunResetView>({WindowModel::GunResetView, "Gun/NewGunPanel/Reset/GunResetView"});
    UIManager::RegisterView<GunWeaponaryView>(
        {WindowModel::GunWeaponaryView, "Gun/NewGunPanel/Illustration/GunWeaponaryView"});
    UIManager::RegisterPanel<GunIllustrationPanel>(
        {PanelModel::GunIllustrationPanel, "Gun/NewGunPanel/Illustration/GunIllustrationPanel"});
    UIManager::RegisterPanel<GunCollectionPanel>(
        {PanelModel::GunCollectionPanel, "Gun/NewGunPanel/Illustration/GunCollectionPanel"});
    UIManager::RegisterView<GunQualityLvUpView>({WindowModel::GunQualityLvUpView, "Gun/GunQualityLvUpView"});
    UIManager::RegisterView<GunQualityLvUpSuccessView>(
        {WindowModel::GunQualityLvUpSuccessView, "Gun/GunQualityLvUpSuccessView"});
    UIManager::RegisterView<GunResetLvView>({WindowModel::GunResetLvView, "Gun/GunResetLvView"});
    // The window registry puts the synthesis card over its caller, on the info layer; its info record is the default.
    UIManager::RegisterView<GunSynthesisView>(
        {WindowModel::GunSynthesisView, "Gun/GunSynthesisView", WindowSortingLayer::Info});
}

}  // namespace

void RegisterGunsFeature() {
    // The manager sets counts on the two children, one for a possible compose and one for a
    // possible weaponry upgrade, and leaves the parent's count alone.
    RedDotManager::registerWithChildren(RedDotID::equipView_gun,
                                        {RedDotID::equipView_gun_compose, RedDotID::equipView_gun_upgrade});
    RegisterViews();
    // Running this phase again does no harm, since Init returns at once after its first run and so
    // subscribes to its events once.
    Hooks::Add(Phase::PlayerDataInit, kInitRank, [] { LobbyGunManager::Instance().Init(); });
    // The request goes out while the manager's first-time flag is up. The flag drops when that
    // request ends, even in failure, and a return to login raises it for the next account.
    Hooks::Add(Phase::BattleTabShow, kBattleTabRank, [] { LobbyGunManager::Instance().ReqEquipInfoFirst(); });
    RegisterBattleShares();
}

}  // namespace wk
