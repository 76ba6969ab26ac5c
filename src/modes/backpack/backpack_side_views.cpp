#include "modes/backpack/backpack_side_views.h"

#include <string>

#include "activities/framework/activity_coins.h"
#include "commerce/shop/shop_enum.h"
#include "commerce/shop/shop_events.h"
#include "commerce/shop/shop_manager.h"
#include "core/app_events.h"
#include "core/format.h"
#include "core/log/log.h"
#include "core/ports.h"
#include "core/text/language_manager.h"
#include "core/util/time_utils.h"
#include "lobby/player/func_type.h"
#include "lobby/shell/lobby_events.h"
#include "lobby/shell/lobby_ports.h"
#include "lobby/tasks/activity_task_manager.h"
#include "lobby/tasks/task_manager.h"
#include "modes/backpack/backpack_manager.h"
#include "modes/leaderboard/leader_board_base_panel.h"
#include "modes/leaderboard/leader_board_manager.h"
#include "ui/framework/countdown.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

constexpr int kShopType = ToInt(ShopEnum::ShopType::BackpackShop);
/// The mode's own task activity: the only one whose label counts down to the daily reset.
constexpr int kTaskActivity = 1501;
constexpr char kRestTime[] = "Win/textTime";

constexpr char kBoardRoot[] = "LeaderBoardBasePanel";
constexpr int kRankTitle = 2031;
constexpr int kRankInfoTitle = 2009;
constexpr int kRankInfoText = 2032;

BackpackManager& Manager() { return BackpackManager::Instance(); }

LeaderBoardPanelBaseData& Board() { return LeaderBoardManager::Instance().getPanelData(md::LB_TYPE_RANK_ACTIVITY); }

}  // namespace

void BackpackSynTaskView::OnInit(const Args& args) {
    if (const int* activity = args.empty() ? nullptr : args.Find<int>(0)) {
        curSelectActID = *activity;
    } else {
        // The checked getter raises nothing here, so the view names what it lacked instead of a conversion's message.
        Log::LogError("BackpackSynTaskView: the first argument is not a task activity id");
    }
}

void BackpackSynTaskView::OnLoadComplete() {
    BindClick("btnMask", &BackpackSynTaskView::CloseSelf);
    BindClick("Win/btnClose", &BackpackSynTaskView::CloseSelf);
    // The activity menu is not used here; hiding it hides its template "Item" too.
    SetActive("Win/menueScrollView", false);
    taskItemsDic.Clear();
    // Heard from loading until the first hide: a window shown again no longer follows task changes.
    listening = true;
    Listen(kOnActivityTaskRefresh, &BackpackSynTaskView::OnActivityTaskRefresh);
    Listen(kOnNoticeTaskDataChange, &BackpackSynTaskView::OnActivityTaskRefresh);
    Listen(kReceiveTaskRewardSucc, &BackpackSynTaskView::ReceiveTaskRewardSucc);
}

void BackpackSynTaskView::OnShow() {
    // The header needs no tasks, so it is drawn without waiting for them.
    LoadTasks();
    RefreshTitleAndCoin();
}

void BackpackSynTaskView::OnHide() { listening = false; }

void BackpackSynTaskView::OnDestroy() {
    listening = false;
    taskItemsDic.Clear();
}

Task<> BackpackSynTaskView::LoadTasks() { co_await Manager().GetBackpackTaskReq(); }

void BackpackSynTaskView::OnActivityTaskRefresh(EFuncType function) {
    if (listening && function == EFuncType::BackpackSyn) RefreshAll();
}

// The reload's own reply redraws the list (its task refresh event), so nothing is redrawn here; a reload that fails
// leaves the list as it was.
void BackpackSynTaskView::ReceiveTaskRewardSucc() {
    if (listening) LoadTasks();
}

// A template without the per-activity titles keeps its own; the currencies are drawn all the same.
void BackpackSynTaskView::RefreshTitleAndCoin() {
    if (const auto titles = Get("Win/rectTitleBgs")) {
        const std::string shown = std::to_string(curSelectActID);
        for (const auto& child : titles->Children()) child->SetActive(child->Name() == shown);
    }
    RefreshCoins();
}

/// Only a task activity with currencies of its own shows them.
// The task activities' shared table of currencies stands in for the view's `coinShowDic`.
void BackpackSynTaskView::RefreshCoins() { ShowTaskActivityCoins(*this, curSelectActID); }

void BackpackSynTaskView::RefreshAll() {
    RefreshListView(true);
    StartRestTime();
}

/// Any row's claim button claims every finished task of the activity.
void BackpackSynTaskView::RefreshListView(bool toTop) {
    taskDatas = Manager().GetNowShowTaskItem(curSelectActID);
    ShowClaimAllTasks(
        taskItemsDic, taskDatas,
        [activity = curSelectActID] { BackpackManager::Instance().ReceiveTaskReward(activity); }, toTop);
}

void BackpackSynTaskView::StartRestTime() {
    if (restTimerId > 0) StopTimer(std::exchange(restTimerId, 0));
    // The tasks renew each day, so the count runs to the end of whichever day it is.
    restTimerId = ShowEverySecond(*this, kRestTime, [this] {
        if (curSelectActID != kTaskActivity) return std::string();
        // From the server's time (`nowTime`) to the next reset (`arriveTime`); "0时0分0秒" once it has come.
        return "剩余时间: " + TimeUtils::FormatSecondToDDHHMMSS(TimeUtils::GetEndOfDay() - ports::ServerTime());
    });
}

int BackpackShopView::ShopType() const { return kShopType; }

void BackpackShopView::ShowCurrencies() { Manager().ChangeCostCurrency(); }

int BackpackBattlePassView::PassType() const { return BackpackManager::kPassType; }

void BackpackBattlePassView::ShowCurrencies() { Manager().ChangeCostCurrency(); }

void BackpackBattlePassView::OnAllClaimed() { Manager().UpdateBackpackPassRedInfo(); }

void BackpackBattlePassView::OnPassFetched() { backpackBattlePassData = &Manager().BattlePassData(); }

/// The runs won stand beside the pass's description, in the slot the shared pass layout gives the feature.
void BackpackBattlePassView::RefreshOwn() {
    SetText("Win/rectTitle/textProcess",
            Format("累计通关:<color=green><size=42>{0}</color></size>", backpackBattlePassData->GetNowProgress()));
}

void BackpackRankView::OnLoadComplete() {
    // Built on the board page's layout, it keeps that page below the unsafe top strip as every board page does.
    FitBelowSafeArea(*this, "", std::string(kBoardRoot) + "/topBg");
    board_->OnInfo(Own([] {
        const LanguageManager& texts = LanguageManager::Instance();
        ViewHelper::ShowCommonDescPopView(texts.GetText(kRankInfoTitle), texts.GetText(kRankInfoText));
    }));
    board_->SetTitle(LanguageManager::Instance().GetText(kRankTitle));
    // Read by the mode's rank id, so that another activity's rows on the same board never mix in.
    board_->Watch(BackpackManager::kRankId);
    BindClick("Bot/btnReturn", &BackpackRankView::CloseSelf);
}

void BackpackRankView::OnShow() { Manager().ReqRankInfo(); }

/// The board's rows go with the window, for every screen that reads board 6: those of the rank id too, which the
/// next opening would otherwise get twice.
/// The podium, the own row and the listener are the page's own and end with the window.
void BackpackRankView::OnDestroy() {
    Board().clearData();
    Board().clearDicData();
}

}  // namespace wk
