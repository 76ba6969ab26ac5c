#include "social/guild/guild_feature.h"

#include "battle/data/battle_character_data.h"
#include "config/enums/interstitial_pop_behavior.h"
#include "config/enums/shop_type.h"
#include "core/hooks.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/scene/logic_scene_manager.h"
#include "lobby/launch/battle_contributors.h"
#include "lobby/launch/launch_ports.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/pop_pipeline/pop_pipeline_base_ctrl.h"
#include "lobby/shell/lobby_ports.h"
#include "lobby/shell/ui_main_view.h"
#include "proto/battle/ctl_battlelevel.pb.h"
#include "social/guild/create_guild_view.h"
#include "social/guild/guild_boss_damage_rank_view.h"
#include "social/guild/guild_boss_view.h"
#include "social/guild/guild_donate_view.h"
#include "social/guild/guild_enum.h"
#include "social/guild/guild_lobby_view.h"
#include "social/guild/guild_manager.h"
#include "social/guild/guild_pvp_donate_view.h"
#include "social/guild/guild_pvp_rank_view.h"
#include "social/guild/guild_pvp_record_view.h"
#include "social/guild/guild_pvp_shop_view.h"
#include "social/guild/guild_shop_view.h"
#include "social/guild/guild_task_view.h"
#include "social/guild/guild_war_challenge_view.h"
#include "social/guild/guild_war_defend_view.h"
#include "social/guild/guild_war_main_view.h"
#include "social/guild/guild_war_manager.h"
#include "social/guild/guild_war_season_views.h"
#include "social/guild/guild_welfare_view.h"
#include "social/guild/join_guild_panel.h"
#include "social/guild/main_guild_view.h"
#include "social/guild/manage_guild_view.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr int kGuildShopType = ToInt(ShopEnum::ShopType::GuildShop);

GuildManager& Manager() { return GuildManager::Instance(); }

void BindPorts() {
    ports::FetchMyGuild.Bind([] { return Manager().ReqGetMyGuildBaseInfoAsync(); });
    ports::GuildBossLevelId.Bind([] { return Manager().GetGuildData().guildBossBattleData().GetBossLevelId(); });
    ports::CanJoinGuildWar.Bind([] {
        return GuildWarManager::Instance().GetGuildWarData().m_isOpen &&
               Manager().GetMyGuildBaseInfo().IsJoinOver24Hours();
    });
}

/// The boss buff raises the attack in guild-boss battles; every participant's link says how many layers it has.
float BossBuffRate(const BattleEntrant& entrant) {
    if (entrant.mode != BattleMode::GuildBoss) return 0;
    return GuildManager::GetGuildBossCondition(entrant.link.bossid(), entrant.link.bossenhancementnum(),
                                               GuildEnum::ATTACK_ATTRIBUTE_ID);
}

void NameOwnGuild(const BattleEntrant& entrant, BattleCharacterData& record) {
    if (entrant.link.uid() != LobbyPlayerDataManager::Instance().Uid()) return;
    record.clanName = Manager().GetMyGuildBaseInfo().guildName();
}

/// At login, a member whose guild boss is open is taken to it, over the guild window; the boss window reports its end.
/// The guild window stands over the base with its own return button, and turns the lobby back to the player's tab.
class PopPipelineGuildBossCtrl : public PopPipelineBaseCtrl {
    Task<bool> onCondition() override {
        // Without a guild its boss cannot be open, and there is no guild's record to ask for.
        if (!LobbyPlayerDataManager::Instance().IsJoinGuild()) co_return false;
        // At login the guild's record may not have come yet, and the boss cannot be judged without it.
        if (Manager().GetMyGuildBaseInfo().GuildUID().empty()) co_await Manager().ReqGetMyGuildBaseInfoAsync();
        co_return co_await Manager().GetMyGuildBaseInfo().IsGetOpenBossBattle();
    }
    // Not a coroutine: a frame that held this controller while awaiting its own source would never be freed.
    Task<> onStart() override {
        OpenBossOverGuild();
        return UntilReported();
    }
    static Task<> OpenBossOverGuild() {
        if (!LogicSceneManager::Instance().CurIsLobbyScene()) co_return;
        const Ref<UIMainView> lobby = UIManager::GetWindow<UIMainView>(WindowModel::UIMainView);
        if (!lobby) co_return;  // the lobby scene before its main window has opened
        const EFuncType playersPage = lobby->NowFuncType();
        // The lobby's own tab step in place of ViewHelper::openMainPanel, awaited, so that the window is opened over
        // the base and not over a page on its way.
        co_await lobby->OnBottomFuncBtnsClick(EFuncType::Castle);
        if (!lobby) co_return;
        // As the lobby's own page it would show no return button, and the guild window has no close control of its own.
        co_await UIManager::OpenWindow(WindowModel::MainGuildView, {false, false, playersPage});
        UIManager::OpenWindow(WindowModel::GuildBossView);
    }
};

