/*
 * Collects what each feature has to offer before start-up needs it. `RegisterFeatures` calls one
 * function per feature, and the hooks added on the way are run later, phase by phase:
 * `ClientMain::Run` runs `ManagerInit` once it has found the scene roots, and `ClientMain`'s frame
 * methods run `Update` and `LateUpdate` after the first logic scene has been entered. The window
 * manager has its hooks added here directly, and the logic scenes are registered last.
 */
#include "app/features.h"

#include "activities/activities_feature.h"
#include "activities/boardgame/boardgame_feature.h"
#include "activities/fireworks/fireworks_feature.h"
#include "activities/fishing/fishing_feature.h"
#include "activities/lottery/lottery_feature.h"
#include "activities/story/story_feature.h"
#include "activities/summer/summer_feature.h"
#include "activities/turtle_match/turtle_match_feature.h"
#include "activities/welfare/welfare_feature.h"
#include "app/scenes/logic_scenes.h"
#include "base/defence/base_defence_feature.h"
#include "base/home_base/home_base_feature.h"
#include "base/plunder/plunder_feature.h"
#include "base/skill_cards/skill_cards_feature.h"
#include "battle/battle_feature.h"
#include "battle/view/battle_view_feature.h"
#include "commerce/draws/draws_feature.h"
#include "commerce/gift_packs/gift_packs_feature.h"
#include "commerce/limit_packs/limit_packs_feature.h"
#include "commerce/pass/passes_feature.h"
#include "commerce/recharge/recharge_feature.h"
#include "commerce/shop/shop_feature.h"
#include "commerce/shop/shop_tab_feature.h"
#include "core/core_feature.h"
#include "core/hooks.h"
#include "core/scene/scene_roots.h"
#include "debug/debug_feature.h"
#include "demo/demo_feature.h"
#include "growth/artifacts/artifacts_feature.h"
#include "growth/collections/collections_feature.h"
#include "growth/equipment/equipment_feature.h"
#include "growth/fortress/fortress_feature.h"
#include "growth/growth_feature.h"
#include "growth/guards/guards_feature.h"
#include "growth/guns/guns_feature.h"
#include "growth/mercenaries/mercenaries_feature.h"
#include "growth/skills/skills_feature.h"
#include "growth/workshop/workshop_feature.h"
#include "lobby/guide/guide_feature.h"
#include "lobby/launch/launch_feature.h"
#include "lobby/player/player_feature.h"
#include "lobby/pop_pipeline/popups_feature.h"
#include "lobby/profile/profile_feature.h"
#include "lobby/shell/lobby_feature.h"
#include "lobby/tasks/tasks_feature.h"
#include "lobby/timed_events/events_feature.h"
#include "modes/arena/arena_feature.h"
#include "modes/backpack/backpack_feature.h"
#include "modes/competition/competition_feature.h"
#include "modes/leaderboard/leaderboard_feature.h"
#include "modes/ruins/ruins_feature.h"
#include "modes/trials/trials_feature.h"
#include "modes/world_boss/world_boss_feature.h"
#include "net/net_feature.h"
#include "social/chat/chat_feature.h"
#include "social/friends/friends_feature.h"
#include "social/guild/guild_feature.h"
#include "social/mail/mail_feature.h"
#include "social/mentoring/mentoring_feature.h"
#include "social/team/team_feature.h"
#include "ui/framework/ui_manager.h"
#include "ui/ui_feature.h"

namespace wk {
namespace {

void RegisterWindowManager() {
    // The canvas is looked up inside the lambda, when the hook runs, because `ClientMain::Run`
    // calls `SceneRoots::Find` only shortly before this phase. Fetching it at registration would
    // be too early. The UI root is already inactive by then, so the canvas is taken from a hidden
    // tree.
    Hooks::Add(Phase::ManagerInit, 3, [] { UIManager::OnInit(SceneRoots::UIRootTrans->Get("MainCanvas")); });
    // Held back by `ClientMain::IsInit` like every `Update` hook: a window opened while the first
    // logic scene is being entered, such as the login view, gets no update from here until that
    // entry has finished.
    Hooks::Add(Phase::Update, 3, UIManager::OnUpdate);
}

}  // namespace

// Has to be called before `ClientMain::Run` reaches `Phase::ManagerInit`: that phase is run once
// there, so a manager hook added later would miss it.
void RegisterFeatures() {
    RegisterCoreFeature();
    RegisterWindowManager();
    RegisterUIFeature();
    RegisterNetFeature();
    RegisterBattleFeature();
    RegisterBattleViewFeature();
    RegisterPlayerFeature();
    RegisterLobbyFeature();
    RegisterGrowthFeature();
    RegisterCollectionsFeature();
    RegisterArtifactsFeature();
    RegisterEquipmentFeature();
    RegisterGunsFeature();
    RegisterSkillsFeature();
    RegisterFortressFeature();
    RegisterHomeBaseFeature();
    RegisterBaseDefenceFeature();
    RegisterPlunderFeature();
    RegisterSkillCardsFeature();
    RegisterGuardsFeature();
    RegisterMercenariesFeature();
    RegisterWorkshopFeature();
    RegisterLaunchFeature();
    RegisterPopUpsFeature();
    RegisterProfileFeature();
    RegisterTasksFeature();
    RegisterShopFeature();
    RegisterDrawsFeature();
    RegisterGiftPacksFeature();
    RegisterLimitPacksFeature();
    RegisterPassesFeature();
    RegisterRechargeFeature();
    RegisterShopTabFeature();
    RegisterNoviceEventsFeature();
    RegisterGuideFeature();
    RegisterStoryFeature();
    RegisterActivitiesFeature();
    RegisterWelfareFeature();
    RegisterLotteryFeature();
    RegisterFireworksFeature();
    RegisterBoardGameFeature();
    RegisterTurtleMatchFeature();
    RegisterFishingFeature();
    RegisterSummerFeature();
    // Registered without a condition: the build type is not consulted here.
    RegisterDebugFeature();
    RegisterLeaderboardFeature();
    RegisterArenaFeature();
    RegisterMailFeature();
    RegisterGuildFeature();
    RegisterFriendsFeature();
    RegisterMentoringFeature();
    RegisterChatFeature();
    RegisterTeamFeature();
    RegisterCompetitionFeature();
    RegisterBackpackFeature();
    RegisterTrialsFeature();
    RegisterRuinsFeature();
    RegisterWorldBossFeature();
    RegisterDemoFeature();
    // Fills a registry of scene factories rather than hooks. It must be complete before
    // `ClientMain::Run` asks for the login or demo scene by its type.
    RegisterLogicScenes();
}

}  // namespace wk
