/*
 * Wires four trials into the game through registrations: the red-dot tree, three windows, manager
 * start-up, dot updates, log-out resets and one selector card per trial. The hooks and events hold
 * lambdas that reach each manager through Instance() when they fire, so no manager object is kept
 * here. Each trial's place in the start-up order is a base rank plus its step, and the cards
 * differ by a template argument alone.
 */
#include "modes/trials/trials_feature.h"

#include "core/hooks.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/scene/logic_scene_manager.h"
#include "lobby/shell/lobby_slots.h"
#include "modes/trials/gold_rush_level_pre_view.h"
#include "modes/trials/gold_rush_main_view.h"
#include "modes/trials/gold_rush_shop_view.h"
#include "modes/trials/lobby_collection_trial_manager.h"
#include "modes/trials/trial_entries.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

/// The ranks of the lobby's start-up and of the battle tab's show that the trials take, in this order.
constexpr int kFirstInitRank = 23;
constexpr int kFirstDotRank = 71;
constexpr char kCards[] = "mScrollView/Viewport/Content/";

// The step is added to both base ranks, so step 2 gives rank 25 at start-up and 73 at the battle
// tab's show. Two trials with one step would share a rank. The manager type must offer Init,
// UpdateRedDotDatas and Forget.
template <class Manager>
void RegisterManager(int step) {
    Hooks::Add(Phase::PlayerDataInit, kFirstInitRank + step, [] { Manager::Instance().Init(); });
    Hooks::Add(Phase::BattleTabShow, kFirstDotRank + step, [] { Manager::Instance().UpdateRedDotDatas(); });
    EventDispatcher::Add(kOnBackToLogIn, [] { Manager::Instance().Forget(); });
}

/// A card in the selector, built on one trial's terms.
template <const TrialCard& (*kCard)()>
class Card : public TrialEntry {
public:
    // TrialEntry keeps a reference to the card, so what kCard returns must outlive the entry.
    Card() : TrialEntry(kCard()) {}
};

}  // namespace

void RegisterTrialsFeature() {
    RedDotManager::registerWithChildren(
        RedDotID::mainView_Challenge,
        {RedDotID::challenge_Kuangchao, RedDotID::goldRushEntrance, RedDotID::heroTrialEntrance,
         RedDotID::weaponTrialEntrance, RedDotID::collectionTrialEntrance});
    // The collection entrance is a child of the challenge dot and a parent itself, which puts its
    // pass two levels below the main view.
    RedDotManager::registerWithChildren(RedDotID::collectionTrialEntrance, {RedDotID::CollectionBattlePassRed});
    UIManager::RegisterView<GoldRushLevelPreView>({WindowModel::GoldRushLevelPreView, "GoldRush/GoldRushLevelPreView"});
    UIManager::RegisterView<GoldRushMainView>({WindowModel::GoldRushMainView, "GoldRush/GoldRushMainView"});
    UIManager::RegisterView<GoldRushShopView>({WindowModel::GoldRushShopView, "GoldRush/GoldRushShopView"});

    RegisterManager<LobbyGoldRushManager>(0);
    RegisterManager<LobbyHeroTrialManager>(1);
    RegisterManager<LobbyWeaponTrialManager>(2);
    // Written out rather than passed to RegisterManager because this manager's log-out step is
    // ForgetAccount. It takes step 3, so its ranks are 26 and 74, right after the other three.
    Hooks::Add(Phase::PlayerDataInit, kFirstInitRank + 3, [] { LobbyCollectionTrialManager::Instance().Init(); });
    Hooks::Add(Phase::BattleTabShow, kFirstDotRank + 3,
               [] { LobbyCollectionTrialManager::Instance().UpdateRedDotDatas(); });
    EventDispatcher::Add(kOnBackToLogIn, [] { LobbyCollectionTrialManager::Instance().ForgetAccount(); });

    LobbySlots::Add<Card<GoldRushCard>>(SlotHost::ModeSelector, std::string(kCards) + "ItemGoldRush");
    LobbySlots::Add<Card<HeroTrialCard>>(SlotHost::ModeSelector, std::string(kCards) + "ItemHeroTrial");
    LobbySlots::Add<Card<WeaponTrialCard>>(SlotHost::ModeSelector, std::string(kCards) + "ItemWeaponTrial");
    // This node's name starts with a small letter, unlike the three above; the paths are plain
    // strings that the compiler cannot check.
    LobbySlots::Add<Card<CollectionTrialCard>>(SlotHost::ModeSelector, std::string(kCards) + "itemCollectionTrial");
}

}  // namespace wk
