/*
 * Wires the dialog's buttons once on load and, each time it is shown, compares the current worker
 * maximum with the limit row of the global config.
 */
#include "base/home_base/handle_queue_limit_pop_view.h"

#include "base/home_base/main_home_base_panel_manager.h"
#include "config/enums/shop_type.h"
#include "config/tables/global_base_config.h"
#include "lobby/shell/lobby_navigation.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

constexpr int kMaxWorkersRow = 718;
constexpr int kWorkQueueJump = 9026;
constexpr int kWorkerGoods = 402005;

}  // namespace

void HandleQueueLimitPopView::OnLoadComplete() {
    BindClick("btnMask", &HandleQueueLimitPopView::CloseSelf);
    BindClick("Win/btnCancle", &HandleQueueLimitPopView::CloseSelf);
    BindClick("Win/btn1", &HandleQueueLimitPopView::OnBtn1);
    BindClick("Win/btn2", &HandleQueueLimitPopView::OnBtn2);
}

void HandleQueueLimitPopView::InitView() {
    const auto* row = Configs::GlobalBaseConfig().Find(kMaxWorkersRow);
    // Without the row there is no limit to show.
    if (!row || MainHomeBasePanelManager::Instance().data.GetCanHandleMaxCount() < row->IntPara) return;
    // The limit itself counts as sold out: with a limit of 4, a maximum of 3 leaves the button
    // alone and 4 disables it.
    SetInteractable("Win/btn2", false);  // The view's setButtonInteractable.
    SetText("Win/btn2/btnText", "工人已售完");
}

void HandleQueueLimitPopView::OnBtn1() {
    // The strip opens by event, so this window needs no pointer to it; the strip's listener calls
    // SetViewStatus.
    EventDispatcher::Fire(kChangeQuickBuildViewStatus, true);
    EventDispatcher::Fire(kJumpHandleQueue);
    ViewHelper::jumpTo(kWorkQueueJump, true);
}

void HandleQueueLimitPopView::OnBtn2() {
    OpenFeatureWindow(WindowModel::ShopQuickBuyPopView, {ShopIndex::kResources, std::vector<int>{kWorkerGoods}});
    CloseSelf();
}

}  // namespace wk