void RegisterViews() {
    UIManager::RegisterView<MainGuildView>({WindowModel::MainGuildView, "Guild/MainGuild/MainGuildView"});
    UIManager::RegisterPanel<JoinGuildPanel>({PanelModel::JoinGuildPanel, "Guild/JoinGuild/JoinGuildPanel"});
    UIManager::RegisterPanel<GuildMainPanel>({PanelModel::GuildMainPanel, "Guild/MainGuild/GuildMainPanel"});
    UIManager::RegisterView<CreateGuildView>({WindowModel::CreateGuildView, "Guild/CreateGuild/CreateGuildView"});
    UIManager::RegisterView<GuildLobbyView>({WindowModel::GuildLobbyView, "Guild/GuildLobby/GuildLobbyView"});
    UIManager::RegisterView<GuildMemberOPTipView>(
        {WindowModel::GuildMemberOPTipView, "Guild/GuildLobby/GuildMemberOPTipView"});
    UIManager::RegisterView<GuildLevelDetailView>(
        {WindowModel::GuildLevelDetailView, "Guild/GuildLevelDetailView/GuildLevelDetailView"});
    UIManager::RegisterView<GuildDonateView>({WindowModel::GuildDonateView, "Guild/GuildDonate/GuildDonateView"});
    UIManager::RegisterView<GuildWarMainView>({WindowModel::GuildWarMainView, "GuildWar/GuildWarMainView"});
    UIManager::RegisterView<GuildPVPDonateView>(
        {WindowModel::GuildPVPDonateView, "GuildWar/Donate/GuildPVPDonateView"});
    UIManager::RegisterView<GuildWarChallengeView>(
        {WindowModel::GuildWarChallengeView, "GuildWar/GuildWarChallengeView"});
    UIManager::RegisterView<GuildPVPShopView>({WindowModel::GuildPVPShopView, "GuildWar/Shop/GuildPVPShopView"});
    UIManager::RegisterView<GuildWarLevelInfoView>(
        {WindowModel::GuildWarLevelInfoView, "GuildWar/GuildWarLevelInfoView"});
    UIManager::RegisterView<GuildPVPCardBuyView>(
        {WindowModel::GuildPVPCardBuyView, "GuildWar/Card/GuildPVPCardBuyView"});
    UIManager::RegisterView<GuildPVPRankView>({WindowModel::GuildPVPRankView, "GuildWar/Rank/GuildPVPRankView"});
    UIManager::RegisterView<GuildWarDefendView>({WindowModel::GuildWarDefendView, "GuildWar/GuildWarDefendView"});
    UIManager::RegisterView<GuildPVPRecordView>(
        {WindowModel::GuildPVPRecordView, "GuildWar/Record/GuildPVPRecordView"});
    UIManager::RegisterView<GuildBossView>({WindowModel::GuildBossView, "Guild/GuildBoss/GuildBossView"});
    UIManager::RegisterView<ManageGuildView>({WindowModel::ManageGuildView, "Guild/ManageGuild/ManageGuildView"});
    UIManager::RegisterView<GuildWelfareView>({WindowModel::GuildWelfareView, "Guild/GuildWelfare/GuildWelfareView"});
    UIManager::RegisterView<GuildTaskView>({WindowModel::GuildTaskView, "Guild/GuildTask/GuildTaskView"});
    UIManager::RegisterView<GuildBossTaskView>({WindowModel::GuildBossTaskView, "Guild/GuildBoss/GuildBossTaskView"});
    UIManager::RegisterView<GuildBossDamageRankView>(
        {WindowModel::GuildBossDamageRankView, "Guild/GuildRank/BossDamageRankView"});
    UIManager::RegisterView<GuildShopView>({WindowModel::GuildShopView, "Guild/GuildShop/GuildShopView"});
    PopPipelineCtrlFactory::Register<PopPipelineGuildBossCtrl>(Configs::INTERSTITIAL_POP_BEHAVIOR_GUILDBOSSVIEW);
    ShopGoodsDataFactory::Register(kGuildShopType, [] { return std::make_shared<GuildShopGoodsData>(); });
}

}  // namespace

void RegisterGuildFeature() {
    RedDotManager::registerWithChildren(RedDotID::main_Guild,
                                        {RedDotID::guild_Manage, RedDotID::guild_Task, RedDotID::guild_Donate,
                                         RedDotID::guild_Welfare, RedDotID::guild_Boss, RedDotID::guild_War});
    RedDotManager::registerWithChildren(
        RedDotID::guild_Boss,
        {RedDotID::guild_Boss_Challenge, RedDotID::guild_Boss_Enhance, RedDotID::guild_Boss_Reward});
    RedDotManager::registerWithChildren(
        RedDotID::guild_War, {RedDotID::guild_War_Challenge, RedDotID::guild_War_Donate, RedDotID::guild_War_Defend});
    BindPorts();
    RegisterViews();
    Hooks::Add(Phase::ManagerInit, 25, [] { Manager().OnInit(); });
    Hooks::Add(Phase::ManagerInit, 67, [] { GuildWarManager::Instance().Init(); });
    Hooks::Add(Phase::BattleTabShow, 29, [] { Manager().ReqGuildInfo(); });
    Hooks::Add(Phase::BattleTabShow, 77, [] { GuildWarManager::Instance().GetClanBattleInfo(); });
    Hooks::Add(Phase::BattleTabShow, 78, [] { GuildWarManager::Instance().ReqClanBattleRedPointData(); });
    BattleContributors::attackRate.Add(1, BossBuffRate);
    BattleContributors::fillRecord.Add(0, NameOwnGuild);
}

}  // namespace wk
