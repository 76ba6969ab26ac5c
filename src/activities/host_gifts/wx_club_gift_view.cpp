#include "activities/host_gifts/wx_club_gift_view.h"

#include "activities/host_gifts/game_club_manager.h"
#include "config/tables/task_list.h"
#include "net/platform/platform_manager.h"
#include "ui/widgets/prop_strip.h"

namespace wk {
namespace {

GameClubManager& Club() { return GameClubManager::Instance(); }
void OpenClub() { PlatformManager::CurPlatform().openGameGroup(); }

}  // namespace

// The reward strip is a node of the row and goes with it, so the row has no OnDestroy of its own.
void GameClubItem::OnInit() {
    BindClick("rectShop/gotoBtn", OpenClub);
    // A cell not yet given its task has nothing to claim.
    BindClick("rectShop/getBtn", [this] {
        if (data) Club().GetTaskReward(data->getTaskID());
    });
}

// The task a row is made with (`GameClubItem::GameClubItem`): a list cell is reused, so it is given here.
void GameClubItem::SetItemData(const std::shared_ptr<GameClubItemData>& task) {
    data = task;
    // The strip keeps the reward cells (`propItemList`), one per reward under "Scroll View/Viewport/Content".
    GetWidget<PropStrip>("Scroll View")->ShowEntries(task->getTaskRewards());
    updateView();
}

void GameClubItem::updateView() {
    SetText("textTitle", data->getDesc());
    const int state = data->getStatus();
    SetActive("rectShop/gotoBtn", state == md::REWARD_STATUS_DISABLE);
    SetActive("rectShop/getBtn", state == md::REWARD_STATUS_UNCLAIMED);
    SetActive("rectShop/alreadyGet", state == md::REWARD_STATUS_RECEIVED);
}

// The rows and the listener end with the window, which is all its OnDestroy would do.
void WXClubGiftView::OnLoadComplete() {
    BindClick("btnMask", &WXClubGiftView::CloseSelf);
    BindClick("content/btnClose", &WXClubGiftView::CloseSelf);
    BindClick("content/btnContent/gotoBtn", OpenClub);
}

/// Every opening reports the host's data afresh, which fetches the progress once the server has it.
void WXClubGiftView::OnShow() {
    Club().updateClubData();
    // Heard while shown: hiding ends it, and the next show draws the rows anew.
    Listen(kGetGameClubInfoSuccee, [this] {
        for (const Ref<GameClubItem>& row : itemList.Cells()) row->updateView();
    });
    itemList.Show(Club().getTaskDataList());
}

}  // namespace wk
