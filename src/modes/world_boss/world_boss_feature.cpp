/*
 * Registers the world boss's windows, manager hooks, selector card and the port through which
 * other code reads its standing. The card holds no record of its own: it asks WorldBossManager to
 * fetch one, waits, and then draws from the manager's fields. The same refresh runs when the
 * selector shows, after a sign-up, when the ticket count changes and when the boss window's return
 * button fires kWorldBossEnterUpdate.
 */
#include "modes/world_boss/world_boss_feature.h"

#include "config/tables/world_boss_ranking_config.h"
#include "core/hooks.h"
#include "core/item/item_events.h"
#include "core/red_dot/red_dot_id.h"
#include "core/scene/logic_scene_manager.h"
#include "lobby/battle_tab/main_battle_model_select_view.h"
#include "lobby/player/func_unlock_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "modes/leaderboard/leader_board_world_boss.h"
#include "modes/world_boss/world_boss_main_view.h"
#include "modes/world_boss/world_boss_manager.h"
#include "modes/world_boss/world_boss_reward_view.h"
#include "modes/world_boss/world_boss_side_views.h"
#include "ui/framework/ui_manager.h"
#include "ui/widgets/cost_item.h"

namespace wk {
namespace {

constexpr int kManagerInitRank = 62;
constexpr int kBattleTabRank = 62;
constexpr int kInfoTitle = 1001;
constexpr int kInfoText = 51008;

WorldBossManager& Manager() { return WorldBossManager::Instance(); }

/// The world boss's card in the selector: the sign-up until the player has a place, then its tier, place and tries.
class WorldBossEntry : public MainModelSelectNeedSignUpItem {
public:
    // Neither request is awaited, so the task list and the card's own record load independently
    // and a slow task reply does not hold up the card.
    void OnHostShow() override {
        Manager().GetActivityTaskReq();
        RefreshWorldBossUI();
    }

private:
    void OnInit() override {
        SetBtnInfoStr(kInfoTitle, kInfoText);
        BindClick(btnGo, [] { UIManager::OpenWindow(WindowModel::WorldBossMainView); });
        BindClick(btnLeaderBoard, [] { UIManager::OpenWindow(WindowModel::LeaderBoardWorldBossView); });
        BindClick(btnSignUp, [this] { OnWorldBossBtnSignUpClick(); });
        BindRedDot(redDotItem, RedDotID::WorldBossEntrance);
        BindRedDot(signUpRedDotObj, RedDotID::WorldBossMainEntrance);
        ListenWhileShown(kWorldBossEnterUpdate, [this] { RefreshWorldBossUI(); });
        ListenWhileShown(kOnItemCountChange, [this](int itemId, int) {
            // Changes to other items are dropped here, since a refresh costs a server request.
            if (itemId != WorldBossManager::kTicketItem) return;
            RefreshWorldBossUI();
            Manager().UpdateRedPoint();
        });
    }

    // The card can be destroyed while the reply is on its way, so IsDestroy is asked again after
    // the await and before any widget is touched. The request's result is ignored: after a failure
    // the card is drawn from the values the manager already holds.
    Task<> RefreshWorldBossUI() {
        if (IsDestroy()) co_return;
        const UnlockState unlock = FuncUnlockManager::Instance().IsUnlock(WorldBossManager::kFunction);
        SetActive(unlock.open);
        // A locked function hides the card and returns before the record is asked for.
        if (!unlock.open) co_return;
        co_await Manager().ReqGetWorldBossDataAsync();
        if (IsDestroy()) co_return;
        // Places count from 1, so a RankIndex of 0 means the player has not signed up.
        const bool signedUp = Manager().RankIndex > 0;
        ShowSignedUp(signedUp, {btnGo, btnLeaderBoard, imgNumBg, textCanChallenge});
        ShowRank(Manager().RankIndex);
        // No tier yet (RankId 0) leaves the text as it stands.
        if (const auto* tier =
                Manager().RankId > 0 ? Configs::WorldBossRankingConfig().Find(Manager().RankId) : nullptr) {
            SetText(textCanChallenge, tier->Name);
        }
        // Summed wide: both counts come from the server, and a reply near the limit must not wrap the total.
        const int64_t tries = int64_t{Manager().freeChallengeNum} +
                              LobbyPlayerDataManager::Instance().GetItemOwnNums(WorldBossManager::kTicketItem);
        // With 2 free tries and 3 tickets the card shows 5.
        costItem_->SetItemAndText(WorldBossManager::kTicketItem, std::to_string(tries));
    }

    // The reply to the sign-up does not carry the new place into the manager, so the refresh
    // fetches the record again. If that still has no place, the card stays in its sign-up form.
    Task<> OnWorldBossBtnSignUpClick() {
        co_await WorldBossManager::ReqEnterWorldBoss();
        if (!IsDestroy()) RefreshWorldBossUI();
    }
};

}  // namespace

void RegisterWorldBossFeature() {
    UIManager::RegisterView<WorldBossMainView>({WindowModel::WorldBossMainView, "WorldBoss/WorldBossMainView"});
    UIManager::RegisterView<WorldBossShopView>({WindowModel::WorldBossShopView, "WorldBoss/WorldBossShopView"});
    UIManager::RegisterView<WorldBossTaskView>({WindowModel::WorldBossTaskView, "WorldBoss/WorldBossTaskView"});
    UIManager::RegisterView<WorldBossBattlePassView>(
        {WindowModel::WorldBossBattlePassView, "WorldBoss/WorldBossBattlePassView"});
    UIManager::RegisterView<WorldBossRewardView>({WindowModel::WorldBossRewardView, "WorldBoss/WorldBossRewardView"});
    Hooks::Add(Phase::ManagerInit, kManagerInitRank, [] { Manager().Init(); });
    // The hook may fire on many shows of the tab, but the manager acts on the first one after a
    // log-in.
    Hooks::Add(Phase::BattleTabShow, kBattleTabRank, [] { Manager().ReqWorldBossRefInfo(); });
    EventDispatcher::Add(kOnBackToLogIn, [] { Manager().Forget(); });
    LobbySlots::Add<WorldBossEntry>(SlotHost::ModeSelector, "mScrollView/Viewport/Content/ItemWorldBoss");
    // The fields are read when the port is called, so the caller gets the latest record; after
    // Forget all three values are 0.
    ports::WorldBoss.Bind([] { return WorldBossStanding{Manager().RankId, Manager().preRankLv, Manager().EndTime}; });
}

}  // namespace wk
