#include "modes/world_boss/world_boss_side_views.h"

#include <algorithm>
#include <array>

#include "activities/framework/activity_enum.h"
#include "commerce/pass/battle_pass_manager.h"
#include "commerce/pass/pass_events.h"
#include "commerce/pass/passcheck/lobby_pass_check_manager.h"
#include "commerce/shop/shop_enum.h"
#include "commerce/shop/shop_events.h"
#include "commerce/shop/shop_manager.h"
#include "config/tables/activity.h"
#include "config/tables/battle_pass.h"
#include "config/tables/task_list.h"
#include "core/app_events.h"
#include "lobby/player/func_type.h"
#include "lobby/shell/lobby_events.h"
#include "lobby/shell/lobby_ports.h"
#include "lobby/tasks/activity_task_manager.h"
#include "lobby/tasks/task_manager.h"
#include "modes/world_boss/world_boss_manager.h"
#include "ui/framework/ui_manager.h"
#include "ui/popups/popup_args.h"

namespace wk {
namespace {

constexpr int kShopType = ToInt(ShopEnum::ShopType::WorldBossShop);
/// The activity whose tasks one press claims.
constexpr int kTaskActivity = 1401;

WorldBossManager& Manager() { return WorldBossManager::Instance(); }

/// The pass's own gears: free, then the two paid ones. (Gears 111-113 are the arena pass's: read here they would let
/// another pass decide this one's reset.)
constexpr int passId1 = 121;
constexpr int passId2 = 122;
constexpr int passId3 = 123;
constexpr char kResetBtn[] = "Win/rectTitle/btnReset";

/// Every level reached, a reset left, and the points past the top that a reset costs.
std::optional<bool> CanReset() {
    const LobbyPassCheckManager& passes = LobbyPassCheckManager::Instance();
    const md::ClientBattlePassData* free = passes.FindRecord(passId1);
    if (!free) return std::nullopt;
    int spent = 0;
    for (int level = 0; level < free->currentbattlepasslevel(); ++level) {
        if (const auto* row = passes.FindLevel(passId1, level)) spent += row->Consume;
    }
    const auto* gear = Configs::BattlePass().Find(passId1);
    const int price = gear && !gear->Consume.empty() ? gear->Consume[0].ValueOr(1, 0) : 0;
    return free->process() - spent >= price && free->currentbattlepasslevel() >= passes.MaxLevel(passId1) &&
           free->maxresetcount() - free->currentresetnum() > 0;
}

}  // namespace

int WorldBossShopView::ShopType() const { return kShopType; }

void WorldBossShopView::ShowCurrencies() { Manager().ChangeCostCurrency(); }

// No destroy step of its own: the rows and the list are nodes of the window, and its listeners end as it hides.
void WorldBossTaskView::OnLoadComplete() {
    BindClick("btnMask", &WorldBossTaskView::CloseSelf);
    BindClick("Win/btnClose", &WorldBossTaskView::CloseSelf);
    SetActive(menueScrollView, false);
    // Hiding the items' parent hides its template "Item" with it.
    SetActive(menueItemsRoot, false);
    taskListView.Clear();
}

void WorldBossTaskView::OnShow() {
    // Heard from show to hide only.
    const auto onTasks = [this](EFuncType function) {
        if (function != EFuncType::WorldBoss) return;
        if (!std::exchange(refreshedAll, true)) return RefreshAll();
        RefreshList(false);
    };
    Listen(kOnActivityTaskRefresh, onTasks);
    Listen(kOnNoticeTaskDataChange, onTasks);
    Listen(kOnOvernight, &WorldBossTaskView::RefreshAll);
    Listen(kOnTaskRewardStatusChange, &WorldBossTaskView::OnTaskRewardStatusChange);
    Listen(kOnShopPanelOpen, &WorldBossTaskView::CloseSelf);
    Listen(kReceiveTaskRewardSucc, [] { Manager().GetActivityTaskReq(); });
    Manager().GetActivityTaskReq();
}

void WorldBossTaskView::OnTaskRewardStatusChange(int taskId) {
    RefreshList(false);
    // A task of a cycle is followed by its next one, which only a new task list brings.
    const auto* row = Configs::TaskList().Find(taskId);
    if (!row) return;
    if (row->CycleListId != 0) {
        Manager().GetActivityTaskReq();
    } else {
        RefreshList(false);
    }
}

void WorldBossTaskView::RefreshAll() {
    refreshedAll = true;
    RefreshDesc();
    RefreshList(true);
}

void WorldBossTaskView::RefreshDesc() {
    const int activity = Manager().taskActicityData.activityid();
    const auto* row = Configs::Activity().Find(activity);
    SetText("Win/textDesc", row && !row->TipsText.empty() ? "活动内容: " + row->TipsText : std::string());
}

void WorldBossTaskView::RefreshList(bool toTop) {
    taskDatas = Manager().GetNowShowTaskItem();
    ShowClaimAllTasks(
        taskListView, taskDatas, [] { WorldBossManager::Instance().ReceiveTaskReward(kTaskActivity); }, toTop);
}

void WorldBossBattlePassView::OnLoadComplete() {
    TrackPassView::OnLoadComplete();
    BindClick(kResetBtn, &WorldBossBattlePassView::OnReset);
    // Heard after the shared window's pass and shop events: each answers an event of its own, so the order is free.
    Listen(kOnGetBattlePassDataRsp, [this] { RefreshPanel(false); });
}

void WorldBossBattlePassView::OnPassFetched() { worldBossBattlePassData = &Manager().BattlePassData(); }

void WorldBossBattlePassView::OnDestroy() {
    worldBossBattlePassData = nullptr;
    TrackPassView::OnDestroy();
}

// With the first drawing, once the pass's reply is in, as every pass window does, rather than at load.
void WorldBossBattlePassView::ShowCurrencies() { EventDispatcher::Fire(kNeedRefreshCoinBar, EFuncType::Shop); }

void WorldBossBattlePassView::OnAllClaimed() { Manager().UpdateWorldBossBattlePassRedInfo(); }

void WorldBossBattlePassView::RefreshOwn() {
    if (const auto can = CanReset()) SetActive(kResetBtn, *can);
}

void WorldBossBattlePassView::OnReset() {
    const auto reset = [] { LobbyPassCheckManager::Instance().ResetBattlePassReq(WorldBossBattlePassData::kPassType); };
    const LobbyPassCheckManager& passes = LobbyPassCheckManager::Instance();
    const bool allBought = std::ranges::all_of(std::array{passId2, passId3}, [&passes](int gear) {
        const md::ClientBattlePassData* record = passes.FindRecord(gear);
        return record && record->isunlock();
    });
    if (allBought) return reset();
    UIManager::OpenWindow(WindowModel::CommonMsgPopView,
                          {"当前战令还有剩余未激活奖励,是否重置？", Action(reset), Action()});
}

}  // namespace wk
