/*
 * Plugs the backpack mode into the shared UI, the lobby, the startup hooks and the event system,
 * all from one function. Panels and windows are registered by key, the card is added to the mode
 * selector, and the rest are lambdas left with hooks, events and a port. The lambdas look up the
 * BackpackManager or BackpackPlayMgr singleton when they run, so registering them neither
 * initialises the manager nor sends a request.
 */
#include "modes/backpack/backpack_feature.h"

#include "battle/round/bag_round.h"
#include "commerce/shop/shop_goods_base_data.h"
#include "core/hooks.h"
#include "core/scene/logic_scene_manager.h"
#include "lobby/shell/lobby_slots.h"
#include "modes/backpack/backpack_entry.h"
#include "modes/backpack/backpack_manager.h"
#include "modes/backpack/backpack_play_mgr.h"
#include "modes/backpack/backpack_side_views.h"
#include "modes/backpack/backpack_syn_hand_book_single_info.h"
#include "modes/backpack/backpack_syn_main_view.h"
#include "modes/backpack/backpack_syn_play_main_panel.h"
#include "modes/backpack/battle_backpack_syn_skill_panel.h"
#include "modes/backpack/battle_bag_select_skill_panel.h"
#include "ui/framework/ui_manager.h"

namespace wk {

namespace {

constexpr int kManagerInitRank = 63;
constexpr int kBattleTabRank = 58;
constexpr int kHandbookRank = 9;

}  // namespace

void RegisterBackpackFeature() {
    UIManager::RegisterPanel<BackPackSynPlayMainPanel>(
        {PanelModel::BackpackSynPlayMainPanel, "BackpackSyn/Core/View/BackpackSynPlayMainPanel"});
    UIManager::RegisterPanel<BattleBackpackSynSkillPanel>(
        {PanelModel::BattleBackpackSynSkillPanel, "Battle/Backpack/BattleBackpackSynSkillPanel"});
    UIManager::RegisterPanel<BattleBagSelectSkillPanel>(
        {PanelModel::BattleBagSelectSkillPanel, "Battle/Backpack/BattleBagSelectSkillPanel"});
    // Windows are opened by their WindowModel key: BackpackEntry opens BackpackSynMainView and
    // BackpackRankView this way, so those keys have to be registered before the card can be
    // clicked.
    UIManager::RegisterView<BackpackSynMainView>({WindowModel::BackpackSynMainView, "BackpackSyn/BackpackSynMainView"});
    UIManager::RegisterView<BackpackSynRewardTipView>(
        {WindowModel::BackpackSynRewardTipView, "BackpackSyn/BackpackSynRewardTipView"});
    UIManager::RegisterView<BackpackSynItemHandbookView>(
        {WindowModel::BackpackSynItemHandbookView, "BackpackSyn/BackpackSynItemHandbookView"});
    Hooks::Add(Phase::MainViewShow, kHandbookRank, [] { BackpackManager::Instance().GetItemRewardDataReq(); });
    UIManager::RegisterView<BackpackSynTaskView>({WindowModel::BackpackSynTaskView, "BackpackSyn/BackpackSynTaskView"});
    UIManager::RegisterView<BackpackShopView>({WindowModel::BackpackShopView, "BackpackSyn/BackpackShopView"});
    UIManager::RegisterView<BackpackRankView>({WindowModel::BackpackRankView, "BackpackSyn/BackpackRankView"});
    UIManager::RegisterView<BackpackBattlePassView>(
        {WindowModel::BackpackBattlePassView, "BackpackSyn/BackpackBattlePassView"});
    UIManager::RegisterView<BackpackSynHandBookSingleInfo>(
        {WindowModel::BackpackSynHandBookSingleInfo, "BackpackSyn/BackpackSynHandBookSingleInfo"});
    LobbySlots::Add<BackpackEntry>(SlotHost::ModeSelector, "mScrollView/Viewport/Content/ItemBackpackSyn");
    // Init waits for the ManagerInit phase instead of running during registration.
    Hooks::Add(Phase::ManagerInit, kManagerInitRank, [] { BackpackManager::Instance().Init(); });
    Hooks::Add(Phase::BattleTabShow, kBattleTabRank, [] { BackpackManager::Instance().ReqBackpackRefInfo(); });
    EventDispatcher::Add(kOnBackToLogIn, [] { BackpackManager::Instance().Forget(); });
    // Gives code outside the mode its level without an include of the manager. The record is read
    // afresh on each call, so a record at level 7 yields 7, and 0 is the answer while there is no
    // record.
    ports::BackpackModeLevel.Bind([] {
        const auto& record = BackpackManager::Instance().backpackSynData;
        return record ? record->level() : 0;
    });
    // The bag lasts for one battle.
    EventDispatcher::Add(kOnBagRoundDestroy, [] { BackpackPlayMgr::Instance().ClearData(); });
}

}  // namespace wk
