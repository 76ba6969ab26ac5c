/*
 * Binds the battle's window and panel classes to their ids and template paths in UIManager. One
 * function does it all in a single pass: full windows go through RegisterView with a WindowModel
 * id, panels through RegisterPanel with a PanelModel id. No window or panel object is made or kept
 * here.
 */
#include "battle/view/battle_view_feature.h"

#include "battle/view/choice/battle_boss_skill_option_panel.h"
#include "battle/view/choice/battle_skill_combine_panel.h"
#include "battle/view/choice/battle_skill_options_panel.h"
#include "battle/view/choice/pair_options_panels.h"
#include "battle/view/hud/battle_arena_panel.h"
#include "battle/view/hud/battle_cast_skill_panel.h"
#include "battle/view/hud/battle_msg_panel.h"
#include "battle/view/hud/battle_star_progress_panel.h"
#include "battle/view/hud/battle_title_panel.h"
#include "battle/view/hud/guild_pvp_panels.h"
#include "battle/view/menu/battle_challenge_level_info_panel.h"
#include "battle/view/menu/battle_hand_book_panel.h"
#include "battle/view/menu/battle_menu_panel.h"
#include "battle/view/menu/battle_normal_round_new_bie_panel.h"
#include "battle/view/raid/battle_slg_over_playback_panel.h"
#include "battle/view/raid/battle_trophies_box_reward_view.h"
#include "battle/view/raid/battle_trophies_quick_summary_view.h"
#include "battle/view/result/battle_summary_panel.h"
#include "battle/view/result/ui_battle_challenge_revive_view.h"
#include "battle/view/ui_battle_main_view.h"
#include "ui/framework/ui_manager.h"

namespace wk {

// Class, id and path are three separate arguments that have to agree. The compiler does not check
// what a path string names, so after renaming a template its path here has to be changed by hand.
void RegisterBattleViewFeature() {
    // This window and the revive window name the Content layer themselves; the two trophies
    // windows below leave the layer out and take the descriptor's default.
    UIManager::RegisterView<UIBattleMainView>(
        {WindowModel::UIBattleMainView, "Battle/UIBattleMainView", WindowSortingLayer::Content});
    UIManager::RegisterView<UIBattleChallengeReviveView>({WindowModel::UIBattleChallengeReviveView,
                                                          "Battle/Challenge/UIBattleChallengeReviveView",
                                                          WindowSortingLayer::Content});
    // The two trophies windows share one template folder, though their headers lie under raid.
    UIManager::RegisterView<BattleTrophiesBoxRewardView>(
        {WindowModel::BattleTrophiesBoxRewardView, "Battle/BattleTrophiesBox/BattleTrophiesBoxRewardView"});
    UIManager::RegisterView<BattleTrophiesQuickSummaryView>(
        {WindowModel::BattleTrophiesQuickSummaryView, "Battle/BattleTrophiesBox/BattleTrophiesQuickSummaryView"});

    // From here on the entries are panels, and their ids come from PanelModel instead of
    // WindowModel. They give no sorting layer.
    UIManager::RegisterPanel<BattleMsgPanel>({PanelModel::BattleMsgPanel, "Battle/BattleMsg/BattleMsgPanel"});
    UIManager::RegisterPanel<BattleTitlePanel>({PanelModel::BattleTitlePanel, "Battle/BattleTitle/BattleTitlePanel"});
    // The template folder need not follow the source folder: this header lies under hud, its
    // template under SkillSelect with the choice panels.
    UIManager::RegisterPanel<BattleCastSkillPanel>(
        {PanelModel::BattleCastSkillPanel, "Battle/SkillSelect/BattleCastSkillPanel"});
    UIManager::RegisterPanel<BattleArenaPanel>({PanelModel::BattleArenaPanel, "Battle/Arena/BattleArenaPanel"});
    UIManager::RegisterPanel<BattleStarProgressPanel>(
        {PanelModel::BattleStarProgressPanel, "Battle/TrailSummary/BattleStarProgressPanel"});
    // The three guild panels share one header and one template folder, but each has its own id and
    // template.
    UIManager::RegisterPanel<BattleGuildPvpScorePanel>(
        {PanelModel::BattleGuildPvpScorePanel, "Battle/GuildPvp/BattleGuildPvpScorePanel"});
    UIManager::RegisterPanel<BattleGuildPvpAttrBuffPanel>(
        {PanelModel::BattleGuildPvpAttrBuffPanel, "Battle/GuildPvp/BattleGuildPvpAttrBuffPanel"});
    UIManager::RegisterPanel<BattleGuildPvpAttrAnimPanel>(
        {PanelModel::BattleGuildPvpAttrAnimPanel, "Battle/GuildPvp/BattleGuildPvpAttrAnimPanel"});

    UIManager::RegisterPanel<BattleMenuPanel>({PanelModel::BattleMenuPanel, "Battle/BattleMenu/BattleMenuPanel"});
    UIManager::RegisterPanel<BattleHandBookPanel>(
        {PanelModel::BattleHandBookPanel, "Battle/BattleHandBook/BattleHandBookPanel"});
    // Declared among the menu panels, yet its template sits in the Challenge folder beside that of
    // the revive window.
    UIManager::RegisterPanel<BattleChallengeLevelInfoPanel>(
        {PanelModel::BattleChallengeLevelInfoPanel, "Battle/Challenge/BattleChallengeLevelInfoPanel"});
    UIManager::RegisterPanel<BattleNormalRoundNewBiePanel>(
        {PanelModel::BattleNormalRoundNewBiePanel, "Battle/NewBie/BattleNormalRoundNewBiePanel"});

    UIManager::RegisterPanel<BattleSkillOptionsPanel>(
        {PanelModel::BattleSkillOptionsPanel, "Battle/SkillSelect/BattleSkillOptionsPanel"});
    UIManager::RegisterPanel<BattleSkillCombinePanel>(
        {PanelModel::BattleSkillCombinePanel, "Battle/SkillSelect/BattleSkillCombinePanel"});
    // This panel and the next lie in the folders of their modes, Challenge and GuildBoss, not in
    // SkillSelect like the other choice panels.
    UIManager::RegisterPanel<BattleChallengeSkillOptionsPanel>(
        {PanelModel::BattleChallengeSkillOptionsPanel, "Battle/Challenge/BattleChallengeSkillOptionsPanel"});
    UIManager::RegisterPanel<BattleGuildBossSkillOptionsPanel>(
        {PanelModel::BattleGuildBossSkillOptionsPanel, "Battle/GuildBoss/BattleGuildBossSkillOptionsPanel"});
    // The wheel panel, which draws its upgrades as soon as it has loaded. Its name has Option in
    // the singular, unlike the option panels above, and id and path both follow that spelling.
    UIManager::RegisterPanel<BattleBossSkillOptionPanel>(
        {PanelModel::BattleBossSkillOptionPanel, "Battle/SkillSelect/BattleBossSkillOptionPanel"});

    UIManager::RegisterPanel<BattleSummaryPanel>(
        {PanelModel::BattleSummaryPanel, "Battle/CommonSummary/BattleSummaryPanel"});
    // The folder is spelled Slg while the class and template have SLG, so a path cannot be built
    // from the class name alone.
    UIManager::RegisterPanel<BattleSLGOverPlaybackPanel>(
        {PanelModel::BattleSLGOverPlaybackPanel, "Battle/Slg/BattleSLGOverPlaybackPanel"});
}

}  // namespace wk
