/*
 * Hooks the story feature into the lobby and the battle, all from RegisterStoryFeature. Windows
 * and panels are registered with their templates, while icons and hooks get callbacks that run
 * later, several of them on the shared LobbyStoryManager. Two functions serve the battle: one
 * takes the player's own assist record out of the link data into the manager, the other turns an
 * entrant's record into an attribute bonus.
 */
#include "activities/story/story_feature.h"

#include "activities/story/click_help_game_panel.h"
#include "activities/story/drag_little_game.h"
#include "activities/story/lobby_story_manager.h"
#include "activities/story/rescue_pop_ups.h"
#include "activities/story/save_task_view.h"
#include "activities/story/story_bg_view.h"
#include "activities/story/story_little_game_view.h"
#include "activities/story/story_play_view.h"
#include "activities/story/story_view.h"
#include "activities/story/tile_merge.h"
#include "core/hooks.h"
#include "core/red_dot/red_dot_manager.h"
#include "lobby/icons/icon_actions.h"
#include "lobby/icons/icon_red_dots.h"
#include "net/platform/data_dot_manager.h"
#include "proto/battle/ctl_battlelevel.pb.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

LobbyStoryManager& Story() { return LobbyStoryManager::Instance(); }

/// The rescued character's share is added after all others.
constexpr int kShareRank = 100;

void AdoptOwnData(const md::CommonPlayerBattleLinkData& link) {
    // Link data without an assist record empties the manager's copy, so a record from earlier data
    // does not linger. Readers must therefore test Story().data before they use it.
    Story().data = link.has_assistplayerdata() ? std::optional(link.assistplayerdata()) : std::nullopt;
}

float AssistBonus(const BattleEntrant& entrant, EChipSkillType kind, int) {
    float baseAttack = 0;
    // The bonus is worked out from the whole base attack, so the contributors' shares are summed
    // first: shares of 100 and 20 pass 120 on. The record used below is the entrant's, not the
    // manager's, which holds the player's own.
    for (const auto& [rank, share] : BattleContributors::baseAttack) baseAttack += share(entrant);
    return LobbyStoryManager::GetStoryAttriAdd(entrant.link.assistplayerdata(), kind, baseAttack);
}

}  // namespace

void RegisterStoryFeature() {
    UIManager::RegisterView<StoryPlayView>(
        {WindowModel::StoryPlayView, "Story/StoryPlayView", WindowSortingLayer::Guide});
    UIManager::RegisterView<SaveTaskView>({WindowModel::SaveTaskView, "Story/SaveTaskView"});
    UIManager::RegisterView<StoryView>({WindowModel::StoryView, "Story/StoryView"});
    // Both icons open the same window. The flag becomes its argument 0, which StoryView::OnInit
    // reads to decide whether the look box shows before any data has come.
    for (const auto& [icon, showActivity] : {std::pair(EFuncType::Rescue, true), {EFuncType::RescueInLeft, false}}) {
        IconActions::Register(icon, [showActivity] {
            DataDotManager::customTrack(DataDotEventName::openSOSView);
            UIManager::OpenWindow(WindowModel::StoryView, {showActivity});
        });
    }
    // On the story window's layer, since the story window opens it and would otherwise cover it.
    UIManager::RegisterView<StoryBgView>({WindowModel::StoryBgView, "Story/StoryBgView"});
    UIManager::RegisterView<StoryLittleGameView>({WindowModel::StoryLittleGameView, "Story/StoryLittleGameView"});
    UIManager::RegisterView<StoryLittleGameView2>({WindowModel::StoryLittleGameView2, "Story/StoryLittleGameView2"});
    UIManager::RegisterPanel<StoryClickHelpGamePanel>(
        {PanelModel::StoryClickHelpGamePanel, "Story/StoryClickHelpGamePanel"});
    UIManager::RegisterPanel<OuterDragLittleGamePanel>(
        {PanelModel::OuterDragLittleGamePanel, "Story/OuterDragLittleGamePanel"});
    UIManager::RegisterView<TTFEMainView>({WindowModel::TTFEMainView, "TwoThousandFortyEight/TTFEMainView"});
    UIManager::RegisterPanel<TTFEMainGamePanel>(
        {PanelModel::TTFEMainGamePanel, "TwoThousandFortyEight/TTFEMainGamePanel"});
    Hooks::Add(Phase::PlayerDataInit, 10, [] { Story().Init(); });
    IconRedDots::Register(EFuncType::Rescue, RedDotID::main_Rescue);
    RedDotManager::registerWithChildren(RedDotID::main_Rescue, {RedDotID::Rescue_Task});
    Hooks::Add(Phase::BattleTabShow, 45, [] { Story().GetAssistPlayerDataReq(); });
    RegisterRescuePopUps();
    BattleContributors::adoptOwnData.Add(kShareRank, AdoptOwnData);
    BattleContributors::commonAttribute.Add(kShareRank, AssistBonus);
}

}  // namespace wk
