/*
 * Plugs the ruins trial into the rest of the game through one function, RegisterRuinsFeature. It
 * registers the windows, adds hooks for start-up, the battle tab and the main view, and places the
 * trial's entry in the mode selector. Ports let other code call the ruins without including their
 * manager, and the battle contributors ask for the floor's bonuses. The callbacks fetch the
 * manager when they run, not when they are registered.
 */
#include "modes/ruins/ruins_feature.h"

#include "core/format.h"
#include "core/hooks.h"
#include "core/red_dot/red_dot_id.h"
#include "core/scene/logic_scene_manager.h"
#include "lobby/launch/battle_contributors.h"
#include "lobby/launch/launch_ports.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/shell/lobby_ports.h"
#include "lobby/shell/lobby_slots.h"
#include "modes/ruins/lobby_ruins_trial_manager.h"
#include "modes/ruins/ruins_battle_pass_view.h"
#include "modes/ruins/ruins_card_buy_view.h"
#include "modes/ruins/ruins_level_info_view.h"
#include "modes/ruins/ruins_main_view.h"
#include "modes/ruins/ruins_pack_views.h"
#include "modes/ruins/ruins_side_views.h"
#include "modes/trials/trial_entries.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

/// The fifth trial at the lobby's start-up; its dots after the other trials' on the battle tab.
constexpr int kInitRank = 27;
constexpr int kBattleTabRank = 75;
constexpr int kPassRequestRank = 14;
// Equal to the pass request's rank without competing with it: that one orders the main view's
// hooks, this one the attack attribute shares.
constexpr int kAttackAttributeRank = 14;

LobbyRuinsTrialManager& Manager() { return LobbyRuinsTrialManager::Instance(); }

// Gives the card the manager as its base type, through a function, so that building the card does
// not yet fetch the manager.
TrailPlayMgrCore& CoreOf() { return Manager(); }

// The parameter is there only to fit the card's slot; tickets are counted among the player's
// items, not in the trial.
int OwnedTickets(const TrailPlayMgrCore&) {
    return LobbyPlayerDataManager::Instance().GetItemOwnNums(LobbyRuinsTrialManager::kTicketItem);
}

const TrialCard& RuinsCard() {
    // Static, so every entry shares one card that outlives them all. The stage text takes the
    // floor the player can challenge now: floor 12 reads "12层废墟".
    static const TrialCard card{
        .manager = CoreOf,
        .ticketItem = LobbyRuinsTrialManager::kTicketItem,
        .redDot = RedDotID::RuinsTrialEntrance,
        .infoText = 5201,
        .countdownText = 54001,
        .noDataLine = "废墟挑战券恢复时间刷新异常",
        .stageText = [](const TrailPlayMgrCore& trial) { return Format("{0}层废墟", trial.GetNowCanChallengeLevel()); },
        .shownCount = OwnedTickets,
        .ticketLimit = [](const TrailPlayMgrCore&) { return Manager().GetTicketLimitNum(); },
        .alwaysClearsTime = false,
        .stageLast = true,
        .window = WindowModel::RuinsMainView,
    };
    return card;
}

class RuinsEntry : public TrialEntry {
public:
    RuinsEntry() : TrialEntry(RuinsCard()) {}
};

void RegisterBattleShares() {
    // The entrant's level is the ruins floor. These shares are asked for in other modes too, where
    // they must return an empty result or floor bonuses would leak into those battles.
    BattleContributors::attackAttributes.Add(kAttackAttributeRank, [](const BattleEntrant& entrant) {
        return entrant.mode == BattleMode::Ruins ? LobbyRuinsTrialManager::GetNowRuinsAttriBuff(entrant.level)
                                                 : BattleContributors::AttackAttributes{};
    });
    BattleContributors::conditionRows.Add(ConditionSource::Mode, [](const BattleEntrant& entrant) {
        return entrant.mode == BattleMode::Ruins ? LobbyRuinsTrialManager::GetRuinsLevelAbilityBuff(entrant.level)
                                                 : ConditionRows{};
    });
}

void BindPorts() {
    ports::IsRuinsEnterOpen.Bind([] { return Manager().IsEnterOpen(); });
    ports::NoteRuinsEnterViewed.Bind([] { Manager().SetViewedEnter(); });
    ports::ShowRuinsVideoAd.Bind([](int level) { Manager().ShowVideoAd(level); });
    // The returned task is dropped, so a caller of the port cannot wait for the reply; the pack
    // change event tells when packs were fetched.
    ports::RequestRuinsGiftPacks.Bind([] { Manager().ReqGetRuinsLimiteGiftPack(); });
}

}  // namespace

void RegisterRuinsFeature() {
    // The lobby card opens its window by this same WindowModel value, so the two must stay in
    // step.
    UIManager::RegisterView<RuinsMainView>({WindowModel::RuinsMainView, "Artifact/Ruins/RuinsMainView"});
    UIManager::RegisterView<RuinsLevelInfoView>({WindowModel::RuinsLevelInfoView, "Artifact/Ruins/RuinsLevelInfoView"});
    UIManager::RegisterView<RuinsDailyPackView>(
        {WindowModel::RuinsDailyPackView, "Artifact/Ruins/DailyPack/RuinsDailyPackView"});
    UIManager::RegisterView<RuinsLimitePackView>(
        {WindowModel::RuinsLimitePackView, "Artifact/Ruins/LimitePack/RuinsLimitePackView"});
    UIManager::RegisterView<RuinsRewardView>({WindowModel::RuinsRewardView, "Artifact/Ruins/RuinsRewardView"});
    UIManager::RegisterView<RuinsRankView>({WindowModel::RuinsRankView, "Artifact/Ruins/Rank/RuinsRankView"});
    UIManager::RegisterView<RuinsBattlePassView>(
        {WindowModel::RuinsBattlePassView, "Artifact/Ruins/BattlePass/RuinsBattlePassView"});
    UIManager::RegisterView<RuinsCardBuyView>({WindowModel::RuinsCardBuyView, "Artifact/Ruins/Card/RuinsCardBuyView"});
    Hooks::Add(Phase::PlayerDataInit, kInitRank, [] { Manager().Init(); });
    Hooks::Add(Phase::BattleTabShow, kBattleTabRank, [] { Manager().UpdateRedDotDatas(); });
    // Asked for as the main view shows, because the pass store relights the ruins' pass dot when
    // it stores fetched data; the dot is then current before the pass window is opened.
    Hooks::Add(Phase::MainViewShow, kPassRequestRank, [] { Manager().RuinsBattlePassAllDataReq(); });
    // The manager outlives a login, so the account's data has to be emptied on the way back to the
    // login screen.
    EventDispatcher::Add(kOnBackToLogIn, [] { Manager().ForgetAccount(); });
    LobbySlots::Add<RuinsEntry>(SlotHost::ModeSelector, "mScrollView/Viewport/Content/itemRuinsTrial");
    BindPorts();
    RegisterBattleShares();
}

}  // namespace wk
